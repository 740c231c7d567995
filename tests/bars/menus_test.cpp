// menus_test.cpp: the menu and keyboard of the editing context chosen over the templates' stores
// with their fall-backs, load failures, the system menu's help items, the ampersand doubling,
// the menu items' prompts and the resource lists.
#include "bars/bartest.h"
#include "bars/menus.h"
#include "objects/selobjseams.h"
#include "bars/barrefresh.h"

#include "bars/checkstate.h"
#include "bars/keyboards.h"
#include "bars/slotstore.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "codes/seams.h"
#include "commands/recentwork.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/availability.h"
#include "core/token.h"
#include "core/settingreaders.h"
#include "dialogs/24/seams.h"
#include "engine/docslots.h"
#include "core/regkey.h"
#include "frame/docwndinfo.h"
#include "graphics/pickseams.h"
#include "frame/seams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {


// A template's store put in a document slot for the test's life.
struct SlotStore : BarTestSlotStore {
    using BarTestSlotStore::BarTestSlotStore;
    // A copy of the program's resource under a name, associated with the contexts.
    WORD Copy(WORD wType, WORD wFrom, const char16_t* pwzName, std::initializer_list<WORD> contexts = {})
    {
        // The source is store 0, the program's own. The copy gets its own number in wStore, and
        // that number is what the associations and the expected values of the tests use.
        const WORD wId = QmidResCopy(wStore, 0, W(pwzName), wFrom, wType);
        EXPECT_NE(wId, kQmidResNone);
        // Any type other than a menu is associated as a keyboard, so pass just these two types
        // when contexts are given. With the default empty list nothing is associated and the copy
        // merely exists in the store.
        Associate(wType == kQmidResMenu ? kQmidAssocMenu : kQmidAssocKeyboard, wId, contexts);
        return wId;
    }
    // Makes the resource the one that the given contexts name for this kind, menu or keyboard. The
    // number does not have to come from Copy: the load failure test passes damaged resources that
    // it added itself.
    void Associate(int nKind, WORD wId, std::initializer_list<WORD> contexts)
    {
        for (WORD w : contexts) {
            // A fresh set for a context fills the entry of nKind alone. A menu and a keyboard for
            // the same context therefore take two calls, as for context 9 in the load failure
            // test.
            QMIDASSOCSET set;
            set.entries[nKind] = QMIDASSOCENTRY{LONG(wId), wStore};
            EXPECT_TRUE(QmidAssociationSet(w, &set));
        }
    }
};


// Gives a test the program's store, no menu or keyboard in force and a current document window
// whose template store is kBarTestDocSlot. A SlotStore put in that slot is therefore the
// document's store for the choice of menus and keyboards. Shared globals that a test changes
// beyond those reset here must be put back by the test itself.
class MenusTest : public ::testing::Test {
protected:
    DOCWNDLINKS m_links{};
    // Registered by address as the current document window's info and pointing in turn to m_links.
    // TearDown has to unregister it before the fixture object goes, or the frame code would keep a
    // dangling pointer.
    DOCWNDINFO m_info{};
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        BarFreeMenu();
        BarFreeKeyboard();
        // Startup counts as finished, because a load failure shows its message box only then.
        g_fAppStartupUnfinished = FALSE;
        // With shortcut display on, a menu that is chosen gets the keyboard in force attached; one
        // test turns this off.
        g_appEnvSettings.fDisplayShortcutKeys = 1;
        g_stySeams = STYSEAMS{};
        m_links.templateStore = kBarTestDocSlot;
        m_info.binding = &m_links;
        FrmSetCurDocWndInfo(&m_info);
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        // The menu and keyboard are freed before WresReset closes the store at the end.
        BarFreeMenu();
        BarFreeKeyboard();
        FrmSetCurDocWndInfo(nullptr);
        g_stySeams = STYSEAMS{};
        g_appEnvSettings.fDisplayShortcutKeys = 1;
        PlatMsgBoxReset();
        WresReset();
    }
    // A top-level window of its own class with the window procedure (null when it cannot be
    // made).
    static HWND MakeWindow(WNDPROC pfnProc, const char* pszClass, DWORD dwExStyle)
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = pfnProc;
        wc.lpszClassName = pszClass;
        RegisterClassA(&wc);
        return CreateWindowExA(dwExStyle, pszClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    }
    // The keyboard, then the menu, as the context change chooses them.
    static void Choose(WORD wContext)
    {
        // The keyboard has to come first, because the menu takes the keyboard in force for its
        // shortcut texts. In the other order it would show the shortcuts of the previous context.
        EXPECT_EQ(BarSelectKeyboard(wContext, FALSE), 1);
        EXPECT_EQ(BarSelectMenu(wContext), 1);
    }
};

// Checks the order of the search: the context's own menu in the document's store, then in the
// personal template, then the menu of context 0, then the program's.
TEST_F(MenusTest, TheContextsMenuComesFromTheFirstStoreThenContextZeroThenTheProgram)
{
    SlotStore personal(kEngSlotDefault);
    SlotStore doc(kBarTestDocSlot);
    // Context 0 is served by the personal template alone, while context 4 has a menu in both
    // stores.
    const WORD wMine = personal.Copy(kQmidResMenu, 15, u"Mine", {0});
    const WORD wDocs = doc.Copy(kQmidResMenu, 15, u"Doc's", {4});
    // This copy has to lose to the document's menu for context 4. Without it the first row would
    // not show which store is asked first.
    const WORD wPersonal4 = personal.Copy(kQmidResMenu, 15, u"Personal four", {4});
    (void)wPersonal4;
    // Context 7 has no association in either store, so it ends at wMine, the menu of context 0.
    // Context 1 has none either, but it skips that step although wMine is there, and gets the
    // program's equation menu from store 0.
    struct ROW {
        const char* name;
        WORD wContext;
        WORD wStore;
        WORD wResource;
    } rows[] = {
        {"the document's store comes before the personal template", 4, doc.wStore, wDocs},
        {"a context without one takes context 0's", 7, personal.wStore, wMine},
        {"context 0 itself", 0, personal.wStore, wMine},
        {"context 1 does not fall back: the equation editor's menu", 1, 0, kBarMenuEquation},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Choose(r.wContext);
        EXPECT_EQ(g_barMenu.wStore, r.wStore);
        EXPECT_EQ(g_barMenu.wResource, r.wResource);
        // The context recorded is the one asked for, not the one whose association served: for
        // context 7 it stays 7 although the menu is that of context 0.
        EXPECT_EQ(g_barMenu.wContext, r.wContext);
        EXPECT_EQ(g_hQmidAppMenu, g_barMenu.hMenu) << "the program's one menu";
    }
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

// Compares menu handles across choices. An unchanged handle means that the loaded menu was kept,
// and a changed resource number means that another one took its place.
TEST_F(MenusTest, WithoutAssociationsTheProgramsMenusServeAndTheSameMenuIsNotLoadedAgain)
{
    // No SlotStore exists in this test, so the choice has nothing but the program's own resources
    // to end at.
    Choose(2);
    ASSERT_NE(g_barMenu.hMenu, nullptr);
    EXPECT_EQ(g_barMenu.wStore, 0);
    EXPECT_EQ(g_barMenu.wResource, kBarMenuDocument) << "the number loaded is the number recorded";
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(g_barMenu.awName)), u"Document Menu");
    EXPECT_EQ(g_barKeyboard.wResource, kQmidDefaultKeyboard);
    const HQMIDMENU hFirst = g_barMenu.hMenu;
    // Contexts 2 and 5 both lead to the document menu in store 0, so the menu stays and just the
    // recorded context changes.
    Choose(5);
    EXPECT_EQ(g_barMenu.hMenu, hFirst) << "the document menu stays for another context";
    EXPECT_EQ(g_barMenu.wContext, 5);
    Choose(1);
    EXPECT_EQ(g_barMenu.wResource, kBarMenuEquation);
    const HQMIDMENU hEquation = g_barMenu.hMenu;
    Choose(1);
    EXPECT_EQ(g_barMenu.hMenu, hEquation);
    // A codes-editing dialog has its menu; leaving it brings the document menu back.
    const HWND hEditor = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    // A window handle here stands for an open styles editor. While it is set, the ordinary
    // contexts 2 and 3 get the codes menu.
    g_stySeams.hStylesEditor = hEditor;
    Choose(2);
    EXPECT_EQ(g_barMenu.wResource, kBarMenuCodes);
    const HQMIDMENU hCodes = g_barMenu.hMenu;
    Choose(3);
    EXPECT_EQ(g_barMenu.hMenu, hCodes) << "the codes menu stays while the dialog is open";
    // Cleared before the next choice, which has to notice that the dialog is gone and must not
    // keep the codes menu just because it is loaded.
    g_stySeams.hStylesEditor = nullptr;
    DestroyWindow(hEditor);
    Choose(2);
    EXPECT_EQ(g_barMenu.wResource, kBarMenuDocument) << "the codes menu does not outstay its dialog";
    // The variables editor is the other codes-editing dialog.
    g_dlgRefSeams.fVariablesEditor = TRUE;
    Choose(4);
    EXPECT_EQ(g_barMenu.wResource, kBarMenuCodes) << "the variables editor";
    // The fixture resets g_stySeams but not g_dlgRefSeams, so this flag has to be cleared here or
    // later tests would get the codes menu.
    g_dlgRefSeams.fVariablesEditor = FALSE;
    Choose(4);
    EXPECT_EQ(g_barMenu.wResource, kBarMenuDocument);
}

