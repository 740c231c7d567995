// columndef.h: the column definition code 0xD2/0x02 (ColumnsDefinition, ColumnsOff) both ways,
// the column edges a definition gives, and the column records of a column set.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// Units of a column width or gutter entry.
enum : BYTE {
    kFmtColUnitShare = 0,      // a share of the available width in 1/65536; 0xFFFF the whole
    kFmtColUnitAbsolute = 1,   // 1/1200 inch
    kFmtColUnitPercent = 2,    // percent of the available width
};

// 0xD2/0x02 forward: ActIgnore for more than 24 columns; ActDelete for a definition equal to
// the one in force or columns off where none are, unless FmtKeepRedundantCodes; with columns in
// force a definition in the middle of a set or after text on the line puts 0xB6 first
// (ActInterpretNext). Otherwise the saved area gets the definition in force, the border offset
// bits and the four line-limit words, and the code's definition becomes current.
int FmtColumnDefCode(int replay, BYTE* pFlags, BYTE* pData);
// 0xD2/0x02 backward: the definition in the saved area becomes current again.
int FmtRestoreColumnDef(BYTE* pFlags, BYTE* pData);
// Makes a definition (cb data bytes at p) current: colCurrent 1 for 2 columns or more, else
// columns off; then the column set starts again (not in replay).
void FmtColumnDefApply(int replay, const BYTE* pDef, UINT cbDef);
// 1 for a count above 24, else 0 with the data size of a definition of that many columns.
[[nodiscard]] int FmtColumnDefSize(UINT nCount, UINT* pcbSize);
// The data size of a definition code's data (cb bytes at pDef): 0 with *pcbSize, 1 when its
// count exceeds 24 or the data is shorter than its header.
[[nodiscard]] int FmtColumnDefSizeOf(const BYTE* pDef, UINT cb, UINT* pcbSize);
// The data size of the definition in force (count 0 when no columns are in force).
void FmtColumnCurSize(UINT* pcbSize);
// The data of the definition in force as a 0xD2/0x02 code carries it after its flags byte:
// type, spacing, count (0 when no columns are in force) and the entries.
[[nodiscard]] std::vector<BYTE> FmtColumnDefInForce();
// Edge n of the definition in force alone (edge 0 is the left limit xLeft): the right end of its
// n-th width or gutter entry.
[[nodiscard]] WORD FmtColumnEdge(UINT n, LONG xLeft, LONG lWidth);
// The paragraph and column border top extents out of vPos and vPos2 for the bits of bFlags
// (kFmtBorderOffsetPara, kFmtBorderOffsetColumn); FmtBorderOffsetsRemoveCurrent for the bits of
// borderOffsetFlags; FmtBorderOffsetsAdd puts those of borderOffsetFlags back.
void FmtBorderOffsetsRemove(BYTE bFlags);
void FmtBorderOffsetsRemoveCurrent();
void FmtBorderOffsetsAdd();
// The 2 x colCount edges of the definition in force (left and right of each column), from the
// left limit xLeft over the available width lWidth.
void FmtColumnEdges(WORD* pwEdges, LONG xLeft, LONG lWidth);
// 0 when the position counts as the top of the column set, else 1.
[[nodiscard]] int FmtColumnAtSetTop();
// 0 or ActInterpretNext: outside the top of a set, or with text on the line, 0xB6 goes in first.
int FmtColumnBreakBeforeCode();
// Starts the column set again after the margins changed while columns are on: the border
// offsets come out and go back in, and outside replay a new set is opened with its records.
void FmtColumnSetStart();
// Builds the column records of the current set from the definition in force.
void FmtColumnSetBuild();
// Keeps the engine's column words (g_fmt.bColumnMode, cColumns, the definition words and
// DOCSTATE::bColumns) in step with the definition in force and g_fmt.iColumn.
void FmtSyncColumnWords();
// A new document starts without columns: the column definition in force and the column cursor
// are cleared and the engine's column words follow. The running state is the program's, not the
// document's, so what the previous document left must not reach the new one.
void FmtResetColumnState();
