// itemcmds_test.cpp: items named by command name or "#" and a number, the toolbar item commands
// on a bar of the component saved to its template, and the keyboard and menu chosen by name with
// the document's choices reset.
#include "bars/itemcmds.h"

#include "bars/bartest.h"
#include "bars/keyboards.h"
#include "bars/menus.h"
#include "bars/slotstore.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/appstate.h"
#include "core/catalogue.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/docslots.h"
#include "files/templatestores.h"
#include "frame/docwndinfo.h"
#include "frame/mainlayout.h"
#include "frame/seams.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/qmidprompt.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wmac/wmacimport.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {


// A token of cells: strings as given, integers, or empty (nullptr string and bInteger false).
struct CELL {
    // Send tests pwz first and bInteger second, so a cell with a string is sent as a string
    // whatever the other fields hold.
    const char16_t* pwz;
    LONG l;
    bool bInteger;
};
CELL S(const char16_t* pwz) { return CELL{pwz, 0, false}; }
CELL I(LONG l) { return CELL{nullptr, l, true}; }
CELL None() { return CELL{nullptr, 0, false}; }

// Builds a token with one parameter for each cell, calls the handler directly and returns its
// code. An empty cell sets nothing but still takes up its position, so the cells after it keep the
// places the command expects.
int Send(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<CELL> cells, LONG* plResult = nullptr)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(static_cast<UINT>(cells.size()));
    UINT i = 0;
    for (const CELL& c : cells) {
        if (c.pwz != nullptr)
            (void)tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(c.pwz));
        else if (c.bInteger)
            (void)tok.SetParamInteger(i, c.l);
        ++i;
    }
    const int n = pfn(&tok);
    if (plResult != nullptr) {
        // The command's result is read as four bytes, low byte first, from offset 136 of the
        // result block: 01 00 00 00 gives 1. A token without a result block gives -1, which stays
        // distinct from the 0 and 1 the tests expect.
        const BYTE* p = tok.m_pResult;
        *plResult = p == nullptr ? -1 : LONG(p[136] | p[137] << 8 | p[138] << 16 | p[139] << 24);
    }
    return n;
}

// Writes a command number in the form the commands accept in place of a name: 1234 becomes
// "#1234". Decimal digits are ASCII, so each char can be widened by itself.
std::u16string Number(WORD w)
{
    std::u16string s = u"#";
    for (char ch : std::to_string(w))
        s += char16_t(ch);
    return s;
}

TEST(ItemNames, CommandNamesAndCheckedNumbers)
{
    // The name comes from the command table, so the test spells no command name itself. The
    // widened string must outlive the rows, because one of them keeps its c_str pointer.
    const std::string strName = TokNumberToName(kCmdButtonBarAddItem);
    const std::u16string name(strName.begin(), strName.end());
    struct ROW {
        const char16_t* pwz;
        int nResult;
        WORD wCommand;
    } rows[] = {
        {u"#1234", 0, 1234},
        {u"#0", 0, 0},
        {u"#65535", 0, 0xFFFF},
        {u"#65536", kTokBadParam, 0},
        {u"#000123", kTokBadParam, 0},   // more than five digits
        {u"#", kTokBadParam, 0},
        {u"#12a", kTokBadParam, 0},
        {name.c_str(), 0, kCmdButtonBarAddItem},
        {u"NoSuchCommandAtAll", kTokFailed, 0},
    };
    // The two failures differ: a malformed or too large number is a parameter error, as with
    // 65536, one above what a WORD holds, while a well-formed name that no command has is
    // kTokFailed.
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.pwz, r.pwz + std::char_traits<char16_t>::length(r.pwz)));
        WORD w = 0;
        EXPECT_EQ(BarItemCommandFromName(W(r.pwz), &w), r.nResult);
        // The command is compared only after success; a refused name makes no promise about w.
        if (r.nResult == 0) {
            EXPECT_EQ(w, r.wCommand);
        }
    }
}

// A bar named "Mine" is installed and tied to the store of a test template, so the commands can
// find it by name and save it there. Tests compare two views of it: Items asks the live bar
// component, Saved reads what was written to the template.
class ToolbarItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        BarTestDropTable();
        QmidSeamReset();
        m_pBar = BarTestInstall(2, 0x0400);
        ASSERT_NE(m_pBar, nullptr);
        for (int i = 0; kName[i] != 0; ++i)
            m_pBar->szName[i] = WCHAR16(kName[i]);
        // This ties the live bar to the template. Saved reads the same store, so a bar left with
        // another store would not show its changes there.
        m_pBar->wStore = m_store.wStore;
    }
    void TearDown() override
    {
        BarTestDropTable();
        QmidSeamReset();
    }
    // Counts the items on the live bar, whether or not they were saved.
    DWORD Items() const
    {
        BARWNDINFO info;
        EXPECT_EQ(m_pBar->pBarObject->pBar->GetBarInfo(&info), S_OK);
        return info.cItems;
    }
    // The bar as saved in the template: its items' commands.
    std::vector<WORD> Saved() const
    {
        // The result stays empty both when the bar was never saved and when it was saved without
        // items, so a test that must tell these apart needs a further check.
        std::vector<WORD> out;
        QMIDBARRES bar;
        const WORD wId = QmidBarFind(m_store.wStore, W(kName));
        if (wId != kWdsNoId && QmidBarLoad(m_store.wStore, wId, bar)) {
            for (const QMIDBARITEM& it : bar.items)
                out.push_back(it.wCommand);
        }
        return out;
    }
    static constexpr char16_t kName[] = u"Mine";
    // Members are destroyed in reverse order, after TearDown has dropped the bar table: first the
    // store closes, then the COM scope ends. m_pBar is a plain pointer into what BarTestInstall
    // made and is not freed here.
    BarComScope m_com;
    BarTestSlotStore m_store{kEngSlotDefault};
    BARINFO* m_pBar = nullptr;
};

