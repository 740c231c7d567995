// breaks.h: break codes, their break index and the two tables of break kinds and break flags,
// and the break predicates built on them.
#pragma once

#include "platform/win/wintypes.h"

// A code word holds the code byte in its low byte and, for a variable-length group, the
// subgroup in its high byte.
inline constexpr UINT kEngBreakCount = 35;
// The break index of a code that is no break code.
inline constexpr UINT kEngNoBreak = kEngBreakCount;
// The variable-length group whose subgroups 0 to 34 are the break codes.
inline constexpr BYTE kEngBreakGroup = 0xD0;

// Bits of a break kind.
enum : BYTE {
    kEngBreakKindHard = 0x01,   // a hard break
    kEngBreakKindSkip = 0x08,   // a break that is a skip code
};
// Bits of the break flags.
enum : BYTE {
    kEngBreakColumnEnds = 0x03,
    kEngBreakPageEnd = 0x04,
    kEngBreakHardPage = 0x08,
    kEngBreakTable = 0x70,   // cell, row, table end
};

// The break index (0 to 34) of a code word: 208 minus the code byte for the single-byte break
// codes 0xAE to 0xCF, the subgroup for group 0xD0; kEngNoBreak for any other code.
UINT EngBreakIndex(WORD wCode);
// The kind and flags of break index iBreak (below kEngBreakCount).
BYTE EngBreakKind(UINT iBreak);
BYTE EngBreakFlags(UINT iBreak);

// 0 for a hard break, 1 for any other code.
int EngIsNotHardBreak(WORD wCode);
// 0 for a code that ends a table cell for the cell-break collection: a hard break, any code
// whose low byte is 0xB9, and the word 0x2AD4; 1 otherwise.
int EngIsNotCellBreak(WORD wCode);
