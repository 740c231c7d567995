// xcmds.h: the table menus', property bar's and tools' extended commands. Each reads the table
// and sends the product commands that change it (so that a recorded macro replays those), and
// the table tools' byte that the tool commands switch.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/toolkeyseams.h"

class CQMToken;

// The table tool byte: one tool at a time; switching one on replaces the byte, so it also ends
// the formula bar's point mode (bit 0x01).
inline constexpr BYTE kTblToolPointMode = 0x01;
inline constexpr BYTE kTblToolJoinCells = 0x02;
inline constexpr BYTE kTblToolSplitRow = 0x04;
inline constexpr BYTE kTblToolSplitColumn = 0x08;
inline constexpr BYTE kTblToolSplitBoth = 0x10;
inline constexpr BYTE kTblToolBits = 0x1E;

// Point mode on (the tool byte becomes the point bit alone) or off (its bit cleared).
void TblSetPointMode(bool fOn);
// TablePointMode (0x0329): State not 0 sets the formula point mode, 0 clears it. Answers 0.
int TablePointMode(CQMToken* pToken);

// Messages: the cells hold no rotation; confirmations of a header change away from the header
// block (below it, above it, inside it).
inline constexpr WORD kTblMsgNoRotation = 20637;
inline constexpr UINT kIdsTblHeaderBelow = 4021;
inline constexpr UINT kIdsTblHeaderAbove = 4022;
inline constexpr UINT kIdsTblHeaderInside = 4023;

// A header change's question: 0 none, else the message asked for making (fMake) header rows of
// rows iFirst..iLast when the header block runs iHeadFirst..iHeadLast (no block: iHeadFirst < 0).
[[nodiscard]] UINT TblHeaderToggleQuestion(bool fMake, int iFirst, int iLast, int iHeadFirst, int iHeadLast);
// The rotation that TableRotateCell gives cells whose rotations are those given (row by row, the
// covered positions left out; kTblRotationNoCell for a cell without rotation): the first rotated
// cell's when they differ, one step on (3 after 0) when they agree, kTblRotationNoCell when none
// is rotated.
[[nodiscard]] BYTE TblNextRotation(const BYTE* pRotations, size_t cRotations);

// A new table of wRows x wColumns at the insertion point as the creation dialogs make it: with
// the edit nesting raised and the wait cursor, TableCreate, the remembered settings for new tables
// (TblApplyNewTableDefaults); then pfnAfterDefaults when given (the creation dialog puts its style
// choice back, which the defaults reset); the held refresh released; TableFormat.
void TblCreateTableOfSize(WORD wRows, WORD wColumns, void (*pfnAfterDefaults)(void*) = nullptr,
                          void* pContext = nullptr);

int TableGridLinesToggle(CQMToken* pToken);      // 0x8190
int TableColumnWidthEqualize(CQMToken* pToken);  // 0x8537
int TableColumnWidthGrow(CQMToken* pToken);      // 0x8191
int TableColumnWidthShrink(CQMToken* pToken);    // 0x8192
int TableQuickSum(CQMToken* pToken);             // 0x818C
int TableSortTable(CQMToken* pToken);            // 0x8621
int TableSplitColumnTool(CQMToken* pToken);      // 0x8598
int TableSplitRowTool(CQMToken* pToken);         // 0x8597
int TableSplitColumnsAndRowsTool(CQMToken* pToken);   // 0x86B7
int TableJoinCellTool(CQMToken* pToken);         // 0x8596
int TableRotateCell(CQMToken* pToken);           // 0x8612
int TableCalculateCmd(CQMToken* pToken);         // 0x8140
int TableCalculateAll(CQMToken* pToken);         // 0x8142
int TableDeleteRowCmd(CQMToken* pToken);         // 0x8184
int TableInsertOneRow(CQMToken* pToken);         // 0x8169
int TableAppendRow(CQMToken* pToken);            // 0x816A
int TableCellLockToggle(CQMToken* pToken);       // 0x8647
int TableDisableLocksToggle(CQMToken* pToken);   // 0x8666
int TableHeaderRowToggle(CQMToken* pToken);      // 0x8665
int TableDeleteDlg(CQMToken* pToken);            // 0x80D4
