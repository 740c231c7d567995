// fmlcmds.h: the formula cell commands: setting a cell from a formula text or from its own text,
// and building sum formulas from the table's own cells.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// The formula of the cell (wRow, wColumn) of table wTable in the current document as text (its
// references written for that cell), from the cell's calculation record; empty when the record
// holds no compiled formula.
[[nodiscard]] std::u16string TblCellFormulaText(WORD wTable, WORD wRow, WORD wColumn);

// The sum command (0x02A6). With a cell selection of several rows, each selected column whose
// cell in the last selected row holds neither a number, a text nor a formula, and which holds one
// above it within the selection, gets the sum of its cells from the first selected row down to
// the row above; with several columns, likewise by rows. Without a selection the current cell gets
// the sum of the unbroken run of number cells above it, else of the run to its left.
int TableInsertSum(CQMToken* pToken);
// TableFormula (0x0293): sets the current table cell from the Formula parameter with formula-entry
// mode on (a text that does not compile is kept as the cell's formula with its error, and no
// notice is queued) and calculates it; the cell shows the result. Nothing without the parameter
// or outside a table cell. Answers 0.
int TableFormula(CQMToken* pToken);
// The floating cell the insertion point is in takes the text as its content (a number, a formula
// or a text, as the entry flags bFlags of the formula engine read it) in its record, keyed
// (document, 0, 0, packet); a formula is calculated and the result written back into the cell's
// text and begin code; with automatic calculation the cells that name it follow. Nothing outside
// a floating cell.
void TblSetFloatingCellContent(std::u16string text, BYTE bFlags);
// TableTextToFormula (0x02F0): drops the edited cell without committing it and sets the current
// table cell from its own text in the same way (a text such as 2+3 becomes a formula). Answers 0.
int TableTextToFormula(CQMToken* pToken);
// TableCopyFormula (0x0322; direction 0 down, 1 up, 2 left, 3 right, 4 to a cell; Where the count,
// or the cell's address for 4): copies the starting cell's formula with its relative references
// re-based for each target. The starting cells are the current one, or with a cell selection the
// cells of its last row (down, up) or its last column (left, right). From each, Where cells in
// the direction get the copy; a step past the columns or out of the table ends the run, a cell
// covered by a join is passed over uncounted. Then the dependants are recalculated and written
// back (without automatic calculation only the copies are written back). A starting cell without
// a formula copies nothing. A target cell that is locked while the table's cell locks are enabled
// is counted but keeps its content, with the locked-cell notice (20589) once per command. Answers 0.
int TableCopyFormula(CQMToken* pToken);
