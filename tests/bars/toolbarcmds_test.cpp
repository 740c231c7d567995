// toolbarcmds_test.cpp: the toolbar commands: showing and toggling toolbars, choosing one,
// location, style and rows, the bar editor's and the dialogs' launchers, and the toolbar
// context menu with its items, and the bars' scroll-bar toggle.
#include "fakebar.h"

#include "bars/barsettings.h"
#include "bars/bartable.h"
#include "bars/bartest.h"
#include "bars/menus.h"
#include "bars/slotstore.h"
#include "buildpaths.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "engine/engstate.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"

#include "bars/toolbarcmds.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/25/barsheetseams.h"
#include "engine/docslots.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests set up fake bars, run toolbar commands through tokens and check the bars' records, the
// results and the commands sent on. ToolbarCmdTest gives a clean bar table and the helpers Name
// and Run; ToolbarMenuTest adds the program's resources and neutral view settings for the context
// menu. While a CTokTestHandler is in scope it stands in for a command's handler, and
// RecordAndAnswer notes the command in g_tbSent and picks its result. Much of the state is global,
// so the tests clear the records and restore the settings they change.
const WCHAR16 kMine[] = {'M', 'i', 'n', 'e', 0};
const WCHAR16 kOther[] = {'O', 't', 'h', 'e', 'r', 0};

class ToolbarCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeamRecorderInstall();
        BarTable() = BARTABLE{};
        // The remembered pointer can refer to a bar of the table, so it is cleared together with
        // the table, here and in TearDown.
        g_pBarRemembered = nullptr;
        g_dlgBarSheetSeams = DLGBARSHEETSEAMS{1, 0, FALSE, -1};
    }
    void TearDown() override
    {
        BarTable() = BARTABLE{};
        g_pBarRemembered = nullptr;
    }
    // A toolbar of the personal template named pwszName in slot iSlot.
    static void Name(FakeSlot& s, const WCHAR16* pwszName)
    {
        // The closing zero is not copied, so the rest of szName has to be zero already. Naming a
        // bar a second time works only if the new name is at least as long, as when "Font"
        // replaces "Mine".
        for (int i = 0; pwszName[i] != 0; ++i)
            s.pBar->szName[i] = pwszName[i];
        // The store number is copied at the time of the call, so a test's template has to be in
        // its slot before the bar is named.
        s.pBar->wStore = EngDocSlotTable()[0].wDataStore;
    }
    // A command with a value, a name and 1 (the personal template); cParams cells of those.
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, LONG lValue, const WCHAR16* pwszName, UINT cParams = 3,
                   DWORD dwOrigin = kTokOriginProgram)
    {
        // The handler is called directly, without the dispatcher. With cParams 2 or 1 the token
        // has fewer cells than the values set below, so the setters' results are ignored and the
        // handler is left to refuse the count.
        CQMToken tok(wNumber);
        tok.SetInternal(dwOrigin);
        (void)tok.SetParamCount(cParams);
        (void)tok.SetParamInteger(0, lValue);
        (void)tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(pwszName));
        (void)tok.SetParamInteger(2, 1);
        return pfn(&tok);
    }
};

