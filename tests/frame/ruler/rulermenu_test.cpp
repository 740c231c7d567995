// rulermenu_test.cpp: the ruler windows' context menu: which pop-up each window opens, the items
// it takes away and the pictures it gives, a tab type chosen over the tab bar placing a tab there,
// and the commands the items send, read back through the dispatcher's test hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "commands/rulerhelp.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "engine/engstate.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerfixture.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulermenu.h"
#include "frame/ruler/tabbar.h"
#include "frame/ruler/tabrow.h"
#include "platform/maker/wmt/wmt.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "support/tokhook.h"

namespace {

// Checks a menu without anyone at the screen, by standing at both of its ends. When a pop-up is
// tracked, the chooser installed by the fixture notes its items and returns the id a test wants
// picked; the commands that follow end in recorders that append to the two vectors here. A test
// clicks or calls FrmRulerOnCommand, lets the message queue run empty where needed, then compares
// the noted items, the tracked position and the recorded commands. The vectors are globals that
// outlive a test, so each set-up empties them.
std::vector<WORD> g_rulerMenuSent;
std::vector<std::string> g_rulerMenuTabSets;

// Serves both as the body of the token hook and as a table handler for kCmdSelectOn, so the
// commands from both routes land in one list in the order they ran.
int RulerMenuRecord(CQMToken* pToken)
{
    g_rulerMenuSent.push_back(pToken->m_wNumber);
    return 0;
}

// Turns the parameters of one tab set command into text, one "position/type " group for each pair,
// so that a test can compare a whole command at once.
int RulerMenuRecordTabSet(CQMToken* pToken)
{
    std::string str;
    // Pairs start at parameter 1, and the condition amounts to i < m_cParams, so the second of a
    // pair is inside the count too. With two parameters, 3900 and 2, the loop runs once and gives
    // "3900/2 "; a third parameter without a partner would be left out.
    for (UINT i = 1; i + 1 < pToken->m_cParams + 1 && pToken->HasParam(i); i += 2)
        str += std::to_string(pToken->ParamValue(i)) + "/" + std::to_string(pToken->ParamValue(i + 1)) + " ";
    g_rulerMenuTabSets.push_back(str);
    return 0;
}

// Keeps what the last pop-up contained, because the chooser is the place where the tests see the
// menu's handle. The choice and the notes are members, while the recorded commands are globals the
// plain handler functions can reach.
class RulerMenuTest : public RulerFixture {
protected:
    void SetUp() override
    {
        RulerFixture::SetUp();
        g_rulerMenuSent.clear();
        g_rulerMenuTabSets.clear();
        g_frmRulerContextPoint = POINT{};
        // The ruler is made before the hook is installed, so commands sent during its creation
        // cannot enter the record.
        MakeRuler();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_pfnSavedHook = TestTokenHook();
        // Numbers from 0x8000 up are recorded and answered with 0; a lower number gets -93 and
        // leaves no record through the hook.
        TestSetTokenHook([](CQMToken* pToken) { return pToken->m_wNumber >= 0x8000 ? RulerMenuRecord(pToken) : -93; });
        PlatMenuTrackReset();
        // The lambda holds this fixture's address, so TearDown must replace it before the fixture
        // goes away.
        PlatMenuSetChooser([this](HMENU hMenu, HWND) {
            m_shown.clear();
            m_fPictures = true;
            for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
                const UINT uId = GetMenuItemID(hMenu, i);
                m_shown.push_back(uId);
                MENUITEMINFOA mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_CHECKMARKS;
                GetMenuItemInfoA(hMenu, uId, FALSE, &mii);
                // The result is gathered over all type items, so one missing picture, or two
                // different ones, makes it false for good. It also stays true when the menu has no
                // type items, which is why it is only checked for windows that should have them.
                if (uId >= kRulerItemTabFirst && uId <= kRulerItemTabLast)
                    m_fPictures = m_fPictures && mii.hbmpChecked != nullptr && mii.hbmpChecked == mii.hbmpUnchecked;
                if (uId == kRulerItemTables)
                    m_uTablesState = GetMenuState(hMenu, uId, MF_BYCOMMAND);
            }
            // The choice is 0 unless a test sets an item id beforehand.
            return m_uChoice;
        });
    }
    // Takes the test's hooks out before the base class takes its windows down, and puts the edit
    // context and the context point back to zero, since both are globals the next test would
    // inherit.
    void TearDown() override
    {
        PlatMenuTrackReset();
        PlatMenuSetChooser({});
        TestSetTokenHook(m_pfnSavedHook);
        g_eng.pfx.bEditContext = 0;
        g_frmRulerContextPoint = POINT{};
        RulerFixture::TearDown();
    }
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    bool Shown(UINT uId) const { return std::find(m_shown.begin(), m_shown.end(), uId) != m_shown.end(); }
    // The point is in the window's client coordinates. The release is handled inside SendMessageA;
    // the pump afterwards runs whatever that left in the queue, so the effects are complete on
    // return.
    void RightClick(HWND hWnd, int x, int y, UINT uKeys = 0)
    {
        SendMessageA(hWnd, WM_RBUTTONUP, uKeys, MAKELPARAM(x, y));
        Pump();
    }