TEST_F(ToolbarItems, ItemsGoInPlaceAndADeleteWithoutNameOrOffsetTakesTheLast)
{
    const std::u16string a = Number(kCmdFileOpen);
    const std::u16string b = Number(kCmdFileSave);
    LONG lResult = -1;
    // The cells are bar name, template choice, item, offset and type. On a bar, type 0 is a macro,
    // 1 a gap, 2 and 3 a feature and 4 a program launch. The three calls build [Open], then [Save,
    // Open] by inserting at offset 0, then [Save, gap, Open] by inserting at 1. A gap is saved as
    // command 0xFFFF.
    ASSERT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), S(a.c_str()), None(), I(2)}, &lResult), 0);
    EXPECT_EQ(lResult, 1);
    ASSERT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), S(b.c_str()), I(0), I(3)}), 0);
    ASSERT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), None(), I(1), I(1)}), 0) << "a gap";
    EXPECT_EQ(Saved(), (std::vector<WORD>{kCmdFileSave, 0xFFFF, kCmdFileOpen}));

    ASSERT_EQ(Send(ButtonBarDeleteItem, kCmdButtonBarDeleteItem, {S(kName), I(1)}, &lResult), 0);
    EXPECT_EQ(lResult, 1);
    EXPECT_EQ(Saved(), (std::vector<WORD>{kCmdFileSave, 0xFFFF})) << "the last item went and the bar was saved";
    // Open was the last item and has just been deleted, so naming it again finds nothing. The
    // result drops to 0 along with the failure code.
    EXPECT_EQ(Send(ButtonBarDeleteItem, kCmdButtonBarDeleteItem, {S(kName), I(1), S(a.c_str())}, &lResult),
              kTokFailed) << "a command the bar does not have";
    EXPECT_EQ(lResult, 0);
    // Deleting Save by name leaves only the gap. A gap has no command to name, so it is deleted by
    // its offset, which is now 0.
    EXPECT_EQ(Send(ButtonBarDeleteItem, kCmdButtonBarDeleteItem, {S(kName), I(1), S(b.c_str())}), 0);
    EXPECT_EQ(Send(ButtonBarDeleteItem, kCmdButtonBarDeleteItem, {S(kName), I(1), None(), I(0)}), 0);
    EXPECT_EQ(Items(), 0u);
    EXPECT_EQ(Send(ButtonBarDeleteItem, kCmdButtonBarDeleteItem, {S(kName), I(1)}), kTokFailed) << "nothing left";

    // An integer where the bar's name belongs is a parameter error, unlike a delete on an empty
    // bar, which has sound parameters and fails for want of an item.
    EXPECT_EQ(Send(ButtonBarDeleteItem, kCmdButtonBarDeleteItem, {I(3)}), kTokBadParam);
    EXPECT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), None(), None(), I(3)}), kTokBadParam)
        << "a feature needs its name";
    // 99999 has the permitted five digits but exceeds 65535, so the number check refuses it and
    // the command passes that parameter error on.
    EXPECT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), S(u"#99999"), None(), I(2)}),
              kTokBadParam);
}

TEST_F(ToolbarItems, AProgramLaunchIsAUserItemOfTheBarsTemplate)
{
    // For a program launch the sixth, seventh and eighth cells are the program, the button's text
    // and its hint. The name in the third cell, "Calc", is not what the button shows.
    ASSERT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem,
                   {S(kName), I(1), S(u"Calc"), None(), I(4), S(u"/bin/calc"), S(u"Calculator"), S(u"Runs it")}),
              0);
    const std::vector<WORD> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    // The bar stores only a command number; the text, hint and program are fetched through it. The
    // retrieved item belongs to the caller, who must hand it to QmidThetaDestroy.
    QMIDTHETAITEM* pItem = QmidThetaRetrieve(kWresModuleLanguage, 0, saved[0], 0);
    ASSERT_NE(pItem, nullptr) << "the saved button runs a user item";
    EXPECT_EQ(pItem->wKind, kQmidThetaProgram);
    EXPECT_EQ(pItem->text, u"Calculator");
    EXPECT_EQ(pItem->hint, u"Runs it");
    EXPECT_EQ(pItem->data, u"/bin/calc");
    QmidThetaDestroy(pItem);
    char sz[32] = {};
    ASSERT_EQ(QmidBarText(saved[0], sz, int(sizeof sz)), 1);
    EXPECT_STREQ(sz, "Calculator") << "the button shows the item's text";
    // The size given is 5 bytes, so "Runs it" is cut to four characters and a terminator. The call
    // still reports 1, meaning that truncation is not a failure.
    ASSERT_EQ(QmidThetaGetPromptText(nullptr, 0, saved[0], sz, 5), 1);
    EXPECT_STREQ(sz, "Runs") << "and its hint is its prompt, cut to the room";
    EXPECT_EQ(QmidBarText(kQmidUserCommandLast, sz, int(sizeof sz)), 0) << "a command no item holds";
    // The sixth cell is absent here. The refusal comes as a parameter error, and the bar must
    // still hold just the one button made above.
    EXPECT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), S(u"Calc"), None(), I(4)}),
              kTokBadParam) << "a program launch needs its program";
    EXPECT_EQ(Saved().size(), 1u);
}

// A macro on a bar is a user item made only once its macro file is imported into the bar's
// template; an import that cannot be made leaves the bar and the template as they were.
TEST_F(ToolbarItems, AMacroButtonIsRefusedAndLeavesNothingWhenItsFileCannotBeImported)
{
    // Counts the user items in the template by walking its resources: 0 starts the walk, each
    // identifier found is passed back to get the next, and kWdsNoId ends it.
    auto countItems = [&] {
        int c = 0;
        for (WORD w = WdsNextResource(m_store.wStore, kQmidResUserItem, 0); w != kWdsNoId;
             w = WdsNextResource(m_store.wStore, kQmidResUserItem, w))
            ++c;
        return c;
    };
    const DWORD cItems = Items();
    // A freshly reset import seam makes the import fail while recording what it was asked. The
    // tests below rely on both: the failure itself and the call count, store, path and flags.
    g_wmacImportSeam = WMACIMPORTSEAM{};
    LONG lResult = -1;
    EXPECT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem,
                   {S(kName), I(1), None(), None(), I(0), S(u"/home/me/Macros/Letter.WCM"), None(), S(u"Writes")},
                   &lResult),
              kTokFailed);
    EXPECT_EQ(lResult, 0);
    // One recorded call shows that the command got as far as the import, so the failure comes from
    // there and not from an earlier check of the parameters.
    EXPECT_EQ(g_wmacImportSeam.cCalls, 1);
    EXPECT_EQ(g_wmacImportSeam.wLastStore, m_store.wStore) << "imported into the bar's template";
    EXPECT_STREQ(g_wmacImportSeam.szLastPath, "/home/me/Macros/Letter.WCM");
    EXPECT_EQ(g_wmacImportSeam.uLastFlags, kWmacImportForItem);
    EXPECT_EQ(Items(), cItems) << "no button";
    EXPECT_EQ(countItems(), 0) << "no user item left behind";
    // A macro without a file is reported as kTokFailed, whereas a program launch without its
    // program is kTokBadParam.
    EXPECT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), None(), None(), I(0)}), kTokFailed)
        << "no file, nothing to import";
    EXPECT_EQ(Items(), cItems);
    EXPECT_EQ(countItems(), 0);
}

