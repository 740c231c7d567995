// tablekeyselect_test.cpp: a block of cells selected with Shift and the arrow keys in the started
// program, the keys sent as the keyboard sends them: Shift+Right over a cell's end and then
// Shift+Down select the two cells of each of two rows, not the rows' other cells.
#include "e2e/startedpane.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "platform/win/input.h"
#include "tables/tblnav.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class TableKeySelect : public StartedPane {
protected:
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    void ShiftPress(UINT uVk)
    {
        InputKeyDown(VK_SHIFT);
        InputKeyPress(uVk);
        InputKeyUp(VK_SHIFT);
        Idle();
    }
    // The selected block: first and last column, first and last row; -1 without a cell selection.
    static std::array<int, 4> Block()
    {
        TBLCELLRANGE r{};
        if (!TblGetSelectedCellRange(&r))
            return {-1, -1, -1, -1};
        return {r.iFirstCol, r.iLastCol, r.iFirstRow, r.iLastRow};
    }
};

TEST_F(TableKeySelect, ShiftRightThenShiftDownSelectsTwoCellsOfTwoRows)
{
    ASSERT_EQ(TokSendIntegers(kCmdTableCreate, {3, 3}), 0);
    Idle();
    for (const char* psz : {"a1", "b1", "c1", "a2"}) {
        if (psz[0] != 'a' || psz[1] != '1')
            Press(VK_TAB);
        InputTypeText(psz);
        Idle();
    }
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(TblCurrentColumn(), 0);
    ShiftPress(VK_RIGHT);
    EXPECT_EQ(TblCurrentColumn(), 1);
    EXPECT_EQ(Block(), (std::array<int, 4>{0, 1, 1, 1}));
    ShiftPress(VK_DOWN);
    EXPECT_EQ(TblCurrentRow(), 2);
    EXPECT_EQ(TblCurrentColumn(), 1) << "straight down, the column kept";
    EXPECT_EQ(Block(), (std::array<int, 4>{0, 1, 1, 2}));
}

}  // namespace
