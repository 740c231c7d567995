// chart.h: a chart made from a table or a range of its cells: the link record that names the
// table and the range, and the data block of the cells' values the chart is drawn from.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;

// What the chart command asks of the program above: the feature library's answer for a feature
// (SysLoadFeatureLibrary's mode 0). Filled at start-up; empty, the charts are not installed.
struct TBLCHARTHOOKS {
    int (*pfnFeatureState)(int nFeature);
};
extern TBLCHARTHOOKS g_tblChartHooks;
inline constexpr int kTblChartFeature = 410;
inline constexpr int kTblChartFeaturePresent = 2;

// One non-empty cell of the range as the data block carries it: row and column counted from the
// range's first; a number, a text, or neither (a value that could not be read).
struct TBLCHARTCELL {
    WORD wRow = 0, wColumn = 0;
    bool fNumber = false;
    bool fText = false;
    double dValue = 0.0;
    std::u16string text;
    WORD wNumType = 0;   // the cell's number-type word
};
// Record flags.
inline constexpr BYTE kTblChartNumber = 0x01;
inline constexpr BYTE kTblChartText = 0x04;
inline constexpr BYTE kTblChartFollows = 0x20;
inline constexpr BYTE kTblChartSameType = 0x80;
// The link record's last row and column for a chart of the whole table.
inline constexpr WORD kTblChartWholeTable = 0xFFFF;

// The type word of a cell: 0x4000 for a text; for a number from its number-type word.
[[nodiscard]] WORD TblChartTypeWord(const TBLCHARTCELL& cell);
// The cell records of the cells (in order) and the terminator.
[[nodiscard]] std::vector<BYTE> TblChartRecords(const std::vector<TBLCHARTCELL>& cells);
// The data block: its size S (the bytes after the size field), 6, 0, the records.
[[nodiscard]] std::vector<BYTE> TblChartDataBlock(const std::vector<TBLCHARTCELL>& cells);
// The link record: first row, first column, last row, last column counted from 1 (the last two
// kTblChartWholeTable for the whole table), the table's name and a 16-bit terminator.
[[nodiscard]] std::vector<BYTE> TblChartLink(int iFirstRow, int iFirstColumn, int iLastRow, int iLastColumn,
                                             bool fWholeTable, const std::u16string& strTable);
// The non-empty cells of the current table's range, read from their texts: a text that reads as
// a number is a number, except in the range's first row and first column, where it is a label
// (text). The insertion point comes back.
[[nodiscard]] std::vector<TBLCHARTCELL> TblChartReadCells(int iFirstRow, int iFirstColumn, int iLastRow,
                                                          int iLastColumn);
// GraphicCreateChart (0x8150): the chart of the selected range or of the whole table; -96
// outside a table, without the charting feature, or when the chart cannot be made.
int GraphicCreateChart(CQMToken* pToken);
