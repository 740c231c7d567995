// colname_test.cpp: the letters of a column and the address of a cell, across the places where a
// letter is added (Z to AA, AZ to BA, ZZ to AAA).
#include "tables/colname.h"

#include <gtest/gtest.h>

namespace {

TEST(CellAddress, ColumnLettersAndRowNumberFromOne)
{
    struct Case { int iRow, iColumn; const char* pszAddress; };
    const Case table[] = {
        {0, 0, "A1"},     {2, 1, "B3"},     {0, 25, "Z1"},     {0, 26, "AA1"},
        {99, 51, "AZ100"}, {0, 52, "BA1"},  {0, 701, "ZZ1"},   {0, 702, "AAA1"},
    };
    for (const Case& c : table)
        EXPECT_EQ(TblCellAddressText(c.iRow, c.iColumn), c.pszAddress) << c.iRow << "," << c.iColumn;
}

}  // namespace
