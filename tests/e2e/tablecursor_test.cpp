// tablecursor_test.cpp: a change that rewrites a table's codes leaves the insertion point in the
// cell it was in, with text after the table: the next command and the next key land there, not
// at the text's end.
#include "e2etest.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "tables/tblnav.h"

#include <initializer_list>

namespace {

struct CHANGECASE {
    const char* pszName;    // the command that stages or makes the table change
    LONG lParam;            // its parameter, -1 for none
    const char* pszNext;    // the command after it (a change staged is written on its way in)
};

class TableCursor : public EndToEnd, public ::testing::WithParamInterface<CHANGECASE> {
protected:
    // A table of three columns and one row, its position given as the create sheet gives it (the
    // definition is written anew, the old one kept for undo in front of it), "ab" typed in its
    // first cell and a paragraph after it; the insertion point back after "ab", as a click there
    // puts it.
    void TableWithTextAfter()
    {
        ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
        ASSERT_EQ(Command("TablePosition", {0}), 0);
        ASSERT_EQ(Typed("ab"), 0);
        const BYTE hCell = EngMarkHere();
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_FALSE(TblInTable());
        ASSERT_EQ(Typed("After the table."), 0);
        EngMarkReturn(hCell);
        ASSERT_TRUE(TblInTable());
    }
};

TEST_P(TableCursor, TheInsertionPointStaysInTheCellAfterTheChange)
{
    const CHANGECASE& c = GetParam();
    TableWithTextAfter();
    const DWORD dwBefore = EngTextCursorDistance();
    ASSERT_GT(dwBefore, 0u);
    if (c.lParam >= 0)
        ASSERT_EQ(Command(c.pszName, {c.lParam}), 0);
    else
        ASSERT_EQ(Command(c.pszName), 0);
    ASSERT_EQ(Command(c.pszNext), 0);
    EXPECT_TRUE(TblInTable()) << "the insertion point left the table";
    EXPECT_NE(EngTextCursorDistance(), 0u) << "the insertion point went to the text's end";
    EXPECT_EQ(g_eng.wPairDepth, 0) << "the cell is counted as inside a paired region";
    // The next key lands in the cell.
    ASSERT_EQ(Typed("Q"), 0);
    EXPECT_TRUE(TblInTable());
    EXPECT_EQ(EngCodePeekBack(), WORD('Q'));
}

INSTANTIATE_TEST_SUITE_P(Changes, TableCursor,
                         ::testing::Values(CHANGECASE{"TableCellJustification", 2, "PosLineEnd"},
                                           CHANGECASE{"TableColumnJustification", 2, "PosLineEnd"},
                                           CHANGECASE{"TableCellJustification", 2, "TableColumnSize2Fit"},
                                           CHANGECASE{"TableColumnSize2Fit", -1, "PosLineEnd"},
                                           CHANGECASE{"TableColumnJustification", 2, "TabKey"}),
                         [](const ::testing::TestParamInfo<CHANGECASE>& info) {
                             return std::string(info.param.pszName) + "_" + info.param.pszNext;
                         });

}  // namespace
