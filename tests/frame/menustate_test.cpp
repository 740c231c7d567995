// The state word of each menu item (enabled or greyed, checked or not) that the menu library
// asks for, the lists' special rules, and the page-break items swapped by the text column.
#include "bars/bartable.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "commands/seams.h"
#include "core/appstate.h"
#include "core/itemstate.h"
#include "core/dispatch.h"
#include "core/menuruleseams.h"
#include "core/taskcallback.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/tokenparam.h"
#include "frame/docwndinfo.h"
#include "frame/menustate.h"
#include "frame/seams.h"
#include "graphics/boxstyleseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Asks for the state word of single menu items and compares the whole word, so a stray bit fails a
// test as surely as a wrong one. The inputs behind an answer are replaced by globals: a set of
// unavailable commands, a map of the commands' own state bits, the rule switches, the bar table
// and the input mode. The fixture puts them into a neutral state before each test and restores
// them afterwards. The last test goes further and works on a loaded menu, because there the query
// itself changes an item.
std::set<WORD> g_menuTestUnavailable;
std::map<WORD, DWORD> g_menuTestStates;
LONG g_lMenuTestColumn = 0;

// Stands in for the availability check through the task callback. A command is available unless
// its number is in the set, so a test makes one unavailable just by inserting it.
int MenuTestAvailability(CQMToken* pToken)
{
    return g_menuTestUnavailable.count(pToken->m_wNumber) != 0 ? 0 : 1;
}

// Answers the text column query with one word cell. The column is read at call time, so a test can
// change it between queries without registering the handler again.
TOKENPARAM* MenuTestColumn(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetTypeW(WORD(g_lMenuTestColumn), 0);
    return pCells;
}

// Enabled and greyed are separate bits, so a word with neither is a third possible answer. The
// check mark sits in the top byte and combines with either: a greyed, checked item is 0x10020000.
constexpr DWORD kEnabled = 0x00010000;
constexpr DWORD kGreyed = 0x00020000;
constexpr DWORD kChecked = 0x10000000;

class MenuStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedFrm = g_frmSeams;
        m_pSavedCurInfo = FrmCurDocWndInfo();
        m_savedRules = g_appMenuRuleSeams;
        // The whole table is copied because the tests write to its suspension counts; TearDown
        // assigns the copy back.
        m_pSavedBars = std::make_unique<BARTABLE>(BarTable());
        m_dwSavedMode = g_dwAppMode;
        m_pSavedTasks = g_pTaskCallbacks;
        g_menuTestUnavailable.clear();
        g_menuTestStates.clear();
        m_task.pfnCheck = &MenuTestAvailability;
        // The global points into the fixture object, so TearDown must restore it before the
        // fixture is destroyed.
        g_pTaskCallbacks = &m_task;
        // A command without an entry in the map has no bits of its own, so its answer comes from
        // the rules alone.
        g_pfnTokStateSeam = [](WORD w) {
            const auto it = g_menuTestStates.find(w);
            return it != g_menuTestStates.end() ? it->second : 0u;
        };
        FrmSetCurDocWndInfo(nullptr);
        g_appMenuRuleSeams = {};
        for (BARINFO& bar : BarTable().aBars)
            bar.wSuspended = 0;
        g_dwAppMode = 0;
        g_edtSeams.wInputMode = 0;
    }
    void TearDown() override
    {
        g_frmSeams = m_savedFrm;
        FrmSetCurDocWndInfo(m_pSavedCurInfo);
        g_appMenuRuleSeams = m_savedRules;
        BarTable() = *m_pSavedBars;
        g_dwAppMode = m_dwSavedMode;
        g_pTaskCallbacks = m_pSavedTasks;
        g_pfnTokStateSeam = nullptr;
        g_edtSeams.wInputMode = 0;
        g_gfxBoxStyleSeams.clear();
    }
    // Fills in only the identifier, which is enough for items whose query changes nothing. The
    // page-break test builds its own request because it must name the menu and read the identifier
    // back.
    static DWORD State(DWORD dwId)
    {
        WMTITEMSTATEREQ req;
        req.dwId = dwId;
        return FrmMenuItemState(&req);
    }

    FRMSEAMS m_savedFrm{};
    DOCWNDINFO* m_pSavedCurInfo = nullptr;
    APPMENURULESEAMS m_savedRules{};
    std::unique_ptr<BARTABLE> m_pSavedBars;
    DWORD m_dwSavedMode = 0;
    TASKCALLBACK* m_pSavedTasks = nullptr;
    TASKCALLBACK m_task{};
};

