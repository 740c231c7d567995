// headinglook_test.cpp: a heading looks like a heading on the page. Heading 1 to 9 are bold, the
// first two levels larger, and stand at the left margin as the plain text does; a heading shows a
// number (and the tab after it) only while an outline definition numbers the document's
// headings, such as the "Headings" outline applied to the paragraph.
#include "e2etest.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "display/screen/viewcmds.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kHlPlainSize = 200;   // 12 points in document units
constexpr int kHlBoldWeight = 600;     // a weight at or above this draws bold
constexpr LONG kHlHeadingsOutline = 49;   // the system outline definition "Headings"

class HeadingLook : public EndToEnd {
protected:
    // The document laid out and its page drawn; the runs drawn as one string, for a failure's
    // message.
    std::string DrawPage()
    {
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        std::string drawn;
        for (const E2ERUN& r : E2EPagePicture::Runs())
            drawn += "[" + r.text + "]";
        return drawn;
    }
    // The run drawn for text; null when no run holds it whole.
    static const E2ERUN* RunOf(const std::string& text)
    {
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        const auto it = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) { return r.text == text; });
        return it == runs.end() ? nullptr : &*it;
    }
    // OutlineApply of the system definition lNumber at the cursor, as the Bullets and Numbering
    // sheet sends it.
    static int ApplySystemOutline(LONG lNumber)
    {
        CQMToken t(TestCommandNumber("OutlineApply"));
        if (t.SetParamCount(5) == 0 || t.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"")) == 0)
            return -1;
        (void)t.SetParamInteger(1, 1);
        (void)t.SetParamInteger(2, lNumber);
        (void)t.SetParamInteger(3, 0);
        (void)t.SetParamInteger(4, 0);
        return t.Send();
    }
    // pszHeading typed, made a numbered heading by the "Headings" outline, then Enter and
    // pszNext typed in the paragraph after it.
    static void NumberedHeadingThen(const char* pszHeading, const char* pszNext)
    {
        ASSERT_EQ(Typed(pszHeading), 0);
        ASSERT_EQ(ApplySystemOutline(kHlHeadingsOutline), 0);
        ASSERT_EQ(Command("PosDocBottom"), 0);
        ASSERT_EQ(Command("EnterKey"), 0);
        ASSERT_EQ(Typed(pszNext), 0);
    }
    // The run drawn on pText's line before it that holds a number; null when none is.
    static const E2ERUN* NumberBefore(const E2ERUN* pText)
    {
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        const auto it = std::find_if(runs.begin(), runs.end(), [&](const E2ERUN& r) {
            return r.y == pText->y && r.x < pText->x && r.text.find_first_of("12I") != std::string::npos;
        });
        return it == runs.end() ? nullptr : &*it;
    }
};

// Each heading level turned on for a typed paragraph: its text is drawn bold at its level's size
// and starts where the plain paragraph above starts. Before, a heading was plain 12-point text
// set half an inch in by the tab its style brought, with a number that drew nothing.
TEST_F(HeadingLook, EachLevelIsBoldAtItsSizeAtTheLeftMargin)
{
    struct ROW {
        const char* name;
        LONG lStyle;    // the heading's system style
        double size;    // the size its text is drawn at
    } rows[] = {
        {"Heading 1", 68, kHlPlainSize * 1.5}, {"Heading 2", 69, kHlPlainSize * 1.2},
        {"Heading 3", 70, kHlPlainSize},       {"Heading 9", 113, kHlPlainSize},
    };
    ASSERT_EQ(Typed("Plain|Title"), 0);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(Command("StyleSystemOn", {r.lStyle}), 0);
        const std::string drawn = DrawPage();
        SCOPED_TRACE(drawn);
        const E2ERUN* pPlain = RunOf("Plain");
        const E2ERUN* pTitle = RunOf("Title");
        ASSERT_NE(pPlain, nullptr);
        ASSERT_NE(pTitle, nullptr);
        EXPECT_EQ(pTitle->x, pPlain->x) << "the heading starts at the left margin";
        EXPECT_NEAR(pTitle->sizeQmu, r.size, 1.0);
        EXPECT_GE(pTitle->weight, kHlBoldWeight) << "bold";
        EXPECT_NEAR(pPlain->sizeQmu, kHlPlainSize, 1.0) << "the plain paragraph keeps its size";
        EXPECT_LT(pPlain->weight, kHlBoldWeight);
        EXPECT_EQ(E2EPagePicture::Runs().size(), 2u) << "no number drawn: no outline numbers the headings";
        ASSERT_EQ(Command("Undo"), 0);
    }
}

