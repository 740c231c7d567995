// tablebar_test.cpp: the table tools' bar refreshed from the cell at the cursor: its lists, line
// pictures, the lock's line controls and the selection's controls and menu item.
#include "frame/featbar/tablebar.h"

#include "core/errreport.h"
#include "dialogs/21/modelessseams.h"
#include "engine/tableflagseams.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "support/tblrange.h"
#include "support/dlgsupport.h"
#include "tables/seams.h"
#include "tables/tablebarseams.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What a control of the test bar was told.
struct TBCTL {
    // Minus one means nothing was told yet; for nSel it is also what CB_GETCURSEL answers for no
    // selection.
    int nSel = -1;
    int nPicture = -1;
    int cExtras = 0;
    int cBlankText = 0;
};
// Operator[] makes an entry for a handle on first use, so a control that was told nothing reads as
// the defaults above.
std::map<HWND, TBCTL>& Ctls()
{
    static std::map<HWND, TBCTL> s_map;
    return s_map;
}

// One procedure serves the bar and its controls. It answers the list and picture messages itself,
// so the tests read what was sent without real combo boxes.
LRESULT CALLBACK TbCtlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TBCTL& c = Ctls()[hWnd];
    switch (uMsg) {
    // The extras start again with each reset, so a list filled twice still counts 2, not 4.
    // cBlankText is not reset here and adds up until the map is cleared.
    case CB_RESETCONTENT: c.cExtras = 0; c.nSel = -1; return 0;
    case 2029: ++c.cExtras; return 0;
    case 2028: ++c.cBlankText; return 0;
    case CB_SETCURSEL: c.nSel = static_cast<int>(wParam); return 0;
    case CB_GETCURSEL: return c.nSel;
    case 5121: c.nPicture = static_cast<int>(wParam); return 0;
    default: return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

class TableBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresTestUseModules({RESMODULE{kWresModuleLanguage, {{5415, "More"}, {6210, "Custom"}}}},
                                       "tablebar-test.qrs"));
        WNDCLASSA wc{};
        wc.lpfnWndProc = TbCtlProc;
        wc.lpszClassName = "TableBarCtl";
        // From the second test on this fails because the class exists already; the result is
        // ignored, as the first registration still serves.
        RegisterClassA(&wc);
        m_hDlg = CreateWindowExA(0, "TableBarCtl", "", WS_POPUP, 0, 0, 400, 40, nullptr, nullptr, nullptr, nullptr);
        // Ids 10 to 37 cover the controls the tests ask about: 10 to 22, 28 to 30 and the seven
        // lists 31 to 37.
        for (int nId = 10; nId <= 37; ++nId)
            CreateWindowExA(0, "TableBarCtl", "", WS_CHILD, 0, 0, 5, 5, m_hDlg, reinterpret_cast<HMENU>(nId), nullptr, nullptr);
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        g_dlgModelessSeams.hDlg = m_hDlg;
        g_dlgModelessSeams.uTemplate = 549;
        g_tblBarSeams = TBLBARSEAMS{};
        g_tblBarSeams.pos = TBLBARPOS{TRUE, 1, 1, 1};
        g_engTableFlags = ENGTABLEFLAGS{};
        g_engTableFlags.fSavedMark = 1;
        g_tblSeams = TBLSEAMS{};
        m_hMenu = CreatePopupMenu();
        AppendMenuA(m_hMenu, MF_STRING, 203, "Split");
        g_tblBarSeams.hBarMenu = m_hMenu;
        AppErrorClearFatal();
    }
    void TearDown() override
    {
        DestroyWindow(m_hDlg);
        // The menu belongs to no window, so DestroyWindow does not free it.
        DestroyMenu(m_hMenu);
        // This must follow DestroyWindow, whose messages still reach TbCtlProc and would put
        // entries back for dead handles.
        Ctls().clear();
        g_dlgModelessSeams = DLGMODELESSSEAMS{};
        g_tblBarSeams = TBLBARSEAMS{};
        g_engTableFlags = ENGTABLEFLAGS{};
        g_tblSeams = TBLSEAMS{};
        WresReset();
    }
    TBCTL& Ctl(int nId) { return Ctls()[GetDlgItem(m_hDlg, nId)]; }
    bool Enabled(int nId) const { return IsWindowEnabled(GetDlgItem(m_hDlg, nId)) != FALSE; }
    HWND m_hDlg = nullptr;
    HMENU m_hMenu = nullptr;
};

TEST_F(TableBarTest, NothingWhileTheBarIsNotOpenAndOutsideTablesItCloses)
{
    g_dlgModelessSeams.hDlg = nullptr;
    FrmUpdateBarControls(kFrmBarFillLists | kFrmBarForce);
    EXPECT_EQ(g_tblBarSeams.cFills, 0);
    EXPECT_FALSE(FrmTableToolsDialogOpen());
    g_dlgModelessSeams.hDlg = m_hDlg;
    EXPECT_TRUE(FrmTableToolsDialogOpen());

    g_tblBarSeams.pos.fInTable = FALSE;
    FrmUpdateBarControls(kFrmBarForce);
    EXPECT_EQ(g_tblBarSeams.cCloses, 1);
    // The cursor is still outside the table, so only this mark keeps the second call from closing
    // the bar.
    g_engTableFlags.fTableEdit = 1;
    FrmUpdateBarControls(kFrmBarForce);
    EXPECT_EQ(g_tblBarSeams.cCloses, 1) << "the table being edited keeps its bar";
    EXPECT_EQ(g_tblBarSeams.cRefreshes, 0);
}

