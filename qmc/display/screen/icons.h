// icons.h: the code icons the screen draws in the text for codes without text of their own
// (notes, comments, bookmarks, sounds and other markers), slot 63.
#pragma once

#include "platform/win/wintypes.h"

// The bitmap of a code word (group in the low byte, subgroup in the high byte) with its extra
// data (the code argument's high 16 bits); 0 for a code without an icon. A comment takes 7349
// here; its box is drawn apart.
[[nodiscard]] WORD DspCodeIconBitmap(DWORD dwCode);
// Slot 63: nothing for an icon height of 0; the code's bitmap at the turned point, lowered by
// what the line is taller than the icon, scaled when the icon height is below the view's cell
// height or the zoom below 100; a comment whose packet (the extra data) has a first byte that is
// not 0 is a box of its colour with the author's initials; an unknown code or a bitmap that will
// not load draws the question-mark icon lowered to the baseline.
int DspScreenDrawCodeIcon(LONG x, LONG y, LONG lineHeight, LONG iconHeight, DWORD code);
