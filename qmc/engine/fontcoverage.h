// fontcoverage.h: which characters an attribute font covers, by the coverage words of its
// record, and the glyph a character maps to in the font's bitmap or character table.
#pragma once

#include "platform/win/wintypes.h"

// The program's characters fall into 15 character sets (0 to 14) of these sizes.
inline constexpr UINT kFntCharSets = 15;
inline constexpr WORD kFntCharSetSizes[kFntCharSets] = {95, 242, 145, 88, 102, 255, 238, 229,
                                                        219, 123, 250, 63, 255, 196, 220};
// Coverage words: the whole set, none of it, or else a count N of characters with bits.
inline constexpr WORD kFntSetAll = 0xFFFF;
inline constexpr WORD kFntSetNone = 0xFFFE;
// The bitmaps of the sets follow one another from this byte of the bitmap block.
inline constexpr UINT kFntBitmapsAt = 16;
// The character table's first entries: the document's first 128 characters.
inline constexpr UINT kFntTableFirst = 128;

// An attribute font record as far as coverage reads it. A record with a bitmap block answers
// coverage by bits; one without carries a character table instead. The blocks come with their
// sizes, which the lookups never read past.
struct FNTCOVERAGE {
    WORD awSets[kFntCharSets];   // coverage word of each set
    WORD awBase[kFntCharSets];   // the character each set's index counts from
    const BYTE* pBitmaps;        // the bitmap block, or null
    UINT cbBitmaps;
    const void* pTable;          // the character table: 128 entries, then each set's entries
    UINT cTable;                 // entries in the table
    BOOL fWideTable;             // 16-bit entries, else 8-bit
};

// 1 when the font covers the character of the set, else 0, decided in this order: a set of 15
// or more, no bitmap block, a set word 0xFFFF: 1; 0xFFFE: 0; an index (the character less the
// set's base) of N or more, or below 0: 1; otherwise 1 when its bit is clear, 0 when it is set.
// A bit that lies outside the bitmap block counts as clear.
[[nodiscard]] int FntCharCovered(const FNTCOVERAGE& rec, UINT uSet, WORD wChar);
// The glyph of a character: for a record with a bitmap block, wValue when FntCharCovered
// answers 0 and 0 otherwise; for one with a character table, the set's entry for the character
// (0 beyond the set's entries, for a set of 15 or more, or past the table).
[[nodiscard]] WORD FntMapChar(const FNTCOVERAGE& rec, UINT uSet, WORD wChar, WORD wValue);
