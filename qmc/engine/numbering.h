// numbering.h: numbers written in the numbering methods, and the counter level arrays of the
// built-in counters.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Numbering methods.
enum : UINT {
    kEngNumDigits = 0,         // 1, 2, 3
    kEngNumLower = 1,          // a, b, c
    kEngNumUpper = 2,          // A, B, C
    kEngNumRomanLower = 3,     // i, ii, iii
    kEngNumRomanUpper = 4,     // I, II, III
    kEngNumCustomSet = 5,      // characters of a custom set, repeated like letters
    kEngNumTwoDigits = 6,      // 01 to 09, then 10 and up
    kEngNumWords = 7,          // One, Two
    kEngNumOrdinalWords = 8,   // First, Second
};

// The picture characters a numbering format uses for a level's number, with their methods, in
// the order 1, a, A, i, I, 0, O, F.
struct CHARPICTURE {
    WCHAR16 wChar;
    BYTE bMethod;
};
inline constexpr UINT kEngPictureChars = 8;
extern const CHARPICTURE g_engCharPictures[kEngPictureChars];

// Room for the text of any method and its terminator; callers size their buffers with it.
inline constexpr UINT kEngNumberTextChars = 128;
// The longest roman numeral of a 16-bit value (38888: WWWQMMMDCCCLXXXVIII).
inline constexpr UINT kEngRomanMaxChars = 19;
// Letters repeat at most this often (a, aa, ... up to 15 a's).
inline constexpr UINT kEngMaxLetterRepeat = 15;
// A level's width: its text is padded with zeros to width + 1 characters; wider is cut to this.
inline constexpr UINT kEngMaxLevelWidth = 12;

// Bit of the numbering options: methods 1 and 2 count like spreadsheet columns (z, aa, ab).
inline constexpr BYTE kEngNumOptSpreadsheet = 0x08;
// Mode of EngSetCounterLevel that keeps the value as the current tab-level number.
inline constexpr UINT kEngLevelModeTab = 9;

// ---- Counter level arrays -------------------------------------------------------------------
// A level array is a run of 16-bit words: the level count n; n values; n method words (low six
// bits the method); n width words; then one custom character set per level in level order, each
// a zero-terminated text (an empty set is its terminator alone).

// The built-in counters (kinds 2 to 10) have this many levels, each with room for a custom set
// of kEngCustomSetChars characters.
inline constexpr UINT kEngCounterFirstKind = 2;
inline constexpr UINT kEngCounterLastKind = 10;
inline constexpr UINT kEngCounterLevelCount = 8;
inline constexpr UINT kEngCustomSetChars = 16;
inline constexpr UINT kEngLevelArrayWords = 1 + 3 * kEngCounterLevelCount + kEngCounterLevelCount * (kEngCustomSetChars + 1);

// The engine's numbering state: the level arrays of the built-in counters, the current
// tab-level number, the numbering options and the changed mark that counter kind 6 sets.
// It lives in the engine state (ENGSTATE::num, engine-wide) and is set up on first use, so a
// cleared engine state starts from the defaults again.
struct ENGNUMSTATE {
    WORD aawLevels[kEngCounterLastKind - kEngCounterFirstKind + 1][kEngLevelArrayWords];
    WORD wTabLevel;
    BYTE bNumberOptions;
    bool bChanged;
    bool bReady;               // set up since the engine state was last cleared
};
ENGNUMSTATE& EngNumState();
// Every built-in counter back to kEngCounterLevelCount levels of value 1, digits, width 0 and
// empty custom sets; tab level 0, options 0, not changed.
void EngNumStateReset();

// ---- Number texts ---------------------------------------------------------------------------

// Writes nValue in method uMethod (pwzSet is the custom set of method 5, null allowed) to pwzOut,
// at most cchOut characters with the terminator (cchOut at least 1). Methods 9 and above, and
// method 5 without a set, write an empty text. Answers the position of the terminator.
LPWSTR16 EngFormatNumberStyle(WORD nValue, UINT uMethod, LPCWSTR16 pwzSet, LPWSTR16 pwzOut, UINT cchOut);
// Writes nValue as a roman numeral (nothing for 0) in lower case when bLower, and a terminator,
// at *ppOut (room for kEngRomanMaxChars + 1); *ppOut moves to the terminator.
void EngFormatRoman(BOOL bLower, WORD nValue, LPWSTR16* ppOut);
// Level iLevel of a level array in its method, zero-padded to its width + 1 when its text has at
// most width characters, to pwzOut (cchOut characters with the terminator). An index at or past
// the count gives an empty text. Answers the position just past the terminator.
LPWSTR16 EngFormatCounterLevel(UINT iLevel, const WORD* pwLevels, LPWSTR16 pwzOut, UINT cchOut);

// The level array of built-in counter kind uKind (2 to 10) in *ppwLevels and 0; 3 for any
// other kind. Kind 6 marks the numbering state changed.
int EngCounterLevels(UINT uKind, WORD** ppwLevels);
// The number record that a number code of numbering kind uKind (2 and up: page, secondary page,
// chapter, volume, paragraph and the other built-in counters) sets and steps: the kind's level
// array (EngCounterLevels) in *ppwRecord and 0; 3 with *ppwRecord null for a kind without one.
// The formatter returns a non-zero answer as the code's action.
[[nodiscard]] int EngNumberRecord(UINT uKind, WORD** ppwRecord);
// Sets level iLevel of a number record to nValue; a null record or a level at or past its count
// changes nothing. The other levels keep their values.
void EngSetNumberLevel(WORD* pwRecord, UINT iLevel, WORD nValue);
// The method (low six bits) of level iLevel, with *ppwPos, which points at the array, moved to
// the first custom set; 0 and *ppwPos unmoved when the index is past the count.
UINT EngCounterLevelMethod(UINT iLevel, const WORD** ppwPos);
// Sets level iLevel to nValue. An index at or past the count changes nothing and answers the
// count. Mode kEngLevelModeTab also keeps the value as the current tab-level number and answers
// the index; otherwise every lower level is reset, to 1 for mode 0 (answer 1), else to 0 (answer 0).
UINT EngSetCounterLevel(WORD nValue, UINT iLevel, UINT uMode, WORD* pwLevels);

// ---- Reading numbers back -------------------------------------------------------------------

// Strict: the whole text at *ppText (methods 0 to 4) is a number in that method. 0 with the
// value in *pnValue and *ppText at the terminator; 1 with both untouched when it is not (a
// character above 0xFF, a character the method does not use, letters that differ, a value
// above 65535). An empty text gives 0.
int EngTextToNumber(UINT uMethod, WORD* pnValue, LPCWSTR16* ppText);
// Lenient: skips one space at the start, reads while the characters belong to the method (either
// case for method 1; both roman tables when bBothCases) and stops at the first that does not.
// 0 with the value and *ppText past what was read; 1 with both untouched for a value of 0 or
// above 65535.
int EngParseNumberLenient(UINT uMethod, WORD* pnValue, LPCWSTR16* ppText, BOOL bBothCases);