// Follows one keyboard from its choice into the menu: the handle that BarSelectKeyboard leaves in
// g_barKeyboard is the one that the menu reports as its associated keyboard.
TEST_F(MenusTest, TheKeyboardComesFirstAndTheMenuShowsItUnlessShortcutsAreOff)
{
    SlotStore personal(kEngSlotDefault);
    // Associated with context 0 alone, so contexts 3 and 6 below both reach it by falling back.
    const WORD wKeys = personal.Copy(kQmidResKeyboard, kQmidDefaultKeyboard, u"My keys", {0});
    Choose(3);
    EXPECT_EQ(g_barKeyboard.wStore, personal.wStore) << "context 3 falls back to context 0's keyboard";
    EXPECT_EQ(g_barKeyboard.wResource, wKeys);
    EXPECT_EQ(QmidMenuAssociatedKeyboard(g_barMenu.hMenu), g_barKeyboard.hKeyboard);
    const HQMIDKEYBOARD hKeys = g_barKeyboard.hKeyboard;
    // Context 6 leads to the same resource in the same store as context 3. The handle therefore
    // stays and the recorded context becomes 6.
    EXPECT_EQ(BarSelectKeyboard(6, TRUE), 1);
    EXPECT_EQ(g_barKeyboard.hKeyboard, hKeys) << "the same keyboard is not loaded again";
    EXPECT_EQ(g_barKeyboard.wContext, 6);
    // With shortcut display off the menus show no keyboard.
    g_appEnvSettings.fDisplayShortcutKeys = 0;
    // The menu has to go first. The next choice would otherwise find the same menu already loaded
    // and could keep it with the keyboard it was given before.
    BarFreeMenu();
    Choose(3);
    EXPECT_EQ(QmidMenuAssociatedKeyboard(g_barMenu.hMenu), nullptr);
    // Choosing the keyboard again must not attach it to the loaded menu by this other way while
    // the setting is off.
    EXPECT_EQ(BarSelectKeyboard(3, TRUE), 1);
    EXPECT_EQ(QmidMenuAssociatedKeyboard(g_barMenu.hMenu), nullptr);
}

