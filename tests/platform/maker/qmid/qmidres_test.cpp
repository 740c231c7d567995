// qmidres_test.cpp: the menu library's resources over the program's store and a template's data
// store: the walk by type, names, copies, deletes, menus and keyboards loaded from a template,
// and the association tables.
#include "buildpaths.h"
#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Passes a literal's 16-bit units through unchanged, with no conversion into the engine's
// character sets. That works for ASCII, where the two agree ('A' is 0x0041 in both), but é would
// arrive as 0x00E9 while its engine character is 0x0128. Keep the names given here in ASCII.
const WCHAR16* W(const char16_t* pwz)
{
    return reinterpret_cast<const WCHAR16*>(pwz);
}

// Copies up to the terminating zero, so the buffer must hold one; a cut name still has to end
// inside its buffer.
std::u16string Name(const WCHAR16* pwz)
{
    std::u16string s;
    for (; *pwz != 0; ++pwz)
        s.push_back(char16_t(*pwz));
    return s;
}

// A template's data store over an area of its own.
class QresTest : public ::testing::Test {
protected:
    // gtest runs TearDown even when an assertion in SetUp fails, so these starting values are what
    // the close and free calls then receive.
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pArea2 = nullptr;
    // Store number 0 means the program's own store in these calls. SetUp therefore insists on
    // non-zero numbers: a failed open would otherwise turn a template test into a test of the
    // program's store.
    WORD m_wStore = 0;
    WORD m_wStore2 = 0;
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_pArea = newPrefixArea();
        m_pArea2 = newPrefixArea();
        // Each store gets its own area, so a resource can be copied from one template to another.
        // Read mode does not keep the tests from adding resources to the store afterwards.
        m_wStore = WdsDataStoreOpenPFA(m_pArea, nullptr, kWdsModeRead);
        m_wStore2 = WdsDataStoreOpenPFA(m_pArea2, nullptr, kWdsModeRead);
        ASSERT_NE(m_wStore, 0);
        ASSERT_NE(m_wStore2, 0);
    }
    void TearDown() override
    {
        (void)WdsDataStoreClose(m_wStore);
        (void)WdsDataStoreClose(m_wStore2);
        // The areas go after the stores that were opened over them.
        freePrefixArea(m_pArea);
        freePrefixArea(m_pArea2);
        WresReset();
    }
    // The resources of a type in a store, as "number:name" in the walk's order.
    static std::vector<std::string> Walk(WORD wStore, WORD wType)
    {
        // The walk carries its position in the resource number: each QmidResFindNext takes the
        // number last returned, and kQmidResNone ends the loop. The name buffer is filled again at
        // every step, so it is copied out before moving on.
        std::vector<std::string> out;
        WCHAR16 aw[64] = {};
        for (WORD w = QmidResFindFirst(wStore, wType, aw, 64); w != kQmidResNone;
             w = QmidResFindNext(wStore, wType, w, aw, 64)) {
            std::string s = std::to_string(w) + ":";
            // Narrows each unit to one char, which keeps ASCII names only.
            for (const WCHAR16* p = aw; *p != 0; ++p)
                s.push_back(char(*p));
            out.push_back(s);
        }
        return out;
    }
    // Adds a named resource whose content is the single byte "x". That is enough for tests of
    // names, order and associations, but not for one that loads the menu or keyboard; those tests
    // copy real resources from the program's store.
    WORD Add(WORD wStore, WORD wType, const char16_t* pwzName)
    {
        const WORD w = WdsAdd(wStore, wType, W(pwzName), -1, "x", 1);
        EXPECT_NE(w, kWdsNoId);
        return w;
    }
};

