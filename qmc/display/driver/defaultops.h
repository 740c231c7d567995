// defaultops.h: the display's bodies of the view-operations template for the slots that views
// keep unless they replace them (4, 9, 10, 11, 21 and 28), and the empty body of the box classes.
// The slots without a view argument act on the drawing view (VWMODULE::pDrawView) and do nothing
// while there is none.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Slot 4: with the view's draw callback and its document: BeginDraw, slot 40, PrepareDC, the
// callback with the area (the view's visible area when cx or cy is 0), EndDraw; answers
// EndDraw's answer. Without a callback, a document or a table: 0, and nothing is called.
int DspDefaultRedrawArea(VIEWSTATE* pView, LONG x, LONG y, LONG cx, LONG cy);
// Slot 9: pView becomes the drawing view. Answers 0.
int DspDefaultBeginDraw(VIEWSTATE* pView);
// Slot 10: no drawing view. Answers 0.
int DspDefaultEndDraw();
// Slot 11: the drawing view's text fields start again: pen, origin, font, colours, both text-flag
// words, justification, segment and spacing values, pending line 0, hiliteKind kVwNoHilite. The
// page offset and pageAngle stay. Answers 0.
int DspDefaultPrepareDC();
// Slot 21: the drawing view's baseline shift (textRaise). Answers 0.
int DspDefaultSetBaselineShift(LONG lShift);
// Slot 28: the drawing view's two spacing values; the third argument is not kept. Answers 0.
int DspDefaultSetLineSpacing(LONG lAbove, LONG lBelow, LONG lUnused);
// The empty body of the box classes' virtual routines: does nothing.
void DspNoOp();