TEST_F(ToolbarItems, AFeatureWithAParameterItemsCannotGiveIsRefusedAndNothingChanges)
{
    // Both commands are described to the library with the same first number and differ in the
    // flag. Only kQmidParamNotForItems rules a command out as an item; the other flag does not,
    // and neither does having no description.
    QmidSeamKnowCommand(kCmdFileOpen, 2, kQmidParamNotForItems);
    QmidSeamKnowCommand(kCmdFileSave, 2, 0x0001);
    EXPECT_FALSE(BarCommandMayBeItem(kCmdFileOpen));
    EXPECT_TRUE(BarCommandMayBeItem(kCmdFileSave));
    EXPECT_TRUE(BarCommandMayBeItem(kCmdFileNew)) << "a command the library does not describe";
    const std::u16string a = Number(kCmdFileOpen);
    LONG lResult = -1;
    EXPECT_EQ(Send(ButtonBarAddItem, kCmdButtonBarAddItem, {S(kName), I(1), S(a.c_str()), None(), I(2)}, &lResult),
              kTokFailed);
    EXPECT_EQ(lResult, 0);
    // The live bar and the template are both checked, since a refusal that came too late could
    // leave a button on one of them.
    EXPECT_EQ(Items(), 0u);
    EXPECT_TRUE(Saved().empty());
}

// ---- Keyboards and menus by name ----


class SelectByName : public ::testing::Test {
protected:
    // The menu and the keyboard in force are globals, so leftovers of an earlier test are dropped
    // before a document is made current. The resource file is opened first because the built-in
    // menus, keyboards and message texts are read from it.
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        BarFreeMenu();
        BarFreeKeyboard();
        g_fAppStartupUnfinished = FALSE;
        // The document's own slot and its template's slot are the same here, so a test that opens
        // a store on kBarTestDocSlot provides both.
        m_links.slot = kBarTestDocSlot;
        m_links.templateStore = kBarTestDocSlot;
        m_info.binding = &m_links;
        FrmSetCurDocWndInfo(&m_info);
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        BarFreeMenu();
        BarFreeKeyboard();
        // The current-document pointer refers to a member of this fixture and has to be cleared
        // before the fixture is destroyed.
        FrmSetCurDocWndInfo(nullptr);
        g_fAppStartupUnfinished = FALSE;
        PlatMsgBoxReset();
        WresReset();
    }
    DOCWNDLINKS m_links{};
    DOCWNDINFO m_info{};
};

TEST_F(SelectByName, AKeyboardOfThePersonalTemplateIsCopiedIntoTheDocumentAndChosen)
{
    BarTestSlotStore personal(kEngSlotDefault);
    BarTestSlotStore doc(kBarTestDocSlot);
    // Store 0 holds the program's built-in resources. A built-in keyboard is copied as "Mine" into
    // the personal template only, so finding that name in the document's store later proves that
    // KeyboardSelect copied it.
    ASSERT_NE(QmidResCopy(personal.wStore, 0, W(u"Mine"), kBarBuiltInKeyboards[0], kQmidResKeyboard), kQmidResNone);
    ASSERT_EQ(Send(KeyboardSelect, kCmdKeyboardSelect, {S(u"Mine"), I(0)}), 0);
    const WORD wCopy = QmidResFind(doc.wStore, kQmidResKeyboard, W(u"Mine"));
    ASSERT_NE(wCopy, kQmidResNone) << "copied into the document's store";
    EXPECT_EQ(g_barKeyboard.wStore, doc.wStore);
    EXPECT_EQ(g_barKeyboard.wResource, wCopy);
    // The choice is also recorded in the document as an association for the keyboard's context,
    // and it must point at the document's copy, not at the resource in the personal template.
    BARASSOCREC assoc;
    ASSERT_TRUE(BarQueryAssociatedResource(doc.wStore, g_barKeyboard.wContext, kBarAssocKeyboard, &assoc));
    EXPECT_EQ(assoc.wResource, wCopy);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);

    EXPECT_EQ(Send(KeyboardSelect, kCmdKeyboardSelect, {S(u"Missing")}), kTokFailed);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    // The expected message is loaded by its resource number, so the test does not depend on the
    // wording.
    EXPECT_EQ(PlatMsgBoxRecords(1).front().strText, WresLoadText(kWresModuleLanguage, 3896));
    // Two cells were accepted above; a third makes the call a parameter error. So does a number in
    // place of the name.
    EXPECT_EQ(Send(KeyboardSelect, kCmdKeyboardSelect, {S(u"Mine"), I(0), I(0)}), kTokBadParam);
    EXPECT_EQ(Send(KeyboardSelect, kCmdKeyboardSelect, {I(4)}), kTokBadParam);

    // A missing menu is said too, but not while the program starts.
    g_fAppStartupUnfinished = TRUE;
    // The count stays at the 1 left by the missing keyboard: the command fails just the same, but
    // without a message box while the start-up flag is set.
    EXPECT_EQ(Send(MenuSelect, kCmdMenuSelect, {S(u"Missing")}), kTokFailed);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
}