// A failed choice returns 0 and leaves the menu and keyboard in force untouched, so the program is
// never left without either. Whether the user is told depends on the startup flag.
TEST_F(MenusTest, AResourceThatCannotBeLoadedKeepsThePreviousOneAndSaysSoOnceStarted)
{
    SlotStore personal(kEngSlotDefault);
    // Loads a good menu and keyboard first, so that there is something to keep when context 9
    // fails.
    Choose(2);
    const HQMIDMENU hBefore = g_barMenu.hMenu;
    const HQMIDKEYBOARD hKeysBefore = g_barKeyboard.hKeyboard;
    // Damaged copies: a menu and a keyboard of one byte.
    const WORD wBadMenu = WdsAdd(personal.wStore, kQmidResMenu, W(u"Bad menu"), -1, "x", 1);
    // One byte is too little for either resource, so the association is found but the load fails.
    const WORD wBadKeys = WdsAdd(personal.wStore, kQmidResKeyboard, W(u"Bad keys"), -1, "x", 1);
    personal.Associate(kQmidAssocMenu, wBadMenu, {9});
    // Context 9 now names damaged resources of its own. The choice has to fail there and not move
    // on to the program's resources.
    personal.Associate(kQmidAssocKeyboard, wBadKeys, {9});
    struct ROW {
        const char* name;
        BOOL fStarting;
        size_t cMessages;
    } rows[] = {
        {"started: messages 3779 and 3778", FALSE, 2},
        {"while starting: no message", TRUE, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PlatMsgBoxReset();
        // The same two failures run in both rows; just this flag differs, so it alone accounts for
        // the 2 messages or none.
        g_fAppStartupUnfinished = r.fStarting;
        EXPECT_EQ(BarSelectKeyboard(9, TRUE), 0);
        EXPECT_EQ(BarSelectMenu(9), 0);
        EXPECT_EQ(g_barMenu.hMenu, hBefore);
        EXPECT_EQ(g_barMenu.wResource, kBarMenuDocument);
        EXPECT_EQ(g_barKeyboard.hKeyboard, hKeysBefore);
        // An ASSERT, because the two records read below exist only when the count is right.
        ASSERT_EQ(PlatMsgBoxCount(), r.cMessages);
        if (r.cMessages == 2) {
            const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(2);
            // The keyboard was chosen first, so its message 3779 is the first box and the menu's
            // 3778 the second.
            EXPECT_EQ(boxes[0].strText, WresLoadText(kWresModuleLanguage, 3779));
            EXPECT_EQ(boxes[1].strText, WresLoadText(kWresModuleLanguage, 3778));
        }
    }
    // Not needed by the next test of this fixture, whose SetUp clears it too, but code outside the
    // fixture reads the same global.
    g_fAppStartupUnfinished = FALSE;
}

// Checks the doubling in place. Text that no longer fits is cut at whole characters, where a
// doubled pair and a character of two bytes each count as one unit.
TEST_F(MenusTest, DoublingACharacterKeepsWholeCharactersInsideTheBuffer)
{
    struct ROW {
        const char* name;
        const char* in;
        // This size includes the terminating zero. "ab&" becomes "ab&&", which takes 5 bytes: with
        // 5 it fits, with 4 the pair does not and the ampersand is left out altogether. For "&&"
        // with 4, the first pair uses 2 of the 3 usable bytes and the second pair finds no room.
        size_t cbBuffer;
        const char* out;
    } rows[] = {
        {"no ampersand", "Report.qmd", 32, "Report.qmd"},
        {"each one doubled", "A&B & C", 32, "A&&B && C"},
        {"a doubled one that does not fit is left out", "ab&", 4, "ab"},
        {"one that just fits", "ab&", 5, "ab&&"},
        {"the room is shared", "&&", 4, "&&"},
        {"a character of two bytes stays whole", "\xC3\xA9&\xC3\xA9", 6, "\xC3\xA9&&"},
        {"a lead byte is never left alone", "&\xC3\xA9", 4, "&&"},
        {"an empty text", "", 4, ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The vector holds at least the whole input, so a row may name a limit shorter than its
        // text. What the function is told is cbBuffer, not the size of the vector.
        std::vector<char> buffer(std::max(r.cbBuffer, std::strlen(r.in) + 1), '\0');
        std::memcpy(buffer.data(), r.in, std::strlen(r.in) + 1);
        // The return value is the length of the resulting text in bytes, without the terminating
        // zero; a null buffer gives 0.
        EXPECT_EQ(BarDoubleChar(buffer.data(), r.cbBuffer, '&'), std::strlen(r.out));
        EXPECT_STREQ(buffer.data(), r.out);
    }
    EXPECT_EQ(BarDoubleChar(nullptr, 8, '&'), 0u);
}

// The second argument of BarUpdateSystemMenuHelp is TRUE while the window's help button is down.
// The test walks the menu through nothing to remove, adding, adding again and removing.
TEST_F(MenusTest, TheSystemMenuGetsItsHelpItemsOnlyWithTheButtonUp)
{
    const HMENU hSys = CreatePopupMenu();
    AppendMenuA(hSys, MF_STRING, 0xF120, "Restore");
    AppendMenuA(hSys, MF_STRING, 0xF060, "Close");
    // Lists the items by their command numbers in order. A separator shows as 0, which is how the
    // expected lists below mark it.
    const auto ids = [hSys] {
        std::vector<UINT> v;
        for (int i = 0; i < GetMenuItemCount(hSys); ++i)
            v.push_back(GetMenuItemID(hSys, i));
        return v;
    };
    BarUpdateSystemMenuHelp(hSys, TRUE);
    EXPECT_EQ(ids(), (std::vector<UINT>{0xF120, 0xF060})) << "button down, no help items: nothing";
    // Adds three items to the two: a separator, the What's This item and the help item.
    BarUpdateSystemMenuHelp(hSys, FALSE);
    EXPECT_EQ(ids(), (std::vector<UINT>{0xF120, 0xF060, 0, kBarSysWhatsThisItem, kBarSysHelpItem}));
    char sz[32] = {};
    GetMenuStringA(hSys, kBarSysHelpItem, sz, int(sizeof sz), MF_BYCOMMAND);
    EXPECT_EQ(std::string(sz), WresLoadText(kWresModuleLanguage, 4680));
    BarUpdateSystemMenuHelp(hSys, FALSE);
    // The count stays at 5 because the items are found to be there already; otherwise it would
    // grow to 8.
    EXPECT_EQ(ids().size(), 5u) << "appended once";
    BarUpdateSystemMenuHelp(hSys, TRUE);
    // Two of the three added items are taken out. The separator stays, so the menu ends with 3
    // entries and not the original 2.
    EXPECT_EQ(ids(), (std::vector<UINT>{0xF120, 0xF060, 0})) << "the last two go with the button down";
    DestroyMenu(hSys);
}

// Runs a table of commands through BarMenuItemPromptIn. The caller passes the state in, so no
// window or document has to be brought into that state. A row gives the library's text, usually
// with a %1, and expects the word that the state or the kind of text being edited puts there.
TEST_F(MenusTest, PromptsFollowTheStateTheyName)
{
    const std::string strDocument = WresLoadText(kWresModuleLanguage, 5575);
    const std::string strEquation = WresLoadText(kWresModuleLanguage, 3488);
    // The state with things switched on: property bar, selection, hidden text, table, and the
    // commands listed in its on set. Rows using it are paired with rows using hidden, where the
    // same command has to give the opposite text.
    BARCHECKSTATE shown;
    shown.fPropertyBarShown = TRUE;
    shown.fSelection = TRUE;
    shown.wAttributes = 0x4000;
    BARCHECKSTATE hidden;
    hidden.wAttributes = 0x0800;   // double underline only: underline's prompt reads 0x4000
    shown.fHiddenTextShown = TRUE;
    shown.fInTable = TRUE;
    // The commands that count as checked. Body text, highlight printing, gridlines and block
    // protection have no field of their own set here, so their prompts follow this list.
    shown.on = {kCmdOutlineBodyTextToggle, kCmdHighlightPrint, kCmdTableGridLinesToggle, kCmdBlockProtectToggle};
    // Neither in a table nor otherwise set, so that back tab gets the text of the alternate mode
    // and not that of the table.
    BARCHECKSTATE altTab;
    altTab.fAltTabMode = TRUE;
    // A template's window and, below, a macro's. The kind of window decides the close prompt only
    // when no note or similar text is being edited.
    BARCHECKSTATE inTemplate;
    inTemplate.nDocumentKind = kDocKindTemplate;
    BARCHECKSTATE inMacro;
    inMacro.nDocumentKind = kDocKindMacro;
    // Loads the expected text from the same resource that the code reads, so the rows hold for
    // whatever wording the store has.
    const auto text = [](UINT u) { return WresLoadText(kWresModuleLanguage, u); };
    // Every argument has a text: a missing one would make its row's two sides agree on nothing.
    for (const UINT u : {5560u, 5561u, 5562u, 5563u, 5566u, 5567u, 5568u, 5569u, 5570u, 5571u, 5572u, 5577u, 5580u,
                         5581u, 5582u, 5583u, 3493u, 3494u, 5030u, 5035u, 2834u, 5586u, 3488u, 2836u, 5575u, 4854u,
                         4532u, 5584u, 5585u})
        EXPECT_FALSE(text(u).empty()) << u;
    // The rows for kCmdClose go through the values of bSubstructKind: 1 gives the footnote text, 2
    // and 14 the endnote text, 12 the equation text, and 0 leaves the choice to the document's
    // kind. A template with kind 1 therefore closes a footnote, while with kind 0 it closes the
    // template.
    struct ROW {
        const char* name;
        WORD wCommand;
        // The text that is in the buffer before the call. A text without %1 comes back unchanged,
        // as "Save it" does.
        const char* pszLibrary;
        const BARCHECKSTATE* pState;
        BYTE bSubstructKind;
        // Expected return value: 1 when the buffer holds the library's text, filled in where it
        // had a %1; 0 for the rows that end empty or with a text replacing the library's
        // altogether.
        int nResult;
        std::string expected;
    } rows[] = {
        {"command 0: empty", 0, "text", &hidden, 0, 0, ""},
        {"the range 0x7400 to 0x75FF: empty", 0x7480, "text", &hidden, 0, 0, ""},
        {"the File menu with an equation", 0xA601, "Work on %1", &hidden, 12, 1, "Work on " + strEquation},
        {"the View menu in a document", 0xA603, "Work on %1", &hidden, 3, 1, "Work on " + strDocument},
        {"a shown property bar", kCmdPowerBarShow, "%1 it", &shown, 0, 1, WresLoadText(0, 5560) + " it"},
        {"a hidden property bar", kCmdPowerBarShow, "%1 it", &hidden, 0, 1, WresLoadText(0, 5561) + " it"},
        {"QuickFormat with a selection", kCmdQuickFormatToggle, "%1", &shown, 0, 1, WresLoadText(0, 5578)},
        {"QuickFormat without one", kCmdQuickFormatToggle, "%1", &hidden, 0, 1, WresLoadText(0, 5579)},
        {"underline on by 0x4000", kCmdFontUnderlineToggle, "%1", &shown, 0, 1, WresLoadText(0, 5563)},
        {"underline off without it", kCmdFontUnderlineToggle, "%1", &hidden, 0, 1, WresLoadText(0, 5562)},
        {"hidden text shown", kCmdShowHiddenText, "%1 it", &shown, 0, 1, text(5560) + " it"},
        {"a block protection open", kCmdBlockProtectToggle, "%1 it", &shown, 0, 1, text(5563) + " it"},
        {"no block protection", kCmdBlockProtectToggle, "%1 it", &hidden, 0, 1, text(5562) + " it"},
        {"gridlines shown", kCmdTableGridLinesToggle, "%1 them", &shown, 0, 1, text(5560) + " them"},
        {"gridlines hidden", kCmdTableGridLinesToggle, "%1 them", &hidden, 0, 1, text(5561) + " them"},
        {"hidden text not shown", kCmdShowHiddenText, "%1 it", &hidden, 0, 1, text(5561) + " it"},
        {"the hidden attribute with hidden text shown", kCmdFontHiddenToggle, "%1", &shown, 0, 1, text(5563)},
        {"the hidden attribute without", kCmdFontHiddenToggle, "%1", &hidden, 0, 1, text(5562)},
        {"body text while checked", kCmdOutlineBodyTextToggle, "%1", &shown, 0, 1, text(5581)},
        {"body text while not", kCmdOutlineBodyTextToggle, "%1", &hidden, 0, 1, text(5580)},
        {"highlight printing on", kCmdHighlightPrint, "%1", &shown, 0, 1, text(5582)},
        {"highlight printing off", kCmdHighlightPrint, "%1", &hidden, 0, 1, text(5583)},
        {"insert a file in a document", kCmdFileInsertDlg, "%1", &hidden, 0, 1, text(5568)},
        {"retrieve into an equation", kCmdEquationRetrieveDlg, "%1", &hidden, 12, 1, text(5569)},
        {"save as in a document", kCmdFileSaveAsDlg, "%1", &hidden, 3, 1, text(5566)},
        {"save as from an equation", kCmdFileSaveAsDlg, "%1", &hidden, 12, 1, text(5567)},
        {"redisplay an equation", kCmdRedisplay, "%1", &hidden, 12, 1, text(5577)},
        {"back tab in a table", kCmdBackTab, "%1", &shown, 0, 1, text(5571)},
        {"back tab in the alternate mode", kCmdBackTab, "%1", &altTab, 0, 1, text(5572)},
        {"back tab releasing the margin", kCmdBackTab, "%1", &hidden, 0, 1, text(5570)},
        {"close a footnote", kCmdClose, "Close %1", &hidden, 1, 1, "Close " + text(3493)},
        {"close an endnote", kCmdClose, "Close %1", &hidden, 2, 1, "Close " + text(3494)},
        {"close a listed note", kCmdClose, "Close %1", &hidden, 14, 1, "Close " + text(3494)},
        {"close the first header", kCmdClose, "Close %1", &hidden, 3, 1, "Close " + text(5030)},
        {"close the second watermark", kCmdClose, "Close %1", &hidden, 8, 1, "Close " + text(5035)},
        {"close a box text", kCmdClose, "Close %1", &hidden, 10, 1, "Close " + text(2834)},
        {"close a table text", kCmdClose, "Close %1", &hidden, 11, 1, "Close " + text(5586)},
        {"close an equation", kCmdClose, "Close %1", &hidden, 12, 1, "Close " + text(3488)},
        {"close a comment", kCmdClose, "Close %1", &hidden, 13, 1, "Close " + text(2836)},
        {"close the document", kCmdClose, "Close %1", &hidden, 0, 1, "Close " + text(5575)},
        {"close a template's window", kCmdClose, "Close %1", &inTemplate, 0, 1, "Close " + text(5584)},
        {"close a macro's window", kCmdClose, "Close %1", &inMacro, 0, 1, "Close " + text(5585)},
        {"close a note in a template", kCmdClose, "Close %1", &inTemplate, 1, 1, "Close " + text(3493)},
        {"close the editor in a macro's window", kCmdCloseSubstructureEditor, "Close %1", &inMacro, 0, 1,
         "Close " + text(4854)},
        {"close the editor outside a note", kCmdCloseSubstructureEditor, "Close %1", &hidden, 0, 1,
         "Close " + text(4854)},
        {"close the editor of a comment", kCmdCloseSubstructureEditor, "Close %1", &hidden, 13, 1,
         "Close " + text(2836)},
        {"a Send To place", 31365, "library", &hidden, 0, 0, text(4532)},
        {"any other command keeps the library's", kCmdFileSave, "Save it", &shown, 0, 1, "Save it"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        char sz[128] = {};
        // Copies at most 127 bytes into a zeroed array of 128, so the text is terminated whatever
        // its length.
        std::strncpy(sz, r.pszLibrary, sizeof sz - 1);
        // The buffer is both input and output: the prompt is built over the library's text.
        EXPECT_EQ(BarMenuItemPromptIn(r.wCommand, sz, int(sizeof sz), *r.pState, r.bSubstructKind), r.nResult);
        EXPECT_EQ(std::string(sz), r.expected);
    }
}

// Looks the prompt up through an item in the menu in force, so a menu has to be chosen first. The
// file's data hangs on the item itself.
TEST_F(MenusTest, ARecentFilesPromptNamesTheFileInFull)
{
    Choose(2);
    auto* pWork = new RECENTWORK;
    pWork->strLaunch = "/home/ann/letters/To Bob & Co.qmd";
    pWork->strDisplay = "To Bob & Co.qmd";
    // After a successful insert the menu owns pWork and frees it through the function given here.
    // It may still be read below because the menu lives until TearDown.
    ASSERT_TRUE(QmidMenuItemInsert(g_barMenu.hMenu, kQmidGroupRecentWork, kQmidItemByPosition, 0, 29440, 0, "x",
                                   pWork, QmidFreeItemData<RECENTWORK>));
    char sz[128] = "library";
    // The return value 0 means that the prompt was replaced, and 1 that the library's text was
    // left as it was.
    EXPECT_EQ(BarMenuItemPrompt(29440, sz, int(sizeof sz)), 0);
    const std::string strFormat = WresLoadText(kWresModuleLanguage, 4665);
    // The path is the full one from strLaunch, not the short strDisplay, and its ampersand stays
    // single. The expected text ends with the path, so it relies on the format having nothing
    // after %1.
    EXPECT_EQ(std::string(sz), strFormat.substr(0, strFormat.find("%1")) + pWork->strLaunch);
    char szNone[32] = "library";
    EXPECT_EQ(BarMenuItemPrompt(29441, szNone, int(sizeof szNone)), 1) << "no such item: the library's prompt";
    EXPECT_STREQ(szNone, "library");
}

// Takes three kinds of run-time items through the same call: a macro file, a document command and
// an open window. Item numbers that are not in the menu must leave the buffer alone.
TEST_F(MenusTest, RecentMacroAndWindowPromptsNameTheirItem)
{
    Choose(2);
    // The part of a format ahead of its %1, to which the tests append the expected name.
    const auto before = [](UINT u) {
        const std::string str = WresLoadText(kWresModuleLanguage, u);
        return str.substr(0, str.find("%1"));
    };
    // A macro of the second user pop-up as well as the first; the path as it stands.
    auto* pMacro = new QMIDUSERENTRY;
    pMacro->nKind = kQmidUserEntryMacroFile;
    pMacro->strName = "C:\\macros\\letter.wcm";
    const bool fInserted = QmidMenuItemInsert(g_barMenu.hMenu, kQmidGroupUserMenu2, kQmidItemByPosition, 0, 29460, 0,
                                              "letter", pMacro, QmidFreeItemData<QMIDUSERENTRY>) != 0;
    // A refused insert leaves the entry with the test, so it is deleted here; after a success the
    // menu frees it. The delete has to come before the ASSERT, which would leave the function.
    if (!fInserted)
        delete pMacro;
    ASSERT_TRUE(fInserted);
    char sz[128] = "library";
    EXPECT_EQ(BarMenuItemPrompt(29460, sz, int(sizeof sz)), 0);
    EXPECT_EQ(std::string(sz), before(4664) + "C:\\macros\\letter.wcm");
    char szNone[32] = "library";
    EXPECT_EQ(BarMenuItemPrompt(29461, szNone, int(sizeof szNone)), 1) << "no such item: the library's prompt";
    EXPECT_STREQ(szNone, "library");
    auto* pCommand = new QMIDUSERENTRY;
    // Same group and same data type as the macro above, but another kind. The prompt therefore has
    // to look at nKind and not just at where the item is.
    pCommand->nKind = kQmidUserEntryDocCommand;
    pCommand->strName = "Letterhead";
    ASSERT_TRUE(QmidMenuItemInsert(g_barMenu.hMenu, kQmidGroupUserMenu2, kQmidItemByPosition, 0, 29462, 0, "lh",
                                   pCommand, QmidFreeItemData<QMIDUSERENTRY>));
    char szCommand[32] = "library";
    EXPECT_EQ(BarMenuItemPrompt(29462, szCommand, int(sizeof szCommand)), 1) << "a user command is no macro";
    EXPECT_STREQ(szCommand, "library");
    // A window item names the window's title, without the item's number.
    const HMENU hWindowMenu = QmidMenuGetWindowsHMENU(g_barMenu.hMenu, 0xA61E, 0);
    ASSERT_NE(hWindowMenu, nullptr);
    // The "&3 " in front is the item's access number. The prompt has to drop it and keep
    // "Report.qmd".
    ASSERT_TRUE(AppendMenuA(hWindowMenu, MF_STRING, 0xFF02, "&3 Report.qmd"));
    char szWindow[128] = "library";
    EXPECT_EQ(BarMenuItemPrompt(0xFF02, szWindow, int(sizeof szWindow)), 0);
    EXPECT_EQ(std::string(szWindow), before(4666) + "Report.qmd");
    char szNoWindow[32] = "library";
    // No item 0xFF05 was added, so although the number is close to that of the window item above,
    // the library's text stays.
    EXPECT_EQ(BarMenuItemPrompt(0xFF05, szNoWindow, int(sizeof szNoWindow)), 1);
    EXPECT_STREQ(szNoWindow, "library");
}

// The list belongs to the user and not to a menu. It travels through the registry: the change of
// menus stores the old list there and fills the new menu from it.
TEST_F(MenusTest, TheRecentFilesGoWithTheUserFromOneMenuToTheNext)
{
    // The old menu's list is written out before it goes, and the new menu reads it back.
    constexpr char kRecentRoot[] = "Software\\Tavix\\Omnifold\\10\\Recent Work\\Quillmark\\Last Opened";
    // Entries left in the registry by an earlier run would be read into the first menu and break
    // the count of 0 below.
    SysRegDeleteTree(HKEY_CURRENT_USER, kRecentRoot);
    // The fixture does not reset this setting, so its old value is kept and put back at the end.
    const DWORD fShown = g_appEnvSettings.fDisplayLastOpenFiles;
    g_appEnvSettings.fDisplayLastOpenFiles = 1;
    SlotStore personal(kEngSlotDefault);
    // Context 4 needs a menu of its own. If it led to the same resource as context 2, the menu
    // would be kept and the list would never have to travel.
    const WORD wOther = personal.Copy(kQmidResMenu, kBarMenuDocument, u"Other", {4});
    Choose(2);
    ASSERT_EQ(g_barMenu.wResource, kBarMenuDocument);
    ASSERT_EQ(QmidMenuGetCount(g_barMenu.hMenu, kQmidGroupRecentWork, 0, 0), 0);
    RECENTWORK entry;
    entry.strPersistent = entry.strTitle = entry.strDisplay = "Letter & Co";
    entry.strLaunch = "/docs/Letter & Co.qmd";
    // Inserts into the menu in force, which is still the program's document menu.
    ASSERT_TRUE(CmdInsertRecentWork(entry));
    Choose(4);
    ASSERT_EQ(g_barMenu.wResource, wOther) << "another menu was loaded";
    // An ASSERT, because the item at position 0 is read next.
    ASSERT_EQ(QmidMenuGetCount(g_barMenu.hMenu, kQmidGroupRecentWork, 0, 0), 1);
    const auto* pNow = static_cast<const RECENTWORK*>(
        QmidMenuItemGetData(g_barMenu.hMenu, kQmidGroupRecentWork, kQmidItemByPosition, 0));
    ASSERT_NE(pNow, nullptr);
    EXPECT_EQ(pNow->strLaunch, entry.strLaunch);
    // Empties the list in the new menu before the registry key is deleted below, so the test's
    // entry is left in neither place.
    CmdClearRecentWork(g_barMenu.hMenu, FALSE);
    g_appEnvSettings.fDisplayLastOpenFiles = fShown;
    SysRegDeleteTree(HKEY_CURRENT_USER, kRecentRoot);
}

// First checks the raw lists, which keep the order of the stores and of the resources in them.
// Then it checks the ordered names, which are sorted and free of duplicates.
TEST_F(MenusTest, ResourceListsWalkTheSelectorsStoresAndShowTheBuiltInNamesFirst)
{
    SlotStore personal(kEngSlotDefault);
    SlotStore doc(kBarTestDocSlot);
    // No contexts are given: these copies are there to be listed and never come into force.
    personal.Copy(kQmidResKeyboard, kQmidDefaultKeyboard, u"Zed keys");
    // Has the same name as the program's own keyboard, so the ordered list further down has to
    // merge the two.
    personal.Copy(kQmidResKeyboard, kQmidDefaultKeyboard, u"Standard Keyboard");
    doc.Copy(kQmidResKeyboard, kQmidDefaultKeyboard, u"Alpha keys");
    struct ROW {
        const char* name;
        // A negative selector names a set of stores, a positive one a document slot. With -4 the
        // personal store is walked before the document's, so "Alpha keys" comes last although it
        // sorts first.
        int nSelector;
        std::vector<std::u16string> names;
    } rows[] = {
        {"personal, document", -4, {u"Zed keys", u"Standard Keyboard", u"Alpha keys"}},
        {"document alone", -6, {u"Alpha keys"}},
        {"personal alone", -8, {u"Zed keys", u"Standard Keyboard"}},
        {"none", -5, {}},
        {"the slot by number", kBarTestDocSlot, {u"Alpha keys"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The 2 asks for keyboards. An empty result is a null list, so the walk below simply ends
        // at once for selector -5.
        BARRESNODE* pList = BarListResources(2, r.nSelector);
        std::vector<std::u16string> names;
        for (const BARRESNODE* p = pList; p != nullptr; p = p->pNext) {
            names.push_back(p->name);
            // Checks the back link of the following node; the last node has no follower to check.
            EXPECT_EQ(p->pNext == nullptr || p->pNext->pPrev == p, true);
        }
        EXPECT_EQ(names, r.names);
        // The caller owns the list and has to free it, whether or not it is empty.
        BarFreeResourceList(pList);
    }
    BARRESNODE* pList = BarListResources(2, -1);
    // "Standard Keyboard" is both built in and in the personal store but appears once, ahead of
    // "Alpha keys", which would precede it by name.
    EXPECT_EQ(BarOrderedNames(pList, kQmidResKeyboard),
              (std::vector<std::u16string>{u"Standard Keyboard", u"Alpha keys", u"Zed keys"}))
        << "the built-in name first, once; the rest by name";
    BarFreeResourceList(pList);
    // A small kind number is turned into a resource type, while a value that is already a type,
    // such as 0x8009, comes back unchanged.
    EXPECT_EQ(BarResourceTypeOfKind(7), 0x840F);
    EXPECT_EQ(BarResourceTypeOfKind(0x8009), 0x8009);
}

// Works on a menu that the test loads for itself, so the menu in force is not touched and the test
// has to destroy its own.
TEST_F(MenusTest, BuildingTheSystemMenusTakesOutTheItemsOfMissingFeatures)
{
    // Menu 11 holds the workflow items; the document menu its View pop-up.
    const HQMIDMENU hMenu = QmidMenuLoad(0, 11, 0, nullptr, 0);
    ASSERT_NE(hMenu, nullptr);
    // The items have to be there before the build; otherwise their absence afterwards would prove
    // nothing. A query gives the position of the item, or -1.
    ASSERT_GE(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdRouteDocDlg), 0);
    ASSERT_GE(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdWorkflowMenu), 0);
    const int cFileItems = QmidMenuGetCount(hMenu, kCmdFileMenu);
    BarBuildSystemMenus(hMenu);
    EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdRouteDocDlg), -1);
    EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdWorkflowMenu), -1);
    // This item sits inside the workflow pop-up and is not removed by itself: it goes when the
    // pop-up goes.
    EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdWorkflowManagerDlg), -1) << "with its pop-up";
    EXPECT_GE(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdFileSave), 0) << "the rest stays";
    EXPECT_LT(QmidMenuGetCount(hMenu, kCmdFileMenu), cFileItems);
    EXPECT_TRUE(g_barGfxStyles.fRead) << "the graphics styles were read before their pop-up";
    QmidMenuDestroy(hMenu);
    BarBuildSystemMenus(nullptr);   // no menu: nothing to do
}

