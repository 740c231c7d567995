// appbarcmds_test.cpp: the application bar's commands: the box list, showing the bar, the
// settings dialog with the enable pass, and the "Application Bar" settings written and read back.
#include "frame/appbar/barfixture.h"

#include "bars/appbarcmds.h"
#include "cmdnumbers.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/25/appbardlgseams.h"
#include "fakebar.h"
#include "frame/appbar/boxrecord.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/registry.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Calls the bar's command handlers directly with hand-built tokens and checks where their effect
// shows: the live status boxes, g_appBarSettings with the dirty flag, and the registry values
// under this key. Tests that look at follow-up commands install a token hook, which collects those
// commands in s_sent instead of running them. The settings, the hook and the registry store are
// global state, so the fixture resets them around each test.
const std::string kKey = std::string(kAppSettingsRoot) + "\\Application Bar";

class AppBarCmds : public BarTest {
protected:
    void SetUp() override
    {
        // Emptied before the base set-up, so that whatever it builds starts without values saved
        // by another test.
        DropRegistry();
        BarTest::SetUp();
        g_barAppBar = BARAPPBARSTATE{};
        // The bar counts as shown from the start; ShowingTheBarAsItIsSendsNoSave relies on this
        // when its first command changes nothing.
        g_appBarSettings.dwVisible = 1;
        s_sent.clear();
    }
    void TearDown() override
    {
        // Unhooked first, so that a command sent during the rest of the tear-down does not reach
        // Record.
        TestSetTokenHook(nullptr);
        g_barAppBar = BARAPPBARSTATE{};
        g_dlgAppBarSeams = DLGAPPBARSEAMS{};
        BarTest::TearDown();
        DropRegistry();
    }
    static void DropRegistry()
    {
        RegStoreDropForTest();
        for (const auto& entry : std::filesystem::directory_iterator(PlatUserConfigDir())) {
            // rfind with position 0 can match only at the start, so this is a prefix test: other
            // files in the directory stay.
            if (entry.path().filename().string().rfind("registry", 0) == 0)
                std::filesystem::remove_all(entry.path());
        }
    }
    // A token of integer cells.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, const std::vector<LONG>& cells)
    {
        // One integer cell for each element; an empty list makes a token without parameters, the
        // form the tests use for "no State" and for the default boxes.
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(static_cast<UINT>(cells.size()));
        for (size_t i = 0; i < cells.size(); ++i)
            (void)tok.SetParamInteger(static_cast<UINT>(i), cells[i]);
        return pfn(&tok);
    }
    std::vector<int> AreaKinds() const
    {
        std::vector<int> kinds;
        for (CStatusBox* pBox : g_frmAppBar.pStatusArea->boxes)
            kinds.push_back(pBox->Kind());
        return kinds;
    }
    static void PutBox(const char* pszName, const STATUSBOXSETTING& box)
    {
        // Writes the record straight to the registry, past the saver, so that a test can plant
        // older boxes for a later save to delete or leave.
        BYTE ab[kStatusBoxRecordBytes];
        FrmBoxSettingToRecord(box, ab);
        CSysRegKey key(kKey.c_str());
        // A failed ASSERT_EQ returns from PutBox only; the calling test goes on.
        ASSERT_EQ(key.SetValue(pszName, kSysRegTypeRaw, ab, sizeof ab, FALSE, FALSE), ERROR_SUCCESS);
    }
    static bool Has(const char* pszName)
    {
        CSysRegKey key(kKey.c_str());
        BYTE ab[32];
        DWORD cb = sizeof ab;
        return key.QueryValue(pszName, nullptr, nullptr, ab, &cb, FALSE) == ERROR_SUCCESS;
    }
    // Every command sent, as its number and integer cells; the handlers do not run.
    static int Record(CQMToken* pToken)
    {
        // The cells follow the number with single blanks: command 5 with cells 3 and -1 becomes "5
        // 3 -1".
        std::string s = std::to_string(pToken->m_wNumber);
        for (UINT i = 0; i < pToken->m_cParams; ++i)
            s += " " + std::to_string(pToken->m_pParams[i].GetValue());
        s_sent.push_back(s);
        return 0;
    }
    // Static because the hook is a plain function without a fixture object; SetUp must therefore
    // clear it for each test.
    static inline std::vector<std::string> s_sent;
};

