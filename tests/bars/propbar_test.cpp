// propbar_test.cpp: the bars' notification dispatcher (its codes, control states, user items, the
// close box and docking), PowerBarShow and PrefPowerBar, and Alt+key offered to the bars.
#include "fakebar.h"
#include "slotstore.h"

#include "bars/bartest.h"

#include "bars/propbar/propbar.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "frame/menustate.h"
#include "bars/toolbarcmds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "sgml/seams.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/win/msgbox.h"
#include "support/dlgsupport.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The tests here build a BARNOTIFY with Notify, hand it to BarDispatchNotify together with a
// FakeSlot's bar, and check three things: the answer, the commands or seam calls recorded, and the
// bar's own fields. The bar table, the seam recorder and the user-command seams are global, so the
// fixture resets them around the tests. Globals that a single test changes, such as the edited box
// or the SGML flag, are put back by that test itself.
class PropBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeamRecorderInstall();
        // Calls left over from an earlier test are dropped, so a test that reads the seam calls
        // finds its own.
        EngSeamCallsClear();
        BarTable() = BARTABLE{};
    }
    void TearDown() override
    {
        BarTable() = BARTABLE{};
        // The user-command seams go back to "no user command", so a press made in one test cannot
        // leave a pending command for the next.
        g_qmidThetaSeams = QMIDTHETASEAMS{kQmidNoUserCommand, FALSE};
    }
    // Builds a notice with all other fields zero. lParam changes its meaning with the code: a
    // control index for a state query or a control's dialog, the menu handle for a context menu,
    // the item id for a menu choice, the changed flag for the end of editing. A test that needs
    // bFlags or pControl sets them on the returned copy.
    static BARNOTIFY Notify(UINT uCode, HWND hFrom, LPARAM lParam = 0, WORD wCommand = 0)
    {
        BARNOTIFY n{};
        n.hdr = NMHDR{hFrom, 0, uCode};
        n.lParam = lParam;
        n.wCommand = wCommand;
        return n;
    }
};

// Filled by RecordSent and not cleared by the fixture, so a test clears it before the step it
// checks.
std::vector<WORD> g_sent;
// Stands in for a command's handler while a CTokTestHandler for that command is alive. A command
// without such a handler is not recorded, so an empty g_sent speaks only for the commands being
// listened to. The answer 0 reports success to the sender.
int RecordSent(CQMToken* pToken)
{
    g_sent.push_back(pToken->m_wNumber);
    return 0;
}

TEST_F(PropBarTest, CodesOutsideTheBarRangeAnswerNothing)
{
    FakeSlot slot(0, true);
    // 0x625 lies between 0x621 and 0x649 and is still answered with 0, so lying between those two
    // is not enough for a code to be handled.
    for (UINT uCode : {0x621u, 0x649u, 0x625u, 0u}) {
        SCOPED_TRACE(uCode);
        const BARNOTIFY n = Notify(uCode, slot.pBar->hWnd);
        // The last argument goes with the kind of bar: these tests pass 1 with slots 0 and 3, and
        // 0 with the property bar and the alternative property bar.
        EXPECT_EQ(BarDispatchNotify(&n, slot.pBar, 1), 0);
    }
    // A known code with no work to do answers 1, which sets it apart from the 0 of an unknown
    // code.
    const BARNOTIFY nothing = Notify(kBarnNothing, slot.pBar->hWnd);
    EXPECT_EQ(BarDispatchNotify(&nothing, slot.pBar, 1), 1);
}

