// qfseams.h: the table engine's cell records and structure record as QuickFormat compares,
// copies and writes them, until the table engine lands.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/qfrecords.h"

#include <array>
#include <vector>

// What the stand-ins answer and keep; tests set and read it.
struct TBLQFSEAMS {
    int cRows, cCols;
    std::vector<TBLQFCELL> cells;   // row by row
    BOOL fOneBlock;                 // the selection is one block matching the cell spans
    BOOL fTableFlag;                // the table engine's flag 0x01 (a structure can be copied)
    TBLQFSTRUCT structure;          // the current table's
    std::vector<int> written;       // the indexes of the cells written, in order
};
extern TBLQFSEAMS g_tblQfSeams;

// SEAM: the record of a cell; FALSE outside the table.
[[nodiscard]] BOOL TblQfCellRecord(int iRow, int iCol, TBLQFCELL* pCell);
// SEAM: writes a cell's record; records the cell.
void TblQfWriteCellRecord(int iRow, int iCol, const TBLQFCELL& cell);
// SEAM: whether the selection is one block that matches the cell spans.
[[nodiscard]] BOOL TblQfSelectionIsOneBlock();
// SEAM: the table engine's flag 0x01: the current table's structure record can be copied.
[[nodiscard]] BOOL TblQfStructureAvailable();
// SEAM: the current table's structure record, and its replacement.
void TblQfReadStructure(TBLQFSTRUCT* pStruct);
void TblQfWriteStructure(const TBLQFSTRUCT& st);