TEST_F(AppBarCmds, TheBoxListTakesWholeTriplesAndNoneGivesTheDefaultsAndShowsTheBar)
{
    // Nine cells make three triples of kind, text flag and fixed width, so the sixth cell, 40,
    // ends up in aBoxes[1].cxFixed.
    ASSERT_EQ(Run(PrefTaskBar, kCmdPrefTaskBar, {kStatusBoxDate, 1, -1, kStatusBoxAlign, 0, 40, kStatusBoxZoom, 1, -1}),
              0);
    const std::vector<int> three{kStatusBoxDate, kStatusBoxAlign, kStatusBoxZoom};
    EXPECT_EQ(AreaKinds(), three);
    EXPECT_EQ(g_appBarSettings.fUseDefault, 0u);
    ASSERT_EQ(g_appBarSettings.cBoxes, 3);
    EXPECT_EQ(g_appBarSettings.aBoxes[1].cxFixed, 40);
    EXPECT_TRUE(g_barAppBar.fDirty);

    // Cleared by hand, so that the check after the two refusals shows that they did not set it.
    g_barAppBar.fDirty = FALSE;
    // Four cells are one whole triple and a lone kind. The list is refused as a whole: the valid
    // font box is not taken either.
    EXPECT_EQ(Run(PrefTaskBar, kCmdPrefTaskBar, {kStatusBoxFont, 1, -1, kStatusBoxSelect}), kTokBadParam);
    CQMToken text(kCmdPrefTaskBar);
    (void)text.SetParamCount(3);
    (void)text.SetParamAnsiString(0, "7");
    (void)text.SetParamInteger(1, 1);
    (void)text.SetParamInteger(2, -1);
    // The count is right here, but the first cell is text; "7" is not converted to a number.
    EXPECT_EQ(PrefTaskBar(&text), kTokBadParam);
    EXPECT_EQ(AreaKinds(), three) << "a refused list keeps the boxes";
    EXPECT_FALSE(g_barAppBar.fDirty);

    // Both the window and the setting are put to hidden, because the empty list has to bring back
    // both.
    ShowWindow(m_hBar, SW_HIDE);
    g_appBarSettings.dwVisible = 0;
    ASSERT_EQ(Run(PrefTaskBar, kCmdPrefTaskBar, {}), 0);
    EXPECT_EQ(AreaKinds(), (std::vector<int>{kStatusBoxCapsLock, kStatusBoxNumLock, kStatusBoxScrollLock,
                                             kStatusBoxPrinter, kStatusBoxPosition, kStatusBoxDate, kStatusBoxTime}));
    EXPECT_EQ(g_appBarSettings.fUseDefault, 1u);
    EXPECT_TRUE(IsWindowVisible(m_hBar));
    EXPECT_NE(g_appBarSettings.dwVisible, 0u);
}

TEST_F(AppBarCmds, ThreeSavedBoxesAreReadBackAndTheOlderOnesGoUpToTheFirstGap)
{
    // Box 6 is left out on purpose. Saving three boxes writes 1 to 3, then deletes 4 and 5 and
    // stops at the missing 6, so 7 stays.
    for (const char* psz : {"Box 1", "Box 4", "Box 5", "Box 7"})
        PutBox(psz, STATUSBOXSETTING{kStatusBoxFont, 1, -1});
    ASSERT_EQ(Run(PrefTaskBar, kCmdPrefTaskBar, {kStatusBoxDate, 1, -1, kStatusBoxAlign, 0, 40, kStatusBoxZoom, 1, 77}),
              0);
    g_appBarSettings.wFontSize = 2;
    ASSERT_TRUE(BarSaveAppBarSettings());
    EXPECT_FALSE(g_barAppBar.fDirty);

    CSysRegKey key(kKey.c_str());
    DWORD dwType = 0;
    BYTE ab[32];
    // Goes in as the buffer's size and comes back as the value's length, 12 for one box record.
    DWORD cb = sizeof ab;
    ASSERT_EQ(key.QueryValue("Box 2", &dwType, nullptr, ab, &cb, FALSE), ERROR_SUCCESS);
    EXPECT_EQ(dwType, 0x80000001u);
    EXPECT_EQ(cb, 12u);
    EXPECT_TRUE(Has("Box 3"));
    EXPECT_FALSE(Has("Box 4"));
    EXPECT_FALSE(Has("Box 5"));
    EXPECT_TRUE(Has("Box 7")) << "the deletions stop at the first box that is not there";

    // Wiped, so that the values compared below can only come from the registry.
    g_appBarSettings = APPBARSETTINGS{};
    ASSERT_TRUE(AppReadApplicationBar());
    ASSERT_EQ(g_appBarSettings.cBoxes, 3);
    EXPECT_EQ(g_appBarSettings.fUseDefault, 0u);
    EXPECT_EQ(g_appBarSettings.wFontSize, 2);
    const LONG want[3][3] = {{kStatusBoxDate, 1, -1}, {kStatusBoxAlign, 0, 40}, {kStatusBoxZoom, 1, 77}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_appBarSettings.aBoxes[i].nKind, want[i][0]);
        EXPECT_EQ(g_appBarSettings.aBoxes[i].fText, want[i][1]);
        EXPECT_EQ(g_appBarSettings.aBoxes[i].cxFixed, want[i][2]);
    }
}

