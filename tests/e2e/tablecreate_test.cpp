// tablecreate_test.cpp: a table made with the create command in a typed document: the insertion
// point stands in its first cell, the text typed next stays there, and the formatted document
// keeps the table's rows and cells; one Undo takes the table back alone.
#include "e2etest.h"

#include "tables/tblnav.h"

namespace {

using TableCreation = EndToEnd;

TEST_F(TableCreation, TheTypedTextGoesIntoTheFirstCell)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_TRUE(TblInTable()) << "the insertion point is in the new table";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("xxxx"), 0);
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    // Cell by cell through the table: three columns in each of two rows, then out of it.
    const std::pair<int, int> want[] = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (const auto& [iRow, iColumn] : want) {
        ASSERT_EQ(TblNextCell(), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), iRow);
        EXPECT_EQ(TblCurrentColumn(), iColumn);
    }
    EXPECT_EQ(TblNextCell(), 0);
    EXPECT_FALSE(TblInTable()) << "after the last cell the table ends";
    // The document with its table formats onto the first page.
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_GE(pPage->lineCount, 2u);
}

// One Undo takes the made table back alone (the text typed before it stays), and Redo brings it
// again; the texts are compared laid out to their end, where the formatter has written the row
// and cell codes out whole.
TEST_F(TableCreation, UndoTakesTheTableBackAlone)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    FormatDocument();
    const std::vector<BYTE> before = Visible(g_eng.hDocCurrent);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_TRUE(TblInTable());
    FormatDocument();
    const std::vector<BYTE> with = Visible(g_eng.hDocCurrent);
    ASSERT_NE(with, before);
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), before);
    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), with);
}

}  // namespace
