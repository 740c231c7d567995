// wrap_test.cpp: the line wrap over the line fixture: a paragraph of words wider than its line
// is formatted from the top into lines broken at soft returns.
#include "format/breaks/linetest.h"

#include "engine/enginetest.h"
#include "engine/textstore.h"
#include "files/wrapline.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"

#include <gtest/gtest.h>

namespace {

class Wrap : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        Page()->bodyBottom = 14000;
        g_fmt.vPos = 1200;
    }
    // Formats from the cursor to the end of the text within a step budget.
    void FormatToEnd()
    {
        int nSteps = 0;
        while (!EngTextCursorAtEnd() && nSteps < 200) {
            FmtCodeAdvance();
            ++nSteps;
        }
        ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out at offset " << Cursor();
    }
    // A line that holds n of the words "aa" and the spaces between them, not n + 1.
    static void WordsPerLine(int n)
    {
        FMTSTATE& f = g_fmt;
        const WORD wWord = WORD(2 * FmtCharWidth('a'));
        f.lineLimit = WORD(n * wWord + (n - 1) * FmtWideWidth(0x20) + wWord / 2);
        f.wLimitRight = f.lineLimit;
        f.lineReserve = 0;
    }
    BYTES Text() const { return TextOf(m_pText); }
    DWORD Lines() const { return List(kDspListLines)->iCurrent; }
};

TEST_F(Wrap, AParagraphWiderThanItsLineBreaksAtItsSpaces)
{
    const BYTES sp = B(0x80);
    Make({Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), B(0xCC)}, 0);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    WordsPerLine(2);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), sp, Ch("aa"), B(0xCF), Ch("aa"), sp, Ch("aa"), B(0xCF), Ch("aa"), B(0xCC)}));
    EXPECT_EQ(Lines(), 3u) << "two wrapped lines and the paragraph's last";
    EXPECT_EQ(g_fmt.fmtMode & kFmtModeBreakTaken, 0) << "a new line starts with no break taken";
}

TEST_F(Wrap, AWordTooLongForAnyLineStaysWhole)
{
    const BYTES sp = B(0x80);
    Make({Ch("aa"), sp, Ch("aaaaaaaaaaaa"), sp, Ch("aa"), B(0xCC)}, 0);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    WordsPerLine(2);
    FormatToEnd();
    // The long word goes to a line of its own, which keeps it although it is too wide.
    EXPECT_EQ(Text(), Txt({Ch("aa"), B(0xCF), Ch("aaaaaaaaaaaa"), B(0xCF), Ch("aa"), B(0xCC)}));
}

TEST_F(Wrap, AWiderLineTakesItsSoftReturnsBackAndWrapsAgain)
{
    const BYTES sp = B(0x80);
    const BYTES sr = B(0xCF);
    Make({Ch("aa"), sp, Ch("aa"), sr, Ch("aa"), sp, Ch("aa"), sr, Ch("aa"), B(0xCC)}, 0);
    g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength();
    WordsPerLine(3);
    FormatToEnd();
    EXPECT_EQ(Text(), Txt({Ch("aa"), sp, Ch("aa"), sp, Ch("aa"), sr, Ch("aa"), sp, Ch("aa"), B(0xCC)}));
    EXPECT_EQ(Lines(), 2u);
}

} // namespace
