// cellattrseams.h: the attribute mask and flags word of the insertion point's table cell, their
// write-back, and whether the selection is exactly a cell's text, which the attribute commands
// read, until the table layer's cell records are built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct TBLCELLATTRSEAMS {
    BOOL fInCell;              // the insertion point is in a table cell
    WORD wAttrMask;            // the cell's attributes, bit n attribute n
    WORD wFlags;               // the cell's flags word (0x0100: its attributes override the column's)
    BOOL fSelectionIsCellText; // the codes just outside both selection ends are cell, row or table breaks
    int cWrites;               // write-backs made
};
extern TBLCELLATTRSEAMS g_tblCellAttrSeams;

// Bit of the cell's flags word that the attribute commands clear with the cell's attributes.
inline constexpr WORD kTblCellFlagOwnAttrs = 0x0100;

// SEAM: the insertion point's cell attribute mask and flags word; FALSE outside a table cell.
// The table layer will read them from the cell record at the cursor.
BOOL TblCursorCellAttrs(WORD* pwMask, WORD* pwFlags);
// SEAM: writes the mask and flags back into the cursor's cell record; recorded.
void TblWriteCursorCellAttrs(WORD wMask, WORD wFlags);
// SEAM: TRUE when the codes just outside both ends of the selection are table cell, row or
// table breaks, so the selection is exactly a cell's text.
BOOL TblSelectionIsCellText();
