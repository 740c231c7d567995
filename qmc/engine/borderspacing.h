// borderspacing.h: the spacings a box's border takes under automatic spacing, by the box's
// content type.
#pragma once

#include "platform/win/wintypes.h"

// Spacing callback of a box's border (pUser: the box's content type byte). With fAuto the four
// outside spacings (left, right, top, bottom) become 200 and the four inside spacings 100 for text,
// linked text and equation contents (types 1, 2 and 4), else 0; the separator is left. Without
// fAuto nothing changes.
void EngAutoBorderSpacing(WORD awInside[4], WORD awOutside[4], WORD* pwSeparator, BOOL fAuto, void* pUser);