TEST_F(MenuStateTest, ItemStatesFollowTheirCommandsAndTheListsRules)
{
    struct ROW {
        const char* name;
        DWORD dwId;
        std::set<WORD> unavailable;
        bool fRulesSuspended = false;
        // An index into the bar table, with -1 for no suspended bar.
        int iSuspendedBar = -1;
        int nInputMode = 0;
        DWORD dwAppMode = 0;
        DWORD dwAnswer = 0;
    };
    // Enabling adds 0x00010000 to these bits, so 0x11100005 is answered as 0x11110005.
    g_menuTestStates[kCmdViewPage] = 0x11100005;   // a selected radio item with menu bits of its own
    g_menuTestStates[0x9100] = 0x01000000;
    // The rows sit on the edges of the ranges. 29455 still follows FileOpen as a recent document,
    // while 29456 is a macro, which input mode 12 does not grey. 36816 is 0x8FD0: it is listed as
    // unavailable and yet enabled, so availability is not asked there. A suspended bar at index 10
    // greys the lists but one at index 11 does not.
    const ROW rows[] = {
        {"an available command", kCmdViewDraft, {}, false, -1, 0, 0, kEnabled},
        {"an unavailable command", kCmdViewDraft, {kCmdViewDraft}, false, -1, 0, 0, kGreyed},
        {"the command's own bits are kept", kCmdViewPage, {}, false, -1, 0, 0, 0x11110005},
        {"the special rules suspended", kCmdViewDraft, {}, true, -1, 0, 0, kGreyed},
        {"no identifier", 0, {}, false, -1, 0, 0, kEnabled},
        {"past the command items", 36816, {0x8FD0}, false, -1, 0, 0, kEnabled},
        {"a recent document", 29440, {}, false, -1, 0, 0, kEnabled},
        {"a recent document, no FileOpen", 29455, {kCmdFileOpen}, false, -1, 0, 0, kGreyed},
        {"a recent document, a bar suspended", 29440, {}, false, 10, 0, 0, kGreyed},
        {"a recent document, the twelfth bar suspended", 29440, {}, false, 11, 0, 0, kEnabled},
        {"a recent document in input mode 12", 29440, {}, false, -1, 12, 0, kGreyed},
        {"a recent document, rules suspended", 29440, {}, true, -1, 0, 0, kGreyed},
        {"send to", 31360, {kCmdFileOpen}, false, -1, 0, 0, kEnabled},
        {"send to, no save as", 31375, {kCmdFileSaveAsDlg}, false, -1, 0, 0, kGreyed},
        {"send to in input mode 12", 31360, {}, false, -1, 12, 0, kGreyed},
        {"a macro", 29456, {}, false, -1, 12, 0, kEnabled},
        {"a macro, no macro play", 29487, {kCmdMacroPlayDlg}, false, -1, 0, 0, kGreyed},
        {"a macro while commands replay", 29456, {}, false, -1, 0, 0x02, kGreyed},
        {"a macro, a bar suspended", 29456, {}, false, 0, 0, 0, kGreyed},
        {"a box style command that does not exist", 0x9100, {}, false, -1, 0, 0, 0x01000000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_menuTestUnavailable = row.unavailable;
        g_appMenuRuleSeams.fSpecialRulesSuspended = row.fRulesSuspended;
        // Suspensions are cleared before the row's own bar is set; otherwise the bar of an earlier
        // row would keep greying the later ones.
        for (BARINFO& bar : BarTable().aBars)
            bar.wSuspended = 0;
        if (row.iSuspendedBar >= 0)
            BarTable().aBars[row.iSuspendedBar].wSuspended = 1;
        g_edtSeams.wInputMode = WORD(row.nInputMode);
        g_dwAppMode = row.dwAppMode;
        EXPECT_EQ(State(row.dwId), row.dwAnswer);
    }
}

TEST_F(MenuStateTest, BoxStyleAndUserItemsAnswerByTheirOwnRules)
{
    struct ROW {
        const char* name;
        DWORD dwId;
        bool fStyleExists;
        bool fCustomBoxAvailable;
        DWORD dwAnswer;
    } rows[] = {
        {"an existing box style", 0x9000, true, true, kEnabled},
        {"an existing box style without the box dialog", 0xA5FF, true, false, kGreyed},
        {"a style of the third range", 0xD123, true, true, kEnabled},
        {"no style and no user item", 0xB000, false, true, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_gfxBoxStyleSeams.clear();
        if (row.fStyleExists)
            g_gfxBoxStyleSeams.insert(WORD(row.dwId));
        // Availability is controlled through the box dialog's command, since a box style item
        // follows that command and not its own number.
        g_menuTestUnavailable = row.fCustomBoxAvailable ? std::set<WORD>{} : std::set<WORD>{kCmdCustomBoxDlg};
        // If the item's own number were consulted, the enabled rows would come out greyed.
        g_menuTestUnavailable.insert(WORD(row.dwId));   // the item's own availability is not asked
        EXPECT_EQ(State(row.dwId), row.dwAnswer);
    }
}

TEST_F(MenuStateTest, TheWindowListChecksTheCurrentWindowAndGreysWhileSwitchingIsBarred)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "MenuStateTestWnd";
    (void)RegisterClassA(&wc);
    HWND hClient = CreateWindowExA(0, "MenuStateTestWnd", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                   nullptr);
    ASSERT_NE(hClient, nullptr);
    // For a child window the menu argument is its identifier. The items 0xFF00 and 0xFF01 are
    // matched to windows by this number, and no window has 0xFF02.
    HWND hFirst = CreateWindowExA(0, "MenuStateTestWnd", "", WS_CHILD, 0, 0, 50, 50, hClient,
                                  reinterpret_cast<HMENU>(INT_PTR(0xFF00)), nullptr, nullptr);
    HWND hSecond = CreateWindowExA(0, "MenuStateTestWnd", "", WS_CHILD, 0, 0, 50, 50, hClient,
                                   reinterpret_cast<HMENU>(INT_PTR(0xFF01)), nullptr, nullptr);
    ASSERT_NE(hSecond, nullptr);
    auto pInfo = std::make_unique<DOCWNDINFO>();
    // Makes the first window the current one, which is why only 0xFF00 is expected to be checked.
    pInfo->frameWnd = hFirst;
    FrmSetCurDocWndInfo(pInfo.get());
    struct ROW {
        const char* name;
        DWORD switchLock;
        bool fRefuseSecond;
        int iSuspendedBar;
        DWORD dwFirst;
        DWORD dwSecond;
        DWORD dwNone;
    } rows[] = {
        {"free to switch", 0, false, -1, kEnabled | kChecked, kEnabled, kEnabled},
        {"a switch lock", 1, false, -1, kGreyed | kChecked, kGreyed, kGreyed},
        {"the open request refuses the second", 0, true, -1, kEnabled | kChecked, kGreyed, kEnabled},
        {"a bar suspended", 0, false, 3, kGreyed | kChecked, kGreyed, kGreyed},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        pInfo->switchLock = row.switchLock;
        // A null handle means no window is refused.
        g_appMenuRuleSeams.hOpenRequestRefuses = row.fRefuseSecond ? hSecond : nullptr;
        for (BARINFO& bar : BarTable().aBars)
            bar.wSuspended = 0;
        if (row.iSuspendedBar >= 0)
            BarTable().aBars[row.iSuspendedBar].wSuspended = 1;
        EXPECT_EQ(State(0xFF00), row.dwFirst);
        EXPECT_EQ(State(0xFF01), row.dwSecond);
        EXPECT_EQ(State(0xFF02), row.dwNone) << "an item no window carries";
    }
    // A check byte of the command's own is replaced, not added to.
    g_menuTestStates[0xFF00] = 0x01000000;
    pInfo->switchLock = 0;
    g_appMenuRuleSeams.hOpenRequestRefuses = nullptr;
    for (BARINFO& bar : BarTable().aBars)
        bar.wSuspended = 0;
    EXPECT_EQ(State(0xFF00), kEnabled | kChecked);
    // The current window info is withdrawn before its window is destroyed and pInfo is freed.
    // Destroying the parent takes both children with it.
    FrmSetCurDocWndInfo(nullptr);
    DestroyWindow(hClient);
}

TEST_F(MenuStateTest, ThePageBreakItemFollowsTheTextColumn)
{
    CTokTestHandler column(kCmdEnvTextColumnNumber, ENVENTRY{MenuTestColumn, 0, 0});
    // The fixture does not look after the application menu, so this test saves it and puts it back
    // itself.
    const HQMIDMENU hSavedMenu = g_hQmidAppMenu;
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    g_hQmidAppMenu = QmidMenuLoad(0, 29954, 0, nullptr, 0);
    ASSERT_NE(g_hQmidAppMenu, nullptr);
    constexpr UINT kEditPopup = 0xA602;
    const int cItems = QmidMenuGetCount(g_hQmidAppMenu, kEditPopup);
    // With at least two items present, the one inserted at position 1 has neighbours on both
    // sides, so a swap that put it at either end would be noticed.
    ASSERT_GT(cItems, 1);
    ASSERT_TRUE(QmidMenuItemInsert(g_hQmidAppMenu, kEditPopup, kQmidItemCommand | kQmidItemByPosition, 1,
                                   kCmdHardPageBreak, 0, "Page &Break", nullptr));
    const HMENU hEdit = QmidMenuGetWindowsHMENU(g_hQmidAppMenu, kEditPopup);
    ASSERT_NE(hEdit, nullptr);
    // Reads the text from the Windows menu rather than from the library, so the rows check both
    // views of the item. The buffer starts zeroed and stays an empty string if the read fails.
    const auto TextAt = [&](int iPos) {
        char sz[80] = {};
        (void)GetMenuStringA(hEdit, UINT(iPos), sz, int(sizeof sz), MF_BYPOSITION);
        return QmidMenuItemBaseText(sz);
    };
    // The rows run in sequence on one menu: each asks for the command the row before left in
    // place. The page break becomes the column break at column 2, stays so at column 1 and turns
    // back at column 0.
    struct ROW {
        const char* name;
        LONG lColumn;
        WORD wAsked;
        WORD wAfter;
    } rows[] = {
        {"outside a column the item stays", 0, kCmdHardPageBreak, kCmdHardPageBreak},
        {"in a column it becomes the column break", 2, kCmdHardPageBreak, kCmdHardPageBreakInsert},
        {"still in a column nothing changes", 1, kCmdHardPageBreakInsert, kCmdHardPageBreakInsert},
        {"leaving the column swaps it back", 0, kCmdHardPageBreakInsert, kCmdHardPageBreak},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_lMenuTestColumn = row.lColumn;
        WMTITEMSTATEREQ req;
        req.dwId = row.wAsked;
        // The request names the pop-up by both its library identifier and its Windows handle, so
        // the item to be swapped can be found.
        req.wValue = WORD(kEditPopup);
        req.hMenu = hEdit;
        EXPECT_EQ(FrmMenuItemState(&req), kEnabled);
        // The query writes to the request: asked for kCmdHardPageBreak in column 2, it returns
        // with dwId set to kCmdHardPageBreakInsert.
        EXPECT_EQ(req.dwId, row.wAfter) << "the request carries the item's command";
        EXPECT_EQ(QmidMenuItemGetID(g_hQmidAppMenu, kEditPopup, kQmidItemByPosition, 1), int(row.wAfter))
            << "the new item stands where the old one stood";
        EXPECT_EQ(TextAt(1), "Page &Break");
        // The extra one is the item this test inserted. A swap that added the new item without
        // removing the old would give cItems + 2.
        EXPECT_EQ(QmidMenuGetCount(g_hQmidAppMenu, kEditPopup), cItems + 1) << "one item in place of the other";
    }
    // The query flag is up only while an answer is made.
    EXPECT_FALSE(FrmMenuStateQueryRunning());
    QmidMenuDestroy(g_hQmidAppMenu);
    g_hQmidAppMenu = hSavedMenu;
    WresReset();
}

} // namespace
