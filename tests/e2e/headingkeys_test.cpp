// headingkeys_test.cpp: the heading keys of the started program's default keyboard. Ctrl+1 to
// Ctrl+5 turn Heading 1 to Heading 5 on in the paragraph typed; the property bar's style box
// and the reveal-codes pane (where a heading's code reads as a paragraph style's) follow the key,
// Ctrl+Z and Ctrl+Y each at once, as the user sees them. Over a selection of several paragraphs
// each of them becomes the heading.
#include "e2e/startedpane.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "codes/revealwnd.h"
#include "core/idle.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/namedpackets.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "engine/engstate.h"
#include "platform/maker/qstr/codesize.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/stylecodesintext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The packet ids the style on codes of the current document's text name, in text order.
std::vector<WORD> HeadingKeysStylesOn()
{
    return TestStylesOnInVisibleText(StartedAppRawText());
}

class HeadingKeys : public StartedPane {};

struct HEADINGKEY {
    const char* pszName;
    UINT uKey;
    BYTE bStyle;           // the system style the key turns on
    const char* pszShown;  // its name in the style box and the pane
};

const HEADINGKEY kHeadingKeys[] = {
    {"Ctrl+1", '1', 68, "Heading 1"}, {"Ctrl+2", '2', 69, "Heading 2"}, {"Ctrl+3", '3', 70, "Heading 3"},
    {"Ctrl+4", '4', 71, "Heading 4"}, {"Ctrl+5", '5', 72, "Heading 5"},
};

TEST_F(HeadingKeys, EachKeyTurnsItsHeadingOnAndUndoTakesItBack)
{
    ASSERT_TRUE(StartedAppType("Title"));
    Idle();
    for (const HEADINGKEY& k : kHeadingKeys) {
        SCOPED_TRACE(k.pszName);
        StartedAppCtrlPress(k.uKey);
        const WORD wStyle = EngSystemStyleId(k.bStyle);
        ASSERT_NE(wStyle, 0) << "the heading's style is in the document";
        EXPECT_EQ(HeadingKeysStylesOn(), std::vector<WORD>{wStyle});
        // The heading brings bold and no number or tab: no outline numbers the headings here.
        const std::vector<BYTE> styled = StartedAppRawText();
        const std::vector<BYTE> bold{kCodeAttrOn, 12, kCodeAttrOn};
        const std::vector<BYTE> number{0xD4, 0x32};
        EXPECT_NE(std::search(styled.begin(), styled.end(), bold.begin(), bold.end()), styled.end()) << "bold";
        EXPECT_EQ(std::search(styled.begin(), styled.end(), number.begin(), number.end()), styled.end()) << "no number";
        Idle();
        EXPECT_EQ(StyleBoxText(), k.pszShown);
        StartedAppCtrlPress('Z');
        EXPECT_EQ(HeadingKeysStylesOn(), std::vector<WORD>{}) << "Ctrl+Z takes the heading back";
        Idle();
        EXPECT_EQ(StyleBoxText(), "");
    }
    // The typing stays through all of it.
    const std::vector<BYTE> text = StartedAppRawText();
    EXPECT_NE(std::string(text.begin(), text.end()).find("Title"), std::string::npos);
}