TEST_F(ToolbarCmdTest, SetLocationTakesTheFiveSidesAndNamesItsBar)
{
    FakeSlot s(2, true);
    Name(s, kMine);
    // The side is held in the style bits 0x1F00 and the other bits must survive a move. Setting
    // 512, which is 0x0200, turns 0x8403 into 0x8203, and 4096, which is 0x1000, gives 0x9003.
    s.bar.dwStyle = 0x8403;
    struct Row {
        const char* name;
        LONG lLocation;
        const WCHAR16* pwszName;
        UINT cParams;
        int nResult;
        DWORD dwStyle;
    } rows[] = {
        {"300 is no side", 300, kMine, 3, kTokFailed, 0x8403},
        {"two parameters", 512, kMine, 2, kTokBadParam, 0x8403},
        {"no bar of that name", 512, kOther, 3, kTokFailed, 0x8403},
        {"left", 512, kMine, 3, 0, 0x8203},
        {"palette", 256, kMine, 3, 0, 0x8103},
        {"top", 1024, kMine, 3, 0, 0x8403},
        {"right", 2048, kMine, 3, 0, 0x8803},
        {"bottom", 4096, kMine, 3, 0, 0x9003},
    };
    // The rows share one bar, so each starts from the style the row before it left. The refused
    // rows come first and must leave 0x8403 as it was.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared for each row, so that a 1 afterwards can only come from this call; a refused
        // command must not mark the bar.
        s.pBar->fMarkedForSave = 0;
        EXPECT_EQ(Run(ButtonBarSetLocation, kCmdButtonBarSetLocation, r.lLocation, r.pwszName, r.cParams), r.nResult);
        EXPECT_EQ(s.bar.dwStyle, r.dwStyle);
        EXPECT_EQ(s.pBar->fMarkedForSave, r.nResult == 0 ? 1u : 0u);
    }
}

TEST_F(ToolbarCmdTest, StyleAndRowsNeedTheirBarAndTheFontIsNeverSet)
{
    FakeSlot s(1, true);
    Name(s, kMine);
    s.bar.dwStyle = 0x0401;
    EXPECT_EQ(Run(ButtonBarSetStyle, kCmdButtonBarSetStyle, 3, kMine), 0);
    // The style replaces the low bits and keeps the location: 0x0401 with style 3 becomes 0x0403,
    // and the bar's record takes the same 3.
    EXPECT_EQ(s.bar.dwStyle, 0x0403u);
    EXPECT_EQ(s.pBar->wStyle, 3);
    EXPECT_EQ(Run(ButtonBarSetStyle, kCmdButtonBarSetStyle, 2, kMine, 2), kTokBadParam);
    EXPECT_EQ(Run(ButtonBarSetStyle, kCmdButtonBarSetStyle, 2, kOther), kTokFailed);
    // Rows match a bar that is not created.
    s.pBar->fCreated = 0;
    s.pBar->wLocation = kBarLocTop;
    EXPECT_EQ(Run(ButtonBarSetRows, kCmdButtonBarSetRows, 2, kMine), 0);
    EXPECT_EQ(s.pBar->cRows, 2);
    // The counter still stands at the 1 that ButtonBarSetStyle caused, so setting rows on a bar
    // that is not created asks for no new layout.
    EXPECT_EQ(s.bar.cRecalc, 1) << "only the style's";
    EXPECT_EQ(Run(ButtonBarSetRows, kCmdButtonBarSetRows, 2, kOther), kTokFailed);
    EXPECT_EQ(Run(ButtonBarSetRows, kCmdButtonBarSetRows, 2, kMine, 1), kTokBadParam);
    // The parameters are complete and the bar exists, yet the command fails.
    EXPECT_EQ(Run(ButtonBarSetFont, kCmdButtonBarSetFont, 2, kMine), kTokFailed);
}

// The numbers of the commands received, in order of arrival. They pile up across calls until a
// test clears them.
std::vector<WORD> g_tbSent;
std::vector<int> g_tbAnswers;
// Answers are taken from the front, one for each call, and once they run out the result is 0. With
// {-97, kTokFailed} queued, the first call returns -97, the second kTokFailed and the third 0.
int RecordAndAnswer(CQMToken* pToken)
{
    g_tbSent.push_back(pToken->m_wNumber);
    if (g_tbAnswers.empty())
        return 0;
    const int n = g_tbAnswers.front();
    g_tbAnswers.erase(g_tbAnswers.begin());
    return n;
}

