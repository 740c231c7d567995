// mouseseams.h: the frame's and bars' pieces that the document window's mouse drags use: the
// guideline feedback and its apply (frame/ruler/guidefeedback.*), the drag tip and the extent of
// a vertical guideline's line (FrmGuideLineExtent, frame/dragtip.h), the feature preview's pause
// timer; until the frame and bar work lands, the document-map refresh and the scroll object of
// middle-button scrolling, which record their calls.
#pragma once

#include "frame/dragtip.h"
#include "frame/ruler/guidefeedback.h"
#include "platform/win/wintypes.h"

// The drag tip (frame/dragtip.*) of a guideline drag of the document window hWnd: created with
// the texts uFirst (the prefix) and uSecond (the second value's label) and given the drag's
// values (a text number 0: none); hidden when the drag ends.
void FrmDragTipShow(HWND hWnd, UINT uFirst, UINT uSecond);
void FrmDragTipHide();
// A guideline drag moved (or began): while a feature preview is open its pause timer starts
// afresh on the preview's owner window (the preview object's own restart); nothing otherwise.
void FrmPreviewRestartTimer();
// SEAM: refreshes the document map's list; records the call.
void FrmDocMapRefresh();
