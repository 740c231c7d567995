// stylelists_test.cpp: the style lists' readers: the document's named styles in name order
// without variables, the name of the style in force, and the selection a style combo box takes
// for the style in force or, with none, for the default outline definitions.
#include "codes/docvars.h"
#include "codes/styledefs.h"
#include "codes/styledlg.h"
#include "codes/stylepackettest.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "platform/win/winuser.h"
#include "support/currenttext.h"

#include "cmdnumbers.h"

#include <string>
#include <utility>
#include <vector>

namespace style_lists_test {

// Checks which names the document's style list gives and which entry StySelectCurrentStyle picks
// in a real combo box. The fixture adds that window to the style packet area of its base class.
// Styles are made through the command handlers, g_eng.wOpenStyle holds the style in force or stays
// 0 for none, and the returned index is compared with the control's own state. wOpenStyle and
// fAltDefaults are globals, so they are zeroed before and after a test to keep one case from
// steering the next.
class StyleLists : public StylePacketTest {
protected:
    void SetUp() override
    {
        StylePacketTest::SetUp();
        // There is no CBS_SORT, so entries stay in the order added and the indexes expected below
        // are plain positions in the lists.
        m_hCombo = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWN | CBS_HASSTRINGS, 0, 0, 100, 200, nullptr,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(m_hCombo, nullptr);
        g_eng.wOpenStyle = 0;
        g_eng.fAltDefaults = 0;
    }
    void TearDown() override
    {
        DestroyWindow(m_hCombo);
        g_eng.wOpenStyle = 0;
        g_eng.fAltDefaults = 0;
        StylePacketTest::TearDown();
    }
    void Fill(const std::vector<std::pair<std::string, DWORD>>& items)
    {
        (void)SendMessageA(m_hCombo, CB_RESETCONTENT, 0, 0);
        for (const auto& [text, data] : items) {
            // CB_ADDSTRING returns the new entry's index, which is where the item data has to go.
            const LRESULT i = SendMessageA(m_hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            (void)SendMessageA(m_hCombo, CB_SETITEMDATA, WPARAM(i), LPARAM(data));
        }
    }
    LRESULT Count() const { return SendMessageA(m_hCombo, CB_GETCOUNT, 0, 0); }
    DWORD Data(LRESULT i) const { return DWORD(SendMessageA(m_hCombo, CB_GETITEMDATA, WPARAM(i), 0)); }

    HWND m_hCombo = nullptr;
};

TEST_F(StyleLists, TheDocumentsStylesComeInNameOrderWithoutVariables)
{
    EXPECT_TRUE(StyDocumentStyleNames().empty());
    // Made in the order zeta, Alpha, beta, so a list in creation order would fail the check below.
    for (const char16_t* psz : {u"zeta", u"Alpha", u"beta"})
        Run(StyleCreate, kCmdStyleCreate, psz, {3});
    Run(StyVarCreate, 0x0465, u"Greeting");
    ASSERT_TRUE(Drain().empty());
    EXPECT_EQ(StyDocumentStyleNames(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
}

TEST_F(StyleLists, WithNoStyleInForceTheDefaultOutlineIsSelected)
{
    const CTestCurrentText text({'a', 'b'});
    // Data 45 sits at index 4 and data 51 at index 5, the two selections the first rows tell
    // apart.
    const std::vector<std::pair<std::string, DWORD>> both = {
        {"none", 0}, {"a", 1}, {"b", 2}, {"c", 3}, {"Numbers", 45}, {"Alt", 51}, {"g", 6}, {"h", 7}};
    const std::vector<std::pair<std::string, DWORD>> neither = {
        {"none", 0}, {"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"g", 6}, {"h", 7}};
    const std::vector<std::pair<std::string, DWORD>> few = {{"none", 0}, {"a", 1}};
    struct ROW {
        const char* name;
        const std::vector<std::pair<std::string, DWORD>>* items;
        BYTE fAlt;
        int iWant;
    } rows[] = {
        {"the numbered outline", &both, 0, 4},
        {"the alternative defaults' outline", &both, 1, 5},
        {"another bit of the flags is not the switch", &both, 2, 4},
        {"neither listed: item 6", &neither, 0, 6},
        {"neither listed and no item 6: none", &few, 1, CB_ERR},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Fill(*r.items);
        g_eng.fAltDefaults = r.fAlt;
        // The returned index must agree with the control's own selection; CB_ERR is also what
        // CB_GETCURSEL reports when nothing is selected.
        EXPECT_EQ(StySelectCurrentStyle(m_hCombo), r.iWant);
        EXPECT_EQ(SendMessageA(m_hCombo, CB_GETCURSEL, 0, 0), r.iWant);
        EXPECT_EQ(Count(), LRESULT(r.items->size())) << "nothing added";
    }
    EXPECT_TRUE(StyStyleInEffectName().empty());
}

TEST_F(StyleLists, TheStyleInForceIsSelectedOrAddedOnce)
{
    Run(StyleCreate, kCmdStyleCreate, u"Body", {3});
    ASSERT_TRUE(Drain().empty());
    // The style in force is held as a packet ID and 0 means none, so the lookup has to succeed
    // before the selection is tried.
    g_eng.wOpenStyle = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Body"));
    ASSERT_NE(g_eng.wOpenStyle, 0);
    EXPECT_EQ(StyStyleInEffectName(), u"Body");
    // Listed: selected by its name.
    Fill({{"none", 0}, {"Body", kStyComboNamedItem}, {"Heading 1", 68}});
    EXPECT_EQ(StySelectCurrentStyle(m_hCombo), 1);
    EXPECT_EQ(Count(), 3);
    // Not listed: added at the end as a named style, then found there the next time.
    Fill({{"none", 0}, {"Heading 1", 68}});
    EXPECT_EQ(StySelectCurrentStyle(m_hCombo), 2);
    EXPECT_EQ(Data(2), kStyComboNamedItem);
    // The second call must match the entry the first one added; adding it again would make the
    // count 4.
    EXPECT_EQ(StySelectCurrentStyle(m_hCombo), 2);
    EXPECT_EQ(Count(), 3) << "added once";
}

}  // namespace style_lists_test