TEST_F(ToolbarCmdTest, ShowTogglesEveryOpenToolbarOrShowsTheNamedOne)
{
    FakeSlot a(0, true);
    FakeSlot b(3, true);
    Name(a, kMine);
    Name(b, kOther);
    // The two bars start in opposite states, which shows that each is flipped by its own state
    // rather than both being set alike.
    a.pBar->fShown = 1;
    b.pBar->fShown = 0;
    // A token without parameters is the toggle form; the named form further down needs all three.
    CQMToken none(kCmdButtonBarShow);
    EXPECT_EQ(ButtonBarShow(&none), 0);
    EXPECT_EQ(a.pBar->fShown, 0u);
    EXPECT_EQ(b.pBar->fShown, 1u);

    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kMine), 0);
    EXPECT_EQ(a.pBar->fShown, 1u);
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kMine, 2), kTokBadParam);
    // A bar that is not open: showing it fails, hiding it is done already.
    const WCHAR16 kNone[] = {'N', 'o', 0};
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kNone), kTokFailed);
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 0, kNone), 0);

    // From a macro, State on becomes ButtonBarSelect; State off releases the bar.
    CTokTestHandler select(kCmdButtonBarSelect, RecordAndAnswer);
    g_tbSent.clear();
    // The same values failed above with the program's origin. Only the replayed origin differs
    // here, and it turns the failure into a ButtonBarSelect whose answer, 0, is returned.
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 1, kNone, 3, kTokOriginReplayed), 0);
    EXPECT_EQ(g_tbSent, std::vector<WORD>{kCmdButtonBarSelect});
    EXPECT_EQ(Run(ButtonBarShow, kCmdButtonBarShow, 0, kMine, 3, kTokOriginReplayed), 0);
    EXPECT_EQ(a.pBar->fReleased, 1u);
}

TEST_F(ToolbarCmdTest, TheToggleAnswersTheFirstFailureNotAnOrOfThem)
{
    FakeSlot a(0, true);
    FakeSlot b(1, true);
    FakeSlot c(2, true);
    Name(a, kMine);
    Name(b, kOther);
    Name(c, kMine);
    c.pBar->fReleased = 1;   // not open: not sent
    CTokTestHandler show(kCmdButtonBarShow, RecordAndAnswer);
    g_tbSent.clear();
    // The queued failures differ, so the result shows which one was kept.
    g_tbAnswers = {-97, kTokFailed};
    CQMToken tok(kCmdButtonBarShowToggle);
    EXPECT_EQ(ButtonBarShowToggle(&tok), -97);
    // The first failure does not end the round: a and b are both sent the command, and only the
    // released c is passed over.
    EXPECT_EQ(g_tbSent.size(), 2u);
    g_tbAnswers.clear();
    EXPECT_EQ(ButtonBarShowToggle(&tok), 0);
}

TEST_F(ToolbarCmdTest, SelectNeedsANameAndTheEditorABar)
{
    CQMToken none(kCmdButtonBarSelect);
    EXPECT_EQ(ButtonBarSelect(&none), kTokFailed);
    CQMToken number(kCmdButtonBarSelect);
    (void)number.SetParamCount(1);
    (void)number.SetParamInteger(0, 4);
    // A number in the first cell does not count as a name and fails just like a token with no
    // parameters.
    EXPECT_EQ(ButtonBarSelect(&number), kTokFailed);

    CQMToken edit(kCmdButtonBarEditDlg);
    EXPECT_EQ(BarEditDlg(&edit), kTokFailed) << "no remembered bar";
    FakeSlot s(4, true);
    g_pBarRemembered = s.pBar;
    EXPECT_EQ(BarEditDlg(&edit), 0);
    // Starting the editor suspends the bar it works on.
    EXPECT_EQ(s.pBar->wSuspended, 1);
    // PowerBarEditDlg from a macro edits the property bar, in its own mode.
    FakeSlot prop(kBarPropertySlot, true);
    // g_pBarRemembered still points to the toolbar in slot 4 here, but this command takes the bar
    // in the property slot instead.
    CQMToken power(kCmdPowerBarEditDlg);
    power.SetInternal(kTokOriginReplayed);
    EngSeamCallsClear();
    EXPECT_EQ(BarEditDlg(&power), 0);
    EXPECT_EQ(prop.pBar->wSuspended, 1);
    // The recorded value tells the two ways in apart: 260 for the property bar, against 256 when
    // the context menu starts the editor on a toolbar.
    EXPECT_EQ(EngSeamLastValue("DlgRunBarEditor"), 260);
}