TEST_F(AppBarCmds, AFullListDeletesNothingAndAFailedWriteKeepsTheSettingsChanged)
{
    std::vector<LONG> cells;
    // The kinds repeat once i reaches kStatusBoxKinds; a list may hold the same kind more than
    // once.
    for (int i = 0; i < kAppBarBoxesMax; ++i)
        cells.insert(cells.end(), {LONG(i % kStatusBoxKinds), 1, -1});
    PutBox("Box 20", STATUSBOXSETTING{kStatusBoxFont, 1, -1});
    ASSERT_EQ(Run(PrefTaskBar, kCmdPrefTaskBar, cells), 0);
    ASSERT_TRUE(BarSaveAppBarSettings());
    EXPECT_TRUE(Has("Box 19"));
    EXPECT_TRUE(Has("Box 20"));

    EXPECT_TRUE(BarSaveAppBarSettings()) << "unchanged settings are not written again";
    // With the registry emptied, a save that wrote anything would bring "Box 1" back; its absence
    // shows that the clean flag alone stopped the write.
    DropRegistry();
    EXPECT_TRUE(BarSaveAppBarSettings());
    EXPECT_FALSE(Has("Box 1"));

    // Set by hand, as no setting has changed since the last save and the saver would otherwise
    // return at once.
    g_barAppBar.fDirty = TRUE;
    {
        CSysRegKey key(kKey.c_str());
        const BYTE ab[2] = {0, 0};
        // The protected value makes the save's own write of "Font Size" fail, while the box values
        // can still be written.
        ASSERT_EQ(key.SetValue("Font Size", kSysRegTypeShort | kSysRegProtected, ab, 2, FALSE, TRUE), ERROR_SUCCESS);
    }
    EXPECT_FALSE(BarSaveAppBarSettings());
    // The flag has to stay set after a failure, or the next save would return early and the font
    // size would never be written.
    EXPECT_TRUE(g_barAppBar.fDirty);
    EXPECT_TRUE(Has("Box 1")) << "the other values are still written";
}

TEST_F(AppBarCmds, ShowingTheBarAsItIsSendsNoSave)
{
    TestSetTokenHook(Record);
    const std::string save = std::to_string(kCmdPrefSave);
    EXPECT_EQ(Run(ApplicationBarShow, kCmdApplicationBarShow, {1}), 0);
    EXPECT_TRUE(s_sent.empty());
    EXPECT_TRUE(IsWindowVisible(m_hBar));
    // The settings are marked changed even though the bar was already shown; only the save command
    // is left out.
    EXPECT_TRUE(g_barAppBar.fDirty);

    EXPECT_EQ(Run(ApplicationBarShow, kCmdApplicationBarShow, {0}), 0);
    EXPECT_FALSE(IsWindowVisible(m_hBar));
    EXPECT_EQ(g_appBarSettings.dwVisible, 0u);
    EXPECT_EQ(s_sent, (std::vector<std::string>{save}));

    // The other command number reaches the same handler; without a cell it reverses the hidden
    // state left by the step before.
    EXPECT_EQ(Run(ApplicationBarShow, kCmdStatusBarShow, {}), 0) << "no State turns it round";
    EXPECT_TRUE(IsWindowVisible(m_hBar));
    EXPECT_EQ(s_sent.size(), 2u);

    EXPECT_EQ(Run(ApplicationBarShow, kCmdApplicationBarShow, {1, 1}), kTokBadParam);
    CQMToken text(kCmdApplicationBarShow);
    (void)text.SetParamCount(1);
    (void)text.SetParamAnsiString(0, "1");
    EXPECT_EQ(ApplicationBarShow(&text), kTokBadParam);
    // Still the two saves from hiding and showing: a refused command sends nothing.
    EXPECT_EQ(s_sent.size(), 2u);
}

