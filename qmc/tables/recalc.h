// recalc.h: the table side of calculation: setting a cell from content and recalculating what
// depends on it, recalculating a table's formula cells, and writing the calculated results back
// into the cells' text.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"
#include "tables/calc/cellstream.h"

// The table formula flags of the engine: one byte kept with the table state.
inline constexpr BYTE kTblCalcFormulaEntry = 0x01;   // formula-entry mode
inline constexpr BYTE kTblCalcAutomatic = 0x02;      // calculate after every change
inline constexpr BYTE kTblCalcWholeDocument = 0x04;  // with 0x02: the whole document, not the table
inline constexpr BYTE kTblCalcNotifyObjects = 0x08;  // notify the objects that use named data
extern BYTE g_bTblFormulaFlags;

// Selection masks of a write-back: 0 every record; with 0x8000 the records that have any of the
// other bits, else those that have all of them.
inline constexpr WORD kTblWbAnyChange = 0x8700;      // a pending text, value or formula change
inline constexpr WORD kTblWbResultChange = 0x8600;   // a pending value or formula change

// Modes of TblRecalcTables and TblRecalcTableEntry.
inline constexpr BYTE kTblRtWriteBack = 0x01;
inline constexpr BYTE kTblRtNames = 0x02;      // the table's name packet is read again from the key index

// The error texts a cell shows: an error passed on from a referenced cell, every other error.
inline constexpr UINT kTblErrorPassedOnText = 3421;
inline constexpr UINT kTblErrorText = 3422;

// Sets the cell of the key from the stream (the flags ORed with the formula-entry bit of the
// table formula flags), writes its result back over that one cell and, under automatic
// calculation, recalculates the table and writes back every cell whose result changed.
void TblSetCellContentAndRecalc(const WORD* pawKey, CELLSTREAM* s, BYTE bFlags);
// Brings the calculation records between the two keys in line with their cells' number types:
// each record's number-format sub-entry becomes its cell's number-type word, extra byte and flags
// (none when all are plain); where the format type changed the value no longer counts as the
// user's own text, and under text only the record keeps the cell's text alone.
void TblSyncCellFormatEntries(const WORD* pawFirst, const WORD* pawLast);
// Recalculates the formula cells between the two keys.
void TblRecalcRange(const WORD* pawFirst, const WORD* pawLast);
// Recalculates what a change between the two keys reaches: the range itself with automatic
// calculation off; under automatic calculation for the table, the whole table of the first key
// when a change marked it; for the document (0x02 with 0x04), every formula of the document when
// a change marked any table or floating cell, the other tables' changed results written back too.
// Every changed mark so calculated is cleared.
void TblRecalcDependents(const WORD* pawFirst, const WORD* pawLast);
// Writes results back (mode 0x01) over the tables whose packet lies between the two keys' table
// fields: the table at the insertion point first, then, while the range still holds selected
// records, the others from the top of the text; the records of tables that no longer exist go.
void TblRecalcTables(const WORD* pawFirst, const WORD* pawLast, WORD wMask, BYTE bMode);
// TblRecalcTables over every table of the document: (document, 0, 0, 0) to (document, 0xFFFF,
// 0xFFFF, 0xFFFF).
void TblRecalcDocumentTables(WORD wDoc, WORD wMask, BYTE bMode);
// Goes to the first cell of the table (TblGotoTable; nothing when no table has the packet) and
// writes results back over the whole table (document, table, 0, 0) to (.., 0xFFFF, 0xFFFF)
// (mode 0x01), and with mode 0x02 rewrites its name packet from the key index
// (TblRefreshNamesFromIndex).
void TblRecalcTableEntry(WORD wDoc, WORD wTable, WORD wMask, BYTE bMode);
// For each record of the box that the mask selects: goes to its cell, rewrites the text the
// record calls for, clears its change flags and drops records that hold nothing or whose cell no
// longer exists.
void TblWriteBackResults(const WORD* pawFirst, const WORD* pawLast, WORD wMask);
// Writes every calculation record of the table (d, t) into its cell's code (formula, value and
// error items, each only where it differs), so that a rebuild of the table's cell index from its
// codes finds what the records hold. The insertion point comes back.
void TblWriteTableItemsToCodes(WORD wDoc, WORD wTable);
// Rewrites the text of the cell at the insertion point from its calculation record (the work
// copy): its text, its error text, its number, or nothing for an empty result.
void TblWriteResultText(BYTE* pRec);
// Writes the result of the floating cell the insertion point is in back from its record (key
// document, 0, 0, packet): its text as the cell's text, its value and compiled formula into the
// begin code; its change flags are cleared. Nothing outside a floating cell or without a record.
void TblWriteBackFloatingCell(const WORD* pawKey);