// The Edit menu's object item follows the selected object: its one verb becomes the item, several
// verbs a pop-up named for the object's type, an object that names no verb gets the program's;
// no object puts the item back as the menu had it, at its place, and a selection that is no
// embedded object leaves the menu as it is.
TEST_F(MenusTest, TheObjectItemShowsTheSelectedObjectsVerbsAndComesBackWithout)
{
    // A small menu built by hand with Cut, the object item and Paste at positions 0, 1 and 2.
    // Position 1 is where all later checks look, since the number of the item there changes.
    const HMENU hBar = CreateMenu();
    const HMENU hEdit = CreatePopupMenu();
    ASSERT_NE(hBar, nullptr);
    ASSERT_NE(hEdit, nullptr);
    (void)AppendMenuA(hEdit, MF_STRING, kCmdEditCut, "Cu&t");
    (void)AppendMenuA(hEdit, MF_STRING, kCmdOLEObject, "Ob&ject");
    (void)AppendMenuA(hEdit, MF_STRING, kCmdEditPaste, "&Paste");
    (void)AppendMenuA(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "&Edit");
    HMENU hFound = nullptr;
    int iFound = -1;
    // Finds the item from the menu bar down and reports the pop-up that holds it and its position
    // there, 1.
    ASSERT_TRUE(BarFindSubmenuWithItem(hBar, kCmdOLEObject, &hFound, &iFound));
    EXPECT_EQ(hFound, hEdit);
    EXPECT_EQ(iFound, 1);
    // Reads by position because the item changes its number and may become a pop-up.
    const auto textAt = [&](int i) {
        char sz[128] = "";
        (void)GetMenuStringA(hEdit, UINT(i), sz, sizeof sz, MF_BYPOSITION);
        return std::string(sz);
    };
    const auto contains = [](const std::string& str, const char* psz) { return str.find(psz) != std::string::npos; };

    OBJSELOBJECT one;
    // The flag marks the selection as an embedded object. The object without it, further down, is
    // refused although it has the same verb.
    one.dwFlags = kObjSelOleObject;
    one.verbs = {"&Edit"};
    one.strTypeName = "Chart";
    // Returns 1 when the item was brought in line with the selection and 0 when the menu was left
    // as it was.
    EXPECT_EQ(BarUpdateObjectVerbItem(hBar, &one), 1);
    EXPECT_EQ(GetMenuItemCount(hEdit), 3);
    EXPECT_EQ(GetMenuItemID(hEdit, 1), 0x8241u) << "the one verb in the item's place";
    EXPECT_TRUE(contains(textAt(1), "&Edit") && contains(textAt(1), "Chart")) << textAt(1);

    OBJSELOBJECT several = one;
    several.verbs = {"&Play", "&Edit", "&Open"};
    EXPECT_EQ(BarUpdateObjectVerbItem(hBar, &several), 1);
    // Still 3 items: the pop-up took the place of the single verb and was not put beside it.
    EXPECT_EQ(GetMenuItemCount(hEdit), 3);
    const HMENU hVerbs = GetSubMenu(hEdit, 1);
    ASSERT_NE(hVerbs, nullptr) << "several verbs: a pop-up";
    EXPECT_TRUE(contains(textAt(1), "Chart")) << textAt(1);
    ASSERT_EQ(GetMenuItemCount(hVerbs), 3);
    // The verbs are numbered from 0x8241 in their order, so the three here get 0x8241, 0x8242 and
    // 0x8243.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetMenuItemID(hVerbs, i), UINT(0x8241 + i));

    OBJSELOBJECT none = one;
    none.verbs.clear();
    // Also covers the way back from a pop-up to a plain item. The text is the program's own string
    // 4229, and the item keeps the number of a first verb.
    EXPECT_EQ(BarUpdateObjectVerbItem(hBar, &none), 1);
    EXPECT_EQ(GetSubMenu(hEdit, 1), nullptr);
    EXPECT_EQ(GetMenuItemID(hEdit, 1), 0x8241u);
    EXPECT_TRUE(contains(textAt(1), WresLoadText(kWresModuleLanguage, 4229).c_str())) << textAt(1);

    OBJSELOBJECT notEmbedded = one;
    notEmbedded.dwFlags = 0;
    // The item still shows the verb from the step before. A selection of another sort neither
    // updates it nor restores the menu's own item.
    EXPECT_EQ(BarUpdateObjectVerbItem(hBar, &notEmbedded), 0);
    EXPECT_EQ(GetMenuItemID(hEdit, 1), 0x8241u) << "left as it is";

    // Null means that no object is selected. The original item returns with its own number and
    // text, although it has been replaced three times by now.
    EXPECT_EQ(BarUpdateObjectVerbItem(hBar, nullptr), 1);
    EXPECT_EQ(GetMenuItemCount(hEdit), 3);
    EXPECT_EQ(GetMenuItemID(hEdit, 1), UINT(kCmdOLEObject));
    EXPECT_EQ(textAt(1), "Ob&ject") << "its own text back";
    EXPECT_EQ(GetMenuItemID(hEdit, 2), UINT(kCmdEditPaste));
    // Destroys hEdit and a pop-up still in it as well, since a menu's submenus go with it.
    DestroyMenu(hBar);
}

