// endedits.h: ending every open graphics and attribute edit before a document window closes or
// the display settings change.
#pragma once

#include "platform/win/wintypes.h"

// The error a refused close records (class 4).
inline constexpr int kGfxEndEditsErrClass = 4;
inline constexpr int kGfxEndEditsErrCode = 0x1012;

// Ends the shape being drawn, then each open attribute edit by its end command with Cancel (0):
// a line-segment edit LineSegmentEnd (0x019a), a line-style edit LineStyleEnd (0x0195), a fill
// edit FillStyleEnd (0x01a5), a border edit by its kind (5 BorderStyleEnd 0x01ae, 4
// TableBorderEditEnd 0x0295, any other TextBorderEnd 0x01b1); then graphics-line editing
// (GraphicsLineEnd). With a current box, when the active window's in-place object refuses to
// close, records error class 4, code 0x1012 (only with fReport and an error report) and answers
// 0 with the box left open; otherwise the box editing ends, the graphics tool window closes and
// the answer is 1.
int GfxEndOpenEdits(BOOL fReport);
