// PrefDisplaySet through the dispatcher: the token checked whole before anything changes, each
// cell's setting stored and shown in its order, the preferences marked changed only for real
// changes; and the contrast colour.
#include "boxes/objlistseams.h"
#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/app.h"
#include "core/dispatch.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "docwnd/inputseams.h"
#include "docwnd/panechrome.h"
#include "frame/prefdisplay.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A command the handler sent: its number and its one parameter (-1 without one).
struct PREFSENT {
    WORD wCommand;
    LONG lValue;
    bool operator==(const PREFSENT&) const = default;
};
// Holds the sent commands in sending order. Tests compare it as a whole, so a command that is
// missing, repeated or out of order fails the check.
std::vector<PREFSENT> g_prefSent;
bool g_fPrefMarginSaves = false;   // the margin icons command writes the preferences out
// Reset only in SetUp, so it adds up over all the rows of a table-driven test.
int g_cPrefSysColorChanges = 0;

// Checks that a parameter is present before reading it. A command sent without one is recorded
// with -1, so a real value of -1 would look the same in the record.
int PrefRecordSent(CQMToken* pToken)
{
    g_prefSent.push_back({pToken->m_wNumber, pToken->HasParam(0) ? pToken->ParamValue(0) : -1});
    // Clears the changed mark in the middle of the handler's run, as a command that saves the
    // preferences would. A mark made after the command returned would still be there when Run
    // ends.
    if (pToken->m_wNumber == kCmdShowMarginIcons && g_fPrefMarginSaves)
        g_cmdSettingFlags.fDisplay = 0;
    return 0;
}

// Window procedure of the test's main window. The tests read the counter straight after Run and
// pump no messages themselves.
LRESULT CALLBACK PrefTestMainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_SYSCOLORCHANGE)
        ++g_cPrefSysColorChanges;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A cell of a token: absent, an integer, or a value of another type.
struct PREFCELL {
    UINT i;
    LONG lValue;
    // When false, Run stores the value with SetParamU16 instead of SetParamInteger, which gives
    // the cell a type other than integer.
    bool fInteger = true;
};

class PrefDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings, flags, visibility and main window are process-wide globals. They are
        // copied before anything below changes them, so that TearDown can put them back.
        m_savedSettings = g_appDisplaySettings;
        m_savedFlags = g_cmdSettingFlags;
        m_savedVisibility = g_vwVisibility;
        m_hSavedMain = g_hWndMain;
        g_cmdSettingFlags = {};
        g_prefSent.clear();
        g_fPrefMarginSaves = false;
        g_cPrefSysColorChanges = 0;
        g_vwInputSeams.fModal = FALSE;
        WNDCLASSA wc{};
        wc.lpfnWndProc = PrefTestMainProc;
        // Every test registers this class again. From the second test in a process on, the call
        // fails because the name exists and the first registration serves, so the result is
        // ignored.
        wc.lpszClassName = "PrefDisplayTestMain";
        (void)RegisterClassA(&wc);
        // A real window, created without WS_VISIBLE and so not shown, lets messages for the main
        // window reach PrefTestMainProc.
        g_hWndMain = CreateWindowExA(0, "PrefDisplayTestMain", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                     nullptr, nullptr);
        for (const WORD w : {kCmdViewPage, kCmdViewDraft, kCmdViewTwoPage, kCmdTableGuides, kCmdTableFormat,
                             kCmdShowMarginIcons, kCmdShowHiddenText, kCmdShowBoxes})
            m_hooks.push_back(std::make_unique<CTokTestHandler>(w, &PrefRecordSent));
        // Done last, so that calls recorded before the test body cannot enter its count of
        // refreshed objects.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        m_hooks.clear();
        // The window must go while g_hWndMain still holds its handle; the next line overwrites it
        // with the saved one.
        DestroyWindow(g_hWndMain);
        g_hWndMain = m_hSavedMain;
        g_appDisplaySettings = m_savedSettings;
        g_cmdSettingFlags = m_savedFlags;
        g_vwVisibility = m_savedVisibility;
        g_vwInputSeams.fModal = FALSE;
        g_boxObjectSeams.clear();
    }
    // Sends PrefDisplaySet with cCells cells of which those listed are present.
    static int Run(const std::vector<PREFCELL>& cells, UINT cCells = kPrefDisplayCells)
    {
        CQMToken tok(kCmdPrefDisplaySet);
        EXPECT_NE(tok.SetParamCount(cCells), 0);
        // Only listed cells get a value; the others stay absent, which is how a test changes one
        // setting and leaves the rest alone.
        for (const PREFCELL& c : cells) {
            if (c.fInteger)
                (void)tok.SetParamInteger(c.i, c.lValue);
            else
                (void)tok.SetParamU16(c.i, c.lValue);
        }
        // The answer comes back through the dispatcher: 0 when the token was applied,
        // kPrefDisplayBadParam when it was refused.
        return tok.Send();
    }

    APPDISPLAYSETTINGS m_savedSettings{};
    CMDSETTINGFLAGS m_savedFlags{};
    VWVISIBILITY m_savedVisibility{};
    HWND m_hSavedMain = nullptr;
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
};