// The style box and the reveal-codes pane follow Ctrl+Z and Ctrl+Y at once: the box names no
// style after Ctrl+Z without a move first, and the pane shows the heading's code again right
// after Ctrl+Y.
TEST_F(HeadingKeys, TheStyleBoxAndTheCodesFollowUndoAndRedoAtOnce)
{
    ShowCodes();
    ASSERT_TRUE(StartedAppType("Title"));
    Idle();
    EXPECT_FALSE(PaneShows("Heading 1"));
    StartedAppCtrlPress('1');
    Idle();
    EXPECT_EQ(StyleBoxText(), "Heading 1");
    EXPECT_TRUE(PaneShows("Heading 1"));
    EXPECT_TRUE(PaneShows("Paragraph Style")) << "a heading is a paragraph style";
    EXPECT_FALSE(PaneShows("Character Style"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StartedAppCtrlPress('Z');
        EXPECT_FALSE(PaneShows("Heading 1")) << "the pane drawn again after Ctrl+Z";
        Idle();
        EXPECT_EQ(StyleBoxText(), "") << "the box after Ctrl+Z";
        EXPECT_FALSE(PaneShows("Heading 1"));
        StartedAppCtrlPress('Y');
        EXPECT_TRUE(PaneShows("Heading 1")) << "the pane drawn again after Ctrl+Y";
        Idle();
        EXPECT_EQ(StyleBoxText(), "Heading 1") << "the box after Ctrl+Y";
        EXPECT_TRUE(PaneShows("Heading 1"));
    }
}

// The visible text's letters: '^' a style's on code, '#' its off code, '|' a hard return.
std::string HeadingKeysLetters()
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

// A heading key over a selection that runs from inside the first paragraph to inside the last
// (or to the very start of the paragraph after them) makes each paragraph it touches the
// heading, its on code at the paragraph's start; one Ctrl+Z takes them all back. Before, the one
// on code went in at the selection's end.
struct HEADINGOVER {
    const char* pszName;
    UINT uKey;
    int cDown;               // Shift+Down presses from after the first letter
    bool fToLineStart;       // then Shift+Home: the selection ends at a paragraph's start
    const char* pszAfter;
};

class HeadingKeysOver : public StartedPane, public ::testing::WithParamInterface<HEADINGOVER> {};

void PrintTo(const HEADINGOVER& r, std::ostream* os)
{
    *os << r.pszName;
}

TEST_P(HeadingKeysOver, EachSelectedParagraphBecomesTheHeading)
{
    constexpr WORD kBold = 0x1000;   // attribute 12 in the formatter's attribute word
    const HEADINGOVER& r = GetParam();
    ASSERT_TRUE(StartedAppType("One\rTwo\rThree\rFour"));
    Idle();
    ASSERT_EQ(HeadingKeysLetters(), "One|Two|Three|Four");
    StartedAppCtrlPress(VK_HOME);
    InputKeyPress(VK_RIGHT);
    InputKeyDown(VK_SHIFT);
    for (int i = 0; i < r.cDown; ++i)
        InputKeyPress(VK_DOWN);
    if (r.fToLineStart)
        InputKeyPress(VK_HOME);
    InputKeyUp(VK_SHIFT);
    Idle();
    StartedAppCtrlPress(r.uKey);
    Idle();
    EXPECT_EQ(HeadingKeysLetters(), r.pszAfter);
    const std::vector<WORD> on = HeadingKeysStylesOn();
    EXPECT_TRUE(std::all_of(on.begin(), on.end(), [&](WORD w) { return w == on.front(); }))
        << "one heading style in every paragraph";
    // Each styled paragraph's last letter is in the heading's bold.
    StartedAppCtrlPress(VK_HOME);
    for (size_t i = 0; i < on.size(); ++i) {
        InputKeyPress(VK_END);
        InputKeyPress(VK_LEFT);
        Idle();
        EXPECT_NE(g_fmt.wAttrMask & kBold, 0) << "paragraph " << i + 1 << " is bold";
        InputKeyPress(VK_DOWN);
    }
    StartedAppCtrlPress('Z');
    Idle();
    EXPECT_EQ(HeadingKeysLetters(), "One|Two|Three|Four") << "one Ctrl+Z takes every paragraph's heading back";
}

INSTANTIATE_TEST_SUITE_P(
    Selections, HeadingKeysOver,
    ::testing::Values(HEADINGOVER{"Ctrl2OverThreeParagraphs", '2', 2, false, "^One|^Two|^Three|Four"},
                      HEADINGOVER{"Ctrl4UpToTheThirdsStart", '4', 2, true, "^One|^Two|Three|Four"}),
    [](const ::testing::TestParamInfo<HEADINGOVER>& info) { return std::string(info.param.pszName); });

}  // namespace
