// overstrike.h: the overstrike code 0xD4/0x29: characters printed on top of each other, which
// take the width of the widest and the height of the tallest.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The saved area: the widest width, its second width, 1 when there was a character, and the
// two larger line-height words.
inline constexpr UINT kFmtOverstrikeSaved = 10;
// Characters from here on are attribute switches: on below kFmtOverstrikeAttrOff, off from it.
inline constexpr WCHAR16 kFmtOverstrikeAttrOn = 0xFB00;
inline constexpr WCHAR16 kFmtOverstrikeAttrOff = 0xFC76;

// Outside replay scans the code's characters (up to the 0 or the end of the data): the widest
// character's two widths and the larger line-height words go
// into the saved area (the line-height words are the item's extremes, g_fmt.grp.ext); an attribute switch that changes the attribute word raises the display
// change bit 0x01 and is undone after the scan. Both modes add the saved widths to the line
// (a 16-bit sum that wraps runs the line-wrap decision), the character flag to lineChars,
// bring the line's extremes up to date with the saved heights, and raise lineTextChars.
// Replaying, the attribute switches only raise the display change bit.
int FmtOverstrikeCode(int replay, BYTE* pFlags, BYTE* pData);