TEST_F(PrefDisplayTest, ARefusedTokenChangesNothing)
{
    // The token must have exactly 16 cells, so 15 and 17 are both refused. Cell 15 must be of the
    // right type too, whereas the next test passes a mistyped cell 6 without a refusal.
    struct ROW {
        const char* name;
        std::vector<PREFCELL> cells;
        UINT cCells;
    } rows[] = {
        {"fifteen cells", {{kPrefDisplayHiddenText, 1}}, 15},
        {"seventeen cells", {{kPrefDisplayHiddenText, 1}}, 17},
        {"a cell of another type", {{kPrefDisplayHiddenText, 1}, {kPrefDisplayComments, 1, false}}, 16},
        {"the last cell of another type", {{kPrefDisplayHiddenText, 1}, {15, 1, false}}, 16},
        {"a default view of 4", {{kPrefDisplayDefaultView, 4}, {kPrefDisplayHiddenText, 1}}, 16},
        {"a negative default view", {{kPrefDisplayDefaultView, -1}}, 16},
        // Found after earlier cells would have been applied: still nothing is.
        {"a horizontal bar of 3", {{kPrefDisplayDefaultView, 0}, {kPrefDisplayHiddenText, 1},
                                   {kPrefDisplayHorizontalBar, 3}}, 16},
        {"a navigation state of 3", {{kPrefDisplayDefaultView, 2}, {kPrefDisplayTableGuides, 1},
                                     {kPrefDisplayNavigation, 3}}, 16},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The starting values differ from the valid values the rows ask for (view 0 or 2, hidden
        // text 1, guides 1), so a cell applied before the refusal would show up below.
        g_appDisplaySettings.wDefaultView = 1;
        g_appDisplaySettings.fShowHiddenText = 0;
        g_appDisplaySettings.fTableGridlines = 0;
        g_cmdSettingFlags.fDisplay = 0;
        g_prefSent.clear();
        EXPECT_EQ(Run(row.cells, row.cCells), kPrefDisplayBadParam);
        EXPECT_TRUE(g_prefSent.empty());
        EXPECT_EQ(g_appDisplaySettings.wDefaultView, 1);
        EXPECT_EQ(g_appDisplaySettings.fShowHiddenText, 0u);
        EXPECT_EQ(g_appDisplaySettings.fTableGridlines, 0u);
        EXPECT_EQ(g_cmdSettingFlags.fDisplay, 0u);
    }
}

TEST_F(PrefDisplayTest, EachCellIsStoredAndShownAndOnlyRealChangesMarkThePreferences)
{
    struct ROW {
        const char* name;
        std::vector<PREFCELL> cells;
        // Order and repeats count: the last row expects kCmdShowMarginIcons three times and
        // kCmdTableGuides twice.
        std::vector<PREFSENT> sent;
        // Sending a command does not by itself mean a change. View 1 over view 1 sends
        // kCmdViewPage again and leaves this false; view 3 sends the same command but is stored as
        // 3, so it is true.
        bool fChanged;
        WORD wDefaultView;
        // Default settings hold 1 here and in wDefaultView, so rows that touch neither expect 1,
        // 1. A horizontal bar value of 2 is stored as 0, which is a change from 1.
        WORD wHorizontal;
    } rows[] = {
        {"page view 3 is stored as 3", {{kPrefDisplayDefaultView, 3}}, {{kCmdViewPage, -1}}, true, 3, 1},
        {"draft view", {{kPrefDisplayDefaultView, 0}}, {{kCmdViewDraft, -1}}, true, 0, 1},
        {"two pages", {{kPrefDisplayDefaultView, 2}}, {{kCmdViewTwoPage, -1}}, true, 2, 1},
        {"the same view is sent again", {{kPrefDisplayDefaultView, 1}}, {{kCmdViewPage, -1}}, false, 1, 1},
        {"hidden text alone", {{kPrefDisplayHiddenText, 1}}, {{kCmdShowHiddenText, 1}}, true, 1, 1},
        {"hidden text unchanged", {{kPrefDisplayHiddenText, 0}}, {{kCmdShowHiddenText, 0}}, false, 1, 1},
        {"the horizontal bar when required is stored as hidden", {{kPrefDisplayHorizontalBar, 2}}, {}, true, 1, 0},
        {"cells 6, 9 and 10 do nothing", {{6, 1, false}, {9, 7}, {10, 7}}, {}, false, 1, 1},
        {"every cell, in the steps' order",
         {{0, 2}, {1, 1}, {2, 0}, {3, 0}, {5, 1}, {11, 0}, {12, 0}, {13, 0}, {14, 1}},
         {{kCmdViewTwoPage, -1}, {kCmdTableGuides, 1}, {kCmdTableFormat, -1}, {kCmdShowMarginIcons, 0},
          {kCmdShowMarginIcons, 0}, {kCmdShowMarginIcons, 0}, {kCmdShowHiddenText, 1}, {kCmdTableGuides, 1},
          {kCmdShowBoxes, 0}},
         true, 2, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts afresh from the defaults; otherwise a value stored by one row would
        // decide whether the next counts as a change.
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        g_appDisplaySettings.fWindowsSystemColors = 0;
        g_appDisplaySettings.fShowMarginIcons = 1;
        g_cmdSettingFlags.fDisplay = 0;
        g_prefSent.clear();
        EXPECT_EQ(Run(row.cells), 0);
        EXPECT_EQ(g_prefSent, row.sent);
        EXPECT_EQ(g_cmdSettingFlags.fDisplay != 0, row.fChanged);
        EXPECT_EQ(g_appDisplaySettings.wDefaultView, row.wDefaultView);
        EXPECT_EQ(g_appDisplaySettings.wHorizontalScrollBar, row.wHorizontal);
    }
    // Covers all the rows together, since the counter is not reset between them.
    EXPECT_EQ(g_cPrefSysColorChanges, 0);
}

TEST_F(PrefDisplayTest, MarginIconsThatTheirCommandSavedDoNotCountAgain)
{
    // Starting from 1 makes the 0 sent below a real change, so the mark ending at 0 is due to the
    // command's save and not to an unchanged value.
    g_appDisplaySettings.fShowMarginIcons = 1;
    g_fPrefMarginSaves = true;
    EXPECT_EQ(Run({{kPrefDisplayComments, 0}}), 0);
    EXPECT_EQ(g_appDisplaySettings.fShowMarginIcons, 0u);
    EXPECT_EQ(g_cmdSettingFlags.fDisplay, 0u) << "the command wrote the change out already";
    g_fPrefMarginSaves = false;
    // Going back from 0 to 1 is again a real change, and this time the command leaves the mark
    // alone, so it must end at 1.
    EXPECT_EQ(Run({{kPrefDisplayComments, 1}}), 0);
    EXPECT_EQ(g_cmdSettingFlags.fDisplay, 1u);
}

TEST_F(PrefDisplayTest, SystemColoursRedrawTheObjectsAndScrollBarsReachTheWindowsOutsideAModalState)
{
    g_appDisplaySettings.fWindowsSystemColors = 0;
    // The drawn bit is 0x01: the first object goes from 0x03 to 0x02. The third, 0x04, never had
    // the bit but is refreshed all the same, which makes three refreshes.
    g_boxObjectSeams = {{0x03}, {0x01}, {0x04}};
    EXPECT_EQ(Run({{kPrefDisplaySystemColors, 1}}), 0);
    EXPECT_EQ(g_cPrefSysColorChanges, 1);
    for (const BOXOBJECT& o : g_boxObjectSeams)
        EXPECT_EQ(o.dwStateFlags & kBoxObjectDrawn, 0u);
    EXPECT_EQ(g_boxObjectSeams[0].dwStateFlags, 0x02u) << "only the drawn bit is cleared";
    int cRefreshed = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        cRefreshed += std::strcmp(c.pszName, "BoxRefreshObject") == 0 ? 1 : 0;
    EXPECT_EQ(cRefreshed, 3);
    // The same value again: no colour change.
    EXPECT_EQ(Run({{kPrefDisplaySystemColors, 1}}), 0);
    // The first call stored 1, so the repeated 1 is no change and the count stays at 1.
    EXPECT_EQ(g_cPrefSysColorChanges, 1);

    // Settings and window states all start at 1, so each 0 sent below is a visible change.
    g_appDisplaySettings.fVerticalScrollBar = 1;
    g_appDisplaySettings.wHorizontalScrollBar = 1;
    g_vwVisibility.dwHorzBar = 1;
    g_vwVisibility.dwBrowse = 1;
    g_vwInputSeams.fModal = TRUE;
    EXPECT_EQ(Run({{kPrefDisplayHorizontalBar, 0}}), 0);
    EXPECT_EQ(g_appDisplaySettings.wHorizontalScrollBar, 0);
    EXPECT_EQ(g_vwVisibility.dwHorzBar, 1u) << "a modal state keeps the windows as they are";
    g_vwInputSeams.fModal = FALSE;
    // The token names only the vertical bar, yet dwHorzBar falls to 0 as well: the horizontal
    // setting stored during the modal state reaches the windows with this call.
    EXPECT_EQ(Run({{kPrefDisplayVerticalBar, 0}}), 0);
    EXPECT_EQ(g_vwVisibility.dwHorzBar, 0u);
    EXPECT_EQ(g_vwVisibility.dwBrowse, 0u);

    g_vwVisibility.nNavigation = 2;
    EXPECT_EQ(Run({{kPrefDisplayNavigation, 1}}), 0);
    EXPECT_EQ(g_vwVisibility.nNavigation, 1);
}

TEST_F(PrefDisplayTest, TheContrastColourStandsOutFromTheWindowBackground)
{
    // The order must match aColours below, because SetSysColors pairs the two arrays by position.
    const INT aIndex[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWTEXT};
    COLORREF aSaved[3];
    // SetSysColors changes the colours of the whole desktop session, not just this process, so the
    // current ones are kept for restoring after the loop.
    for (int i = 0; i < 3; ++i)
        aSaved[i] = COLORREF(GetSysColor(aIndex[i]));
    struct ROW {
        const char* name;
        bool fSystemColours;
        COLORREF crFace, crWindow, crText;
        // The background is white without system colours, otherwise crWindow. The face wins if it
        // differs from it, then grey 0x808080, then the text colour if it is not grey, and finally
        // black. With face and window both 0x808080, text 0x112233 is the answer; with grey text
        // it is 0x000000.
        COLORREF crAnswer;
    } rows[] = {
        {"the face differs from white", false, 0xC0C0C0, 0x000000, 0x000000, 0xC0C0C0},
        {"a white face without system colours", false, 0xFFFFFF, 0x000000, 0x000000, 0x808080},
        {"the face equals the system window", true, 0x336699, 0x336699, 0x000000, 0x808080},
        {"a grey face on a grey window", true, 0x808080, 0x808080, 0x112233, 0x112233},
        {"grey everywhere", true, 0x808080, 0x808080, 0x808080, 0x000000},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_appDisplaySettings.fWindowsSystemColors = row.fSystemColours ? 1 : 0;
        const COLORREF aColours[] = {row.crFace, row.crWindow, row.crText};
        ASSERT_TRUE(SetSysColors(3, aIndex, aColours));
        EXPECT_EQ(FrmChooseContrastColour(), row.crAnswer);
        EXPECT_EQ(g_frmContrastColour, row.crAnswer);
    }
    (void)SetSysColors(3, aIndex, aSaved);
}

} // namespace