TEST_F(SelectByName, TheResetDropsTheDocumentsChoicesAndTakesTheProgramsNamesAgain)
{
    BarTestSlotStore doc(kBarTestDocSlot);
    // The name of built-in menu 24 is read and not written out, because the reset looks for the
    // program's names. One copy in the document bears that name and another is called "Other", so
    // the reset has a right and a wrong menu to choose from.
    WCHAR16 awDocMenu[64] = {};
    ASSERT_TRUE(QmidResourceName(0, kQmidResMenu, 24, awDocMenu, 64));
    const WORD wSame = QmidResCopy(doc.wStore, 0, awDocMenu, 24, kQmidResMenu);
    const WORD wOther = QmidResCopy(doc.wStore, 0, W(u"Other"), 24, kQmidResMenu);
    ASSERT_NE(wSame, kQmidResNone);
    ASSERT_EQ(Send(MenuSelect, kCmdMenuSelect, {S(u"Other")}), 0);
    EXPECT_EQ(g_barMenu.wResource, wOther);
    BARASSOCREC assoc;
    (void)FilSetAssociation(doc.wStore, kQmidAssocMenu, wOther, 3);

    EXPECT_EQ(Send(ResetKeyboardMenu, kCmdResetKeyboardMenu, {}), 0);
    // Context 0 must now lead to the copy with the program's name. This is compared before the
    // next query, which writes into the same record.
    ASSERT_TRUE(BarQueryAssociatedResource(doc.wStore, 0, kBarAssocMenu, &assoc));
    EXPECT_EQ(assoc.wResource, wSame) << "the menu named as the program's document menu";
    // Either outcome passes for context 3: no association at all, or one that no longer points at
    // "Other". Only the document's old choice must be gone.
    EXPECT_FALSE(BarQueryAssociatedResource(doc.wStore, 3, kBarAssocMenu, &assoc) && assoc.wResource == wOther);
    EXPECT_EQ(g_barMenu.wResource, wSame);
}

TEST_F(SelectByName, AFeatureAddedToTheProgramsMenuIsSavedToTheDocumentAndShowsAtTheNextLoad)
{
    BarTestSlotStore doc(kBarTestDocSlot);
    QmidSeamReset();
    // Selecting 0 puts one of the program's own menus in force, and its store is 0. That is the
    // starting point for seeing the menu move to the document once it is changed.
    ASSERT_EQ(BarSelectMenu(0), 1);
    ASSERT_EQ(g_barMenu.wStore, 0);
    // Identifier 0 stands for the menu bar itself, so position 0 under it gives the first pop-up.
    // That pop-up's identifier then names it in the commands as "#" and its number.
    const int nPopup = QmidMenuItemGetID(g_barMenu.hMenu, 0, kQmidItemByPosition, 0);
    ASSERT_GT(nPopup, 0);
    const std::u16string menu = Number(WORD(nPopup));
    const int cBefore = QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup));
    const std::u16string open = Number(kCmdFileOpen);
    LONG lResult = -1;
    ASSERT_EQ(Send(MenuAddFeature, kCmdMenuAddFeature, {S(menu.c_str()), S(open.c_str()), I(0)}, &lResult), 0);
    EXPECT_EQ(lResult, 1);
    EXPECT_EQ(g_barMenu.wStore, doc.wStore) << "the changed menu is the document's now";
    EXPECT_EQ(QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, 0), int(kCmdFileOpen));

    // A plain load of the saved copy shows the item.
    const WORD wSaved = g_barMenu.wResource;
    // Loading by store and resource bypasses the menu in force and shows what was really written.
    // The handle belongs to the test and is destroyed after the checks.
    const HQMIDMENU hPlain = QmidMenuLoad(doc.wStore, wSaved, 0, nullptr, 0);
    ASSERT_NE(hPlain, nullptr);
    EXPECT_EQ(QmidMenuItemGetID(hPlain, UINT(nPopup), kQmidItemByPosition, 0), int(kCmdFileOpen));
    EXPECT_EQ(QmidMenuGetCount(hPlain, UINT(nPopup)), cBefore + 1);
    (void)QmidMenuDestroy(hPlain);

    // A feature with a parameter no item can give changes nothing.
    QmidSeamKnowCommand(kCmdFileSave, 1, kQmidParamNotForItems);
    const std::u16string save = Number(kCmdFileSave);
    EXPECT_EQ(Send(MenuAddFeature, kCmdMenuAddFeature, {S(menu.c_str()), S(save.c_str()), I(0)}, &lResult),
              kTokFailed);
    EXPECT_EQ(lResult, 0);
    // The resource is still the one saved by the first addition, so the refused feature caused
    // neither a change nor another save.
    EXPECT_EQ(g_barMenu.wResource, wSaved);
    EXPECT_EQ(QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup)), cBefore + 1);

    // Offset -1 deletes the pop-up's last item; a separator goes in at a place.
    ASSERT_EQ(Send(MenuAddSeparator, kCmdMenuAddSeparator, {S(menu.c_str()), I(1)}), 0);
    // The separator went in at offset 1, behind Open at 0, and reads back with identifier 0. The
    // pop-up now has cBefore + 2 items, which makes cBefore + 1 the last position.
    EXPECT_EQ(QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, 1), 0);
    const int nLast = QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, UINT(cBefore + 1));
    ASSERT_EQ(Send(MenuDeleteItemEx, kCmdMenuDeleteItemEx, {S(menu.c_str()), None(), I(-1)}), 0);
    // Deleting the last item brings the count back to cBefore + 1, and the item now at the end,
    // position cBefore, must differ from the one remembered.
    EXPECT_EQ(QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup)), cBefore + 1);
    EXPECT_NE(QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, UINT(cBefore)), nLast);
    // Deleting by command needs no offset. Open leaves position 0 and the separator moves up from
    // 1, so the same deletion a second time finds nothing.
    ASSERT_EQ(Send(MenuDeleteItemEx, kCmdMenuDeleteItemEx, {S(menu.c_str()), S(open.c_str())}), 0);
    EXPECT_EQ(QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, 0), 0) << "the separator";
    EXPECT_EQ(Send(MenuDeleteItemEx, kCmdMenuDeleteItemEx, {S(menu.c_str()), S(open.c_str())}), kTokFailed);
    EXPECT_EQ(Send(MenuDeleteItemEx, kCmdMenuDeleteItemEx, {None(), None(), I(0)}), kTokBadParam);
    // "#0" is a well-formed number and passes the parameter check, but the menu bar itself is not
    // accepted as a pop-up to delete from. A call without a pop-up name fails earlier, as a
    // parameter error.
    EXPECT_EQ(Send(MenuDeleteItemEx, kCmdMenuDeleteItemEx, {S(u"#0"), None(), I(0)}), kTokFailed);
    QmidSeamReset();
}

