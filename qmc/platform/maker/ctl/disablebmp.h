// disablebmp.h: the control library's grey copy of a bitmap, the look of a disabled picture.
#pragma once

#include "platform/win/wintypes.h"

// A new bitmap of cx by cy pixels (at most the source's size) holding a grey copy of hbm: each
// pixel becomes the grey of its brightness, lightened toward the face colour so the picture reads
// as inactive, and pixels of crKey stay crKey so the copy keeps the source's transparency. The
// flags are reserved (0). Null when the source cannot be read or the copy cannot be made; the
// caller deletes the copy with DeleteObject.
HBITMAP CtlCreateDisableBitmap(int cx, int cy, HBITMAP hbm, COLORREF crKey, UINT uFlags);
