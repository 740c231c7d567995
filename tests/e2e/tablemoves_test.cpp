// tablemoves_test.cpp: moving through a table as the user does it with commands: Tab passes a
// locked cell until locks are disabled, adds a row from the last cell or leaves the table when
// automatic rows are off, and the row, column and table ends answer the row and column queries.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "core/exec.h"
#include "tables/tblnav.h"

#include <utility>

namespace tablemoves_e2e {

class TableMoves : public EndToEnd {
protected:
    static std::pair<int, int> Here() { return {TblCurrentRow(), TblCurrentColumn()}; }
    static void Key(const char* pszName, std::initializer_list<LONG> params = {})
    {
        ASSERT_EQ(Command(pszName, params), 0) << pszName;
    }
};

TEST_F(TableMoves, TabAroundALockedCellAndPastTheLastCell)
{
    ASSERT_EQ(Typed("Figures:|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_TRUE(TblInTable());
    // B1 locked: the pending lock is written before a query answers.
    Key("TabKey");
    Key("TableCellLock", {1});
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvCellLocked, 0), 1);
    Key("ShiftTabKey");
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvCellLocked, 0), 0);
    ASSERT_EQ(Here(), (std::pair{0, 0}));
    Key("TabKey");
    EXPECT_EQ(Here(), (std::pair{0, 2})) << "the locked cell is passed";
    Key("TableDisableCellLocks", {1});
    Key("ShiftTabKey");
    EXPECT_EQ(Here(), (std::pair{0, 1})) << "with locks disabled Tab stops on it";

    // The row and column queries follow the moves.
    Key("PosTableEnd");
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvRow, 0), 2);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvColumn, 0), 3);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvTableLastCell, 0), 1);
    Key("PosTableColTop");
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvRow, 0), 1);
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvTableLastCell, 0), 0);

    // Tab in the last cell adds a row; with automatic rows off it leaves the table.
    Key("PosTableEnd");
    Key("TabKey");
    EXPECT_EQ(Here(), (std::pair{2, 0}));
    Key("PosTableEnd");
    Key("TableInsertAutoRow", {0});
    Key("TabKey");
    EXPECT_FALSE(TblInTable());
    EXPECT_EQ(EngQueryEnvValue(kCmdEnvRow, 0), 0);
}

}  // namespace tablemoves_e2e