TEST_F(SelectByName, TheMenuBarsMenuListsTheMenusAndTakesTheChosenOne)
{
    BarTestSlotStore doc(kBarTestDocSlot);
    ASSERT_NE(QmidResCopy(doc.wStore, 0, W(u"Mine"), 24, kQmidResMenu), kQmidResNone);
    ASSERT_EQ(BarSelectMenu(0), 1);
    // The name in force is taken before the menu opens, so that the chooser can recognise its
    // entry and look for the check mark.
    const std::string strCurrent(g_barMenu.awName, g_barMenu.awName + std::char_traits<char16_t>::length(
                                                                          reinterpret_cast<const char16_t*>(g_barMenu.awName)));
    std::vector<std::string> labels;
    bool bCurrentChecked = false;
    PlatMenuTrackReset();
    // The chooser stands in for the user: it gets the menu at the moment it would be shown, notes
    // the labels and returns the identifier of "Mine", or 0 when there is no such entry. It holds
    // references to locals of this test, so it is removed as soon as the menu has been tracked.
    PlatMenuSetChooser([&](HMENU hMenu, HWND) {
        UINT uMine = 0;
        for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
            char sz[128] = {};
            (void)GetMenuStringA(hMenu, UINT(i), sz, sizeof sz, MF_BYPOSITION);
            labels.emplace_back(sz);
            const UINT uId = GetMenuItemID(hMenu, i);
            if (std::string(sz) == "Mine")
                uMine = uId;
            if (std::string(sz) == strCurrent)
                bCurrentChecked = (GetMenuState(hMenu, uId, MF_BYCOMMAND) & MF_CHECKED) != 0;
        }
        return uMine;
    });
    const HWND hOwner = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                        nullptr, nullptr);
    // The labels and the check mark are filled in during this call, so they can be examined once
    // it returns.
    BarMenuBarMenu(hOwner, POINT{30, 40});
    PlatMenuSetChooser({});
    DestroyWindow(hOwner);
    ASSERT_EQ(PlatMenuTracks(1).size(), 1u);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Mine"), labels.end());
    EXPECT_TRUE(bCurrentChecked) << "the menu in force is checked";
    // The list of menus is followed by one fixed entry, whose text comes from the resources.
    EXPECT_EQ(labels.back(), WresLoadText(kWresModuleLanguage, 2050));
    EXPECT_EQ(g_barMenu.wStore, doc.wStore) << "the chosen menu is in force";
    EXPECT_EQ(g_barMenu.wResource, QmidResFind(doc.wStore, kQmidResMenu, W(u"Mine")));
    PlatMenuTrackReset();
}

TEST_F(SelectByName, ATemplatesNamedMenuBarTakesItemsAndTheCurrentMenuChangesInPlace)
{
    BarTestSlotStore personal(kEngSlotDefault);
    BarTestSlotStore doc(kBarTestDocSlot);
    ASSERT_NE(QmidResCopy(personal.wStore, 0, W(u"Bar"), 24, kQmidResMenu), kQmidResNone);
    ASSERT_EQ(BarSelectMenu(0), 1);
    const int nPopup = QmidMenuItemGetID(g_barMenu.hMenu, 0, kQmidItemByPosition, 0);
    const std::u16string sub = Number(WORD(nPopup));
    const std::u16string open = Number(kCmdFileOpen);
    // Loads "Bar" afresh from the personal template on each call, so it sees only what was saved.
    // It returns the identifier at the given place, or -2 when the menu cannot be loaded, which
    // cannot be mistaken for a separator's 0 or for a command.
    const auto saved = [&](UINT uPlace) {
        const HQMIDMENU h = QmidMenuLoad(personal.wStore, QmidResFind(personal.wStore, kQmidResMenu, W(u"Bar")), 0,
                                         nullptr, 0);
        const int nId = h != nullptr ? QmidMenuItemGetID(h, UINT(nPopup), kQmidItemByPosition, uPlace) : -2;
        if (h != nullptr)
            (void)QmidMenuDestroy(h);
        return nId;
    };
    LONG lResult = -1;
    // The cells are menu bar, template choice, pop-up, item, offset and type. On a menu, type 0 is
    // a macro, 1 a separator, 2 a feature, 4 a script and 6 a dynamic item. Type 4 therefore
    // differs from a toolbar, where it launches a program.
    ASSERT_EQ(Send(MenuAddItem, kCmdMenuAddItem,
                   {S(u"Bar"), I(1), S(sub.c_str()), S(open.c_str()), I(0), I(2), None(), S(u"Open it")}, &lResult),
              0);
    EXPECT_EQ(lResult, 1);
    EXPECT_EQ(saved(0), int(kCmdFileOpen));
    ASSERT_EQ(Send(MenuDeleteItem, kCmdMenuDeleteItem, {S(u"Bar"), I(1), S(sub.c_str()), S(open.c_str())}), 0);
    EXPECT_NE(saved(0), int(kCmdFileOpen));
    // The first deletion removed the only match from the saved bar, so the same call now fails for
    // want of an item.
    EXPECT_EQ(Send(MenuDeleteItem, kCmdMenuDeleteItem, {S(u"Bar"), I(1), S(sub.c_str()), S(open.c_str())}),
              kTokFailed);

    // Without a menu bar name the current menu changes in place.
    ASSERT_EQ(Send(MenuAddItem, kCmdMenuAddItem, {None(), None(), S(sub.c_str()), None(), I(0), I(1)}), 0);
    EXPECT_EQ(QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, 0), 0) << "a separator";
    // Unlike MenuAddFeature, which moves the changed menu into the document, MenuAddItem without a
    // bar name alters the loaded menu only. Its store therefore stays 0.
    EXPECT_EQ(g_barMenu.wStore, 0) << "nothing was saved";

    EXPECT_EQ(Send(MenuAddItem, kCmdMenuAddItem, {S(u"Bar"), I(1), S(sub.c_str()), S(open.c_str()), I(0), I(4)}),
              kTokBadParam) << "a script item needs its script";
    EXPECT_EQ(Send(MenuAddItem, kCmdMenuAddItem, {S(u"Bar"), I(1), S(sub.c_str()), S(open.c_str()), I(0), I(0)}),
              kTokFailed) << "macro items are user items";
    // Here the missing menu bar is the cause; the pop-up and the command are the ones that worked
    // above.
    EXPECT_EQ(Send(MenuAddItem, kCmdMenuAddItem, {S(u"Missing"), I(1), S(sub.c_str()), S(open.c_str())}),
              kTokFailed);
}

