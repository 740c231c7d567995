// colname.cpp: the letters that name a table column.
#include "tables/colname.h"

#include <algorithm>

void TblColumnName(int nColumn, char* pszOut, size_t cchOut)
{
    if (cchOut == 0)
        return;
    pszOut[0] = '\0';
    if (nColumn < 0)
        return;
    // Column n is n + 1 written in base 26 with the digits 1 to 26 (A to Z).
    char szRev[16] = {};
    size_t c = 0;
    for (long n = long(nColumn) + 1; n > 0 && c < sizeof szRev; n = (n - 1) / 26)
        szRev[c++] = static_cast<char>('A' + (n - 1) % 26);
    const size_t cCopy = std::min(c, cchOut - 1);
    for (size_t i = 0; i < cCopy; ++i)
        pszOut[i] = szRev[c - 1 - i];
    pszOut[cCopy] = '\0';
}

std::string TblCellAddressText(int iRow, int iColumn)
{
    char szColumn[16] = {};
    TblColumnName(iColumn, szColumn, sizeof szColumn);
    return std::string(szColumn) + std::to_string(iRow + 1);
}
