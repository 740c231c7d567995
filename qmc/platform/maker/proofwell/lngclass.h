// lngclass.h: the language module's character classes: what kind of character each engine
// character is, and the class bits the engine's word scans and the character-pair query read.
// The README of this directory gives the meaning of every bit.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The kind of one engine character, from the Unicode character it stands for (the program's own
// private characters by their meaning).
enum PWLKIND : BYTE {
    kPwlNone = 0,          // no character (0), or one the sets do not hold
    kPwlLetter,            // a letter or combining mark of any script
    kPwlDigit,             // a digit or other number character
    kPwlApostrophe,        // an apostrophe: part of a word between two word characters
    kPwlIdeograph,         // a character of a double-byte set: a word by itself
    kPwlPunct,             // punctuation or a symbol
    kPwlSentenceEnd,       // punctuation that ends a sentence
    kPwlSpace,             // a space of any width, the no-break space, the tab
    kPwlLineEnd,           // a soft line end, a hard page or another private control character
    kPwlParagraphEnd,      // the paragraph end 0xF90D
};
[[nodiscard]] PWLKIND PwlCharKind(WCHAR16 ch);

// Boundary classes: the boundary between the fourth and fifth characters of a window of seven
// (oldest first; 0 where there is none).
inline constexpr DWORD kPwlBoundaryStart = 0x10;   // a word (or a run of punctuation) starts
inline constexpr DWORD kPwlBoundaryEnd = 0x40;     // a word (or a run of punctuation) ends
[[nodiscard]] DWORD PwlBoundaryClass(const WCHAR16 ach[7]);

// Character-pair classes: the fifth character of a window of seven in its neighbours' company.
inline constexpr DWORD kPwlPairLetter = 0x01;        // a letter (an in-word apostrophe too)
inline constexpr DWORD kPwlPairDigit = 0x02;         // a digit
inline constexpr DWORD kPwlPairText = 0x04;          // punctuation: text, but no word
inline constexpr DWORD kPwlPairSpace = 0x08;         // a space, a tab or a line end
inline constexpr DWORD kPwlPairWordEnd = 0x10;       // a word ends before it
inline constexpr DWORD kPwlPairSentenceEnd = 0x20;   // it ends a sentence
inline constexpr DWORD kPwlPairWordStart = 0x40;     // a word starts with it (ideographs)
inline constexpr DWORD kPwlPairCapital = 0x80;       // a letter that starts a sentence
inline constexpr DWORD kPwlPairParagraphEnd = 0x2000;
inline constexpr DWORD kPwlPairDoubleByte = 0x100000;  // a character of a double-byte set
[[nodiscard]] DWORD PwlCharPairClass(const WCHAR16 ach[7]);
// The pair class of a character with no neighbours.
[[nodiscard]] DWORD PwlCharClass(WCHAR16 ch);