    TESTTOKHOOK m_pfnSavedHook = nullptr;
    std::vector<UINT> m_shown;
    bool m_fPictures = false;
    UINT m_uTablesState = 0;
    UINT m_uChoice = 0;
};

TEST_F(RulerMenuTest, EachRulerWindowOpensItsOwnPopupAtThePoint)
{
    struct ROW {
        const char* name;
        HWND hWnd;
        bool bTypes;       // the tab type items are there
        bool bEditItems;   // cut, copy and delete are there
    };
    const std::vector<ROW> rows = {
        {"the ruler's tab bar", TabRow(), true, false},
        {"the ruler frame", m_info.rulerFrame, true, false},
        {"the margin scale", Scale(), false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RightClick(row.hWnd, 30, 5);
        const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_EQ(tracks[0].uFlags & TPM_RIGHTBUTTON, UINT(TPM_RIGHTBUTTON));
        // The click is given in client coordinates but the menu is tracked in screen coordinates,
        // so the point is converted before it is compared.
        POINT pt{30, 5};
        ClientToScreen(row.hWnd, &pt);
        EXPECT_EQ(tracks[0].x, pt.x);
        EXPECT_EQ(tracks[0].y, pt.y);
        EXPECT_EQ(tracks[0].hWndOwner, row.hWnd);
        EXPECT_EQ(Shown(kRulerItemTabFirst), row.bTypes);
        EXPECT_EQ(Shown(kRulerItemCut), row.bEditItems);
        EXPECT_TRUE(Shown(kRulerItemParagraph));
        if (row.bTypes) {
            EXPECT_TRUE(m_fPictures) << "every type item carries its picture for both states";
        }
        // Without this, a row whose click opened no menu could pass on the items of the row
        // before.
        m_shown.clear();
    }
}

TEST_F(RulerMenuTest, TheMarginScaleLeavesOutTablesInAnEditContextAndTheLeftButtonOpensNothing)
{
    // Two different single bits are tried besides zero, so the item must go for a nonzero context
    // and not for one particular bit.
    for (const BYTE bContext : {BYTE(0x00), BYTE(0x01), BYTE(0x40)}) {
        SCOPED_TRACE(int(bContext));
        g_eng.pfx.bEditContext = bContext;
        RightClick(Scale(), 40, 4);
        EXPECT_EQ(Shown(kRulerItemTables), bContext == 0);
        m_shown.clear();
    }
    g_eng.pfx.bEditContext = 0;
    // Three menus were opened by the loop, well under the 64 asked for, so a fourth would raise
    // the count.
    const size_t cTracks = PlatMenuTracks(64).size();
    RightClick(Scale(), 40, 4, MK_LBUTTON);
    EXPECT_EQ(PlatMenuTracks(64).size(), cTracks) << "a release with the left button held opens no menu";
}

TEST_F(RulerMenuTest, ATypeChosenOverTheTabBarBecomesTheNewTabTypeAndPlacesATabThere)
{
    // The recorder stands in as the command's handler, so the test reads the parameters sent.
    const CTokTestHandler tabSet(kCmdTabSet, CMDENTRY{RulerMenuRecordTabSet, 0, 0, nullptr, 0});
    const HWND hRow = TabRow();
    // With no tabs in the row, the click cannot fall on an existing one.
    FrmClearTabList(hRow);
    // The type is the item's distance from the first type item, here 2.
    m_uChoice = kRulerItemTabFirst + 2;
    const int x = static_cast<int>(FrmUnitsToPixelsX(3900));
    RightClick(hRow, x, 4);
    EXPECT_EQ(FrmTabRowInfo(hRow)->nNewType, 2);
    ASSERT_EQ(g_rulerMenuTabSets.size(), 1u);
    // The expected position goes through the ruler's own snapping conversion, as the placed tab
    // may stand a little off the 3900 units that gave x.
    EXPECT_EQ(g_rulerMenuTabSets[0], std::to_string(FrmRulerPixelsToSnappedUnits(hRow, x, TRUE)) + "/2 ");
    EXPECT_EQ(g_frmRulerContextPoint.x, 0) << "the point is used once";
    EXPECT_EQ(GetFocus(), m_hPane) << "the document window has the focus back";
    EXPECT_FALSE(FrmTabDragActive());
}

TEST_F(RulerMenuTest, ATypeChosenFromTheButtonSetsTheTypeWithoutPlacingATab)
{
    const CTokTestHandler tabSet(kCmdTabSet, CMDENTRY{RulerMenuRecordTabSet, 0, 0, nullptr, 0});
    // A zero point counts as no remembered click, so the choice changes the type only: first item
    // plus 5 gives type 5, and no tab set command follows.
    g_frmRulerContextPoint = POINT{};
    FrmRulerOnCommand(m_info.rulerFrame, kRulerItemTabFirst + 5);
    EXPECT_EQ(FrmTabRowInfo(TabRow())->nNewType, 5);
    EXPECT_TRUE(g_rulerMenuTabSets.empty()) << "no point was remembered";
}

TEST_F(RulerMenuTest, TheItemsSendTheirCommandsAndGiveTheFocusBack)
{
    struct ROW {
        UINT uId;
        // The whole sequence in order; an empty one means the item sends nothing and only moves
        // the focus.
        std::vector<WORD> want;
    };
    const std::vector<ROW> rows = {
        {kRulerItemClearTabs, {kCmdTabClearAll}},
        {kRulerItemTabSet, {kCmdTabSetDlg}},
        {kRulerItemParagraph, {kCmdParagraphFormatDlg}},
        {kRulerItemMargins, {kCmdFormatMarginsDlg}},
        {kRulerItemColumns, {kCmdColumnDefineDlg}},
        {kRulerItemTables, {kCmdTableCreateDlg}},
        {kRulerItemHideRuler, {kCmdRulerBarShow}},
        {kRulerItemSettings, {kRulerSettingsCommand}},
        {kRulerItemCut, {kCmdSelectOn, kCmdEditCut}},
        {kRulerItemCopy, {kCmdSelectOn, kCmdEditCopy}},
        {kRulerItemDelete, {kCmdDeleteCharNext}},
        {kRulerItemFocusBack, {}},
    };
    // Cut and copy run as the user's own commands inside selection mode.
    const CTokTestHandler selectOn(kCmdSelectOn, CMDENTRY{RulerMenuRecord, 0, 0, nullptr, 0});
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uId);
        g_rulerMenuSent.clear();
        // The focus is first put on the tab row, so finding it on the document window afterwards
        // proves that the command moved it.
        SetFocus(TabRow());
        FrmRulerOnCommand(TabRow(), row.uId);
        EXPECT_EQ(g_rulerMenuSent, row.want);
        EXPECT_EQ(GetFocus(), m_hPane);
    }
}