TEST_F(PropBarTest, AControlsStateComesFromTheRefreshOfItsKindThenTheMenuState)
{
    ASSERT_TRUE(DlgTestUseResources(""));   // the program's texts: the captions
    FakeSlot slot(kBarPropertySlot, true);
    // The colour control of each kind: a caption button shows "Color" and stands for FontDlg; a
    // combo box (the font boxes' refresh) keeps its caption and stands for itself; a palette
    // button goes to the palette face's refresh; the others stand for themselves.
    struct Row {
        const char* name;
        // The first three rows set two kind bits at once and so also fix which one wins: caption
        // before combo box, combo box before palette, palette before custom. Reordering those
        // tests in the dispatcher would break a row here.
        WORD wKind;
        WORD wStateCommand;
        const char* pszCaption;
        const char* pszSeam;      // the stand-in refresh that ran, or null
    } rows[] = {
        {"a caption button", kBarCtlCaption | kBarCtlCombo, kCmdFontDlg, "Color", nullptr},
        {"a combo box", kBarCtlCombo | kBarCtlPalette, kCmdPowerColor, "", nullptr},
        {"a palette button", kBarCtlPalette | kBarCtlCustom, 0, "", "GfxRefreshPaletteFace"},
        {"a plain button", 0, kCmdPowerColor, "", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BARCTLINFO info{};
        info.wCommand = kCmdPowerColor;
        info.wKind = r.wKind;
        // The bar describes exactly one control, so index 0 is valid in the loop and index 7 after
        // it is not.
        slot.bar.controls = {info};
        EngSeamCallsClear();
        const BARNOTIFY n = Notify(BARN_QUERYSTATE, slot.pBar->hWnd, 0);
        const LRESULT lAnswer = BarDispatchNotify(&n, slot.pBar, 0);
        EXPECT_STREQ(slot.bar.controls[0].szCaption, r.pszCaption);
        std::vector<std::string> refreshes;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName).find("Refresh") != std::string::npos)
                refreshes.emplace_back(c.pszName);
        // The whole list is compared, so a second refresh, or one for a kind that should have
        // none, fails as well.
        EXPECT_EQ(refreshes, r.pszSeam != nullptr ? std::vector<std::string>{r.pszSeam} : std::vector<std::string>{});
        if (r.pszSeam != nullptr)
            continue;
        // The answer follows the menu state of the command: greyed 2, else checked 8, else 0.
        WMTITEMSTATEREQ req{};
        req.dwId = r.wStateCommand;
        const DWORD dwState = FrmMenuItemState(&req);
        // The expected answer is worked out from the live menu state, so the test holds whatever
        // that state is. Greyed is tested first: a state with both bits, 0x10020000, gives 2 and
        // not 8.
        EXPECT_EQ(lAnswer, (dwState & 0x00020000) != 0 ? 2 : (dwState & 0x10000000) != 0 ? 8 : 0);
    }
    // A control the bar does not describe is in the normal state.
    const BARNOTIFY missing = Notify(BARN_QUERYSTATE, slot.pBar->hWnd, 7);
    EXPECT_EQ(BarDispatchNotify(&missing, slot.pBar, 0), 0);
}

