// headingsplit_test.cpp: Enter typed inside a heading in the started program splits it into two
// headings. The first part is closed with the heading's off codes where Enter was typed, the
// second opened again with the heading's on code, so that each part stands in the heading's
// font and the second keeps the heading's own off codes at its end, when it had them. Before, the
// second part was plain text ending in the heading's off codes. One Ctrl+Z takes the Enter back.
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

constexpr WORD kHsBold = 0x1000;   // attribute 12 in the formatter's attribute word

// The font in force at the insertion point: its size word and the attributes on.
using HSFONT = std::pair<WORD, WORD>;

struct HeadingSplitCase {
    const char* name;
    UINT uCtrlKey;            // the heading key
    const char* pszTyped;     // typed in the heading; '\n' Enter, then the body typed after it
    int cUp;                  // Up presses from the end of the typing to the heading's line
    int cRight;               // Right presses from the line's start to where Enter goes (0: the
                              // first part is an empty heading)
    const char* pszBefore;    // the letters, '^' a style's on code, '#' its off code, '|' a return
    const char* pszAfter;     // the same after Enter
};

void PrintTo(const HeadingSplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeadingSplit : public StartedPane, public ::testing::WithParamInterface<HeadingSplitCase> {
protected:
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    static std::string LettersAndStyleCodes()
    {
        const std::vector<BYTE> text = TestVisibleBytes(StartedAppRawText());
        std::string s;
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            const size_t cb = i + 4 <= text.size() ? std::max<size_t>(ufsize(&text[i]), 1) : 1;
            const WORD w = b >= 0xD0 && i + 1 < text.size() ? WORD(b | (text[i + 1] << 8)) : WORD(b);
            if (w == kEngStyleOnCode)
                s += '^';
            else if (w == kEngStyleOffCode)
                s += '#';
            else if (b == 0xCC)
                s += '|';
            else if (b > 0x20 && b < 0x7F)
                s += char(b);
            i += cb;
        }
        return s;
    }
    static HSFONT FontHere() { return {g_eng.curFont.wSize, g_fmt.wAttrMask}; }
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

TEST_P(HeadingSplit, BothPartsAreHeadingsAndUndoJoinsThem)
{
    const HeadingSplitCase& c = GetParam();
    ASSERT_NE(Pane(), nullptr);
    StartedAppCtrlPress(c.uCtrlKey);
    for (const char* p = c.pszTyped; *p != '\0'; ++p) {
        if (*p == '\n')
            Press(VK_RETURN);
        else
            InputTypeText(std::string(1, *p).c_str());
    }
    Idle();
    for (int i = 0; i < c.cUp; ++i)
        Press(VK_UP);
    Press(VK_HOME);
    Press(VK_RIGHT);
    const HSFONT heading = FontHere();
    ASSERT_NE(heading.second & kHsBold, 0) << "the heading is bold";
    Press(VK_HOME);
    for (int i = 0; i < c.cRight; ++i)
        Press(VK_RIGHT);
    ASSERT_EQ(LettersAndStyleCodes(), c.pszBefore);
    Press(VK_RETURN);
    EXPECT_EQ(LettersAndStyleCodes(), c.pszAfter) << "each part has its own on and off codes";
    EXPECT_EQ(FontHere(), heading) << "the insertion point, at the second part's start, is in the heading's font";
    ExpectPaneAsRepainted("after Enter");
    // The second part's last letter, and the first part's, read back in the heading's font.
    Press(VK_END);
    Press(VK_LEFT);
    EXPECT_EQ(FontHere(), heading) << "the second part ends in the heading's font";
    if (c.cRight > 0) {
        Press(VK_UP);
        Press(VK_END);
        Press(VK_LEFT);
        EXPECT_EQ(FontHere(), heading) << "the first part ends in the heading's font";
    }
    StartedAppCtrlPress('Z');
    Idle();
    EXPECT_EQ(LettersAndStyleCodes(), c.pszBefore) << "Ctrl+Z takes the Enter back, and only it";
    ExpectPaneAsRepainted("after Ctrl+Z");
}

INSTANTIATE_TEST_SUITE_P(
    Headings, HeadingSplit,
    ::testing::Values(
        // The heading the document's last paragraph, which its end closes: no off codes yet.
        HeadingSplitCase{"LastParagraph", '1', "Chapter one", 0, 4, "^Chapterone", "^Chap#|^terone"},
        // The heading closed by Enter at its end, a body paragraph after it.
        HeadingSplitCase{"ClosedBeforeBody", '1', "Chapter one\nBody text", 1, 4, "^Chapterone#|Bodytext",
                         "^Chap#|^terone#|Bodytext"},
        HeadingSplitCase{"Heading2BeforeItsFirstWord", '2', "Chapter one\nBody text", 1, 0,
                         "^Chapterone#|Bodytext", "^#|^Chapterone#|Bodytext"}),
    [](const ::testing::TestParamInfo<HeadingSplitCase>& info) { return std::string(info.param.name); });

}  // namespace
