// tblcolumn.h: the column record of a table (TBLCOLUMN), decoded from a column definition code,
// and the sizes and width kinds of that code; the formatter's table state keeps one per column.
#pragma once

#include "platform/win/wintypes.h"

// One column of the current table, decoded from its 17-byte column definition code.
struct TBLCOLUMN {
    WORD attr;             // attribute word (bit n = attribute n)
    WORD attr2;            // second attribute word, kept and written back
    WORD numType;          // number-type word
    WORD width;            // effective width, document units
    WORD gapLeft;          // left and right margins of the column's cells
    WORD gapRight;
    WORD alignOffset;      // decimal-align distance, when alignFlags has 0x08
    BYTE widthFlags;       // 0x01 fixed width; high nibble the width kind (kTblWidth*)
    BYTE alignFlags;       // bits 0-2 justification, 0x08 distance set, high nibble digits
    BYTE numExtra;         // number-type extra byte
    WORD storedWidth;      // the width as the definition gives it
};
// The column definition's data size, and its width kinds (high nibble of widthFlags).
inline constexpr UINT kTblColumnDefSize = 17;
// A column in its saved form (a table definition's saved area keeps the previous table's columns
// so): the 17 bytes of its definition, the effective width in place of the given one, then the
// stored width.
inline constexpr UINT kTblColumnSavedSize = 19;
inline constexpr BYTE kTblWidthKindMask = 0xF0;
inline constexpr BYTE kTblWidthRelative = 0x10;
inline constexpr BYTE kTblWidthPercent = 0x20;
