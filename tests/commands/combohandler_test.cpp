// combohandler_test.cpp: the property bar's combo boxes: the commands each sends for a chosen or
// typed item, the feature preview ended first, and the focus given back to the document.
#include "bars/featprev/featprev.h"
#include "support/gfxeditmode.h"
#include "platform/win/controls/ctltest.h"

#include "commands/combohandler.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/enginetest.h"
#include "frame/seams.h"
#include "graphics/seams.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// The commands the boxes sent: number and parameter 0 (a text as 8 bits, else its value).
struct COMBOSENT {
    WORD wNumber;
    std::string strText;
    LONG lValue;
    // The defaulted comparison covers number, text and value, so one EXPECT_EQ on the whole vector
    // checks which commands were sent, how many and in what order.
    bool operator==(const COMBOSENT&) const = default;
};
std::vector<COMBOSENT> g_comboSent;

// The test library picks this up by its name and argument type, so a failed vector comparison
// shows readable commands instead of raw bytes.
void PrintTo(const COMBOSENT& s, std::ostream* pOut)
{
    *pOut << std::hex << "0x" << s.wNumber << std::dec << " '" << s.strText << "' " << s.lValue;
}

// Stands in for the real command handlers: it notes the token and answers 0, so nothing in a
// document changes. Each 16-bit character is cut to a char, which is enough for the plain names
// used here.
int RecordCombo(CQMToken* pToken)
{
    // A command without parameters keeps these defaults, so 0x035D without a parameter is recorded
    // as {0x035D, "", 0}.
    COMBOSENT s{pToken->m_wNumber, "", 0};
    if (pToken->m_cParams > 0 && pToken->ParamIsString(0)) {
        for (auto p = static_cast<LPCWSTR16>(pToken->ParamPointer(0)); p != nullptr && *p != 0; ++p)
            s.strText.push_back(char(*p));
    } else if (pToken->m_cParams > 0 && pToken->HasParam(0)) {
        s.lValue = pToken->ParamValue(0);
    }
    g_comboSent.push_back(s);
    return 0;
}