// How often the named stand-in ran since the last clear.
int TbSeamCount(const char* pszName)
{
    int n = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        n += std::string(c.pszName) == pszName ? 1 : 0;
    return n;
}

// The toolbar context menu over a personal template holding copies of the program's bar 1 under
// the names given, with the program's own resources loaded.
class ToolbarMenuTest : public ToolbarCmdTest {
protected:
    void SetUp() override
    {
        ToolbarCmdTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        // These three globals are kept for TearDown and then zeroed, so that the menu does not
        // depend on what an earlier test left. Rows that need other values set them afterwards.
        m_bViewFlags = g_eng.doc.bViewFlags;
        m_bSubstruct = g_eng.bSubstructEdit;
        m_fSgml = g_fAppSgmlEnabled;
        g_eng.doc.bViewFlags = 0;
        g_eng.bSubstructEdit = 0;
        g_fAppSgmlEnabled = FALSE;
    }
    void TearDown() override
    {
        g_eng.doc.bViewFlags = m_bViewFlags;
        g_eng.bSubstructEdit = m_bSubstruct;
        g_fAppSgmlEnabled = m_fSgml;
        WresReset();
        ToolbarCmdTest::TearDown();
    }
    WORD Add(BarTestSlotStore& store, const char16_t* pwzName)
    {
        const WORD wId = QmidResCopy(store.wStore, 0, W(pwzName), 1, kQmidResToolbar);
        // A fatal gtest assertion needs a function returning void, so a failed copy is reported
        // here and the test goes on.
        EXPECT_NE(wId, kQmidResNone);
        return wId;
    }
    // The menu's items in order: their texts, "-" for a separator.
    static std::vector<std::string> Labels(HMENU hMenu)
    {
        std::vector<std::string> out;
        // GetMenuItemCount returns -1 for a bad handle, in which case the loop does not run and
        // the list comes back empty.
        for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
            out.push_back(BarTestMenuLabel(hMenu, i));
        return out;
    }
    BYTE m_bViewFlags = 0;
    BYTE m_bSubstruct = 0;
    BOOL m_fSgml = FALSE;
};