TEST_F(PropBarTest, AUserItemRunsAndAProgramLaunchThatCannotRunIsExplained)
{
    ASSERT_TRUE(DlgTestUseResources(""));
    FakeSlot slot(kBarPropertySlot, true);
    BarTestSlotStore store(2);
    // Listens for PowerBarShow, so the empty g_sent below means that no press of a user item
    // turned into that command.
    CTokTestHandler sent(kCmdPowerBarShow, RecordSent);
    // Creates an item, adds it to the test's store and destroys the caller's item at once. The
    // command number returned is all that is kept, and the presses below find the item through it.
    auto add = [&](WORD wKind, const char16_t* pText, const char16_t* pData) {
        QMIDTHETAITEM* pItem = QmidThetaCreate(wKind, reinterpret_cast<const WCHAR16*>(pText), nullptr,
                                               reinterpret_cast<const WCHAR16*>(pData));
        const WORD wCommand = QmidUserThetaAdd(store.wStore, pItem);
        QmidThetaDestroy(pItem);
        return wCommand;
    };
    const WORD wProgram = add(kQmidThetaProgram, u"Calculator", u"/usr/bin/calc");
    const WORD wScript = add(kQmidThetaScript, u"Greeting", u"Dear Sir");
    ASSERT_NE(wProgram, kQmidNoUserCommand);
    ASSERT_NE(wScript, kQmidNoUserCommand);

    struct Row {
        const char* name;
        WORD wCommand;
        size_t cBoxes;
    } rows[] = {
        {"a program launch is explained once", wProgram, 1},
        {"a keyboard script is not", wScript, 0},
        {"a command no user item holds is ignored", WORD(kQmidUserCommandLast), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_sent.clear();
        // Clears the recorded boxes so that the count is this row's own.
        PlatMsgBoxReset();
        const BARNOTIFY press = Notify(BARN_COMMAND, slot.pBar->hWnd, 0, r.wCommand);
        // The answer is 1 in all three rows, even for a command that no item holds: the notice
        // counts as handled.
        EXPECT_EQ(BarDispatchNotify(&press, slot.pBar, 0), 1);
        EXPECT_TRUE(g_sent.empty());
        // An assertion that stops the test, because the record at index 0 is read next.
        ASSERT_EQ(PlatMsgBoxCount(), r.cBoxes);
        if (r.cBoxes != 0) {
            const MSGBOXRECORD box = PlatMsgBoxRecords(1)[0];
            EXPECT_EQ(box.uType, UINT(MB_ICONINFORMATION));
            EXPECT_EQ(box.strText, WresLoadText(kWresModuleLanguage, 3850));
            // Needed beside the comparison above: if the text could not be loaded, both sides
            // would be empty and compare equal.
            EXPECT_FALSE(box.strText.empty()) << "the message says what went wrong";
            EXPECT_EQ(box.strCaption, WresLoadText(kWresModuleLanguage, 5477));
        }
    }
}

std::vector<WORD> g_propMenuSent;
int RecordPropMenu(CQMToken* pToken)
{
    g_propMenuSent.push_back(pToken->m_wNumber);
    return 0;
}

TEST_F(PropBarTest, ThePropertyBarsMenuOffersItsItemsInATopLevelWindowAndRunsThem)
{
    ASSERT_TRUE(DlgTestUseResources(""));
    // The slot starts without a window because the parent matters here: each row creates the bar's
    // window under its own parent.
    FakeSlot slot(kBarPropertySlot, false);
    // hDock is a child of hTop, so a bar created in it is one level further from the top-level
    // window. That difference alone decides between the full menu and an empty one.
    const HWND hTop = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 40, nullptr, nullptr, nullptr, nullptr);
    const HWND hDock = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 300, 40, hTop, nullptr, nullptr, nullptr);
    struct Row {
        const char* name;
        HWND hParent;
        bool fBoxEdited;
        std::vector<UINT> items;   // the ids in order, 0 a separator
        UINT uGreyed;              // the item that is greyed, 0 none
    } rows[] = {
        {"straight in a top-level window", hTop, false, {502, 0, 4680, 0, 500, 501}, 0},
        {"options greyed while a box is edited", hTop, true, {502, 0, 4680, 0, 500, 501}, 501},
        {"inside a dock of the window: nothing", hDock, false, {}, 0},
    };
    ENGEDITEDBOX box{};
    // The edited box is engine state shared with other tests, so it is saved here and put back
    // after the loop.
    ENGEDITEDBOX* const pSavedBox = g_eng.pEditedBox;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        slot.pBar->hWnd = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 300, 20, r.hParent, nullptr, nullptr, nullptr);
        g_eng.pEditedBox = r.fBoxEdited ? &box : nullptr;
        const HMENU hMenu = CreatePopupMenu();
        // The test owns the menu: the dispatcher adds its items to the handle passed in lParam,
        // and the test destroys it afterwards.
        const BARNOTIFY n = Notify(BARN_CONTEXTMENU, slot.pBar->hWnd, reinterpret_cast<LPARAM>(hMenu));
        EXPECT_EQ(BarDispatchNotify(&n, slot.pBar, 0), 1);
        std::vector<UINT> items;
        for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
            const UINT uId = GetMenuItemID(hMenu, i);
            const std::string strLabel = BarTestMenuLabel(hMenu, i);
            const bool fSeparator = strLabel == "-";
            // A separator is written down as 0, so the order of items and separators can be
            // compared in one list.
            items.push_back(fSeparator ? 0 : uId);
            if (!fSeparator) {
                EXPECT_NE(strLabel, "") << "item " << uId << " has its text";
            }
            // Checks both directions: the named item must be greyed and the others must not. With
            // uGreyed 0 no item may be greyed.
            EXPECT_EQ((GetMenuState(hMenu, UINT(i), MF_BYPOSITION) & MF_GRAYED) != 0, !fSeparator && uId == r.uGreyed)
                << uId;
        }
        EXPECT_EQ(items, r.items);
        DestroyMenu(hMenu);
        DestroyWindow(slot.pBar->hWnd);
        // The handle is dead after DestroyWindow, so the bar must not go on holding it.
        slot.pBar->hWnd = nullptr;
    }
    g_eng.pEditedBox = pSavedBox;
    // Destroying the top-level window destroys its child hDock too.
    DestroyWindow(hTop);

    // The chosen items: edit remembers the bar for the editor, the others send their commands.
    CTokTestHandler edit(kCmdPowerBarEditDlg, RecordPropMenu);
    CTokTestHandler options(kCmdPowerBarOptionsDlg, RecordPropMenu);
    CTokTestHandler show(kCmdPowerBarShow, RecordPropMenu);
    // Cleared first, so that the check after the loop proves the edit item set it.
    g_pBarRemembered = nullptr;
    // Edit (500) comes first. The pointer is checked after 501 and 502 have run too, so those two
    // must leave the remembered bar alone.
    for (const auto& [uItem, wSent] : {std::pair<UINT, WORD>{500, kCmdPowerBarEditDlg},
                                        {501, kCmdPowerBarOptionsDlg}, {502, kCmdPowerBarShow}}) {
        SCOPED_TRACE(uItem);
        g_propMenuSent.clear();
        // The choice arrives with no sender window and its item id in lParam; the bar is known
        // from the dispatcher's second argument.
        const BARNOTIFY n = Notify(BARN_MENUCOMMAND, nullptr, LPARAM(uItem));
        EXPECT_EQ(BarDispatchNotify(&n, slot.pBar, 0), 1);
        EXPECT_EQ(g_propMenuSent, std::vector<WORD>{wSent});
    }
    EXPECT_EQ(g_pBarRemembered, slot.pBar);
    g_pBarRemembered = nullptr;
}

