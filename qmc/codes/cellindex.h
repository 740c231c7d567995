// cellindex.h: keeping the document's key index in step with its tables and floating cells: one
// entry per table and floating cell, and per table cell the formula, value and number-format
// records the formula engine works from, rebuilt from the cell codes.
#pragma once

#include "engine/keyindex.h"
#include "platform/win/wintypes.h"

// Flags of a table or floating-cell entry that the passes read and write.
enum : WORD {
    kCixRebuild = 0x0100,       // its dependent entries must be rebuilt
    kCixRebuilt = 0x0200,       // set by a rebuild
    kCixNoFormula = 0x0400,     // set by a rebuild that wrote no formula record
    kCixAllValues = 0x0800,     // value records for every cell, not only those with a formula
};
// Key classes of word 0 (its low byte the document number) and sub-kinds of word 2.
inline constexpr WORD kCixObjectClass = 0x200;
inline constexpr WORD kCixKindTable = 1;
inline constexpr WORD kCixKindFloat = 2;
inline constexpr WORD kCixKindRefs = 3;
// The highest row and column word of a table's cell keys, and the highest id of object keys.
inline constexpr WORD kCixCellLast = 0xFFF0;
inline constexpr WORD kCixObjectLast = 0xFFFE;
// The record kinds of a cell entry.
inline constexpr BYTE kCixRecValue = 3;
inline constexpr BYTE kCixRecFormula = 4;
inline constexpr BYTE kCixRecFormat = 5;
// The bounds of one rebuild: the column table and the work buffer that holds a cell code and
// the entry built behind it. A column past the table, or a cell whose code and entry do not fit,
// gets no entry.
inline constexpr UINT kCixColumns = 92;
inline constexpr UINT kCixWorkBytes = 4096;

// Rebuilds the cell entries of table wTable of the current document (number wDoc) from its cell
// codes. The old cell entries go from the index and the formula store first; a table without a
// table entry then ends there. The table entry loses kCixNoFormula and kCixRebuild before the
// rebuild and gains kCixRebuilt (and kCixNoFormula when no formula record was written) after it.
// The cursor and the table engine's current cell values are as they were. Table 0, or a number
// that leads into no table, changes nothing.
void TblRebuildCellIndex(WORD wDoc, WORD wTable);

// Brings the entries of the current document (number wDoc) up to date: tables and floating cells
// without an entry get one and are flagged, those whose code lies only in hidden text are
// flagged; flagged ones lose their dependent entries and, when still shown, are rebuilt
// (floating cells first, then tables); the cell-reference entries (sub-kind 3) are reset or
// deleted. The entries it makes get wNewFlags besides kCixRebuild (kCixAllValues: every number
// cell gets its value record too). The cursor is where it was.
void TblRekeyDocument(WORD wDoc, WORD wNewFlags = 0);

// A document just read in (its text loaded or inserted): the current document re-keyed
// (TblRekeyDocument), so that every table and floating cell it brought has its entry and its
// cells' calculation records are made again from their codes (formulas from item 0x81, values
// from 0x89, for number cells too). The engine's load runs it through its hook.
void TblIndexLoadedDocument();
