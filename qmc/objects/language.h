// language.h: the language module's queries: the character classes and word boundaries the
// engine's scans, the selection, the case conversion and the statistics ask of the writing tools'
// language module, through the connection the loader (AppLoadProofwell) opened.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/library.h"
#include "platform/win/wintypes.h"

// The open connection to the language module: its request entry and work area, set when the
// loader opens it and cleared when it ends. Without one the queries ask the engine's hook to
// load the module, and answer 0 (FALSE) when it cannot be loaded.
struct LNGCONNECTION {
    FARPROC pfnRequest;
    void* pWork;
};
extern LNGCONNECTION g_lngConnection;

// Answers a test installs in place of the module's; null: the module answers.
struct LNGHOOKS {
    DWORD (*pfnBoundaryClass)(const WCHAR16 ach[7]);
    DWORD (*pfnCharPair)(const WCHAR16* pch, int cch);
    BOOL (*pfnSpaceRule)();
    // Sees every window handed to the typing check (before the module does).
    void (*pfnTypingWatch)(const WCHAR16 ach[7]);
};
extern LNGHOOKS g_lngHooks;

// The class bits of a character of the double-byte and extended sets (the character alone).
[[nodiscard]] DWORD LngCharClass(WCHAR16 ch);
// The class bits of the boundary between the fourth and fifth characters of a window of seven
// (oldest first): 0x10 a word (or a run of punctuation) starts there, 0x40 one ends there.
[[nodiscard]] DWORD LngBoundaryClass(const WCHAR16 ach[7]);
// Whether the module's space rule is on (words of the language are set apart by spaces).
[[nodiscard]] BOOL LngSpaceRule();
// Hands the characters around typed text (seven, oldest first) to the module's typing check;
// answers the module's answer.
int LngTypingCheck(const WCHAR16 ach[7]);

// The engine's class callback of ordinary characters (EngCharCallback), answered by the module's
// class query of the character alone, and the engine's space setting (1: the word-space clean-up
// of deletions runs). The loader installs both whenever it finds the module there (again after an
// engine reset) and removes them when the module goes; a callback installed already stays.
void LngInstallCharClass();
void LngRemoveCharClass();

// Class bits the character-pair query answers.
inline constexpr DWORD kLngPairWord = 0x40003;       // a word character
inline constexpr DWORD kLngPairText = 0x04;          // punctuation
inline constexpr DWORD kLngPairWordEnd = 0x10;       // a word ends before the character
inline constexpr DWORD kLngPairSentenceEnd = 0x20;   // a sentence-ending character
inline constexpr DWORD kLngPairCapital = 0x80;       // a letter that starts a sentence
// The language module's character-pair query over up to seven characters (cch): the class bits
// of the fifth character (the last of a shorter run) in its neighbours' company.
[[nodiscard]] DWORD EngLanguageCharPairQuery(const WCHAR16* pch, int cch);