TEST_F(ToolbarMenuTest, SixteenToolbarsByNameTheProgramsFirstThenMore)
{
    // Seven names and the sixteen from "Bar A" to "Bar P" make 23 bars, more than the menu holds.
    // "Zulu" is added first but sorts last, so its absence shows that the order of creation does
    // not count.
    BarTestSlotStore personal(kEngSlotDefault);
    for (const char16_t* p : {u"Zulu", u"Tables", u"Font", u"Main", u"Property Bar: Text", u"Page View Tools",
                              u"Substructure Tools"})
        (void)Add(personal, p);
    std::u16string name = u"Bar A";
    for (char16_t c = u'A'; c <= u'P'; ++c) {
        name.back() = c;
        (void)Add(personal, name.c_str());
    }
    // "Font" is open in slot 3.
    FakeSlot open(3, true);
    Name(open, kMine);
    const WCHAR16 kFont[] = {'F', 'o', 'n', 't', 0};
    // This replaces the name given just before. Together with the resource number below, the fake
    // bar now matches the template's own "Font" bar.
    Name(open, kFont);
    open.pBar->wResource = QmidBarFind(personal.wStore, kFont);
    open.pBar->fShown = 1;

    struct Row {
        const char* name;
        BYTE bSubstruct;
        BYTE bViewFlags;
        std::vector<std::string> first;   // the toolbar items before "more"
    } rows[] = {
        {"the program's bars first, in their order, then by name; context and page view bars never", 0, 0,
         {"Main", "Font", "Tables", "Bar A", "Bar B", "Bar C", "Bar D", "Bar E", "Bar F", "Bar G", "Bar H", "Bar I",
          "Bar J", "Bar K", "Bar L", "Bar M"}},
        {"an equation edited: its tools in place of the main bars", kBarSubstructEquation, 0,
         {"Tables", "Bar A", "Bar B", "Bar C", "Bar D", "Bar E", "Bar F", "Bar G", "Bar H", "Bar I", "Bar J",
          "Bar K", "Bar L", "Bar M", "Bar N", "Bar O"}},
        {"the view that hides the main bars", 0, 0x01,
         {"Tables", "Bar A", "Bar B", "Bar C", "Bar D", "Bar E", "Bar F", "Bar G", "Bar H", "Bar I", "Bar J",
          "Bar K", "Bar L", "Bar M", "Bar N", "Bar O"}},
    };
    // The expected texts are loaded from the same resources as the menu's, so a change of wording
    // does not break the test.
    const std::string strMore = WresLoadText(kWresModuleLanguage, 5499);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // When either setting hides "Main" and "Font", two places fall free and the list runs on
        // to "Bar O" instead of ending at "Bar M".
        g_eng.bSubstructEdit = r.bSubstruct;
        g_eng.doc.bViewFlags = r.bViewFlags;
        const HMENU hMenu = CreatePopupMenu();
        BarBuildToolbarMenu(hMenu);
        std::vector<std::string> expected = r.first;
        // Six entries follow the sixteen toolbars, two of them separators, which makes 22 in all.
        expected.insert(expected.end(), {strMore, "-", WresLoadText(kWresModuleLanguage, 4680), "-",
                                         WresLoadText(kWresModuleLanguage, 3154),
                                         WresLoadText(kWresModuleLanguage, 2050)});
        EXPECT_EQ(Labels(hMenu), expected);
        for (const std::string& label : Labels(hMenu))
            EXPECT_FALSE(label.empty()) << "every item has its text";
        // Positions count from 0, so index 16 is the place right after the last toolbar. Toolbar
        // identifiers run on from kBarMenuFirstBar, and the sixteenth has that number plus 15.
        EXPECT_EQ(GetMenuItemID(hMenu, kBarMenuMaxBars), UINT(kBarMenuMore)) << "the seventeenth place";
        EXPECT_EQ(GetMenuItemID(hMenu, kBarMenuMaxBars - 1), UINT(kBarMenuFirstBar + kBarMenuMaxBars - 1));
        // Only the open bar is checked.
        for (int i = 0; i < kBarMenuMaxBars; ++i)
            EXPECT_EQ((GetMenuState(hMenu, UINT(kBarMenuFirstBar + i), MF_BYCOMMAND) & MF_CHECKED) != 0,
                      r.first[size_t(i)] == "Font")
                << r.first[size_t(i)];
        // Building the menu leaves a list behind that DestroyMenu does not free. Running item 0,
        // which chooses nothing, releases it before the next row builds another.
        BarRunToolbarMenuItem(0, nullptr);   // frees the list
        DestroyMenu(hMenu);
    }
    // The SGML bar's resource number is not among the program's bars here: with or without SGML
    // support the menu above is the same, so only the rule's other half is left to the source.
}

