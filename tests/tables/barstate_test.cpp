// barstate_test.cpp: the bars follow the table context of the insertion point: refreshed when the
// cell, the table, the selection or the in-table state changes, not for moves inside one cell;
// the formula bar refreshed while it is shown, once skipped on request.
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "support/seamcalls.h"
#include "tables/barstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests TblUpdatePropertyBarState by swapping the window and bar hooks for lambdas that read and
// write one global fake. The fixture saves the hooks and the document state, then makes one call
// outside tables to give the remembered state a known start. Tests move the insertion point by
// writing engine globals and compare the flags handed to the bar-controls update; formula bar
// refreshes go to the seam call list instead. Since the state is remembered from call to call, the
// steps within a test depend on their order.
struct BSFAKE {
    HWND hWnd;
    WORD wBar;
    BOOL fTableTools;
    int cRefreshes;
    std::vector<int> updates;   // the flags of each bar-controls update
};
// Global because a hook such as pfnCurDocWnd is a plain function pointer, to which only a lambda
// without captures converts.
BSFAKE g_bs{};

class BarState : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedHooks = g_tblBarHooks;
        m_savedCurDocWnd = g_engHooks.pfnCurDocWnd;
        m_savedWndHooks = g_wndUpHooks;
        m_savedState = g_tblBarState;
        g_bs = BSFAKE{reinterpret_cast<HWND>(0x1234), 0, FALSE, 0, {}};
        g_tblBarHooks = TBLBARHOOKS{};
        g_engHooks.pfnCurDocWnd = [] { return g_bs.hWnd; };
        g_tblBarHooks.pfnFirstFeatureBar = [](HWND) { return g_bs.wBar; };
        // The address of the fake serves as the bar: a non-null pointer while the formula bar's id
        // is set, null otherwise.
        g_tblBarHooks.pfnFormulaBar = []() -> const void* { return g_bs.wBar == kTblFormulaBarId ? &g_bs : nullptr; };
        g_wndUpHooks.pfnFrmTableToolsDialogOpen = [] { return g_bs.fTableTools; };
        g_wndUpHooks.pfnRefreshDocWindow = [](HWND) { ++g_bs.cRefreshes; };
        g_wndUpHooks.pfnUpdateBarControls = [](int nFlags) { g_bs.updates.push_back(nFlags); };
        g_wndUpHooks.pfnFrmIndicatorsAvailable = nullptr;
        g_tblBarHooks.pfnShowFormulaBar = [](int nHow) { EngSeamRecord("TblUpdateFormulaBar", nHow); };
        m_savedTableState = g_eng.doc.bTableState;
        m_savedSelection = g_eng.doc.wSelection;
        g_eng.doc.wSelection = 0;
        // The baseline call after this must come before the counters are cleared, as its own
        // updates and refreshes must not count in the test.
        OutsideTables();
        (void)TblUpdatePropertyBarState(0);
        g_bs.updates.clear();
        g_bs.cRefreshes = 0;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_tblBarHooks = m_savedHooks;
        g_engHooks.pfnCurDocWnd = m_savedCurDocWnd;
        g_wndUpHooks = m_savedWndHooks;
        g_tblBarState = m_savedState;
        g_eng.doc.bTableState = m_savedTableState;
        g_eng.doc.wSelection = m_savedSelection;
    }
    static void OutsideTables()
    {
        g_eng.doc.bTableState = 0;
        g_fmtTbl.packetIds[0] = 0;
        g_fmt.iCellRow = g_fmt.iCellColumn = -1;
    }
    // Leaves wSelection alone, so a test can change the cell and the selection independently.
    static void InCell(WORD wTable, int iRow, int iColumn)
    {
        g_eng.doc.bTableState = kEngTableIn;
        g_fmtTbl.packetIds[0] = wTable;
        g_fmt.iCellRow = iRow;
        g_fmt.iCellColumn = iColumn;
    }
    // The bar-controls updates of one call.
    static std::vector<int> Call(int nHow = 0)
    {
        // Cleared first, so the result holds this call's updates alone; the refresh counter is not
        // reset and keeps adding up over a test.
        g_bs.updates.clear();
        EXPECT_EQ(TblUpdatePropertyBarState(nHow), 1);
        return g_bs.updates;
    }
    TBLBARHOOKS m_savedHooks{};
    HWND (*m_savedCurDocWnd)() = nullptr;
    WNDUPHOOKS m_savedWndHooks{};
    TBLBARSTATE m_savedState{};
    BYTE m_savedTableState = 0;
    WORD m_savedSelection = 0;
};

