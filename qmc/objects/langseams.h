// langseams.h: the language module's queries that the engine's character scans make.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
extern DWORD g_dwLngCharClass;
struct LNGSEAMS {
    // The class bits of the boundary between ach[3] and ach[4] of a seven-character window;
    // null: 0 for every boundary.
    DWORD (*pfnBoundaryClass)(const WCHAR16 ach[7]);
    BOOL fSpaceRule;           // the module's space rule is on
    WCHAR16 achTyped[7];       // the window last handed to LngTypingCheck
};
extern LNGSEAMS g_lngSeams;

// SEAM: the class bits of a character of the double-byte and extended sets; the language
// module answers from its tables. The stand-in answers g_dwLngCharClass.
[[nodiscard]] DWORD LngCharClass(WCHAR16 ch);
// SEAM: the class bits of the boundary between the fourth and fifth characters of a window of
// seven (oldest first); the module judges them from its tables. The stand-in asks the test's
// function.
[[nodiscard]] DWORD LngBoundaryClass(const WCHAR16 ach[7]);
// SEAM: whether the module's space rule is on (words of the language are set apart by spaces).
[[nodiscard]] BOOL LngSpaceRule();
// SEAM: checks the characters around typed text (seven, oldest first); the stand-in records the
// call and keeps them.
int LngTypingCheck(const WCHAR16 ach[7]);
