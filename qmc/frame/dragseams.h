// dragseams.h: the frame's and bars' pieces that drag and drop and the two-page view use, until
// the frame and bar work lands: the frame's drag feedback object, the drag tip, the
// scroll bars, ruler, table indicators and review pane of a frame, its
// embedded-object list, the group view's show flag and the property bar. Each records its call.
#pragma once

#include "frame/doclayout.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer and keep; tests set and read it.
struct FRMDRAGSEAMS {
    BOOL fGroupShowFlag;       // the group view's show flag
    HWND hReviewPane;          // the frame's review pane, or null
};
extern FRMDRAGSEAMS g_frmDragSeams;

// SEAM: tells the frame's drag feedback object that a drag ended with the effect; records it.
void FrmDragFeedbackEnded(HWND hFrame, int nEffect);
// The drag tip (frame/dragtip.*) as a drag over the document window uses it: it follows the
// pointer over the window under the drag, and goes when the drag leaves or drops.
void FrmDragTipWindow(HWND hWnd);
void FrmDragTipClose();
// The frame's table indicators (frame/ruler/indicators.cpp): whether the frame shows the pair,
// and showing it (when the frame can) or, for the current window's frame, removing it.
[[nodiscard]] BOOL FrmIndicatorsShown(HWND hFrame);
void FrmShowIndicators(HWND hFrame, BOOL fShow);
// SEAM: the frame's review pane, or null.
[[nodiscard]] HWND FrmReviewPane(HWND hFrame);
// SEAM: registers (or unregisters) a window with the frame's embedded-object list; records it.
void FrmObjectListRegister(HWND hFrame, HWND hWnd, BOOL fRegister);
// SEAM: the group view's show flag; answers g_frmDragSeams.
[[nodiscard]] BOOL FrmGroupShowFlag(HWND hGroup);
// SEAM: refreshes the property bar's state; records it.
void FrmPropertyBarRefresh();
// SEAM: tells the docked bars of the frame that the layout changed; records it.
void FrmNotifyDockedBars(HWND hFrame);