TEST_F(PropBarTest, AControlsDialogIsSentOnlyForAControlThatOpensOne)
{
    FakeSlot slot(kBarPropertySlot, true);
    // These are all the commands listened for. No row expects the table, display preferences or
    // box wrap dialogs; they are here so that a wrong mapping to one of them would show up in
    // g_sent.
    const WORD dialogs[] = {kCmdGraphicsBoxSizeDlg, kCmdSGMLElementsDlg, kCmdTabSetDlg, 0x85E3, kCmdTableCreateDlg,
                            kCmdSearchNextCurrentWord, kCmdStylesListDlg, kCmdFontDlg, kCmdPrefDisplayDlg,
                            kCmdZoomDlg, kCmdBoxWrapDlg, kCmdSGMLSelectLayoutDlg};
    // The handlers must live until the end of the test, since a command is recorded only while its
    // handler exists.
    std::vector<std::unique_ptr<CTokTestHandler>> handlers;
    for (WORD w : dialogs)
        handlers.push_back(std::make_unique<CTokTestHandler>(w, RecordSent));
    struct Row {
        const char* name;
        WORD wCommand;
        // The caption bit is what lets these controls open a dialog, and the inert bit overrides
        // it. The search button is the exception: it sends its command with no kind bit at all.
        WORD wKind;
        BOOL fSgmlDocument;
        std::vector<WORD> sent;
    } rows[] = {
        {"a line colour button sizes its box", kCmdPowerLineColor, kBarCtlCaption, FALSE, {kCmdGraphicsBoxSizeDlg}},
        {"the font box opens the font dialog", kCmdPowerFont, kBarCtlCaption, FALSE, {kCmdFontDlg}},
        {"the style box the styles", kCmdPowerStyleCB, kBarCtlCaption, FALSE, {kCmdStylesListDlg}},
        {"the zoom list its dialog", kCmdPowerZoom, kBarCtlCaption, FALSE, {kCmdZoomDlg}},
        {"the tab-set control", 0x8691, kBarCtlCaption, FALSE, {kCmdTabSetDlg}},
        {"0x86B8 opens 0x85E3", 0x86B8, kBarCtlCaption, FALSE, {0x85E3}},
        {"an inert control nothing", kCmdPowerFont, kBarCtlCaption | kBarCtlInert, FALSE, {}},
        {"a control that opens no dialog nothing", kCmdPowerFont, 0, FALSE, {}},
        {"the search buttons send themselves without the flag", kCmdSearchNextCurrentWord, 0, FALSE,
         {kCmdSearchNextCurrentWord}},
        {"justification has no dialog", kCmdPowerJustify, kBarCtlCaption, FALSE, {}},
        {"the element list outside an SGML document nothing", kCmdSGMLElementList, kBarCtlCaption, FALSE, {}},
        {"the element list in an SGML document", kCmdSGMLElementList, kBarCtlCaption, TRUE, {kCmdSGMLElementsDlg}},
        {"the layouts in an SGML document", kCmdPowerLayouts, kBarCtlCaption, TRUE, {kCmdSGMLSelectLayoutDlg}},
        {"the code display outside one nothing", kCmdPowerSGMLCodes, kBarCtlCaption, FALSE, {}},
    };
    const BOOL fSavedSgml = g_sgcSeams.fSgmlDocument;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        slot.bar.controls.assign(1, BARCTLINFO{});
        slot.bar.controls[0].wCommand = r.wCommand;
        slot.bar.controls[0].wKind = r.wKind;
        g_sgcSeams.fSgmlDocument = r.fSgmlDocument;
        g_sent.clear();
        // Both the index and the command are given: the control's kind is looked up by index 0,
        // while wCommand selects the dialog.
        const BARNOTIFY n = Notify(kBarnControlDialog, slot.pBar->hWnd, 0, r.wCommand);
        EXPECT_EQ(BarDispatchNotify(&n, slot.pBar, 0), 1);
        EXPECT_EQ(g_sent, r.sent);
    }
    // A control index the bar has no description of: nothing.
    g_sent.clear();
    // The font command would open its dialog for a described control, so the missing description
    // at index 5 is the one thing that holds it back.
    const BARNOTIFY past = Notify(kBarnControlDialog, slot.pBar->hWnd, 5, kCmdPowerFont);
    EXPECT_EQ(BarDispatchNotify(&past, slot.pBar, 0), 1);
    EXPECT_TRUE(g_sent.empty());
    g_sgcSeams.fSgmlDocument = fSavedSgml;
}