TEST_F(ToolbarMenuTest, ItemsHideTheOpenBarOpenAnotherAndReachTheSheetAndTheEditor)
{
    BarTestSlotStore personal(kEngSlotDefault);
    (void)Add(personal, u"Alpha");
    (void)Add(personal, u"Beta");
    FakeSlot open(2, true);
    const WCHAR16 kAlpha[] = {'A', 'l', 'p', 'h', 'a', 0};
    Name(open, kAlpha);
    open.pBar->wResource = QmidBarFind(personal.wStore, kAlpha);
    open.pBar->fShown = 1;
    // The count is set by hand to match the one open bar, so that letting the bar go can be seen
    // to bring it down to 0.
    BarTable().cCreated = 1;
    std::vector<std::vector<LONG>> shows;
    // The handler below is a lambda without captures, as a plain function pointer requires, so it
    // reaches the local vector through this static pointer. The vector is declared before the
    // handler and therefore outlives it.
    static std::vector<std::vector<LONG>>* s_pShows;
    s_pShows = &shows;
    CTokTestHandler show(kCmdButtonBarShow, CMDENTRY{[](CQMToken* p) {
                                                        s_pShows->push_back({p->ParamValue(0), p->ParamValue(2)});
                                                        return RecordAndAnswer(p);
                                                    },
                                                    0, 0, nullptr, 0});
    CTokTestHandler select(kCmdButtonBarSelect, RecordAndAnswer);
    g_tbSent.clear();
    struct Row {
        const char* name;
        UINT uItem;
        std::vector<WORD> sent;
    } rows[] = {
        {"the open bar is hidden and let go", kBarMenuFirstBar + 0, {kCmdButtonBarShow}},
        {"a bar not open is opened", kBarMenuFirstBar + 1, {kCmdButtonBarSelect}},
        {"hide the bar the menu was opened on", kBarMenuHide, {kCmdButtonBarShow}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const HMENU hMenu = CreatePopupMenu();
        // The menu is built afresh for each row because running an item frees its list. By name,
        // "Alpha" is the first toolbar item and "Beta" the second.
        BarBuildToolbarMenu(hMenu);
        g_tbSent.clear();
        BarRunToolbarMenuItem(r.uItem, open.pBar);
        EXPECT_EQ(g_tbSent, r.sent);
        DestroyMenu(hMenu);
    }
    EXPECT_EQ(open.pBar->fReleased, 1u);
    EXPECT_EQ(BarTable().cCreated, 0);
    // Two entries for three rows: opening "Beta" goes to ButtonBarSelect and does not reach this
    // handler.
    EXPECT_EQ(shows, (std::vector<std::vector<LONG>>{{0, 1}, {0, 1}})) << "State off, the personal template";

    // Options and more open the customisation sheet on its first page, through the dispatcher.
    for (UINT uItem : {UINT(kBarMenuOptions), UINT(kBarMenuMore)}) {
        SCOPED_TRACE(uItem);
        // No page has the number -1, so a 0 afterwards proves that this item opened the sheet and
        // not the one before it.
        g_dlgBarSheetSeams.iSheetFirstPage = -1;
        BarRunToolbarMenuItem(uItem, open.pBar);
        EXPECT_EQ(g_dlgBarSheetSeams.iSheetFirstPage, 0);
    }
    // Edit remembers the bar and starts the editor on it.
    g_pBarRemembered = nullptr;
    EngSeamCallsClear();
    BarRunToolbarMenuItem(kBarMenuEdit, open.pBar);
    EXPECT_EQ(g_pBarRemembered, open.pBar);
    EXPECT_EQ(EngSeamLastValue("DlgRunBarEditor"), 256);
}

TEST_F(ToolbarCmdTest, TheSheetOpensOnEachCommandsPage)
{
    struct Row {
        WORD wCommand;
        int iPage;
    } rows[] = {
        {kCmdPrefButtonBar, 0}, {0x80D0, 1}, {kCmdMenuSelectDlg, 2}, {kCmdKeyboardSelectDlg, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wCommand);
        g_dlgBarSheetSeams.iSheetFirstPage = -1;
        CQMToken tok(r.wCommand);
        // Send goes through the dispatcher, so this also checks that each number leads to the
        // right launcher, which a direct call of the handler would not.
        EXPECT_EQ(tok.Send(), 0);
        EXPECT_EQ(g_dlgBarSheetSeams.iSheetFirstPage, r.iPage);
        EXPECT_EQ(g_cBarSheetOpen, 0) << "the sheet's hold ends with it";
    }
}

TEST_F(ToolbarCmdTest, TheOptionsDialogRunsForTheRememberedOpenToolbarOrTheFirstShown)
{
    CQMToken tok(kCmdButtonBarOptionsDlg);
    EngSeamCallsClear();
    EXPECT_NE(tok.Send(), 0) << "no toolbar: nothing to set options of";
    EXPECT_EQ(TbSeamCount("DlgRunToolbarOptions"), 0);
    // This bar is open but not shown, and it comes first in the table, so the search for a shown
    // bar has to pass over it.
    FakeSlot hidden(1, true);
    FakeSlot shown(4, true);
    shown.pBar->fShown = 1;
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(TbSeamCount("DlgRunToolbarOptions"), 1);
    // Called directly, the launcher returns 1 when it ran the dialog and 0 when it found no
    // toolbar for it.
    EXPECT_EQ(BarLaunchToolbarOptionsDlg(nullptr, 0, kCmdButtonBarOptionsDlg, 0), 1);
    g_pBarRemembered = hidden.pBar;
    EXPECT_EQ(BarLaunchToolbarOptionsDlg(nullptr, 0, kCmdButtonBarOptionsDlg, 0), 1);
    // With the remembered bar released and the other no longer shown, neither choice is left.
    hidden.pBar->fReleased = 1;
    shown.pBar->fShown = 0;
    EXPECT_EQ(BarLaunchToolbarOptionsDlg(nullptr, 0, kCmdButtonBarOptionsDlg, 0), 0)
        << "a released remembered bar and no shown toolbar";
}

TEST_F(ToolbarCmdTest, ToolTipsSwitchThroughPrefMenuKeepingTheOtherTwoSettings)
{
    // Static, so that the lambda can use it without a capture.
    static std::vector<std::vector<LONG>> s_prefs;
    CTokTestHandler pref(kCmdPrefMenu, [](CQMToken* p) {
        s_prefs.push_back({p->ParamValue(0), p->ParamValue(1), p->ParamValue(2)});
        return 0;
    });
    APPENVSETTINGS& e = g_appEnvSettings;
    const APPENVSETTINGS saved = e;
    struct Row {
        DWORD fShortcuts, fRecent, fTips;
        std::vector<LONG> sent;
    } rows[] = {{1, 0, 1, {1, 0, 0}}, {0, 1, 0, {0, 1, 1}}};
    // PrefMenu takes all three settings at once, so the toggle must send the other two as they
    // stand and turn only the third. Settings 1, 0, 1 are sent as 1, 0, 0, and 0, 1, 0 as 0, 1, 1.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fTips);
        e.fDisplayShortcutKeys = r.fShortcuts;
        e.fDisplayLastOpenFiles = r.fRecent;
        e.fDisplayQuicktips = r.fTips;
        s_prefs.clear();
        CQMToken tok(kCmdToggleToolTips);
        EXPECT_EQ(ToggleToolTips(&tok), 0);
        EXPECT_EQ(s_prefs, std::vector<std::vector<LONG>>{r.sent});
    }
    e = saved;
}