// ---- User items ----

// MenuAddMacro and MenuAddItem's type 0 import the macro file into the menu's store before the
// item is made; when it cannot be imported the command fails and the menu and store keep what
// they had.
TEST_F(SelectByName, AMacroItemOnTheMenuIsRefusedAndLeavesNothingWhenItsFileCannotBeImported)
{
    BarTestSlotStore doc(kBarTestDocSlot);
    ASSERT_EQ(BarSelectMenu(0), 1);
    const int nPopup = QmidMenuItemGetID(g_barMenu.hMenu, 0, kQmidItemByPosition, 0);
    ASSERT_GT(nPopup, 0);
    const std::u16string menu = Number(WORD(nPopup));
    const int cBefore = QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup));
    // Counts the user items kept in the document's store, so that one made before the import and
    // then forgotten would show up.
    auto countItems = [&] {
        int c = 0;
        for (WORD w = WdsNextResource(doc.wStore, kQmidResUserItem, 0); w != kWdsNoId;
             w = WdsNextResource(doc.wStore, kQmidResUserItem, w))
            ++c;
        return c;
    };
    g_wmacImportSeam = WMACIMPORTSEAM{};
    LONG lResult = -1;
    EXPECT_EQ(Send(MenuAddMacro, kCmdMenuAddMacro, {S(menu.c_str()), S(u"Letter"), S(u"letter.wcm"), S(u"Writes")},
                   &lResult),
              kTokFailed);
    EXPECT_EQ(lResult, 0);
    EXPECT_EQ(g_wmacImportSeam.cCalls, 1);
    // The path reaches the import exactly as the command was given it, without a folder put in
    // front.
    EXPECT_STREQ(g_wmacImportSeam.szLastPath, "letter.wcm");
    EXPECT_EQ(g_wmacImportSeam.uLastFlags, kWmacImportForItem);
    EXPECT_EQ(QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup)), cBefore);
    EXPECT_EQ(countItems(), 0);
    // MenuAddMacro treats a missing file as a parameter error. MenuAddItem with type 0, tested
    // below, reports the same lack as kTokFailed.
    EXPECT_EQ(Send(MenuAddMacro, kCmdMenuAddMacro, {S(menu.c_str()), S(u"Letter")}), kTokBadParam)
        << "a macro item needs its file";

    // The named menu bar's type 0 asks the same import, of MacroName, and is refused alike.
    ASSERT_NE(QmidResCopy(doc.wStore, 0, W(u"Bar"), 24, kQmidResMenu), kQmidResNone);
    // The second cell is empty and "Bar" is found in the document's store, where this test put it.
    // The macro file is the seventh cell, after the type.
    EXPECT_EQ(Send(MenuAddItem, kCmdMenuAddItem,
                   {S(u"Bar"), None(), S(menu.c_str()), S(u"Letter"), I(0), I(0), S(u"letter2.wcm")}, &lResult),
              kTokFailed);
    EXPECT_EQ(lResult, 0);
    // The count has gone from 1 to 2, so this refusal also came from the import and not from the
    // search for the bar or the pop-up.
    EXPECT_EQ(g_wmacImportSeam.cCalls, 2);
    EXPECT_STREQ(g_wmacImportSeam.szLastPath, "letter2.wcm");
    EXPECT_EQ(countItems(), 0);
    EXPECT_EQ(Send(MenuAddItem, kCmdMenuAddItem, {S(u"Bar"), None(), S(menu.c_str()), S(u"Letter"), I(0), I(0)}),
              kTokFailed) << "no file, nothing to import";
    EXPECT_EQ(countItems(), 0);
    EXPECT_EQ(Send(MenuAddItem, kCmdMenuAddItem, {S(u"Bar"), None(), S(menu.c_str()), S(u"List"), I(0), I(6)}),
              kTokFailed) << "a dynamic item has nothing to fill it";
}