// The "Headings" outline applied to a typed paragraph makes it a first-level heading with its
// number: the number is drawn on its line before the text, which stays bold and large, and the
// paragraph typed after Enter is plain again.
TEST_F(HeadingLook, TheHeadingsOutlineNumbersTheHeading)
{
    ASSERT_NO_FATAL_FAILURE(NumberedHeadingThen("Plain|Chapter", "After"));
    const std::string drawn = DrawPage();
    SCOPED_TRACE(drawn);
    const E2ERUN* pPlain = RunOf("Plain");
    const E2ERUN* pTitle = RunOf("Chapter");
    const E2ERUN* pAfter = RunOf("After");
    ASSERT_NE(pPlain, nullptr);
    ASSERT_NE(pTitle, nullptr);
    ASSERT_NE(pAfter, nullptr);
    const E2ERUN* pNumber = NumberBefore(pTitle);
    ASSERT_NE(pNumber, nullptr) << "the heading's number is drawn before its text";
    EXPECT_EQ(pNumber->x, pPlain->x) << "the number at the left margin";
    EXPECT_NEAR(pTitle->sizeQmu, kHlPlainSize * 1.5, 1.0);
    EXPECT_GE(pTitle->weight, kHlBoldWeight);
    EXPECT_NEAR(pAfter->sizeQmu, kHlPlainSize, 1.0) << "the next paragraph is plain";
    EXPECT_LT(pAfter->weight, kHlBoldWeight);
    EXPECT_EQ(pAfter->x, pPlain->x);
}

