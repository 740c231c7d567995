// transform.h: the screen slots that begin and end a drawing through the graphics device: the
// caret kept out of the way, the device bound to the drawing DC and the page transform pushed or
// reused.
#pragma once

#include "platform/win/wintypes.h"

// Slot 0: hides the caret when it is shown, the view draws into the window and the rectangle
// meets it; binds the view's screen device to curDC; then pushes the page transform, or keeps the
// one slot 1 kept while its key is unchanged (the box engine's template body does that part).
int DspScreenPushTransform(LONG x, LONG y, LONG width, LONG height, UINT e1, UINT e2, DWORD e3, DWORD e4);
// Slot 1: keeps the transform's key for the next slot 0; with transform caching off (view flag
// 0x20) pops it, forgets the text DC and sets a transparent background of the paper colour.
int DspScreenPopTransform();