// Lets the handler run against real combo boxes while a plain pane stands for the document window.
// Tests call EdtPropertyBarCombo directly with a control id and a notification code, then look at
// g_comboSent and at the focus.
class PropertyBarCombo : public CtlTest {
protected:
    void SetUp() override
    {
        CtlTest::SetUp();
        g_comboSent.clear();
        EngSeamCallsClear();
        m_hPane = Make("STATIC", "", 0, 900, 0, 0, 50, 50);
        m_info.paneWnd = m_hPane;
        // The earlier pointer is kept because m_info lives inside the fixture; leaving it
        // installed after the test would dangle.
        m_pOldInfo = FrmCurDocWndInfo();
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(m_pOldInfo);
        // The edit mode outlives a test, so the 2 set by the box edit test must be put back here
        // or later tests would get the extra drop cap commands.
        TestSetGraphicEditMode(0);
        CtlTest::TearDown();
    }
    // A combo box with the items and their data.
    HWND Combo(int nId, std::initializer_list<std::pair<const char*, DWORD>> items)
    {
        // CBS_DROPDOWN gives the box an edit field, which the typed cases need. Without CBS_SORT
        // the items keep the order of the list, so the indexes passed to Choose match it.
        HWND h = Make("COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL, nId, 60, 10, 150, 120);
        for (const auto& [psz, dw] : items) {
            const LRESULT i = SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
            SendMessageA(h, CB_SETITEMDATA, WPARAM(i), LPARAM(dw));
        }
        return h;
    }
    // CB_SETCURSEL sends the parent no selection notification, so choosing an item does nothing
    // until the test calls the handler itself.
    static void Choose(HWND h, int i) { SendMessageA(h, CB_SETCURSEL, WPARAM(i), 0); }

    HWND m_hPane = nullptr;
    DOCWNDINFO m_info{};
    DOCWNDINFO* m_pOldInfo = nullptr;
    CTokTestHandler m_font{0x00BF, RecordCombo};
    CTokTestHandler m_size{0x00C0, RecordCombo};
    CTokTestHandler m_dropBegin{0x035D, RecordCombo};
    // Recorded without the drop cap state check: the recorded begin opens no edit.
    CTokTestHandler m_dropEnd{0x035E, CMDENTRY{&RecordCombo, 0, 0, nullptr, 0}};
    CTokTestHandler m_quick{0x84F1, RecordCombo};
    CTokTestHandler m_zoom{0x017F, RecordCombo};
    CTokTestHandler m_style{0x8304, RecordCombo};
};

TEST_F(PropertyBarCombo, TypedFaceIsMatchedExactlyAppliedAndTheFocusGoesBack)
{
    HWND h = Combo(kEdtComboFace, {{"Arial", 0}, {"Arial Black", 0}, {"Courier", 0}});
    SetFocus(h);
    SetWindowTextA(h, "Arial");
    g_featurePreview.m_dwState = CFeaturePreview::kStateShowing;
    EXPECT_EQ(EdtPropertyBarCombo(h, kEdtComboFace, kEdtComboTyped), kEdtComboHandled);
    EXPECT_EQ(g_comboSent, (std::vector<COMBOSENT>{{0x00BF, "Arial", 0}})) << "the exact match, not Arial Black";
    EXPECT_EQ(SendMessageA(h, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u) << "the preview ended";
    EXPECT_EQ(GetFocus(), m_hPane);

    g_comboSent.clear();
    // A prefix search would find Arial Black for this text. The box still answers that it handled
    // the notification, but no command goes out.
    SetWindowTextA(h, "Arial B");
    EXPECT_EQ(EdtPropertyBarCombo(h, kEdtComboFace, kEdtComboTyped), kEdtComboHandled);
    EXPECT_TRUE(g_comboSent.empty()) << "no face of that name";
}

TEST_F(PropertyBarCombo, AFaceChosenWhileABoxIsEditedGoesBetweenTheBoxCommands)
{
    HWND h = Combo(kEdtComboFace, {{"Arial", 0}, {"Courier", 0}});
    Choose(h, 1);
    // With mode 2 the face command must come after 0x035D and before 0x035E, whose parameter is 1;
    // the expected vector checks this order.
    TestSetGraphicEditMode(2);
    EXPECT_EQ(EdtPropertyBarCombo(h, kEdtComboFace, kEdtComboChosen), kEdtComboHandled);
    EXPECT_EQ(g_comboSent, (std::vector<COMBOSENT>{{0x035D, "", 0}, {0x00BF, "Courier", 0}, {0x035E, "", 1}}));
}

TEST_F(PropertyBarCombo, SizesFromTypedTextOrTheChosenItem)
{
    HWND h = Combo(kEdtComboSize, {{"10", 0}, {"12", 0}});
    // Every size, even one that is no size, ends an open preview.
    const auto run = [h](UINT nCode) {
        // Set anew on each run, since the run before has cleared the state and the check below
        // would otherwise pass without proving anything.
        g_featurePreview.m_dwState = CFeaturePreview::kStateShowing;
        EXPECT_EQ(EdtPropertyBarCombo(h, kEdtComboSize, nCode), kEdtComboHandled);
        EXPECT_EQ(g_featurePreview.m_dwState & CFeaturePreview::kStateShowing, 0u);
    };
    Choose(h, 1);
    run(kEdtComboChosen);
    SetWindowTextA(h, "10.5");
    run(kEdtComboTyped);
    // Text that is no number is handled but sends nothing, so the three runs leave only two
    // commands.
    SetWindowTextA(h, "big");
    run(kEdtComboTyped);
    // A point is 1/72 inch, so the factor is 1200 / 72: 12 points give 200 and 10.5 points give
    // 175.
    EXPECT_EQ(g_comboSent, (std::vector<COMBOSENT>{{0x00C0, "", 200}, {0x00C0, "", 175}})) << "points in 1/1200 inch";
    EXPECT_EQ(GetFocus(), m_hPane);
}

TEST_F(PropertyBarCombo, StyleListItemsNameAQuickFontAStyleNumberOrAStyleName)
{
    // The item data decides what is sent: 4 is the high word of 0x00040E03, 7 goes out as a
    // number, and 0xFF makes the handler send the item's text instead.
    HWND h = Combo(kEdtComboStyles, {{"Quick 4", 0x00040E03}, {"Heading 1", 0x00000007}, {"Mine", 0x000000FF}});
    for (int i = 0; i < 3; ++i) {
        SetFocus(h);
        Choose(h, i);
        // The window was made with the styles id in all three passes; only the id argument
        // differs, so that argument selects the branch.
        EXPECT_EQ(EdtPropertyBarCombo(h, i == 0 ? kEdtComboQuickFonts : kEdtComboStyles, kEdtComboChosen),
                  kEdtComboHandled);
        EXPECT_EQ(GetFocus(), m_hPane) << "the typing goes on in the document, not in the box";
    }
    EXPECT_EQ(g_comboSent, (std::vector<COMBOSENT>{{0x84F1, "", 4}, {0x8304, "", 7}, {0x8304, "Mine", 0}}));
}

// After a style is chosen the keys go to the document again: the box's field would take the text
// typed next.
TEST_F(PropertyBarCombo, AStyleChosenGivesTheFocusBackToTheDocument)
{
    HWND h = Combo(kEdtComboStyles, {{"Heading 1", 68}, {"Mine", 0x000000FF}});
    for (int i = 0; i < 2; ++i) {
        // The pass before has moved the focus to the pane, so it must be set on the box again for
        // the check to mean anything.
        SetFocus(h);
        Choose(h, i);
        EXPECT_EQ(EdtPropertyBarCombo(h, kEdtComboStyles, kEdtComboChosen), kEdtComboHandled);
        EXPECT_EQ(GetFocus(), m_hPane) << "item " << i;
    }
    EXPECT_EQ(g_comboSent.size(), 2u);
}

TEST_F(PropertyBarCombo, ZoomElementsAndOtherControls)
{
    HWND hZoom = Combo(kEdtComboZoom, {{"75%", 75}, {"150%", 150}});
    Choose(hZoom, 1);
    EXPECT_EQ(EdtPropertyBarCombo(hZoom, kEdtComboZoom, kEdtComboChosen), kEdtComboHandled);
    EXPECT_EQ(g_comboSent, (std::vector<COMBOSENT>{{0x017F, "", 150}}));
    // The zoom box's window serves here too, because only the id counts. The notification code is
    // passed on unchanged to SgcElementBoxNotify.
    EXPECT_EQ(EdtPropertyBarCombo(hZoom, kEdtComboElements, kEdtComboChosen), kEdtComboHandled);
    EXPECT_EQ(SeamValues("SgcElementBoxNotify"), std::vector<LONG>{LONG(kEdtComboChosen)});
    // Emptied so that the last check covers just the two calls that must be left alone.
    g_comboSent.clear();
    EXPECT_EQ(EdtPropertyBarCombo(hZoom, 34000, kEdtComboChosen), 0) << "another control";
    EXPECT_EQ(EdtPropertyBarCombo(hZoom, kEdtComboZoom, 1603), 0) << "a notification the box leaves alone";
    EXPECT_TRUE(g_comboSent.empty());
}

} // namespace