TEST_F(ToolbarCmdTest, ADialogIsPlacedBesideTheRememberedBarBySide)
{
    // A fixed screen of 1000 by 800 and a dialog of 200 by 100 make the expected positions
    // independent of the machine.
    PlatSetSystemMetric(SM_CXSCREEN, 1000);
    PlatSetSystemMetric(SM_CYSCREEN, 800);
    const HWND hDialog = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    FakeSlot s(2, true);
    EXPECT_EQ(BarPlaceDialogNearBar(hDialog), 0) << "no remembered bar";
    g_pBarRemembered = s.pBar;
    // The added 1 rounds an odd difference up. Here it changes nothing: 801 / 2 is 400 and 701 / 2
    // is 350.
    const LONG xCentre = (1000 - 200 + 1) / 2;
    const LONG yCentre = (800 - 100 + 1) / 2;
    struct Row {
        const char* name;
        WORD wLocation;
        RECT rcBar;
        POINT pt;
    } rows[] = {
        {"left: beside its right edge", kBarLocLeft, {0, 100, 40, 600}, {40, yCentre}},
        {"right: before its left edge", kBarLocRight, {960, 100, 1000, 600}, {760, yCentre}},
        {"top: under it", kBarLocTop, {0, 0, 1000, 30}, {xCentre, 30}},
        {"top near the screen's foot: above it", kBarLocTop, {0, 750, 1000, 780}, {xCentre, 650}},
        {"bottom: above it", kBarLocBottom, {0, 770, 1000, 800}, {xCentre, 670}},
        {"a palette with room below: centred under it", kBarLocPalette, {300, 200, 500, 240}, {300, 240}},
        {"a palette near the frame's right: kept inside", kBarLocPalette, {900, 200, 1000, 240}, {800, 240}},
        {"a palette at the foot: to its right, moved up", kBarLocPalette, {300, 740, 400, 780}, {400, 700}},
    };
    // The first palette's centre is x = 400, so the dialog starts at 300. The second would start
    // at 850 and end at 1050, past the right side, and is moved back to 800. Under the third it
    // would reach 780 + 100 = 880, below the screen, so it goes to the right at 400 with its top
    // at 800 - 100 = 700.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        s.pBar->wLocation = r.wLocation;
        // The placement works from the rectangle in the bar's record, so no bar window has to be
        // moved.
        s.bar.info.rcScreen = r.rcBar;
        EXPECT_EQ(BarPlaceDialogNearBar(hDialog), 1);
        RECT rc{};
        GetWindowRect(hDialog, &rc);
        EXPECT_EQ(rc.left, r.pt.x);
        EXPECT_EQ(rc.top, r.pt.y);
        EXPECT_EQ(rc.right - rc.left, 200) << "never resized";
    }
    DestroyWindow(hDialog);
    PlatSysInfoReset();
}

