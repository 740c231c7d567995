// headingnumberonce_test.cpp: Heading 1 turned on in a paragraph that has a paragraph number but
// no style, where the "Headings" outline numbers its headings: the paragraph keeps its one
// number, and Undo and Redo take the heading back and bring it again whole.
#include "e2e/e2etest.h"

#include "core/token.h"
#include "support/namedcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr LONG kHnoHeadingsOutline = 49;   // the system outline definition "Headings"
constexpr LONG kHnoHeading1 = 68;          // the system style Heading 1

class HeadingNumberOnce : public EndToEnd {
protected:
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
    ASSERT_EQ(Typed("Chapter"), 0);
    ASSERT_EQ(ApplySystemOutline(kHnoHeadingsOutline), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("EnterKey"), 0);
    ASSERT_EQ(Typed("Title"), 0);
    // The body paragraph numbered at its start, with no style.
    ASSERT_EQ(Command("PosLineBeg"), 0);
    ASSERT_EQ(Command("OutlineInsertParagraphNumber", {1, 1}), 0);
    const std::string numbered = Paragraphs();
    ASSERT_EQ(numbered, "S#Chapter|#Title");
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("StyleSystemOn", {kHnoHeading1}), 0);
    const std::string heading = Paragraphs();
    EXPECT_EQ(heading, "S#Chapter|S#Title") << "the heading's style, and one number";
    ASSERT_EQ(Command("Undo", {1}), 0);
    EXPECT_EQ(Paragraphs(), numbered) << "undone";
    ASSERT_EQ(Command("Redo", {1}), 0);
    EXPECT_EQ(Paragraphs(), heading) << "redone";
}

}  // namespace
