// colname.h: the name a table column goes by in headers and cell references.
#pragma once

#include <cstddef>
#include <string>

// Writes the name of the 0-based column: A to Z, then AA, AB and so on (the letters counted as
// digits without a zero). A negative column gives "". Writes at most cchOut bytes with the
// terminator.
void TblColumnName(int nColumn, char* pszOut, size_t cchOut);
// The address of the cell in 0-based row iRow and column iColumn: its column's letters and its
// row number from 1 ("B3" for row 2, column 1).
[[nodiscard]] std::string TblCellAddressText(int iRow, int iColumn);