// With a mail system the mail item takes the Send pop-up's place in its pop-up; without one
// both go; building the menus again changes nothing more. The workflow items go unless routing
// is offered.
TEST_F(MenusTest, TheMailItemTakesTheSendPopupsPlaceByTheMailSystem)
{
    // The fixture does not reset the mail system, so the test puts the old value back itself.
    const int nSavedMail = g_nAppMailSystem;
    std::vector<int> counts;   // the File pop-up's items after the build, by kind
    // Kind 0 is no mail system; 1 and 2 are two mail systems that have to give the same menu.
    for (const int nKind : {0, 1, 2}) {
        SCOPED_TRACE(nKind);
        // Loaded anew for a kind, because the build removes the Send pop-up for good and the next
        // kind needs it there again.
        const HQMIDMENU hMenu = QmidMenuLoad(0, 11, 0, nullptr, 0);
        ASSERT_NE(hMenu, nullptr);
        // The position is taken before the build, since afterwards there is no pop-up left to ask
        // for. The mail item is expected at exactly this place.
        const int iSend = QmidMenuItemQuery(hMenu, kCmdFileMenu, kQmidItemCommand, kCmdSendMenu);
        ASSERT_GE(iSend, 0);
        g_nAppMailSystem = nKind;
        // The second round finds the pop-up already gone and the mail item already there, and has
        // to change nothing.
        for (int nRound = 0; nRound < 2; ++nRound) {
            BarBuildSystemMenus(hMenu);
            EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdSendMenu), -1);
            EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdRouteDocDlg), -1);
            EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdWorkflowMenu), -1);
            if (nKind == 0)
                EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdMailDlg), -1);
            else
                EXPECT_EQ(QmidMenuItemGetID(hMenu, kCmdFileMenu, kQmidItemByPosition, UINT(iSend)), kCmdMailDlg)
                    << "in the pop-up's place";
        }
        counts.push_back(QmidMenuGetCount(hMenu, kCmdFileMenu));
        QmidMenuDestroy(hMenu);
    }
    g_nAppMailSystem = nSavedMail;
    // The count without mail is the base. With mail there is one item more, so if the File pop-up
    // has 20 items without mail it has 21 for both mail systems.
    EXPECT_EQ(counts, (std::vector<int>{counts[0], counts[0] + 1, counts[0] + 1})) << "one item for the pop-up";
    // Routing offered keeps its items; no menu is nothing to do.
    const HQMIDMENU hMenu = QmidMenuLoad(0, 11, 0, nullptr, 0);
    ASSERT_NE(hMenu, nullptr);
    // The 1 says that routing is offered, so the items stay. The call with 0 then takes them out
    // of the same menu.
    BarRemoveWorkflowItems(hMenu, 1);
    EXPECT_GE(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdRouteDocDlg), 0);
    BarRemoveWorkflowItems(hMenu, 0);
    EXPECT_EQ(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, kCmdRouteDocDlg), -1);
    QmidMenuDestroy(hMenu);
    // Both calls have to return without doing anything when there is no menu.
    BarPlaceMailMenuItem(nullptr, 1);
    BarRemoveWorkflowItems(nullptr, 0);
}