TEST_F(BarState, TheBarsFollowChangesOfCellTableAndSelectionOnly)
{
    using V = std::vector<int>;
    EXPECT_EQ(Call(), V{}) << "nothing moved";
    InCell(7, 0, 0);
    // A list of one element, so exactly one update. Entering or leaving a table adds 0x04 to the
    // 0x08 that a mere change of cell gives.
    EXPECT_EQ(Call(), V{0x0C}) << "entering a table";
    EXPECT_EQ(Call(), V{}) << "a move within the cell";
    InCell(7, 0, 1);
    EXPECT_EQ(Call(), V{0x08}) << "another cell";
    InCell(7, 1, 1);
    EXPECT_EQ(Call(), V{0x08}) << "another row";
    g_eng.doc.wSelection = 0x0100;
    EXPECT_EQ(Call(), V{0x08}) << "a cell selection begins";
    g_eng.doc.wSelection = 0;
    EXPECT_EQ(Call(), V{0x08});
    InCell(9, 1, 1);
    EXPECT_EQ(Call(), V{0x08}) << "the same cell of another table";
    OutsideTables();
    EXPECT_EQ(Call(), V{0x0C}) << "leaving the table";
    EXPECT_EQ(Call(), V{});
    g_eng.doc.bTableState = kEngTableFloatingCell;
    EXPECT_EQ(Call(), V{0x08}) << "a floating cell is no table for the flag";
    // Eight of the calls above gave an update: entering, column, row, selection on, selection off,
    // other table, leaving, floating cell.
    EXPECT_EQ(g_bs.cRefreshes, 8) << "the window is refreshed with every update";
}

TEST_F(BarState, WithoutADocumentWindowNothingIsDone)
{
    g_bs.hWnd = nullptr;
    InCell(7, 0, 0);
    g_bs.updates.clear();
    // Called directly, because Call expects a return of 1.
    EXPECT_EQ(TblUpdatePropertyBarState(0), 0);
    EXPECT_TRUE(g_bs.updates.empty());
    g_bs.hWnd = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(Call(), std::vector<int>{0x0C}) << "the change is still seen by the next call";
}

TEST_F(BarState, TheFormulaBarIsRefreshedWhileShownAndSkippedOnceOnRequest)
{
    using V = std::vector<int>;
    g_bs.wBar = kTblFormulaBarId;
    (void)Call(5);
    EXPECT_TRUE(EngSeamCalls().empty()) << "outside tables, and not in one at the last call";
    InCell(7, 0, 0);
    EXPECT_EQ(Call(5), V{0x0C});
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_EQ(EngSeamLastValue("TblUpdateFormulaBar"), 5);
    // A skip asked for: the next call ends at once, the cell change unseen until the call after.
    g_tblBarState.bState |= kTblBarSkipFormula;
    EngSeamCallsClear();
    InCell(7, 0, 1);
    // The skipped call still returns 1 but does not remember the new cell, which is why the second
    // call below reports 0x08.
    EXPECT_EQ(Call(), V{});
    EXPECT_TRUE(EngSeamCalls().empty());
    EXPECT_EQ(g_tblBarState.bState & kTblBarSkipFormula, 0);
    EXPECT_EQ(Call(), V{0x08});
    EXPECT_EQ(EngSeamCalls().size(), 1u);
    // With the table tools' bar open the skip is not taken and the formula bar not refreshed.
    g_bs.fTableTools = TRUE;
    g_tblBarState.bState |= kTblBarSkipFormula;
    EngSeamCallsClear();
    InCell(7, 1, 1);
    EXPECT_EQ(Call(), V{0x08});
    EXPECT_TRUE(EngSeamCalls().empty());
    EXPECT_NE(g_tblBarState.bState & kTblBarSkipFormula, 0);
    // Another bar shown: the formula bar is forgotten.
    g_bs.wBar = 0;
    (void)Call();
    EXPECT_EQ(g_tblBarState.pFormulaBar, nullptr);
}

}  // namespace