// The codes of the text from the top as one string: a letter as itself, a hard return as '|', a
// style's off code as '#', other codes left out. The cursor is put back.
std::string HlLettersAndStyleOffs()
{
    const DWORD dwHere = EngTextCursorOffset();
    (void)EngTextMoveBack(dwHere);
    std::string s;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (w == kEngStyleOffCode)
            s += '#';
        else if (w == 0xCC)
            s += '|';
        else if (w > 0x20 && w < 0x7F)
            s += char(w);
        if (EngTextMoveForward(VwGetCurrentCodeSize()) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return s;
}

// A heading turned on by its key in an empty paragraph, typed, then Enter and a paragraph typed:
// Enter closes the heading with its style's off code (the return rule closes a style whose Enter
// ends it, a heading's as any other), and the paragraph after it is plain at the normal size, at
// the cursor and on the page, as typed and laid out from the top. Before, the heading was left
// open at Enter (closed by its off code, its bold and size ran on into the next paragraph).
class HeadingClosedAtEnter : public HeadingLook {
protected:
    void HeadingThenEnter(LONG lStyle, double size)
    {
        ASSERT_EQ(Typed("Plain|"), 0);
        ASSERT_EQ(Command("StyleSystemOn", {lStyle}), 0);
        ASSERT_EQ(Typed("Title"), 0);
        ASSERT_EQ(Command("EnterKey"), 0);
        EXPECT_EQ(g_fmt.wAttrMask & 0x1000, 0) << "not bold at the cursor after Enter";
        ASSERT_EQ(Typed("After"), 0);
        EXPECT_EQ(HlLettersAndStyleOffs(), "Plain|Title#|After") << "the heading closed at Enter";
        for (const bool fFromTop : {false, true}) {
            SCOPED_TRACE(fFromTop ? "laid out from the top" : "as typed");
            if (fFromTop)
                DspReformatAfterResize(g_dsp.pView);
            const std::string drawn = DrawPage();
            SCOPED_TRACE(drawn);
            const E2ERUN* pTitle = RunOf("Title");
            const E2ERUN* pAfter = RunOf("After");
            ASSERT_NE(pTitle, nullptr);
            ASSERT_NE(pAfter, nullptr);
            EXPECT_NEAR(pTitle->sizeQmu, size, 1.0);
            EXPECT_GE(pTitle->weight, kHlBoldWeight) << "the heading is bold";
            EXPECT_NEAR(pAfter->sizeQmu, kHlPlainSize, 1.0) << "the next paragraph at the normal size";
            EXPECT_LT(pAfter->weight, kHlBoldWeight) << "the next paragraph is not bold";
        }
    }
};

TEST_F(HeadingClosedAtEnter, Heading1)
{
    HeadingThenEnter(68, kHlPlainSize * 1.5);
}

TEST_F(HeadingClosedAtEnter, Heading2)
{
    HeadingThenEnter(69, kHlPlainSize * 1.2);
}

// A paragraph made a first-level heading and then given the "Headings" outline, and a paragraph
// made a heading while that outline is in effect, are numbered as the outline numbers its own: the
// number is drawn on the heading's line before its bold text, at the margin. Before, the first got
// no number (the outline took the heading as already its item) and the second stayed unnumbered.
class HeadingNumbered : public HeadingLook {
protected:
    // The page drawn holds "Title" as a numbered first-level heading.
    void ExpectNumberedTitle()
    {
        const std::string drawn = DrawPage();
        SCOPED_TRACE(drawn);
        const E2ERUN* pTitle = RunOf("Title");
        ASSERT_NE(pTitle, nullptr);
        const E2ERUN* pNumber = NumberBefore(pTitle);
        ASSERT_NE(pNumber, nullptr) << "the heading's number is drawn before its text";
        EXPECT_EQ(pNumber->text.find_first_of("\x01\x02\x03\x04\x05\x06\x07\x08"), std::string::npos)
            << "no broken characters";
        EXPECT_NEAR(pTitle->sizeQmu, kHlPlainSize * 1.5, 1.0);
        EXPECT_GE(pTitle->weight, kHlBoldWeight) << "bold";
        const std::vector<E2ERUN>& runs = E2EPagePicture::Runs();
        const auto itLeft = std::min_element(runs.begin(), runs.end(),
                                             [](const E2ERUN& a, const E2ERUN& b) { return a.x < b.x; });
        EXPECT_EQ(itLeft->x, pNumber->x) << "the number at the margin";
    }
};

TEST_F(HeadingNumbered, AHeadingGivenTheOutline)
{
    ASSERT_EQ(Typed("Plain|Title"), 0);
    ASSERT_EQ(Command("StyleSystemOn", {68}), 0);
    ASSERT_EQ(ApplySystemOutline(kHlHeadingsOutline), 0);
    ExpectNumberedTitle();
}

TEST_F(HeadingNumbered, AHeadingMadeWhereTheOutlineIsInEffect)
{
    ASSERT_NO_FATAL_FAILURE(NumberedHeadingThen("Chapter", "Title"));
    ASSERT_EQ(Command("StyleSystemOn", {68}), 0);
    ExpectNumberedTitle();
}

// Heading 1 turned on in a paragraph that has a paragraph number but no style, where the
// "Headings" outline numbers its headings: the paragraph keeps its one number, and Undo and Redo
// take the heading back and bring it again whole. Before, the heading brought a second number.
class HeadingNumberOnce : public HeadingLook {
protected:
    // Per paragraph of the visible text, its letters with "#" for each paragraph number (the
    // number's own text left out) and "S" for each style switched on, paragraphs joined by '|'.
    static std::string Paragraphs()
    {
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        std::string s;
        bool fInNumber = false;
        for (size_t i = 0; i < text.size();) {
            const BYTE b = text[i];
            if (b >= 0xD0 && b <= 0xEF && i + 3 < text.size()) {
                if (b == 0xD4 && text[i + 1] == 0x32)
                    s += '#';
                else if (b == 0xDD && text[i + 1] == 0x04)
                    s += 'S';
                if (b == 0xD4 && (text[i + 1] == 0x32 || text[i + 1] == 0x33))
                    fInNumber = text[i + 1] == 0x32;
                i += std::max<size_t>(size_t(text[i + 2] | text[i + 3] << 8), 1);
                continue;
            }
            if (b == 0xCC)
                s += '|';
            else if (b > 0x20 && b < 0x7F && !fInNumber)
                s += char(b);
            i += b >= 0xF0 ? (b == 0xF0 ? 4 : b == 0xF1 ? 5 : 3) : 1;
        }
        return s;
    }
};

TEST_F(HeadingNumberOnce, AHeadingInANumberedParagraphKeepsItsOneNumber)
{
    ASSERT_NO_FATAL_FAILURE(NumberedHeadingThen("Chapter", "Title"));
    // The body paragraph numbered at its start, with no style.
    ASSERT_EQ(Command("PosLineBeg"), 0);
    ASSERT_EQ(Command("OutlineInsertParagraphNumber", {1, 1}), 0);
    const std::string numbered = Paragraphs();
    ASSERT_EQ(numbered, "S#Chapter|#Title");
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("StyleSystemOn", {68}), 0);
    const std::string heading = Paragraphs();
    EXPECT_EQ(heading, "S#Chapter|S#Title") << "the heading's style, and one number";
    ASSERT_EQ(Command("Undo", {1}), 0);
    EXPECT_EQ(Paragraphs(), numbered) << "undone";
    ASSERT_EQ(Command("Redo", {1}), 0);
    EXPECT_EQ(Paragraphs(), heading) << "redone";
}


}  // namespace
