// numwords.h: numbers written in words and in ordinal words from the loaded word tables
// (codes/wordtables.h).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// A number text holds at most this many characters.
inline constexpr UINT kFmtNumberWordsMax = 299;

// Writes nValue in words (FmtNumberToWords) or ordinal words (FmtNumberToOrdinalWords) to pwzOut,
// at most cchOut characters with the terminator and at most kFmtNumberWordsMax without it,
// compound words joined by chJoin and the first letter in upper case. Words: up to 20 the word
// itself; up to 99 the tens, then the units; from 100 the hundreds in words and "hundred", from
// 1000 the thousands in words and "thousand", each followed by the rest in words when it is not
// 0. Ordinal words: up to 100 as the words with the last word ordinal; an exact multiple of 100
// (not of 1000) is the hundreds in words and the ordinal "hundredth", a multiple of 1000 the
// thousands in words and the ordinal "thousandth", any other number the words of its hundreds
// part and the ordinal words of the rest. Without a loaded table (the ordinal forms need both)
// the text is empty. Answers the number of characters written without the terminator; nothing
// is written when cchOut is 0.
UINT FmtNumberToWords(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin);
UINT FmtNumberToOrdinalWords(UINT nValue, LPWSTR16 pwzOut, UINT cchOut, WCHAR16 chJoin);
