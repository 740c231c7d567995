// celltext.h: the text of a table cell of the current table, read where the insertion point goes
// to it (it stays there).
#pragma once

#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <gtest/gtest.h>

#include <string>

// The first 64 characters of cell (wRow, wColumn), each as its low byte; a failed check when
// the cell cannot be reached.
inline std::string TestCellText(WORD wRow, WORD wColumn)
{
    EXPECT_EQ(TblGotoCell(wRow, wColumn), 0);
    std::string s;
    for (char16_t ch : TblReadCellText(64))
        s += char(ch);
    return s;
}