TEST_F(QresTest, TheProgramsStoreListsItsNamedMenusAndKeyboardsInNumberOrder)
{
    EXPECT_EQ(Walk(0, kQmidResMenu), (std::vector<std::string>{"3:Equation Editor Menu", "8:Codes Editing Menu",
                                                               "15:Client Document Menu", "24:Document Menu"}));
    EXPECT_EQ(Walk(0, kQmidResKeyboard), (std::vector<std::string>{"262:Standard Keyboard"}));
    // Only the first toolbar is pinned, so others can follow it freely. The ASSERT must come first
    // because front() on an empty vector is undefined.
    const std::vector<std::string> bars = Walk(0, kQmidResToolbar);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front(), "1:Main");
    EXPECT_TRUE(Walk(0, kQmidResMacro).empty()) << "the program holds no macros";
    EXPECT_EQ(QmidResFind(0, kQmidResMenu, W(u"Document Menu")), 24);
    EXPECT_EQ(QmidResFind(0, kQmidResMenu, W(u"document menu")), kQmidResNone) << "names compare exactly";
    EXPECT_TRUE(QmidResExists(0, kQmidResKeyboard, W(u"Standard Keyboard")));
    EXPECT_FALSE(QmidResExists(0, kQmidResMenu, W(u"Standard Keyboard"))) << "another type's name";
    // The context menus carry no name: no customisation lists them.
    std::vector<BYTE> data;
    // Proves that menu 168 exists, so the failed name query below means that it has no name and
    // not that the number is wrong.
    EXPECT_TRUE(QmidResourceData(0, kQmidResMenu, 168, data));
    WCHAR16 aw[8] = {};
    EXPECT_FALSE(QmidResourceName(0, kQmidResMenu, 168, aw, 8));
}

TEST_F(QresTest, ADataStoreIsWalkedByTypeInTheOrderItsResourcesWereAdded)
{
    // Beta goes in before Alpha so that the order of adding and the alphabetical order differ,
    // with a keyboard between them that the menu walk has to skip.
    const WORD wB = Add(m_wStore, kQmidResMenu, u"Beta");
    Add(m_wStore, kQmidResKeyboard, u"Keys");
    const WORD wA = Add(m_wStore, kQmidResMenu, u"Alpha");
    EXPECT_EQ(Walk(m_wStore, kQmidResMenu),
              (std::vector<std::string>{std::to_string(wB) + ":Beta", std::to_string(wA) + ":Alpha"}));
    EXPECT_EQ(Walk(m_wStore, kQmidResToolbar), std::vector<std::string>{});
    EXPECT_EQ(Walk(4711, kQmidResMenu), std::vector<std::string>{}) << "no such store";
    WCHAR16 aw[4] = {};
    // Four units hold three characters and the zero, so "Alpha" comes back as "Alp". A cut name
    // still counts as success; false is kept for a number that is not of the type asked for.
    EXPECT_TRUE(QmidResourceName(m_wStore, kQmidResMenu, wA, aw, 4));
    EXPECT_EQ(Name(aw), u"Alp") << "cut to the buffer";
    EXPECT_FALSE(QmidResourceName(m_wStore, kQmidResKeyboard, wA, aw, 4)) << "the id is a menu";
}

