// fmtcmds.h: the cell, column and table-wide format commands, the one staging record they share,
// and its two writers, which the pending-change flush runs once per run of commands of a kind.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/numtype.h"
#include "tables/tblnav.h"

class CQMToken;
struct TBLCELL;

// What the format commands have staged since the last write. Cells use the format byte's bits 0-3
// for the justification and 4-7 for the vertical alignment, and their flags byte as the cell's
// flags; columns and the table use bits 0-2 for the justification and 4-7 for the decimal-align
// digits, and their flags byte as the column's width flags (0x01 fixed, bits 4-5 the width kind).
struct TBLFMTSTAGE {
    WORD wMarginRight;
    WORD wMarginLeft;
    WORD wWidth;
    WORD wDecimalDist;
    TBLNUMSTAGE num;          // number type word, extra byte and their change mask
    WORD wAttrs;              // attribute bits to turn on
    BYTE bFormat;
    BYTE bFlags;
    WORD wChanges;            // kTblFs* bits
    WORD wAttrKeep;           // 1: the cell's or column's old attribute bit stays
    BYTE bFlagsKeep;          // 1: the cell's old flag bit stays
};
extern TBLFMTSTAGE g_tblFmtStage;

// Change bits of the cell commands.
inline constexpr WORD kTblFsAttrs = 0x0001;
inline constexpr WORD kTblFsJust = 0x0002;
inline constexpr WORD kTblFsVAlign = 0x0004;
inline constexpr WORD kTblFsLock = 0x0008;
inline constexpr WORD kTblFsIgnoreCalc = 0x0010;
// Change bits of the column and table-wide commands.
inline constexpr WORD kTblFsDigits = 0x0004;
inline constexpr WORD kTblFsDistance = 0x0008;
inline constexpr WORD kTblFsWidth = 0x0010;
inline constexpr WORD kTblFsFixed = 0x0020;
inline constexpr WORD kTblFsMarginLeft = 0x0040;
inline constexpr WORD kTblFsMarginRight = 0x0080;
inline constexpr WORD kTblFsWholeTable = 0x8000;
// The cell's flags (TBLCELL::flags, item 0x84's first byte).
inline constexpr BYTE kTblCellOwnAttrs = 0x01;
inline constexpr BYTE kTblCellOwnJust = 0x02;
inline constexpr BYTE kTblCellIgnoreCalc = 0x40;
inline constexpr BYTE kTblCellLocked = 0x80;
// Number-type change bit: the cells follow their column's number type again.
inline constexpr WORD kTblNsUseColumn = 0x0200;

// The width the two unnamed column commands (0x02BF wider, 0x02C0 narrower) change a column by.
inline constexpr WORD kTblColumnWidthStep = 120;

// Puts the stage back to nothing staged: both keep masks all ones, every other field 0.
void TblResetFormatStage();

// Cell commands (pending kind 0x200). Attribute lists: every parameter is an attribute number
// 0-15 (16, Off only: all of them, and the parameters after it are ignored); any other value
// cancels the whole command.
int TableCellAttributeOff(CQMToken* pToken);
int TableCellAttributeOn(CQMToken* pToken);
int TableCellJustification(CQMToken* pToken);        // Mode 0-5; above 5 stages left (0)
int TableCellUseColumnAttribute(CQMToken* pToken);   // State 1 follows the column
int TableCellUseColumnJust(CQMToken* pToken);        // State 1 follows the column
int TableCellVerticalAlignment(CQMToken* pToken);    // 1 top, 2 centre, 4 bottom, 6; others nothing
int TableCellLock(CQMToken* pToken);                 // State 1 locked
int TableCellIgnoreCalculation(CQMToken* pToken);    // State 1 ignored by calculation

// Column commands (pending kind 0x300) and their table-wide twins (0x700, change bit 0x8000),
// one handler each pair; the token's number tells them apart.
int TableColumnAttributeOff(CQMToken* pToken);
int TableColumnAttributeOn(CQMToken* pToken);
int TableColumnJustification(CQMToken* pToken);      // Mode 0-5; above 5 stages left (0)
int TableColumnWidth(CQMToken* pToken);              // width, optional width kind 2 or 3
int TableColumnFixedWidth(CQMToken* pToken);
int TableColumnDecimalAlignDigits(CQMToken* pToken); // 0-15; above ignored
int TableColumnDecimalAlignDist(CQMToken* pToken);
int TableColumnMarginLeft(CQMToken* pToken);
int TableColumnMarginRight(CQMToken* pToken);

// The unnamed commands 0x02BF and 0x02C0: the current column wider (from the room right of the
// table, then from the non-fixed columns to its right) or narrower (to at least 1) by
// kTblColumnWidthStep, at once; a changed width rewrites the column definitions and the cells of
// the column are formatted again. Answer 0.
int TblWidenColumnCommand(CQMToken* pToken);
int TblNarrowColumnCommand(CQMToken* pToken);

// Reads the current cell's start code into a record: packet ids, format, spans, colours, number
// type, line flags, calculation word, content (0x81) and held value (0x89). FALSE outside a table
// cell.
// The insertion point ends at the start of the cell.
BOOL TblReadCellRecord(TBLCELL* pCell);

// The writers of pending kinds 0x200 and 0x300/0x700: apply the stage to every cell of the
// selected range (each covered or joined-over position skipped), or to the selected columns (all
// of them for a table-wide command), rewrite the codes once, recalculate where the number type or
// the ignore flag changed, return to where they began and reset the stage. The cell writer
// answers whether it wrote cells, their range in *pWritten when given; the column writer whether
// a column's attribute word changed (the cells that follow it show it once laid out again).
bool TblCommitCellFormat(TBLCELLRANGE* pWritten = nullptr);
bool TblCommitColumnFormat();
// Writes the pending table change of kind wGroup (0x100 to 0x700) back into the codes and lays
// out again what it changed: 0x100 rewrites the definition code, 0x200 the cells, 0x300 and 0x700
// the columns, 0x400 the rows' attributes, 0x500 the floating cells, 0x600 the lines and fills.
void TblCloseEditGroup(WORD wGroup);
