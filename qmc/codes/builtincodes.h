// builtincodes.h: the built-in codes of the system styles, which a system style missing from a
// document and its templates is made from.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

// The tab a level style brings after its number: the plain tab (group 0xE0, subgroup 0x11).
inline constexpr WORD kStyLevelTabCode = 0x11E0;

// The built-in codes of a system style (dwCodes of its descriptor: the system number, with
// kPfxAltCodes for the alternative definition) into pDst, at most cbAvail bytes, with the sizes
// of their three code areas in *pcbFirst, *pcbSecond (both brought by the style's on code: the
// formatting codes, then the further codes) and *pcbThird (the off codes). The heading styles
// (68 to 75, 113: the headings outline kind's level styles) bring bold and, for the first two
// levels, a larger size (the very large and large attributes) as their formatting codes and the
// same attributes off as their off codes, and no number. The other outline kinds' level styles
// (the eight levels from each kind's base and the ninth-level styles) bring one tab per level
// below the first (the level's indent), then their paragraph number, at their level, which
// starts the level and keeps it whatever the indent, and a tab after it (StyLevelNumberCodes).
// The note-number styles (16, 17 in the text, 36, 37 in the note; 17 and 37 for endnotes) bring
// superscript on and their kind's number display pair, then, as their further codes, superscript
// off (and in the note a space): they are open styles, which no off code ends. Every other style
// has no codes. The bytes written; 0, with both sizes 0, when there are none or they do not fit.
UINT StyBuiltinCodes(DWORD dwCodes, BYTE* pDst, size_t cbAvail, DWORD* pcbFirst, DWORD* pcbSecond, DWORD* pcbThird);

// A level's paragraph number pair (fixed at iLevel) and the plain tab that sets the paragraph's
// text off from it at the next tab stop.
[[nodiscard]] std::vector<BYTE> StyLevelNumberCodes(int iLevel);

// The outline level (0 to 8) whose style system style bNumber is; -1 for any other style.
[[nodiscard]] int StyBuiltinLevelOfStyle(BYTE bNumber);