TEST_F(TableBarTest, FlagTwoFillsTheSevenListsWithTheirTwoExtraItems)
{
    FrmUpdateBarControls(kFrmBarFillLists | kFrmBarForce);
    EXPECT_EQ(g_tblBarSeams.cFills, 7);
    for (int nId = 31; nId <= 37; ++nId) {
        SCOPED_TRACE(nId);
        EXPECT_EQ(Ctl(nId).cExtras, 2);
    }
    // A text that cannot be loaded stops the refresh with error 3.
    ASSERT_TRUE(WresTestUseModules({RESMODULE{kWresModuleLanguage, {{5415, "More"}}}}, "tablebar-missing.qrs"));
    // The first call may have counted refreshes; from zero, the count shows that the failing call
    // stopped before its own.
    g_tblBarSeams.cRefreshes = 0;
    FrmUpdateBarControls(kFrmBarFillLists | kFrmBarForce);
    EXPECT_EQ(AppErrorLastFatal(), 3);
    EXPECT_EQ(g_tblBarSeams.cRefreshes, 0);
}

TEST_F(TableBarTest, EachLineItemShowsItsPicture)
{
    g_tblBarSeams.iCustomPicture = 99;
    // Items 0 and 1 are the two extra ones, so item 7 is style 5 counted from zero: control 21
    // shows picture 5, while the sides' palettes hold that style at 9.
    struct ROW {
        const char* name;
        int nItem;
        int nPicture;
        int nSidePicture;   // the sides' palettes show the styles down their columns
        int cBlank;
    } rows[] = {
        {"no line: picture 127 and a blank text", 0, 127, 127, 1},
        {"the custom line", 1, 99, 99, 0},
        {"a style from the list", 7, 5, 9, 0},
        {"past the pictures", 40, 127, 127, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row must see its own call alone, or the blank text counted in the first row would
        // still be there in the second.
        Ctls().clear();
        g_tblBarSeams.lines = TBLCELLLINES{r.nItem, {r.nItem, r.nItem, r.nItem, r.nItem}};
        FrmUpdateBarControls(kFrmBarForce);
        EXPECT_EQ(Ctl(37).nSel, r.nItem);
        EXPECT_EQ(Ctl(21).nPicture, r.nPicture) << "all lines";
        EXPECT_EQ(Ctl(37).cBlankText, r.cBlank);
        // Side i has its list at 31 + i and its picture at 16 + i; side 2 uses 33 and 18.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Ctl(31 + i).nSel, r.nItem);
            EXPECT_EQ(Ctl(16 + i).nPicture, r.nSidePicture) << "side " << i;
        }
    }
}

TEST_F(TableBarTest, WithoutFlagEightAnUnchangedCellIsLeftAlone)
{
    FrmUpdateBarControls(kFrmBarForce);
    // The count is compared with itself later, so the test does not depend on how many refreshes
    // one update makes.
    const int cRefreshes = g_tblBarSeams.cRefreshes;
    FrmUpdateBarControls(0);
    EXPECT_EQ(g_tblBarSeams.cRefreshes, cRefreshes);
    g_tblBarSeams.pos.iCell = 2;
    FrmUpdateBarControls(0);
    EXPECT_GT(g_tblBarSeams.cRefreshes, cRefreshes) << "another cell";
}

TEST_F(TableBarTest, TheLockAndTheSelectionEnableTheirControls)
{
    const int kLines[] = {10, 16, 12, 18, 11, 17, 13, 19, 28, 29, 14, 20, 15, 21};
    g_engTableFlags.bTableFlags = kEngTableLocked;
    FrmUpdateBarControls(kFrmBarForce);
    for (int nId : kLines)
        EXPECT_FALSE(Enabled(nId)) << nId;
    EXPECT_TRUE(Enabled(22)) << "not a line control";

    // A range starts with its first and last column, then its first and last row: {1, 1, 2, 3} is
    // column 1, rows 2 to 3. fBeyond means more than one cell, fColumns more than one column.
    struct ROW {
        const char* name;
        BOOL fRange;
        TBLCELLRANGE range;
        bool fBeyond;
        bool fColumns;
    } rows[] = {
        {"no selection", FALSE, {}, false, false},
        {"one cell", TRUE, {1, 1, 2, 2, 4, 4}, false, false},
        {"two rows of a column", TRUE, {1, 1, 2, 3, 4, 4}, true, false},
        {"two columns", TRUE, {1, 2, 2, 2, 4, 4}, true, true},
    };
    g_engTableFlags.bTableFlags = 0;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetTableCellRange(r.fRange, r.range);
        // The cell at the cursor is the same in each row, so without the force flag the new
        // selection would go unnoticed.
        FrmUpdateBarControls(kFrmBarForce);
        for (int nId : {10, 16, 12, 21})
            EXPECT_TRUE(Enabled(nId)) << "unlocked: line control " << nId;
        // Controls 28 and 29 need both an unlocked table and more than one cell; the lock alone
        // turned them off above.
        EXPECT_EQ(Enabled(29), r.fBeyond);
        EXPECT_EQ(Enabled(35), r.fBeyond);
        EXPECT_EQ(Enabled(28), r.fBeyond);
        EXPECT_TRUE(Enabled(30));
        // For a missing item GetMenuState returns all bits set, which reads as grayed and fails
        // the two-column row.
        const UINT uState = GetMenuState(m_hMenu, 203, MF_BYCOMMAND);
        EXPECT_EQ((uState & MF_GRAYED) == 0, r.fColumns);
    }
}

}  // namespace