TEST(UserItemNames, OnlyLettersAndDigitsAfterAFirstCharacterUpTo64)
{
    // In "x1 2-3" the space and the hyphen drop out, leaving "x123". A leading digit is dropped
    // too, so "9 lives" gives "lives", though digits further on are kept. Accented letters do not
    // count as letters: the last row keeps only "t2". A lone "A" gives an empty name, although a
    // leading letter is kept in longer texts.
    const struct {
        const char16_t* pText;
        const char16_t* pName;
    } rows[] = {
        {u"Sign off", u"Signoff"},
        {u"9 lives", u"lives"},
        {u"x1 2-3", u"x123"},
        {u"A", u""},
        {u"", u""},
        {u"--", u""},
        {u"\u00e9t\u00e9 2", u"t2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.pText, r.pText + std::char_traits<char16_t>::length(r.pText)));
        EXPECT_EQ(QmidThetaInternalName(W(r.pText)), std::u16string(r.pName));
    }
    const std::u16string longText(70, u'q');
    // Seventy valid characters are cut to 64 and not refused.
    EXPECT_EQ(QmidThetaInternalName(W(longText.c_str())), std::u16string(64, u'q'));
    EXPECT_EQ(QmidThetaCreate(5, W(u"Five"), nullptr, nullptr), nullptr) << "a kind the library does not keep";
}

// A window that keeps the characters it is sent.
std::u16string g_typed;
// A window procedure is given no pointer to the test, so the characters go into a global. WM_CHAR
// messages arrive one character at a time and are appended in order; other messages get the
// default handling.
LRESULT CALLBACK TypedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CHAR) {
        g_typed += char16_t(wParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(SelectByName, AScriptOnTheMenuIsAUserItemOfTheDocumentThatTypesItsText)
{
    BarTestSlotStore doc(kBarTestDocSlot);
    ASSERT_EQ(BarSelectMenu(0), 1);
    const int nPopup = QmidMenuItemGetID(g_barMenu.hMenu, 0, kQmidItemByPosition, 0);
    ASSERT_GT(nPopup, 0);
    const std::u16string menu = Number(WORD(nPopup));
    LONG lResult = -1;
    // The cells are pop-up, item text, script, hint and offset. The command makes a user item in
    // the document's store, then puts that item's command on the menu at offset 0.
    ASSERT_EQ(Send(MenuAddScript, kCmdMenuAddScript,
                   {S(menu.c_str()), S(u"Sign off"), S(u"Yours"), S(u"Types the closing"), I(0)}, &lResult),
              0);
    EXPECT_EQ(lResult, 1);
    const int nCommand = QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, 0);
    // The item's number is handed out when it is made, so the test can only require that it lies
    // in the range of user commands.
    ASSERT_GE(nCommand, int(kQmidUserCommandFirst));
    ASSERT_LE(nCommand, int(kQmidUserCommandLast));
    EXPECT_EQ(g_barMenu.wStore, doc.wStore) << "the changed menu was saved to the document";
    EXPECT_TRUE(QmidUserItemRegistered(WORD(nCommand)));
    // The store keeps the item under its internal name: "Sign off" loses its space and becomes
    // "Signoff".
    EXPECT_NE(WdsGetID(doc.wStore, kQmidResUserItem, W(u"Signoff"), -1), kWdsNoId) << "kept under its name";

    QMIDTHETAITEM* pItem = QmidThetaRetrieve(kWresModuleLanguage, 0, WORD(nCommand), doc.wStore);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->wKind, kQmidThetaScript);
    EXPECT_EQ(pItem->text, u"Sign off");
    EXPECT_EQ(pItem->hint, u"Types the closing");
    EXPECT_EQ(pItem->data, u"Yours");
    QmidThetaDestroy(pItem);

    // Chosen from the menu (the router's run of a user command) it types the script and leaves
    // nothing to send.
    WNDCLASSA wc{};
    wc.lpfnWndProc = TypedWndProc;
    wc.lpszClassName = "ItemCmdsTyped";
    (void)RegisterClassA(&wc);
    // The run below is given no target window, so this one is created visible and given the focus
    // to receive the typed characters.
    HWND hWnd = CreateWindowExA(0, "ItemCmdsTyped", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    (void)SetFocus(hWnd);
    // The text is shared by the whole program, so it is emptied right before the run whose output
    // is compared.
    g_typed.clear();
    EXPECT_EQ(FrmRunUserButton(UINT(nCommand), 0), 0);
    EXPECT_EQ(g_typed, u"Yours");
    DestroyWindow(hWnd);

    // A second item of the same name is kept beside the first, with a command of its own.
    ASSERT_EQ(Send(MenuAddProgram, kCmdMenuAddProgram, {S(menu.c_str()), S(u"Sign off"), S(u"/bin/true")}), 0);
    // The program was added without an offset and so went to the end of the pop-up, at position
    // count - 1. Its internal name would also be "Signoff", so it is kept as "Signoff2".
    const int nLast = QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition,
                                        UINT(QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup)) - 1));
    EXPECT_NE(nLast, nCommand);
    EXPECT_TRUE(QmidUserItemRegistered(WORD(nLast)));
    EXPECT_NE(WdsGetID(doc.wStore, kQmidResUserItem, W(u"Signoff2"), -1), kWdsNoId);
    PlatMsgBoxReset();
    EXPECT_EQ(FrmRunUserButton(UINT(nLast), 0), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 1u) << "a program launch chosen from the menu is explained";

    // A change that cannot be made leaves no item behind; missing texts are parameter errors.
    auto countItems = [&] {
        int c = 0;
        for (WORD w = WdsNextResource(doc.wStore, kQmidResUserItem, 0); w != kWdsNoId;
             w = WdsNextResource(doc.wStore, kQmidResUserItem, w))
            ++c;
        return c;
    };
    // The script and the program launch are the two items made so far; the refusals below must
    // leave this number unchanged.
    ASSERT_EQ(countItems(), 2);
    // "#1" is a valid number, but the menu has no such pop-up. The command fails after its
    // parameters were accepted, and no item called "Lost" may remain in the store.
    EXPECT_EQ(Send(MenuAddScript, kCmdMenuAddScript, {S(u"#1"), S(u"Lost"), S(u"x")}, &lResult), kTokFailed);
    EXPECT_EQ(lResult, 0);
    EXPECT_EQ(countItems(), 2) << "the item of a pop-up that does not exist is dropped";
    EXPECT_EQ(Send(MenuAddScript, kCmdMenuAddScript, {S(menu.c_str()), S(u"No script")}), kTokBadParam);
    EXPECT_EQ(Send(MenuAddProgram, kCmdMenuAddProgram, {S(menu.c_str()), None(), S(u"/bin/true")}), kTokBadParam);
    EXPECT_EQ(countItems(), 2);

    // A template's named menu bar takes a keyboard script (type 4) kept in that template.
    ASSERT_NE(QmidResCopy(doc.wStore, 0, W(u"Bar"), 24, kQmidResMenu), kQmidResNone);
    // The script is the twelfth cell, so the cells between the type and the script are sent empty
    // to keep it in place.
    ASSERT_EQ(Send(MenuAddItem, kCmdMenuAddItem,
                   {S(u"Bar"), None(), S(menu.c_str()), S(u"Dear"), I(0), I(4), None(), None(), None(), None(), None(),
                    S(u"Dear Sir")}),
              0);
    // "Bar" is not the menu in force, so its new item can be seen only by loading the saved
    // resource from the document's store.
    const HQMIDMENU hBar = QmidMenuLoad(doc.wStore, QmidResFind(doc.wStore, kQmidResMenu, W(u"Bar")), 0, nullptr, 0);
    ASSERT_NE(hBar, nullptr);
    const int nScript = QmidMenuItemGetID(hBar, UINT(nPopup), kQmidItemByPosition, 0);
    (void)QmidMenuDestroy(hBar);
    // The variable is used again for a second item; the first was already given back to
    // QmidThetaDestroy above.
    pItem = QmidThetaRetrieve(kWresModuleLanguage, 0, WORD(nScript), doc.wStore);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->wKind, kQmidThetaScript);
    EXPECT_EQ(pItem->data, u"Dear Sir");
    QmidThetaDestroy(pItem);
}

