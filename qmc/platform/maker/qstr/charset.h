// charset.h: the program's character sets: which Unicode character each engine character
// stands for, the way back, and the upper- and lower-case pairs. docs/charsets.md describes
// every set; the table itself is in charset_table.cpp.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr BYTE kCsSingleByteSets = 15;        // sets 0 to 14
inline constexpr BYTE kCsFirstDoubleByteSet = 0x24;  // Japanese; then Korean 0x53,
inline constexpr BYTE kCsKoreanSet = 0x53;           // simplified Chinese 0x82 and
inline constexpr BYTE kCsSimplifiedSet = 0x82;       // traditional Chinese 0xA5, up to
inline constexpr BYTE kCsTraditionalSet = 0xA5;      // 0xDF
inline constexpr BYTE kCsLastDoubleByteSet = 0xDF;
inline constexpr BYTE kCsPrivateSet = 0xF9;          // private characters, 0xF900 to 0xFCFF

// The number of characters of a single-byte set (0 to 14); 0 for any other set.
UINT CsSetSize(BYTE nSet);

// The index of the first character of a single-byte set: 0x20 for sets 0 and 12, whose
// indexes are the byte codes from 0x20 up (set 12 wraps round to 0x00 after 0xFF), else 0.
BYTE CsSetFirstIndex(BYTE nSet);

// True for a set of the double-byte range (0x24 to 0xDF), whose characters are the Asian
// scripts and which the word logic treats as words of one character.
bool CsIsDoubleByteSet(BYTE nSet);

// The Unicode character (U+0001 to U+FFFF) an engine character stands for, or 0 when the
// character is none of the table: an index past its set's size, a set the table does not use,
// the terminator 0.
char32_t CsToUnicode(WCHAR16 ch);

// The engine character for a Unicode character, or 0 when the sets hold no place for it
// (characters past U+FFFF, surrogates, unused areas). The ideographic space U+3000 answers the
// Japanese set's 0x2400: the other double-byte sets' first characters are the same space.
WCHAR16 CsFromUnicode(char32_t u);

// The lower- and upper-case partners of an engine character: the character itself when it
// has none (or its partner has no place in the table).
WCHAR16 CsToLower(WCHAR16 ch);
WCHAR16 CsToUpper(WCHAR16 ch);

// One row of the case table: the Unicode upper-case letters uUpperFirst, uUpperFirst + nStep,
// ... up to uUpperLast have their lower-case letters at nLowerDelta from them.
struct CSCASEPAIRS {
    uint16_t uUpperFirst;
    uint16_t uUpperLast;
    int16_t nLowerDelta;
    uint8_t nStep;
};
// The case table, for the tests that check it against the character table.
const CSCASEPAIRS* CsCasePairs(size_t* pcRows);

// The 16-bit string library's names for one character each way. OFcharUnicodeToQM6x answers
// 0xFFFF when the character has no place; OFcharQM6xToUnicode answers -1 when the engine
// character stands for no Unicode character.
WCHAR16 OFcharUnicodeToQM6x(UINT uUnicode);
int OFcharQM6xToUnicode(WCHAR16 ch);
