// clickontext_test.cpp: clicks of the started program's document window with the shadow cursor
// on, as the user makes them (the pointer moved over the point, then pressed and released): a
// click on a line's text only places the insertion point between the characters under it, and a
// click in the white space right of a line's text fills it with the code that aligns the text
// typed there.
#include "frame/docframefixture.h"

#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/clickandtype.h"
#include "docwnd/wndstate.h"
#include "engine/textstore.h"
#include "format/state/refresh.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/win/caret.h"
#include "support/codetext.h"
#include "support/namedcommands.h"
#include "support/visiblebytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kLongLine = "The quick brown fox jumps over the lazy dog and keeps running far";

// The current document's text as it reads: characters, then <GG/SS> for a variable-length code.
std::string CodeText()
{
    const std::vector<BYTE> text = TestVisibleBytes(StartedAppRawText());
    return TestCodeText(text.data(), text.size());
}

class ClickOnText : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        m_hFrame = OpenMaximisedFrame();
        ASSERT_NE(m_hFrame, nullptr);
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hFrame);
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(pInfo->view, nullptr);
        m_pView = pInfo->view;
        m_hView = m_pView->hWnd;
        // The user works in the document window: the shadow cursor follows the pointer there.
        SetFocus(m_hView);
        Drain();
    }
    static POINT Caret()
    {
        Drain();
        POINT pt{};
        GetCaretPos(&pt);
        return pt;
    }
    // The caret's pixel and the cursor's offset after the first cChars characters of the line.
    POINT CaretAfter(int cChars, DWORD* pdwOffset)
    {
        EXPECT_EQ(TestSendCommand("PosLineBegin"), 0);
        for (int i = 0; i < cChars; ++i)
            EXPECT_EQ(TestSendCommand("PosCharNext"), 0);
        *pdwOffset = EngTextCursorOffset();
        return Caret();
    }
    // The pointer moved to the pixel (the shadow cursor follows it), pressed and released there.
    void Click(POINT pt)
    {
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        SendMessageA(m_hView, WM_MOUSEMOVE, 0, at);
        Drain();
        m_dwShadowSeen = g_vwShadow.dwState;
        SendMessageA(m_hView, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(m_hView, WM_LBUTTONUP, 0, at);
        Drain();
    }
    LONG Pixels(LONG lUnits) const { return LONG(VwDocToPixelsX(m_pView, DWORD(lUnits))); }
    // The caret's x in document units from the page's left.
    static LONG CaretUnits()
    {
        FmtRefreshCaret();
        LONG x = 0, y = 0;
        DWORD dwPlacement = 0;
        FmtCaretPosition(&x, &y, &dwPlacement);
        return x;
    }

    HWND m_hFrame = nullptr;
    HWND m_hView = nullptr;
    VIEWSTATE* m_pView = nullptr;
    DWORD m_dwShadowSeen = 0;   // the shadow cursor's state while the pointer stood at the click
};

struct OnTextCase {
    const char* name;
    LONG lJustification;   // -1: none given
    bool bCentreCode;      // a centre code before the text
    const char* pszText;
    int cChars;            // the click lands on the character after this many
};

class ClickOnTheText : public ClickOnText, public ::testing::WithParamInterface<OnTextCase> {};

// Before, the click wrote a centre code where it landed (or a second one on a centred line) and
// put the insertion point at the line's end: every point of a line counted as white space.
TEST_P(ClickOnTheText, PlacesTheInsertionPointAndLeavesTheTextAsItIs)
{
    const OnTextCase& c = GetParam();
    if (c.lJustification >= 0) {
        ASSERT_EQ(TestSendCommand("Justification", {c.lJustification}), 0);
    }
    if (c.bCentreCode) {
        ASSERT_EQ(TestSendCommand("Center"), 0);
    }
    ASSERT_EQ(TestTypeText(c.pszText), 0);
    Drain();
    const std::string strBefore = CodeText();
    DWORD dwUnder = 0;
    const POINT pt = CaretAfter(c.cChars, &dwUnder);
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    ASSERT_NE(EngTextCursorOffset(), dwUnder);

    // A pixel into the character: the nearest place is before it.
    Click(POINT{pt.x + 1, pt.y + 6});
    ASSERT_NE(m_dwShadowSeen & 0x02, 0u) << "the shadow cursor works in white space";
    EXPECT_EQ(CodeText(), strBefore) << "the text and its codes as they were";
    EXPECT_EQ(EngTextCursorOffset(), dwUnder) << "the insertion point before the character clicked";
    EXPECT_EQ(g_vwCursor.dwClickTypeState & kVwCtKinds, 0u) << "no white space to fill";
}

INSTANTIATE_TEST_SUITE_P(
    , ClickOnTheText,
    ::testing::Values(OnTextCase{"LeftLine", -1, false, kLongLine, 44},
                      OnTextCase{"LeftLineNearItsStart", -1, false, kLongLine, 3},
                      OnTextCase{"CentredLine", 2, false, "A centred title line", 5},
                      OnTextCase{"LineCentredByACode", -1, true, "A centred title line", 5}),
    [](const ::testing::TestParamInfo<OnTextCase>& i) { return std::string(i.param.name); });

struct BesideCase {
    const char* name;
    LONG lFromMiddle;      // the click's distance right of the line's middle, document units
    const char* pszCode;   // the alignment code the click writes
};

class ClickBesideTheText : public ClickOnText, public ::testing::WithParamInterface<BesideCase> {};

// A click in the white space right of a short line's text: in the middle of the line the text
// typed there is centred, near the right margin it is flushed right.
TEST_P(ClickBesideTheText, WritesTheAligningCode)
{
    const BesideCase& c = GetParam();
    ASSERT_EQ(TestTypeText("Short"), 0);
    Drain();
    const std::string strBefore = CodeText();
    DWORD dwStart = 0;
    const POINT ptStart = CaretAfter(0, &dwStart);
    const LONG xPage = ptStart.x - Pixels(CaretUnits());   // the page's left edge, in pixels
    ASSERT_EQ(TestSendCommand("PosDocBottom"), 0);
    // A letter page's text lies evenly between its margins: the line's middle is the page's.
    constexpr LONG kPageMiddle = 5100;
    const POINT pt{xPage + Pixels(kPageMiddle + c.lFromMiddle), ptStart.y + 6};
    Click(pt);
    ASSERT_NE(m_dwShadowSeen & 0x02, 0u) << "the shadow cursor works in white space";
    EXPECT_EQ(CodeText(), strBefore + c.pszCode) << "the aligning code after the line's text";
    ASSERT_EQ(TestTypeText("X"), 0);
    EXPECT_EQ(CodeText(), strBefore + c.pszCode + "X") << "the text typed there follows the code";
}

INSTANTIATE_TEST_SUITE_P(, ClickBesideTheText,
                         ::testing::Values(BesideCase{"InTheMiddle", 0, "<E0/40>"},
                                           BesideCase{"NearTheRightMargin", 3600, "<E0/80>"}),
                         [](const ::testing::TestParamInfo<BesideCase>& i) { return std::string(i.param.name); });

}  // namespace
