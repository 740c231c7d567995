// outlinelevels.h: the formatter's tables of outline level styles: the first system style of an
// outline kind's levels, the ninth level's style, and which level of the current outline a style
// stands for.
#pragma once

#include "platform/win/wintypes.h"

// The kind of an outline: the top three bits of its definition's flags byte.
inline constexpr BYTE kFmtOutlineKindMask = 0xE0;
// The ninth level's system style when the base is none the table knows.
inline constexpr BYTE kFmtNinthLevelDefault = 113;

// The system style number of an outline's first level from its flags byte (kind bits 0xE0):
// 0x20 and 0x60 52; 0x40 60 and 0xA0 118, both 52 under the alternative defaults; 0x80 82; 0xC0
// 90; 0x00 and 0xE0 68. Levels 1 to 8 use this number and the seven after it.
[[nodiscard]] BYTE FmtOutlineLevelBase(BYTE bFlags);
// The ninth level's system style for a base number (or the number of the eighth level, base + 7):
// 52 111, 60 112, 68 113, 82 114, 90 115, 118 126; any other number 113.
[[nodiscard]] BYTE FntNinthLevelNumber(BYTE bNumber);
// The system style of level iLevel (0 to 8) of an outline with flags bFlags, whatever its kind:
// its base and the seven after it, the ninth level through FntNinthLevelNumber.
[[nodiscard]] BYTE FmtOutlineLevelNumber(BYTE bFlags, int iLevel);

// Whether style wId is one of the current outline's level styles: 0 with *piLevel (0 to 8) when
// it is the style a level names, or the system style an empty level stands for; 1 otherwise,
// and always 1 without a current outline or for a numbers-only outline (flag 0x04).
[[nodiscard]] int StyOutlineLevelOfStyle(WORD wId, int* piLevel);