TEST_F(QresTest, ACopyReplacesTheSameNameAndADeleteTakesItAway)
{
    struct ROW {
        const char* name;
        WORD wTarget;
        WORD wSource;
        WORD wId;
        bool fCopied;
    } rows[] = {
        {"the program's menu into a template", m_wStore, 0, 24, true},
        {"into the program's store", 0, 0, 24, false},
        {"a number the source lacks", m_wStore, 0, 4711, false},
        {"into a store that is not open", 4711, 0, 24, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // All rows use the same target name, and only the first may succeed. The third aims at the
        // same store with a source number that does not exist, and the checks after the loop show
        // that the failed copy left the earlier one in place.
        const WORD wCopy = QmidResCopy(r.wTarget, r.wSource, W(u"Copied"), r.wId, kQmidResMenu);
        EXPECT_EQ(wCopy != kQmidResNone, r.fCopied);
    }
    // The copy holds the program's menu: a template's menu loads like the program's.
    const WORD wCopy = QmidResFind(m_wStore, kQmidResMenu, W(u"Copied"));
    ASSERT_NE(wCopy, kQmidResNone);
    const HQMIDMENU hMenu = QmidMenuLoad(m_wStore, wCopy, 0, nullptr, 0);
    ASSERT_NE(hMenu, nullptr);
    // The query answers the item's position, from 0 up, or -1 when no item has the command;
    // position 0 is a hit, hence the comparison with 0.
    EXPECT_GE(QmidMenuItemQuery(hMenu, 0, kQmidItemCommand, 0x8172), 0) << "the document menu's View items";
    QmidMenuDestroy(hMenu);
    // Copying the equation menu over it replaces it: one resource of that name, the new content.
    EXPECT_NE(QmidResCopy(m_wStore, 0, W(u"Copied"), 3, kQmidResMenu), kQmidResNone);
    EXPECT_EQ(Walk(m_wStore, kQmidResMenu).size(), 1u);
    // Finds the copy by name again instead of reusing wCopy, since replacing a resource need not
    // keep its number.
    const HQMIDMENU hEquation = QmidMenuLoad(m_wStore, QmidResFind(m_wStore, kQmidResMenu, W(u"Copied")), 0, nullptr, 0);
    ASSERT_NE(hEquation, nullptr);
    EXPECT_EQ(QmidMenuItemQuery(hEquation, 0, kQmidItemCommand, 0x8172), -1);
    EXPECT_GE(QmidMenuItemQuery(hEquation, 0, kQmidItemCommand, 0x81BE), 0) << "the equation palette's item";
    QmidMenuDestroy(hEquation);
    // A keyboard copied from one template to another loads there.
    const WORD wKeys = QmidResCopy(m_wStore, 0, W(u"Keys"), kQmidDefaultKeyboard, kQmidResKeyboard);
    // The source number must be one valid in the source store, so this takes the number the first
    // copy returned and not kQmidDefaultKeyboard, which belongs to the program's store.
    const WORD wKeys2 = QmidResCopy(m_wStore2, m_wStore, W(u"Keys"), wKeys, kQmidResKeyboard);
    const HQMIDKEYBOARD hKeys = QmidKeyboardLoad(m_wStore2, wKeys2, 0, 0);
    ASSERT_NE(hKeys, nullptr);
    EXPECT_GE(QmidKeyboardFindCommand(hKeys, 0x814E), 0) << "Ctrl+S saves";
    QmidKeyboardDestroy(hKeys);
    EXPECT_EQ(QmidMenuLoad(m_wStore2, wKeys2, 0, nullptr, 0), nullptr) << "a keyboard is no menu";
    // Deletes.
    EXPECT_FALSE(QmidResDelete(0, kQmidResMenu, W(u"Document Menu"))) << "the program's own stay";
    EXPECT_FALSE(QmidResDelete(m_wStore, kQmidResKeyboard, W(u"Copied"))) << "another type";
    // Deletes match type and name together: the keyboard delete above left this menu alone, and
    // only this call removes it.
    EXPECT_TRUE(QmidResDelete(m_wStore, kQmidResMenu, W(u"Copied")));
    EXPECT_FALSE(QmidResExists(m_wStore, kQmidResMenu, W(u"Copied")));
    EXPECT_FALSE(QmidResDelete(m_wStore, kQmidResMenu, W(u"Copied"))) << "gone already";
}

// Associations are kept per store and context. Both sets below are for context 5, yet the second
// does not overwrite the first because its entries name the other store.
TEST_F(QresTest, AnAssociationComesFromTheFirstStoreThatHasOneAndNoneIsFFFF)
{
    const WORD wMenuA = Add(m_wStore, kQmidResMenu, u"A menu");
    const WORD wKeysA = Add(m_wStore, kQmidResKeyboard, u"A keyboard");
    const WORD wMenuB = Add(m_wStore2, kQmidResMenu, u"B menu");
    const WORD wBarB = Add(m_wStore2, kQmidResToolbar, u"B bar");
    QMIDASSOCSET set;
    set.entries[kQmidAssocMenu] = QMIDASSOCENTRY{wMenuA, m_wStore};
    set.entries[kQmidAssocKeyboard] = QMIDASSOCENTRY{wKeysA, m_wStore};
    ASSERT_TRUE(QmidAssociationSet(5, &set));
    // Starts from an empty set so that the keyboard entry of the first call is not sent again.
    // Entries left at their default change nothing: store one keeps its keyboard after this call.
    set = QMIDASSOCSET{};
    set.entries[kQmidAssocMenu] = QMIDASSOCENTRY{wMenuB, m_wStore2};
    set.entries[kQmidAssocToolbar] = QMIDASSOCENTRY{wBarB, m_wStore2};
    ASSERT_TRUE(QmidAssociationSet(5, &set));
    const WORD both[] = {m_wStore, m_wStore2};
    const WORD reversed[] = {m_wStore2, m_wStore};
    struct ROW {
        const char* name;
        const WORD* pwStores;
        int cStores;
        WORD wContext;
        int nAsk;
        // A pair is written store first, then resource, the reverse of QMIDASSOCENTRY above. In
        // the first row store one supplies menu and keyboard, the toolbar falls through to store
        // two, and no store has a macro, so that pair is kQmidResNone. An nAsk of 0 asks for all
        // four.
        QMIDASSOCPAIR expected[4];   // menu, keyboard, toolbar, macro
    } rows[] = {
        {"each pair from the first store with one", both, 2, 5, 0,
         {{m_wStore, wMenuA}, {m_wStore, wKeysA}, {m_wStore2, wBarB}, {0, kQmidResNone}}},
        {"the list's order decides", reversed, 2, 5, 0,
         {{m_wStore2, wMenuB}, {m_wStore, wKeysA}, {m_wStore2, wBarB}, {0, kQmidResNone}}},
        {"a menu question answers the menu only", both, 2, 5, kQmidAskMenu,
         {{m_wStore, wMenuA}, {0, kQmidResNone}, {0, kQmidResNone}, {0, kQmidResNone}}},
        {"a keyboard question", both, 2, 5, kQmidAskKeyboard,
         {{0, kQmidResNone}, {m_wStore, wKeysA}, {0, kQmidResNone}, {0, kQmidResNone}}},
        {"a toolbar question", both, 2, 5, kQmidAskToolbar,
         {{0, kQmidResNone}, {0, kQmidResNone}, {m_wStore2, wBarB}, {0, kQmidResNone}}},
        {"another context", both, 2, 6, 0,
         {{0, kQmidResNone}, {0, kQmidResNone}, {0, kQmidResNone}, {0, kQmidResNone}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        QMIDASSOCRESULT result;
        // The query succeeds even when it finds nothing, as for context 6, so callers must look at
        // wResource in each pair.
        ASSERT_TRUE(QmidAssociationQuery(r.cStores, r.pwStores, r.wContext, &result, r.nAsk));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(result.pairs[i].wResource, r.expected[i].wResource) << "pair " << i;
            // The store number is compared only where a resource was found; without one it carries
            // no meaning here.
            if (r.expected[i].wResource != kQmidResNone) {
                EXPECT_EQ(result.pairs[i].wStore, r.expected[i].wStore) << "pair " << i;
            }
        }
    }
    // 0xFFFE clears: the first store's menu goes, so the second store's answers.
    set = QMIDASSOCSET{};
    set.entries[kQmidAssocMenu] = QMIDASSOCENTRY{kQmidAssocClear, m_wStore};
    ASSERT_TRUE(QmidAssociationSet(5, &set));
    QMIDASSOCRESULT result;
    // The same list answered with store one's menu before the clear; now the search goes on to
    // store two.
    ASSERT_TRUE(QmidAssociationQuery(2, both, 5, &result, kQmidAskMenu));
    EXPECT_EQ(result.pairs[kQmidAssocPairMenu].wStore, m_wStore2);
    // A deleted resource is no longer associated.
    EXPECT_TRUE(QmidResDelete(m_wStore2, kQmidResMenu, W(u"B menu")));
    // Store one's entry is cleared and store two's menu is deleted, so neither can answer.
    ASSERT_TRUE(QmidAssociationQuery(2, both, 5, &result, kQmidAskMenu));
    EXPECT_EQ(result.pairs[kQmidAssocPairMenu].wResource, kQmidResNone);
    // The program's store takes no associations; a query without stores answers nothing.
    set = QMIDASSOCSET{};
    // 24 is a real menu, the program's Document Menu, so the refusal is due to store 0 and not to
    // a bad resource number.
    set.entries[kQmidAssocMenu] = QMIDASSOCENTRY{24, 0};
    EXPECT_FALSE(QmidAssociationSet(5, &set));
    EXPECT_FALSE(QmidAssociationQuery(0, both, 5, &result, 0));
    EXPECT_EQ(result.pairs[kQmidAssocPairKeyboard].wResource, kQmidResNone);
}

}  // namespace
