// calcseams.h: stand-in for the formula engine's key index (CalcFormulaKeyIndex) as the editing
// layer's cell-range copy and fill and its table keys use it, and the current table's number
// and flags.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <map>
#include <vector>

// A cell-range address: table number, column, row and an extra word. A component 0xFFFF stands
// for "all"; an address whose four components are all 0xFFFF is the empty address.
struct CELLADDR {
    WORD awPart[4];
    auto operator<=>(const CELLADDR&) const = default;
};
inline constexpr WORD kCellAddrAll = 0xFFFF;
[[nodiscard]] inline bool CellAddrIsEmpty(const CELLADDR& a)
{
    return a.awPart[0] == kCellAddrAll && a.awPart[1] == kCellAddrAll && a.awPart[2] == kCellAddrAll &&
           a.awPart[3] == kCellAddrAll;
}

// A cell record of the formula engine: its flag word (0x80: the cell holds a text of its own)
// and its bytes (at most kCalcCellRecordMax).
inline constexpr size_t kCalcCellRecordMax = 2048;
inline constexpr WORD kCalcCellHasText = 0x80;
struct CALCCELL {
    WORD wFlags;
    std::vector<BYTE> data;
    bool operator==(const CALCCELL&) const = default;
};

// A key of the table entries: {table number + 512, 0, kind, id}; its record's flag word (0x100:
// the entry must be recalculated).
using CALCKEY = std::array<WORD, 4>;
inline constexpr WORD kCalcKeyWriteMode = 256;
inline constexpr DWORD kCalcKeyRecalc = 0x100;

// What the stand-in keeps and answers; tests set and read it.
struct CALCSEAMS {
    std::map<CELLADDR, CALCCELL> cells;              // the cell records by address
    std::map<CELLADDR, CELLADDR> textCopies;         // cell texts copied: to -> from
    std::vector<std::array<WORD, 2>> markedColumns;  // {table, column} column keys marked
    std::map<CALCKEY, DWORD> keys;                   // the table keys and their flag words
    std::vector<WORD> refreshed;                     // table entries refreshed, by id
    std::vector<WORD> recalculated;                  // table entries recalculated, by id
    std::map<WORD, WORD> tableValues;                // the table's value for an id
    BYTE bTableFlags;                                // the current table's flag byte
};
extern CALCSEAMS g_calcSeams;

// SEAM: the formula engine's key index of cell records and table keys. The formula engine will
// keep them in its own key index (written in blocks, read by its evaluator).
// The record at the address: false when there is none.
bool CalcReadCell(const CELLADDR& addr, CALCCELL* pCell);
void CalcWriteCell(const CELLADDR& addr, const CALCCELL& cell);
void CalcDropCell(const CELLADDR& addr);
// Copies the text of the cell at from to the cell at to.
void CalcCopyCellText(const CELLADDR& from, const CELLADDR& to);
// Marks the column key of a table's column, creating it when missing.
void CalcMarkColumnKey(WORD wTable, WORD wColumn);
// The key's record flag word: false when the key is missing.
bool CalcSeekKey(const CALCKEY& key, DWORD* pdwFlags);
void CalcWriteKey(const CALCKEY& key, DWORD dwFlags, WORD wMode);
// The table's value for an id (0 when it has none); refreshing and recalculating its entry.
[[nodiscard]] WORD CalcTableValue(WORD wId);
void CalcRefreshEntry(WORD wId);
void CalcRecalcEntry(WORD wId);
// The current table's flag byte.
[[nodiscard]] BYTE TblCurrentTableFlags();