// Recalculates every formula cell of the current table, (document, table, 0, 0) to
// (.., 0xFFF0, 0xFFF0), writes back the records whose value changed and clears the table's
// changed mark. The structure routines run it after the table's shape changed.
void TblRecalculateTable();

// The formula state that the mouse's formula-copy drag asks before it sends TableCopyFormula:
// whether the formula engine works for the tables (the cell callback is connected), and whether
// one of the two table formula flags that the copy follows is set (formula entry, automatic
// calculation).
[[nodiscard]] BOOL TblFormulaFeature();
[[nodiscard]] BOOL TblFormulaFlags();

// The flags of the table or floating cell at the insertion point, as the editing layer's table
// keys read them: 0x01 in a table, 0x40 in a floating cell, 0 elsewhere.
[[nodiscard]] BYTE TblCurrentTableFlags();
// Recalculates the table of the packet id when it is the table at the insertion point and writes
// back its records whose value or formula changed (the editing layer's table keys, after a key
// was flagged for recalculation).
void CalcRecalcEntry(WORD wId);

// The current table cell's shown value for the application bar's table box: its record's number
// under the cell's number type, its text, or its error text, into pwzOut (cchMax characters with
// the terminator, cut to fit). FALSE with an empty text outside a table cell or when the cell has
// no record; an empty result is TRUE with an empty text.
BOOL CalcFormatCellValue(LPWSTR16 pwzOut, UINT cchMax);

// Searches forward from the insertion point for the next table definition code (with fFloating,
// or floating-cell begin code) and, for a table, steps into its first cell; the packet id of the
// table or floating cell found, 0 when none follows (the insertion point then stands at the end).
WORD TblFindNextTable(BOOL fFloating);
// Moves to the first cell of the table of packet wTable: the current table, else the next one
// forward of the insertion point that has the packet, else one from the top. When no table has
// it the insertion point stays where it was.
void TblGotoTable(WORD wTable);
// The table (bKind kEngTableIn) or floating cell (kEngTableFloatingCell) the insertion point is
// in: TRUE, the insertion point moved to where TblFindNextObject stands in it (a table's first
// cell, just after a floating cell's begin code); FALSE, nothing moved, when it is in none.
[[nodiscard]] BOOL TblObjectAtCursor(BYTE bKind);
// Moves to the next table or floating cell forward of the insertion point, going round from the
// top of the text when none follows: 1 when found (standing in its first cell, or just after its
// begin code, the table state naming it), 0 when the text has none (the insertion point stays).
[[nodiscard]] int TblFindNextObject(BYTE bKind);
// Where the current table begins in the text (its definition code), which the cell index pass
// reads it from; the insertion point's offset outside a table.
[[nodiscard]] DWORD TblTableTextOffset();

class CQMToken;
// The command that calculates the current table (0x02F4): commits a tracked cell, then
// recalculates the selected cells and writes back those whose value changed, or without a cell
// selection the whole table (TblRecalculateTable). Nothing outside a table.
int TableCalculate(CQMToken* pToken);
// The unnamed command that calculates the whole document (0x02F5): commits a tracked cell,
// recalculates every formula cell of the document, writes back the changed values in every
// table, clears the tables' changed marks and redraws the window.
int TblCalculateAllCommand(CQMToken* pToken);