TEST_F(PropBarTest, TheEndOfABarsEditingGoesToTheOpenPageOrSetsTheScrollBarsAndFreesTheBar)
{
    FakeSlot slot(3, true);
    CTokTestHandler scroll(kCmdButtonBarScrollbarToggle, RecordSent);
    // Static because the window procedure below is a lambda without captures, the only kind that
    // converts to a plain function pointer; it could not reach an ordinary local.
    static std::vector<std::pair<WPARAM, LPARAM>> s_pageHeard;
    WNDCLASSA wc{};
    wc.lpszClassName = "PropBarTestPage";
    wc.lpfnWndProc = [](HWND h, UINT u, WPARAM w, LPARAM l) -> LRESULT {
        if (u == WM_COMMAND)
            s_pageHeard.emplace_back(w, l);
        return DefWindowProcA(h, u, w, l);
    };
    RegisterClassA(&wc);
    const HWND hPage = CreateWindowExA(0, "PropBarTestPage", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    struct Row {
        const char* name;
        HWND hPage;
        LPARAM lChanged;
        // The last row starts at 2 and must end at 0: freeing the bar sets the count to zero and
        // does not merely take one off.
        WORD wSuspended;
        std::vector<WORD> sent;
        size_t cPageHeard;
        WORD wSuspendedAfter;
    } rows[] = {
        {"the open page hears it and keeps its bar", hPage, 1, 1, {}, 1, 1},
        {"a change sets the scroll bars and frees the bar", nullptr, 1, 1, {kCmdButtonBarScrollbarToggle}, 0, 0},
        {"no change: only the bar is freed", nullptr, 0, 2, {}, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The open page's window decides the path. When it is set, the page gets a WM_COMMAND and
        // the bar stays suspended; when it is null, the dispatcher finishes the editing itself.
        g_hBarToolbarPage = r.hPage;
        g_pBarEditChoice = slot.pBar;
        slot.pBar->wSuspended = r.wSuspended;
        s_pageHeard.clear();
        g_sent.clear();
        const BARNOTIFY n = Notify(BARN_EDITEND, slot.pBar->hWnd, r.lChanged);
        EXPECT_EQ(BarDispatchNotify(&n, slot.pBar, 1), 1);
        EXPECT_EQ(g_sent, r.sent);
        ASSERT_EQ(s_pageHeard.size(), r.cPageHeard);
        if (r.cPageHeard != 0) {
            // The low word names the page's control and the high word is 1. The lParam is recorded
            // but not checked.
            EXPECT_EQ(s_pageHeard[0].first, MAKEWPARAM(kBarPageEditControl, 1));
        }
        EXPECT_EQ(slot.pBar->wSuspended, r.wSuspendedAfter);
    }
    // The global is cleared before the window goes, so it never holds a destroyed page.
    g_hBarToolbarPage = nullptr;
    g_pBarEditChoice = nullptr;
    DestroyWindow(hPage);
}

TEST_F(PropBarTest, TheCloseBoxHidesTheBarOnlyWhenItIsNotBeingEdited)
{
    FakeSlot prop(kBarPropertySlot, true);
    FakeSlot alt(kBarAltPropertySlot, true);
    prop.pBar->fShown = 1;
    alt.pBar->fShown = 1;
    // A count other than zero means that the bar is being edited, and the close box must then do
    // nothing.
    prop.pBar->wSuspended = 1;
    // Not const, because the same notice is sent again later from the other bar's window.
    BARNOTIFY close = Notify(BARN_CLOSE, prop.pBar->hWnd);
    EXPECT_EQ(BarDispatchNotify(&close, prop.pBar, 0), 1);
    EXPECT_EQ(prop.pBar->fShown, 1u) << "being edited";
    prop.pBar->wSuspended = 0;
    EXPECT_EQ(BarDispatchNotify(&close, prop.pBar, 0), 1);
    EXPECT_EQ(prop.pBar->fShown, 0u);
    // Exactly one hide in the list also shows that the refused first close made no show call.
    EXPECT_EQ(prop.bar.shows, std::vector<int>{SW_HIDE});
    close.hdr.hwndFrom = alt.pBar->hWnd;
    EXPECT_EQ(BarDispatchNotify(&close, alt.pBar, 0), 1);
    EXPECT_EQ(alt.pBar->fShown, 1u) << "the code window's bar stays";
    EXPECT_TRUE(alt.bar.shows.empty());
}

TEST_F(PropBarTest, DockingOnTheSameSideChangesNothingAndANewSideMapsInOrder)
{
    FakeSlot slot(3, true);
    BARINFO& b = *slot.pBar;
    b.wLocation = kBarLocTop;
    b.lDockOrder = 2;
    BarTable().acDocked[1] = 2;
    // 0x0400 is the bit for the top, where the bar already is, so its location, its order and its
    // save mark must all stay as they are.
    slot.bar.dwStyle = 0x0400 | 1;
    const BARNOTIFY docked = Notify(BARN_DOCKED, b.hWnd);
    EXPECT_EQ(BarDispatchNotify(&docked, &b, 1), 1);
    EXPECT_EQ(b.wLocation, kBarLocTop);
    EXPECT_EQ(b.lDockOrder, 2);
    EXPECT_EQ(b.fMarkedForSave, 0u) << "nothing was marked for a new layout";

    // The side bits sit in the style's second byte, and the first four rows set two of them to fix
    // the order of the tests: 0x04, 0x02, 0x08, 0x10, then 0x01. For example 0x0A00 is 0x0800 with
    // 0x0200, and 0x02 wins, which gives the left side.
    struct Row {
        DWORD dwStyle;
        WORD wSide;
    } rows[] = {
        {0x0600, kBarLocTop},      // 0x04 before 0x02
        {0x0A00, kBarLocLeft},     // 0x02 before 0x08
        {0x1800, kBarLocRight},    // 0x08 before 0x10
        {0x1100, kBarLocBottom},   // 0x10 before 0x01
        {0x0100, kBarLocPalette},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dwStyle);
        // Location 0 makes the row's side a new one, and the cleared save mark keeps an earlier
        // row's mark from passing this row.
        b.wLocation = 0;
        b.lDockOrder = 0;
        b.fMarkedForSave = 0;
        slot.bar.dwStyle = r.dwStyle;
        EXPECT_EQ(BarDispatchNotify(&docked, &b, 1), 1);
        EXPECT_EQ(b.wLocation, r.wSide);
        EXPECT_EQ(b.fMarkedForSave, 1u);
    }
    // The code window's bar is left alone.
    FakeSlot alt(kBarAltPropertySlot, true);
    // On another bar the 0x02 bit would mean the left side, so a location still at 0 shows that
    // the notice was ignored.
    alt.bar.dwStyle = 0x0200;
    // The notice still names slot 3's window; the bar passed as the second argument is the one
    // that counts.
    EXPECT_EQ(BarDispatchNotify(&docked, alt.pBar, 0), 1);
    EXPECT_EQ(alt.pBar->wLocation, 0);
}

TEST_F(PropBarTest, PowerBarShowAndPrefPowerBarCheckTheirParameters)
{
    FakeSlot prop(kBarPropertySlot, true);
    prop.pBar->fShown = 1;
    CQMToken none(kCmdPowerBarShow);
    EXPECT_EQ(PowerBarShow(&none), 0);
    EXPECT_EQ(prop.pBar->fShown, 0u) << "without State the bar toggles";
    CQMToken on(kCmdPowerBarShow);
    (void)on.SetParamCount(1);
    (void)on.SetParamInteger(0, 5);
    // State 5 shows the bar and leaves fShown at 1, so a non-zero State is taken as "on" and not
    // stored as it is.
    EXPECT_EQ(PowerBarShow(&on), 0);
    EXPECT_EQ(prop.pBar->fShown, 1u);
    CQMToken two(kCmdPowerBarShow);
    (void)two.SetParamCount(2);
    EXPECT_EQ(PowerBarShow(&two), kTokBadParam);
    CQMToken text(kCmdPowerBarShow);
    (void)text.SetParamCount(1);
    (void)text.SetParamAnsiString(0, "on");
    EXPECT_EQ(PowerBarShow(&text), kTokBadParam);
    EXPECT_EQ(prop.pBar->fShown, 1u);

    struct Row {
        const char* name;
        int cParams;
        // This row keeps all four parameters, so the type of Size is the sole reason for the
        // refusal.
        bool bSizeAsText;
        int nResult;
    } rows[] = {
        {"the four", 4, false, 0},
        {"three", 3, false, kTokBadParam},
        {"a text as Size", 4, true, kTokBadParam},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // In the row with three parameters, index 3 lies past the count. The setters' results are
        // dropped on purpose, as what matters is PrefPowerBar's own check.
        CQMToken tok(kCmdPrefPowerBar);
        (void)tok.SetParamCount(UINT(r.cParams));
        (void)tok.SetParamAnsiString(0, "Arial");
        if (r.bSizeAsText)
            (void)tok.SetParamAnsiString(1, "12");
        else
            (void)tok.SetParamU16(1, 12);
        (void)tok.SetParamInteger(2, 1);
        (void)tok.SetParamInteger(3, 1);
        EXPECT_EQ(PrefPowerBar(&tok), r.nResult);
    }
}

TEST_F(PropBarTest, AltKeysAreOfferedByTheirKeyToShownBarsFromTheLastDown)
{
    FakeSlot prop(kBarPropertySlot, true);
    FakeSlot hidden(5, true, false);
    FakeSlot windowless(4, false);
    FakeSlot first(0, true);
    // Slot 0 takes the key and the property bar does not, so the key has to pass the property bar
    // by before it is answered with 1.
    first.bar.fTakesMnemonic = TRUE;
    struct Row {
        // A shifted character is offered as the key that carries it: '!' becomes '1' and '_'
        // becomes '-', while '1', '-' and 'a' go through unchanged.
        UINT uChar;
        WCHAR16 wOffered;
    } rows[] = {{'1', '1'}, {'!', '1'}, {'-', '-'}, {'_', '-'}, {'a', 'a'}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.uChar);
        prop.bar.offers.clear();
        first.bar.offers.clear();
        EXPECT_EQ(BarKeyToBars(nullptr, r.uChar), 1);
        EXPECT_EQ(prop.bar.offers, std::vector<WCHAR16>{r.wOffered}) << "the property bar is asked first";
        EXPECT_EQ(first.bar.offers, std::vector<WCHAR16>{r.wOffered});
    }
    // These two lists are not cleared in the loop, so the check covers all five keys.
    EXPECT_TRUE(hidden.bar.offers.empty()) << "a hidden bar is not asked";
    EXPECT_TRUE(windowless.bar.offers.empty()) << "nor one without a window";
    // With no bar taking the key the answer is 0, which tells the caller that the key is still
    // free.
    first.bar.fTakesMnemonic = FALSE;
    EXPECT_EQ(BarKeyToBars(nullptr, 'q'), 0);
}

