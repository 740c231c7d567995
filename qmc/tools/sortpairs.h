// sortpairs.h: the character pairs of the sort: a letter with marks stands for its base letter
// and its marks, so that the sort's keys order it beside the base letter and tell it apart by
// its marks only where the letters are otherwise equal.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// One set's pairs: the pair at offset k (0 to wLast) belongs to character wFirst + k; a pair is
// the base letter's index and the mark number, 0xFF 0xFF for none. pBases (null: none) has one
// bit a character, most significant first: set when the base letter is of the set itself; clear
// when it is an ASCII letter (set 0).
struct SRTPAIRSET {
    WORD wLast;
    WORD wFirst;
    const BYTE* pPairs;
    const BYTE* pBases;
};
inline constexpr UINT kSrtPairSets = 15;
extern const SRTPAIRSET g_srtPairSets[kSrtPairSets];
// The names of the mark sequences by number (lower-case, "acute", "diaeresis + macron").
extern const char* const g_srtMarkNames[];
extern const UINT g_cSrtMarks;

// The pair of a document character: 1 with the base letter in *pFirst and the mark in *pSecond
// (the character's own set in the high byte, the mark number in the low byte); 0, the outs
// untouched, for a character without marks, a set without pairs (only the Latin, Greek and
// Cyrillic sets 1, 8 and 10 have them) and any set from 15 on.
int SrtCharPairLookup(WCHAR16 ch, WCHAR16* pFirst, WCHAR16* pSecond);