// Stores settings in the registry, has BarInitGraphicsStyles read them, and checks both the values
// in g_barGfxStyles and what was written back. The item names are written only when the count was
// missing, so names that the user already has are not overwritten.
TEST_F(MenusTest, GraphicsStylesSettingsAreReadAndAMissingCountIsWrittenWithTheBuiltInNames)
{
    constexpr char kKey[] = "Software\\Tavix\\Quillmark\\10\\Graphics Styles";
    // The lambdas and rows all use this one key. It is deleted here, before each row and at the
    // end, so nothing stored earlier is taken for a result.
    SysRegDeleteTree(HKEY_CURRENT_USER, kKey);
    // Gives -1 when the value is missing, the same number that a row uses for a missing count.
    const auto readShort = [&](const char* pszName) {
        CSysRegKey key((std::string("HKEY_CURRENT_USER\\") + kKey).c_str());
        SHORT n = -1;
        (void)DspRegQueryShort(key, pszName, -1, &n, FALSE);
        return n;
    };
    const auto readText = [&](const char* pszName) {
        CSysRegKey key((std::string("HKEY_CURRENT_USER\\") + kKey).c_str());
        char sz[128] = {};
        (void)EngRegGetString(key, pszName, "", sz, sizeof sz, FALSE);
        return std::string(sz);
    };
    struct ROW {
        const char* name;
        // A bit field: bit i sets afCreateBox[i]. The value 6 has bits 1 and 2 and gives FALSE,
        // TRUE, TRUE; the value 1 gives TRUE, FALSE, FALSE, and so does a missing one.
        DWORD dwMode;            // 0xFFFFFFFF: missing
        DWORD dwDocument;
        SHORT nCount;            // -1: missing
        BOOL afCreateBox[3];
        // The styles document expected after the read: a stored 2 is kept, while 7 is out of range
        // and a missing value has no choice to offer, so both give 1.
        WORD wDocument;
        SHORT nCountAfter;
    } rows[] = {
        {"nothing stored: the defaults, and three items written", 0xFFFFFFFF, 0xFFFFFFFF, -1, {TRUE, FALSE, FALSE}, 1, 3},
        {"bits 1 and 2, the second document", 6, 2, 5, {FALSE, TRUE, TRUE}, 2, 5},
        {"a document above 2 counts as 1; a count kept", 1, 7, 2, {TRUE, FALSE, FALSE}, 1, 2},
    };
    // Longer than the 81 characters that a name may have in the registry, so that the cut shows.
    const std::string strLong(90, 'x');
    // Four styles are offered although three are written, so the test can see that the fourth is
    // left out.
    g_gfxPickSeams.styles = {{1, "Figure"}, {2, "Text Box"}, {3, strLong}, {4, "Fourth"}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SysRegDeleteTree(HKEY_CURRENT_USER, kKey);
        {
            // The key object lives in a block of its own, so it is gone before
            // BarInitGraphicsStyles opens the settings.
            CSysRegKey key((std::string("HKEY_CURRENT_USER\\") + kKey).c_str());
            if (r.dwMode != 0xFFFFFFFF) {
                ASSERT_TRUE(SysRegWriteValue(key, "Default Create Box Mode", REG_DWORD, &r.dwMode, 4));
            }
            if (r.dwDocument != 0xFFFFFFFF) {
                ASSERT_TRUE(SysRegWriteValue(key, "Default Styles Document", REG_DWORD, &r.dwDocument, 4));
            }
            if (r.nCount >= 0) {
                ASSERT_TRUE(SysRegWriteValue(key, "Graphics Styles Count", kSysRegTypeShort, &r.nCount, 2));
            }
        }
        // Clears what the row before left, so that the values checked below come from this read.
        g_barGfxStyles = BARGFXSTYLES{};
        EXPECT_EQ(BarInitGraphicsStyles(), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g_barGfxStyles.afCreateBox[i], r.afCreateBox[i]) << "switch " << i;
        EXPECT_EQ(g_barGfxStyles.wStylesDocument, r.wDocument);
        EXPECT_EQ(readShort("Graphics Styles Count"), r.nCountAfter);
        // A stored count, even one that differs from 3, suppresses the names as well.
        EXPECT_EQ(readText("Graphics Item 1").empty(), r.nCount >= 0) << "names only with the count written";
        if (r.nCount < 0) {
            EXPECT_EQ(readText("Graphics Item 1"), "Figure");
            // The reading buffer has 128 bytes, so the cut to 81 was made when the name was
            // written and not here.
            EXPECT_EQ(readText("Graphics Item 3"), strLong.substr(0, 81)) << "at most 81 characters";
            EXPECT_TRUE(readText("Graphics Item 4").empty()) << "three items";
        }
    }
    // The second switch checks CreateBoxToggle.
    g_barGfxStyles.afCreateBox[1] = TRUE;
    // The check state is taken from the switch in memory and not from the registry, which is why
    // setting the array is enough.
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdCreateBoxToggle), kBarCheckOn);
    g_barGfxStyles.afCreateBox[1] = FALSE;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdCreateBoxToggle), kBarCheckOff);
    // The fixture resets neither the styles nor the pick data, so both are put back here together
    // with the registry key.
    g_barGfxStyles = BARGFXSTYLES{};
    g_gfxPickSeams = GFXPICKSEAMS{};
    SysRegDeleteTree(HKEY_CURRENT_USER, kKey);
}

}  // namespace

