// tablemenustate_test.cpp: the Table menu's commands that act on the table the insertion point
// is in are greyed outside a table and offered inside one; the commands that work on the whole
// document stay offered everywhere, and Create is not offered inside a table's cell.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "core/availability.h"
#include "tables/tblnav.h"

namespace {

class TableMenuState : public EndToEnd {
protected:
    static bool Available(WORD wCommand)
    {
        CQMToken tok(wCommand);
        return TokCheckAvailable(&tok) != 0;
    }
};

struct MenuCase {
    WORD wCommand;
    const char* pszName;
    bool bOutside;   // offered outside a table
    bool bInside;    // offered with the insertion point in a table's cell
};

constexpr MenuCase kCases[] = {
    {kCmdTableCreateDlg, "Create", true, false},
    {kCmdTableFormatDlg, "Format", false, true},
    {kCmdTableLineFillDlg, "Lines/Fill", false, true},
    {kCmdTableInsertDlg, "Insert", false, true},
    {kCmdTableDeleteDlg, "Delete", false, true},
    {kCmdTableSplitCellsDlg, "Split Cell", false, true},
    {kCmdTableQuickSum, "QuickSum", false, true},
    {kCmdTableInsertOneRow, "insert a row", false, true},
    {kCmdTableAppendRow, "append a row", false, true},
    {kCmdTableDeleteRow, "delete a row", false, true},
    {kCmdTableSplit, "split the table", false, true},
    {kCmdTableCalculate, "Calculate", true, true},
    {kCmdTableFormulaCBar, "Formula Toolbar", true, true},
};

}  // namespace

TEST_F(TableMenuState, TheCommandsOnTheCurrentTableAreOfferedOnlyInsideOne)
{
    ASSERT_EQ(Typed("Figures:"), 0);
    ASSERT_FALSE(TblInTable());
    for (const MenuCase& c : kCases)
        EXPECT_EQ(Available(c.wCommand), c.bOutside) << c.pszName << " outside a table";

    ASSERT_EQ(Typed("|"), 0);
    ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
    ASSERT_TRUE(TblInTable());
    for (const MenuCase& c : kCases)
        EXPECT_EQ(Available(c.wCommand), c.bInside) << c.pszName << " in a table";

    // Below the table again, the table's own commands are greyed once more.
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_FALSE(TblInTable());
    for (const MenuCase& c : kCases)
        EXPECT_EQ(Available(c.wCommand), c.bOutside) << c.pszName << " after the table";
}