TEST_F(AppBarCmds, TheSettingsDialogLocksTheShownBarsWhileItIsOpen)
{
    FakeSlot shown(0, true);
    FakeSlot property(kBarPropertySlot, true);
    FakeSlot hidden(3, true, false);
    FakeSlot extra(11, true);
    shown.bar.dwStyle = 0x0401;
    // This bar starts with bit 0x0080 already set, the bit that opening the dialog adds to the
    // others: 0x0401 becomes 0x0481.
    property.bar.dwStyle = 0x0481;
    hidden.bar.dwStyle = 0x0401;
    extra.bar.dwStyle = 0x0401;
    const HWND hDlg = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_dlgAppBarSeams.hWndDialog = hDlg;
    TestSetTokenHook(Record);

    ASSERT_EQ(Run(PrefApplicationBarEdit, kCmdPrefStatusBarEdit, {}), 0);
    // The bar is shown through a sent command, not directly, so the hook sees it with State 1.
    EXPECT_EQ(s_sent, (std::vector<std::string>{std::to_string(kCmdApplicationBarShow) + " 1"}));
    EXPECT_EQ(BarSettingsDialogWindow(), hDlg);
    EXPECT_TRUE(g_frmAppBar.fCustomise);
    EXPECT_EQ(shown.bar.dwStyle, 0x0481u);
    EXPECT_EQ(property.bar.dwStyle, 0x0481u);
    EXPECT_EQ(hidden.bar.dwStyle, 0x0401u) << "a hidden bar is left alone";
    EXPECT_EQ(extra.bar.dwStyle, 0x0401u) << "slot 11 is not one of the pass's";

    ASSERT_EQ(Run(PrefApplicationBarEdit, kCmdPrefStatusBarEdit, {}), 0) << "no State closes an open dialog";
    EXPECT_EQ(BarSettingsDialogWindow(), nullptr);
    EXPECT_FALSE(g_frmAppBar.fCustomise);
    EXPECT_EQ(shown.bar.dwStyle, 0x0401u);
    // Closing clears the bit without regard to its earlier state: this bar began at 0x0481 and
    // ends at 0x0401.
    EXPECT_EQ(property.bar.dwStyle, 0x0401u);

    // A close with no dialog open leaves the bars (and the caret) alone.
    shown.bar.dwStyle = 0x0481;
    // State 0 with no dialog open must not run the unlocking pass, which would turn 0x0481 into
    // 0x0401.
    EXPECT_EQ(Run(PrefApplicationBarEdit, kCmdPrefStatusBarEdit, {0}), 0);
    EXPECT_EQ(shown.bar.dwStyle, 0x0481u);
    shown.bar.dwStyle = 0x0401;

    g_dlgAppBarSeams.hWndDialog = nullptr;
    EXPECT_EQ(Run(PrefApplicationBarEdit, kCmdPrefStatusBarEdit, {1}), kTokFailed) << "no dialog could be made";
    // A failed opening must not leave the bars locked, since no dialog would be there to close.
    EXPECT_EQ(shown.bar.dwStyle, 0x0401u);
    DestroyWindow(hDlg);
}

TEST_F(AppBarCmds, TheFontSizeTakesOneNumberAndTheDialogSendsItWithTheSave)
{
    EXPECT_EQ(Run(BarAppBarFontSize, 0x8625, {}), kTokBadParam);
    EXPECT_EQ(Run(BarAppBarFontSize, 0x8625, {2, 3}), kTokBadParam);
    // Neither the empty token nor the one with two cells may mark the settings changed.
    EXPECT_FALSE(g_barAppBar.fDirty);
    EXPECT_EQ(Run(BarAppBarFontSize, 0x8625, {2}), 0);
    EXPECT_EQ(g_appBarSettings.wFontSize, 2);
    EXPECT_TRUE(g_barAppBar.fDirty);

    TestSetTokenHook(Record);
    BarSendFontSizeAndSave();
    // The order matters: the size goes out before the save that is to store it.
    EXPECT_EQ(s_sent, (std::vector<std::string>{std::to_string(0x8625) + " 2", std::to_string(kCmdPrefSave)}));
    s_sent.clear();
    // Called directly, so this command itself is not in s_sent; only what BarSendBoxList sends is
    // recorded.
    ASSERT_EQ(Run(PrefTaskBar, kCmdPrefTaskBar, {kStatusBoxDate, 1, -1, kStatusBoxZoom, 0, 30}), 0);
    BarSendBoxList();
    // The two boxes are still in the settings, but with the default flag set the list goes out
    // without cells, which PrefTaskBar takes as a request for the default boxes.
    g_appBarSettings.fUseDefault = 1;
    BarSendBoxList();
    const std::string task = std::to_string(kCmdPrefTaskBar);
    EXPECT_EQ(s_sent, (std::vector<std::string>{task + " 3 1 -1 6 0 30", task}));
}

}  // namespace
