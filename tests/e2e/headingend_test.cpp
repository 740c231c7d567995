// headingend_test.cpp: text typed at the end of a heading, or of a list item, in the started
// program is the paragraph's own text. Enter closes the paragraph's style with its off codes
// before the return; the insertion point taken back to the paragraph's end from the keyboard
// stands behind them, and the text typed there goes in front of them: it is in the style (a
// heading's bold and size), the pane shows what a whole repaint shows, and Ctrl+Z takes the
// typing back alone.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "engine/styleonoff.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/win/input.h"
#include "support/visiblebytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr WORD kHeBold = 0x1000;   // attribute 12 in the formatter's attribute word

// The font in force at the insertion point: its size word and the attributes on (a heading's
// bold and size among them).
using HEFONT = std::pair<WORD, WORD>;

struct HeadingEndCase {
    const char* name;
    UINT uCtrlKey;             // the Ctrl key that makes the first paragraph styled; 0: none
    const char* pszFirst;      // typed in the first paragraph
    std::vector<UINT> back;    // the keys from the end of the second paragraph to the first's end
    const char* pszTyped;      // the letters typed there, one by one as the keyboard sends them
    const char* pszBefore;     // the text's letters, '|' a return, '#' a style's off code, no spaces
    const char* pszAfter;      // the same after the typing
    bool fLookOfFirst;         // the typed text takes the first paragraph's font, unlike the body's
};

void PrintTo(const HeadingEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeadingEnd : public StartedPane, public ::testing::WithParamInterface<HeadingEndCase> {
protected:
    // A marker and Tab typed make a list item (QuickBullets on).
    void SetUp() override
    {
        StartedPane::SetUp();
        g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
    }
    void TearDown() override
    {
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        StartedPane::TearDown();
    }
    BYTE m_bAutoFlags2 = g_eng.bAutoFlags2;
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    // The visible text's letters as one string: a hard return as '|', a style's off code as '#',
    // other codes (spaces among them) left out.
    static std::string LettersAndStyleEnds()
    {
        const std::vector<BYTE> text = TestVisibleBytes(StartedAppRawText());
        std::string s;
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            const size_t cb = i + 4 <= text.size() ? std::max<size_t>(ufsize(&text[i]), 1) : 1;
            if (b >= 0xD0 && i + 1 < text.size() && WORD(b | (text[i + 1] << 8)) == kEngStyleOffCode)
                s += '#';
            else if (b == 0xCC)
                s += '|';
            else if (b > 0x20 && b < 0x7F)
                s += char(b);
            i += cb;
        }
        return s;
    }
    static HEFONT FontHere() { return {g_eng.curFont.wSize, g_fmt.wAttrMask}; }
    // The pane as the last key's own display update left it equals a whole repaint of it.
    void ExpectPaneAsRepainted(const char* pszWhen)
    {
        Idle();
        UpdateWindow(Pane());
        const std::vector<COLORREF> shown = E2EPanePixels(Pane());
        RECT rc{};
        GetClientRect(Pane(), &rc);
        const E2EUNLIKE whole = E2EPaneUnlike(shown, E2EPaneRepainted(Pane(), false), rc.right);
        EXPECT_EQ(whole.c, 0u) << pszWhen << ": unlike a whole repaint in rows " << whole.yFirst << " to "
                               << whole.yLast << ", columns " << whole.xFirst << " to " << whole.xLast;
    }
};

// The paragraph made a heading (or a list item), typed, Enter, a body paragraph typed; then back
// to the first paragraph's end from the keyboard and letters typed there. Before, the insertion
// point stood behind the heading's off codes and the letters came out in the body's font, after
// the heading's end.
TEST_P(HeadingEnd, TextTypedAtTheParagraphsEndIsItsOwn)
{
    const HeadingEndCase& c = GetParam();
    ASSERT_NE(Pane(), nullptr);
    if (c.uCtrlKey != 0)
        StartedAppCtrlPress(c.uCtrlKey);
    InputTypeText(c.pszFirst);
    Idle();
    InputKeyPress(VK_HOME);
    Press(VK_RIGHT);
    const HEFONT first = FontHere();
    Press(VK_END);
    Press(VK_RETURN);
    InputTypeText("Body text");
    Idle();
    const HEFONT body = FontHere();
    ASSERT_EQ(LettersAndStyleEnds(), c.pszBefore);
    if (c.fLookOfFirst) {
        ASSERT_NE(first.second & kHeBold, 0) << "the first paragraph is bold";
        ASSERT_NE(first, body) << "the first paragraph's font is not the body's";
    }
    for (const UINT uVk : c.back)
        Press(uVk);
    InputTypeText(c.pszTyped);
    Idle();
    EXPECT_EQ(LettersAndStyleEnds(), c.pszAfter) << "the letters typed went in before the style's end";
    EXPECT_EQ(FontHere(), first) << "the insertion point after the typing is in the first paragraph's font";
    ExpectPaneAsRepainted("after the typing");
    // The typed text's own font, read back inside it.
    Press(VK_LEFT);
    EXPECT_EQ(FontHere(), first) << "the typed text is in the first paragraph's font";
    StartedAppCtrlPress('Z');
    Idle();
    EXPECT_EQ(LettersAndStyleEnds(), c.pszBefore) << "Ctrl+Z takes the typing back, and only it";
    ExpectPaneAsRepainted("after Ctrl+Z");
    Press(VK_DOWN);
    Press(VK_END);
    EXPECT_EQ(FontHere(), body) << "the body paragraph keeps its font";
    if (!c.fLookOfFirst)
        return;
    // Typed at the heading's end again, then Enter and a paragraph typed: the heading is closed
    // once, by its own off codes, and the new paragraph stands between it and the body; Ctrl+Z
    // takes the new paragraph back, then the Enter.
    Press(VK_UP);
    Press(VK_END);
    InputTypeText(c.pszTyped);
    Idle();
    Press(VK_RETURN);
    InputTypeText("Next");
    Idle();
    std::string after = c.pszAfter;
    after.insert(after.find('#') + 1, "|Next");
    EXPECT_EQ(LettersAndStyleEnds(), after) << "Enter at the heading's end closes it once";
    EXPECT_EQ(FontHere(), body) << "the paragraph after the heading is in the body's font";
    ExpectPaneAsRepainted("after Enter at the heading's end");
    StartedAppCtrlPress('Z');
    StartedAppCtrlPress('Z');
    Idle();
    EXPECT_EQ(LettersAndStyleEnds(), c.pszAfter) << "Ctrl+Z takes the paragraph and the Enter back";
    ExpectPaneAsRepainted("after Ctrl+Z of the Enter");
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, HeadingEnd,
    ::testing::Values(
        HeadingEndCase{"Heading1UpAndEnd", '1', "Chapter one", {VK_UP, VK_END}, " more",
                       "Chapterone#|Bodytext", "Chapteronemore#|Bodytext", true},
        HeadingEndCase{"Heading2LeftOverTheReturn", '2', "Chapter one", {VK_HOME, VK_LEFT}, " more",
                       "Chapterone#|Bodytext", "Chapteronemore#|Bodytext", true},
        HeadingEndCase{"ListItemUpAndEnd", 0, "1.\tApples", {VK_UP, VK_END}, " and pears",
                       "1.Apples#|2.Bodytext", "1.Applesandpears#|2.Bodytext", false}),
    [](const ::testing::TestParamInfo<HeadingEndCase>& info) { return std::string(info.param.name); });

}  // namespace