// The document frame of the refresh test: answers the Close item's state from g_rmCloseState and
// counts the questions.
static DWORD g_rmCloseState = 0x00010000;
// Set to 0 before a step, so that afterwards it tells whether that step asked for item states at
// all.
static int g_cRmAsked = 0;
static LRESULT CALLBACK RmFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Just the library's registered message with the request for an item's state is answered here;
    // everything else takes the default way.
    if (uMsg != WutlLinkHelpMessage() || wParam != kWmtLinkItemState)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const auto* pReq = reinterpret_cast<const WMTITEMSTATEREQ*>(lParam);
    ++g_cRmAsked;
    // In these answers 0x00010000 stands for an enabled item and 0x00020000 for a greyed one, as
    // the test sees on the Close item. Items other than Close are always enabled.
    return pReq->dwId == kCmdClose ? LRESULT(g_rmCloseState) : LRESULT(0x00010000);
}

// Follows the Close item through a change of state: asked when the pop-up opens, left stale while
// no menu loop runs, and asked again by a refresh inside the loop. At the end a new menu has to
// drop the remembered pop-up, whose handle belonged to the old menu.
TEST_F(MenusTest, ARefreshRedrawsTheOpenPopupsItemsOnlyWhileTheMenuLoopRuns)
{
    Choose(0);
    ASSERT_NE(g_barMenu.hMenu, nullptr);
    // A frame that is a document frame itself: the library asks it directly.
    const HWND hFrame = MakeWindow(RmFrameProc, "BarsRefreshMenuFrame", WS_EX_MDICHILD);
    ASSERT_NE(hFrame, nullptr);
    // The main window is a global that the fixture does not restore, so the old one is put back
    // before hFrame is destroyed.
    const HWND hOldMain = g_hWndMain;
    g_hWndMain = hFrame;
    const HMENU hFile = QmidMenuGetWindowsHMENU(g_barMenu.hMenu, 0xA601, 0);
    ASSERT_NE(hFile, nullptr);
    // GetMenuState gives -1 for an item that is not there. All its bits are set, so the checks for
    // MF_GRAYED below would read it as a greyed item.
    ASSERT_NE(GetMenuState(hFile, kCmdClose, MF_BYCOMMAND), UINT(-1));

    g_rmCloseState = 0x00010000;
    // Opens the pop-up as far as the program is concerned: the items get their states and the
    // pop-up is remembered for a later refresh.
    BarInitMenuPopup(hFile, 0, FALSE);
    EXPECT_EQ(GetMenuState(hFile, kCmdClose, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // A command greys the item: with no menu loop running nothing on the screen shows it.
    g_rmCloseState = 0x00020000;
    g_cRmAsked = 0;
    BarRefreshMenus();
    EXPECT_EQ(g_cRmAsked, 0);
    // The item still looks enabled although the frame would now answer greyed, because nobody
    // asked.
    EXPECT_EQ(GetMenuState(hFile, kCmdClose, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // While the pop-up shows, the refresh asks its items again.
    (void)WmtMenuProcessing(hFrame, WM_ENTERMENULOOP, 0, 0, g_barMenu.hMenu);
    // Goes through the general refresh of command states, which has to reach the menus as well.
    BarRefreshCommandStates();
    EXPECT_GT(g_cRmAsked, 0);
    EXPECT_NE(GetMenuState(hFile, kCmdClose, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // A new menu forgets the pop-up of the old one.
    g_barMenu.wResource = 0;   // not the document menu any more: the next choice loads it again
    Choose(0);
    EXPECT_EQ(g_barOpenPopup.hPopup, nullptr);
    g_cRmAsked = 0;
    BarRefreshMenus();
    // The menu loop is still on here, so it is the forgotten pop-up alone that keeps the refresh
    // from asking.
    EXPECT_EQ(g_cRmAsked, 0);
    (void)WmtMenuProcessing(hFrame, WM_EXITMENULOOP, 0, 0, g_barMenu.hMenu);
    g_hWndMain = hOldMain;
    DestroyWindow(hFrame);
}

// A pop-up that is not one of the program's menu has no states from the library: its command
// items follow their commands' availability, the run-time lists' entries and the window list keep
// theirs; the library's own pop-ups and a system menu are left to their owners.
TEST_F(MenusTest, APopupTheLibraryDoesNotKnowFollowsItsCommandsAvailability)
{
    Choose(0);
    ASSERT_NE(g_barMenu.hMenu, nullptr);
    // A main window without a document frame: the library has nobody to ask.
    const HWND hMain = MakeWindow(DefWindowProcA, "BarsUnknownPopupMain", 0);
    ASSERT_NE(hMain, nullptr);
    const HWND hOldMain = g_hWndMain;
    g_hWndMain = hMain;

    // The VBA editor is never available here: no VBA host exists.
    const WORD awCommands[] = {kCmdFileSave, kCmdClose, kCmdVisualBasicIDE, kCmdSelectAll, kCmdExitQuillmarkInterface,
                               kCmdFileOpen};
    // Asks the dispatcher directly with a token that is not sent, which gives the answer that the
    // menu has to agree with.
    auto available = [](WORD wCommand) {
        CQMToken probe(wCommand);
        return TokCheckAvailable(&probe) != 0;
    };
    int cAvailable = 0;
    for (WORD w : awCommands)
        cAvailable += available(w) ? 1 : 0;
    // With commands of one kind alone, code that greyed all items or none would pass.
    ASSERT_GT(cAvailable, 0);
    ASSERT_LT(cAvailable, int(std::size(awCommands))) << "the table needs a command of each kind";
    // Every command item starts in the state its availability does not give.
    auto wrongly = [&](WORD wCommand) { return UINT(available(wCommand) ? MF_GRAYED : MF_ENABLED); };
    // Numbers that are no ordinary commands: a Send To entry, an entry of the window list and a
    // system command. They start enabled and have to stay so.
    const UINT kSendTo = 0x7A80, kWindowEntry = 0xFF01, kSysCommand = 0xF120;
    HMENU hPopup = CreatePopupMenu();
    HMENU hSub = CreatePopupMenu();
    // The commands alternate between the pop-up and its submenu, so that items one level down are
    // covered too.
    for (size_t i = 0; i < std::size(awCommands); ++i)
        AppendMenuA(i % 2 == 0 ? hPopup : hSub, MF_STRING | wrongly(awCommands[i]), awCommands[i], "c");
    AppendMenuA(hPopup, MF_STRING, kSendTo, "send to");
    AppendMenuA(hPopup, MF_STRING, kWindowEntry, "window");
    AppendMenuA(hPopup, MF_STRING, kSysCommand, "restore");
    AppendMenuA(hPopup, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "sub");
    // A look-up by command also searches the submenus, so this finds the items in hSub through
    // hPopup.
    auto greyed = [hPopup](UINT uId) { return (GetMenuState(hPopup, uId, MF_BYCOMMAND) & MF_GRAYED) != 0; };

    // As a system menu it is the frames' and the window layer's.
    BarInitMenuPopup(hPopup, 0, TRUE);
    for (WORD w : awCommands) {
        SCOPED_TRACE(w);
        // Still the wrong state: an available command is grey, since the TRUE marks the pop-up as
        // a system menu.
        EXPECT_EQ(greyed(w), available(w));
    }
    BarInitMenuPopup(hPopup, 2, FALSE);
    for (WORD w : awCommands) {
        SCOPED_TRACE(w);
        // Now the states are right, in the submenu as well, although the call named hPopup alone.
        EXPECT_EQ(greyed(w), !available(w));
    }
    EXPECT_FALSE(greyed(kSendTo));
    EXPECT_FALSE(greyed(kWindowEntry));
    EXPECT_FALSE(greyed(kSysCommand));

    // One of the program's pop-ups: with no document frame to answer, its items stay as they are.
    const HMENU hFile = QmidMenuGetWindowsHMENU(g_barMenu.hMenu, 0xA601, 0);
    ASSERT_NE(hFile, nullptr);
    ASSERT_NE(GetMenuState(hFile, kCmdClose, MF_BYCOMMAND), UINT(-1));
    // Set wrongly on purpose once more; after the call the item must still be wrong, since the
    // availability rule is not for the library's own pop-ups.
    EnableMenuItem(hFile, kCmdClose, MF_BYCOMMAND | wrongly(kCmdClose));
    BarInitMenuPopup(hFile, 0, FALSE);
    EXPECT_EQ((GetMenuState(hFile, kCmdClose, MF_BYCOMMAND) & MF_GRAYED) != 0, available(kCmdClose));

    // Takes hSub with it, which is attached as a submenu.
    DestroyMenu(hPopup);
    g_hWndMain = hOldMain;
    DestroyWindow(hMain);
}
