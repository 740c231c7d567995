// seams.h: the shapes library's text layout the display's graphic placeholder uses, until the
// library lays out text.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct CGIBASE;
// A face is an entry of the program's string pool (engine/strpool.h): the library takes it as
// its caller names it and reads none of its fields.
struct POOLREF;

// What the stand-ins answer; tests set it.
struct SKTEXTSEAMS {
    LONG lCharWidth = 100;     // the laid-out width of each character, document units
    LONG lLineHeight = 240;    // the height of a laid-out line
};
extern SKTEXTSEAMS g_skTextSeams;

// SEAM: lays out one line of text in the face (a string-pool entry) and answers its size; the
// stand-in gives lCharWidth a character and lLineHeight, and records the character count.
[[nodiscard]] SIZE SkLayoutText(const POOLREF& face, const std::u16string& strText);
// SEAM: draws the laid-out line with its top left at (x, y) on the device, through the device's
// transform; records x.
void SkDrawText(CGIBASE* pDevice, const POOLREF& face, const std::u16string& strText, LONG x, LONG y);
