// cellattrs.h: the attributes of table cells as the attribute commands and the selection queries
// see them: the insertion point's cell's attribute word and whether it follows its column, their
// write-back into the cell's format item, whether a selection is exactly a cell's text, and the
// union of the attributes of the cells a table selection holds.
#pragma once

#include "platform/win/wintypes.h"

// Bit of the inherit word TblCursorCellAttrs answers: the cell follows its column's attributes
// (its format item gives no word of its own). Cleared, the cell keeps the word written back.
inline constexpr WORD kTblCellInheritAttrs = 0x0100;

// The attribute word in effect in the insertion point's cell (its own, else its column's, else
// its table style's) and its inherit word (kTblCellInheritAttrs). FALSE,
// both 0, outside a table cell.
BOOL TblCursorCellAttrs(WORD* pwMask, WORD* pwFlags);
// Writes the insertion point's cell's attributes back as the cell writer writes a cell command's
// (one undoable rewrite of the cell's format item, the cell laid out again): with
// kTblCellInheritAttrs in wFlags the cell follows its column again, else it takes wMask as its
// own word. The insertion point keeps its place. Nothing outside a table cell.
void TblWriteCursorCellAttrs(WORD wMask, WORD wFlags);
// TRUE when a selection's two ends lie just inside one cell's bounds: the code before its start
// is a cell, row or table break (a cell's start) and the code after its end one too (the next
// cell's start, a row start or the table's end), undo brackets passed. FALSE without a
// selection or outside a table.
BOOL TblSelectionIsCellText();
// The attribute bits of a table selection: the union of the attribute words in effect in the
// selected cells (each covered position skipped). The insertion point keeps its place. Outside
// a table, the formatter's attributes at the insertion point.
[[nodiscard]] DWORD TblSelectionAttrs();