// A press on a list button's arrow, and the bar's own drop-down notice, answer 1 when the list was
// filled and may open, 0 when it must stay shut (a list the program cannot fill yet).
TEST_F(PropBarTest, ADropListIsOpenedOnlyWhenItWasFilled)
{
    FakeSlot slot(kBarPropertySlot, true);
    struct ROW {
        WORD wCommand;
        LRESULT lAnswer;
        int cEntries;
    } rows[] = {
        {kCmdIntPubJustify, 1, 3},
        {kCmdPowerLayouts, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wCommand);
        // The same list can be asked for in two ways: a command notice carrying the arrow flag, or
        // the drop-down code without it. Both must give the same answer and the same entries.
        for (const bool fArrowPress : {true, false}) {
            // A new list box for each pass starts empty, so the count below comes from this one
            // notice.
            const HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, 80, 80, nullptr, nullptr,
                                               nullptr, nullptr);
            BARCONTROL control;
            control.wCommand = row.wCommand;
            control.wKind = kBarCtlCaption;
            // The dispatcher finds the list to fill through the control, so the list box takes the
            // place of the control's window.
            control.hWnd = hList;
            BARNOTIFY n = Notify(fArrowPress ? UINT(BARN_COMMAND) : UINT(kBarnDropDown), slot.pBar->hWnd, 0, row.wCommand);
            // The flag marks a press on the arrow; without it BARN_COMMAND is an ordinary press of
            // the button.
            n.bFlags = fArrowPress ? kBarNotifyDropArrow : 0;
            n.pControl = &control;
            EXPECT_EQ(BarDispatchNotify(&n, slot.pBar, 0), row.lAnswer);
            // The count has to agree with the answer: three entries go with 1, and a list that
            // stays shut is left empty.
            EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), row.cEntries);
            DestroyWindow(hList);
        }
    }
}

}  // namespace