TEST_F(SelectByName, ASubMenuIsAPopUpOfItsUserItemAndTakesItemsByItsName)
{
    BarTestSlotStore doc(kBarTestDocSlot);
    ASSERT_EQ(BarSelectMenu(0), 1);
    const int nPopup = QmidMenuItemGetID(g_barMenu.hMenu, 0, kQmidItemByPosition, 0);
    const std::u16string menu = Number(WORD(nPopup));
    const int cBefore = QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup));
    LONG lResult = -1;
    ASSERT_EQ(Send(MenuAddSubMenu, kCmdMenuAddSubMenu, {S(menu.c_str()), S(u"My Tools"), S(u"Mine"), I(1)}, &lResult),
              0);
    EXPECT_EQ(lResult, 1);
    // The sub-menu was added at offset 1. Its entry carries the command of its user item, and that
    // same number identifies the pop-up, so later calls can count or fill it.
    const int nSub = QmidMenuItemGetID(g_barMenu.hMenu, UINT(nPopup), kQmidItemByPosition, 1);
    ASSERT_GE(nSub, int(kQmidUserCommandFirst));
    ASSERT_LE(nSub, int(kQmidUserCommandLast));
    EXPECT_EQ(QmidMenuGetCount(g_barMenu.hMenu, UINT(nSub)), 0) << "an empty pop-up of that identifier";
    EXPECT_EQ(QmidMenuGetCount(g_barMenu.hMenu, UINT(nPopup)), cBefore + 1);

    // Named by its item's text, by its internal name or by "#" and its number.
    ASSERT_EQ(Send(MenuAddScript, kCmdMenuAddScript, {S(u"My Tools"), S(u"Hello"), S(u"Hi")}), 0);
    // The script goes in first, then the separator at offset 0, and Open without an offset goes to
    // the end. The result is [separator, Hello, Open], three items with Open at position 2, which
    // the saved copy must repeat.
    ASSERT_EQ(Send(MenuAddSeparator, kCmdMenuAddSeparator, {S(u"MyTools"), I(0)}), 0);
    const std::u16string open = Number(kCmdFileOpen);
    ASSERT_EQ(Send(MenuAddFeature, kCmdMenuAddFeature, {S(Number(WORD(nSub)).c_str()), S(open.c_str())}), 0);
    EXPECT_EQ(QmidMenuGetCount(g_barMenu.hMenu, UINT(nSub)), 3);
    // The text matches no pop-up by any of the three ways of naming one, so the command fails.
    EXPECT_EQ(Send(MenuAddScript, kCmdMenuAddScript, {S(u"No Such Menu"), S(u"Hello"), S(u"Hi")}), kTokFailed);

    // The saved menu brings the pop-up and its items back at a plain load.
    const HQMIDMENU hPlain = QmidMenuLoad(doc.wStore, g_barMenu.wResource, 0, nullptr, 0);
    ASSERT_NE(hPlain, nullptr);
    EXPECT_EQ(QmidMenuItemGetID(hPlain, UINT(nPopup), kQmidItemByPosition, 1), nSub);
    EXPECT_EQ(QmidMenuGetCount(hPlain, UINT(nSub)), 3);
    EXPECT_EQ(QmidMenuItemGetID(hPlain, UINT(nSub), kQmidItemByPosition, 2), int(kCmdFileOpen));
    (void)QmidMenuDestroy(hPlain);
}

TEST_F(SelectByName, AUserItemOfAClosedStoreIsNoLongerKnownAndItsCommandIsGivenAgain)
{
    // Declared outside the block so that the number outlives the store it was given for.
    WORD wCommand = kQmidNoUserCommand;
    {
        BarTestSlotStore doc(kBarTestDocSlot);
        QMIDTHETAITEM* pItem = QmidThetaCreate(kQmidThetaProgram, W(u"Calc"), nullptr, W(u"/bin/calc"));
        wCommand = QmidUserThetaAdd(doc.wStore, pItem);
        // The item can be destroyed as soon as it is added: the command stays registered for as
        // long as the store is open. The caller destroys its item in both parts of this test.
        QmidThetaDestroy(pItem);
        ASSERT_NE(wCommand, kQmidNoUserCommand);
        EXPECT_TRUE(QmidUserItemRegistered(wCommand));
        // Adding a null item to store 0 yields the no-command value and not a number that could be
        // put on a menu.
        EXPECT_EQ(QmidUserThetaAdd(0, nullptr), kQmidNoUserCommand);
    }
    // The store closed at the end of the block, which also ended the registration. Fetching the
    // item by its old command must return null and not the text of a closed document.
    EXPECT_FALSE(QmidUserItemRegistered(wCommand));
    EXPECT_EQ(QmidThetaRetrieve(kWresModuleLanguage, 0, wCommand, 0), nullptr);
    // A second store on the same slot takes an item of another kind. It gets the freed number, so
    // a command number kept after its store has closed may later stand for a different item.
    BarTestSlotStore other(kBarTestDocSlot);
    QMIDTHETAITEM* pItem = QmidThetaCreate(kQmidThetaScript, W(u"Again"), nullptr, W(u"a"));
    const WORD wAgain = QmidUserThetaAdd(other.wStore, pItem);
    QmidThetaDestroy(pItem);
    EXPECT_EQ(wAgain, wCommand) << "the command of a gone item is given before the table grows";
}

}  // namespace
