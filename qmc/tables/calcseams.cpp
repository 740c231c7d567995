// calcseams.cpp: stand-in for the formula engine's key index and the current table.
// SEAM: every record lives in g_calcSeams.
#include "tables/calcseams.h"

CALCSEAMS g_calcSeams{};

bool CalcReadCell(const CELLADDR& addr, CALCCELL* pCell)
{
    const auto it = g_calcSeams.cells.find(addr);
    if (it == g_calcSeams.cells.end())
        return false;
    *pCell = it->second;
    return true;
}

void CalcWriteCell(const CELLADDR& addr, const CALCCELL& cell) { g_calcSeams.cells[addr] = cell; }
void CalcDropCell(const CELLADDR& addr) { g_calcSeams.cells.erase(addr); }
void CalcCopyCellText(const CELLADDR& from, const CELLADDR& to) { g_calcSeams.textCopies[to] = from; }
void CalcMarkColumnKey(WORD wTable, WORD wColumn) { g_calcSeams.markedColumns.push_back({wTable, wColumn}); }

bool CalcSeekKey(const CALCKEY& key, DWORD* pdwFlags)
{
    const auto it = g_calcSeams.keys.find(key);
    if (it == g_calcSeams.keys.end())
        return false;
    *pdwFlags = it->second;
    return true;
}

void CalcWriteKey(const CALCKEY& key, DWORD dwFlags, WORD /*wMode*/) { g_calcSeams.keys[key] = dwFlags; }

WORD CalcTableValue(WORD wId)
{
    const auto it = g_calcSeams.tableValues.find(wId);
    return it == g_calcSeams.tableValues.end() ? 0 : it->second;
}

void CalcRefreshEntry(WORD wId) { g_calcSeams.refreshed.push_back(wId); }
void CalcRecalcEntry(WORD wId) { g_calcSeams.recalculated.push_back(wId); }
BYTE TblCurrentTableFlags() { return g_calcSeams.bTableFlags; }
