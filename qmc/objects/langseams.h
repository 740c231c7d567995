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
    // The answer of EngLanguageCharPairQuery for a test that wants another; null: the stand-in's.
    DWORD (*pfnCharPair)(const WCHAR16* pch, int cch);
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

// Class bits the character-pair query answers.
inline constexpr DWORD kLngPairWord = 0x40003;       // a word character
inline constexpr DWORD kLngPairSentenceEnd = 0x100;  // a sentence-ending character
// SEAM: the language module's character-pair query over up to seven characters (cch): the class
// bits of the fifth character (the last of a shorter run) in its neighbours' company. The
// stand-in (unless a test installed its own) answers the word bits for an ASCII letter or
// digit, the sentence bits for '.', '!' and '?', else 0.
[[nodiscard]] DWORD EngLanguageCharPairQuery(const WCHAR16* pch, int cch);