// A bar window that keeps the flags of the scroll-bar messages it is sent.
std::vector<WPARAM> g_scrollMessages;
// The flag arrives in wParam, 1 to show the scroll bar and 0 to hide it, and the message still
// goes on to the default procedure.
LRESULT CALLBACK ScrollBarWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == kBarMsgScrollBars)
        g_scrollMessages.push_back(wParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST(ButtonBarScrollbarToggle, SetsOrTogglesEveryOpenBar)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ScrollBarWndProc;
    wc.lpszClassName = "QmTestScrollBar";
    RegisterClassA(&wc);
    // This test has no fixture, so it saves the table and the bar settings itself and puts them
    // back at the end.
    const BARTABLE saved = BarTable();
    const BARSETTINGSSTATE savedHide = g_barSettings;
    BarTable() = BARTABLE{};
    g_barSettings = BARSETTINGSSTATE{};
    HWND hA = CreateWindowExA(0, "QmTestScrollBar", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND hB = CreateWindowExA(0, "QmTestScrollBar", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    BarTable().aBars[0].hWnd = hA;
    BarTable().aBars[4].hWnd = hB;
    // Bar 4 starts with its scroll bar on and bar 0 without, so the toggle must send 1 and then 0,
    // in slot order.
    BarTable().aBars[4].fScrollBar = TRUE;
    g_scrollMessages.clear();

    CQMToken toggle(0x84DF);
    EXPECT_EQ(ButtonBarScrollbarToggle(&toggle), 0);
    EXPECT_EQ(g_scrollMessages, (std::vector<WPARAM>{1, 0}));
    EXPECT_TRUE(BarTable().aBars[0].fScrollBar);
    EXPECT_FALSE(BarTable().aBars[4].fScrollBar);
    EXPECT_TRUE(BarTable().aBars[0].fMarkedForSave && BarTable().aBars[4].fMarkedForSave);
    EXPECT_FALSE(BarTable().aBars[1].fMarkedForSave) << "a bar that is not open is left alone";
    // One bar with a scroll bar is enough for this flag; bar 0 has just gained one while bar 4
    // lost its own.
    EXPECT_TRUE(g_barSettings.fAnyScrollBars);

    g_scrollMessages.clear();
    CQMToken off(0x84DF);
    ASSERT_TRUE(off.SetParamCount(1));
    // A parameter sets the state instead of toggling it. Bar 4 is already off and is still sent
    // its 0, and with no scroll bar left the common flag falls.
    off.SetParamInteger(0, 0);
    EXPECT_EQ(ButtonBarScrollbarToggle(&off), 0);
    EXPECT_EQ(g_scrollMessages, (std::vector<WPARAM>{0, 0}));
    EXPECT_FALSE(g_barSettings.fAnyScrollBars);

    DestroyWindow(hA);
    DestroyWindow(hB);
    // Restoring the table also removes the handles of the two windows just destroyed.
    BarTable() = saved;
    g_barSettings = savedHide;
}

}  // namespace