TEST_F(RulerMenuTest, WhatsThisShowsTheWindowsHelpBelowItUntilTheNextPress)
{
    // The balloon belongs to the document window, whose key and press handlers remove prompts.
    VIEWSTATE* const pViewWas = g_dsp.pView;
    m_view.hWnd = m_hPane;
    g_dsp.pView = &m_view;
    struct ROW {
        const char* name;
        HWND hWnd;
        UINT uString;
    };
    const std::vector<ROW> rows = {
        {"the ruler's tab bar", TabRow(), kRulerHelpFirstString + kRulerHelpFrame},
        {"the ruler frame", m_info.rulerFrame, kRulerHelpFirstString + kRulerHelpFrame},
        {"the margin scale", Scale(), kRulerHelpFirstString + kRulerHelpScale},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FrmRulerOnCommand(row.hWnd, kRulerItemWhatsThis);
        ASSERT_TRUE(WmtIsPromptDisplayed(m_hPane));
        const std::string strWant = WresLoadText(kWresModuleLanguage, row.uString);
        // Two empty texts would compare equal below, so a missing string has to fail here.
        ASSERT_FALSE(strWant.empty()) << "the balloon's text is in the resources";
        EXPECT_STREQ(WmtPromptText(), strWant.c_str());
        RECT rcClient{};
        GetClientRect(row.hWnd, &rcClient);
        POINT ptWant{0, rcClient.bottom};
        ClientToScreen(row.hWnd, &ptWant);
        RECT rcPrompt{};
        GetWindowRect(WmtPromptWindow(), &rcPrompt);
        EXPECT_EQ(rcPrompt.left, ptWant.x) << "below the window's bottom-left corner";
        EXPECT_EQ(rcPrompt.top, ptWant.y);
        EXPECT_EQ(GetFocus(), m_hPane);
    }
    // A press on the margin scale takes it away.
    SendMessageA(Scale(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 3));
    // The release completes the press, so the scale is not left in the middle of a mouse action.
    SendMessageA(Scale(), WM_LBUTTONUP, 0, MAKELPARAM(400, 3));
    Pump();
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr));
    // Without a window nothing shows.
    FrmShowRulerHelp(nullptr, kRulerHelpScale);
    // The balloon was already gone, so this can fail only if the call without a window put one up.
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr));
    g_dsp.pView = pViewWas;
}

TEST_F(RulerMenuTest, TheTabTypeButtonOpensTheMenuBesideIt)
{
    const HWND hButton = FrmRulerFrameInfo(m_info.rulerFrame)->hButton;
    ASSERT_NE(hButton, nullptr);
    // The button's command opens the menu directly, with no click point; the position comes from
    // the button's screen rectangle, 4 pixels past its right edge and level with its top.
    FrmRulerOnCommand(m_info.rulerFrame, kRulerButtonId);
    const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
    ASSERT_EQ(tracks.size(), 1u);
    RECT rc{};
    GetWindowRect(hButton, &rc);
    EXPECT_EQ(tracks[0].x, rc.right + 4);
    EXPECT_EQ(tracks[0].y, rc.top);
}

}  // namespace
