// firstline_test.cpp: the measures of a text's first line (FmtMeasureFirstLine), taken on small
// documents formatted from the top: one line, a wrapped paragraph, a larger font. The cursor,
// the text and the layout are left as they were.
#include "../breaks/pagetest.h"

#include "display/lines/dsppage.h"
#include "engine/reformat.h"
#include "format/codefind.h"
#include "format/state/linequeries.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class FirstLine : public PageTest {
protected:
    // What the layout holds of lines 0 to cLines - 1 (their starts, pages, tops, heights,
    // extents, baselines and edges) and of the first page (its lines, depth and widest line).
    std::vector<std::vector<LONG>> Layout(DWORD cLines)
    {
        std::vector<std::vector<LONG>> v;
        DAMLIST* l = List(kDspListLines);
        const DWORD iHere = l->iCurrent;
        for (DWORD i = 0; i < cLines; ++i) {
            const DSPLINE& r = *static_cast<const DSPLINE*>(EngListRecord(l, i));
            v.push_back({LONG(r.textStart), LONG(r.page), r.topPage, r.topNormal, r.heightPage, r.heightNormal,
                         r.lineHeight, r.ascent, r.descent, r.baselinePrint, r.left, r.width});
        }
        EngListSeek(l, iHere);
        const DSPPAGE* p = Page();
        v.push_back({LONG(p->firstLine), LONG(p->lineCount), p->extentHeight, p->widestLine});
        return v;
    }
    // Lays the text out from its top, as a reformat of the whole text does.
    static void LayOut()
    {
        EngGotoTop();
        EngMarkDirtyHere();
        FmtRunToEnd();
    }
};

// The fixture's widths: 'a' 12, 'b' 13, 'c' 14, 'd' 15, 'e' 16, 'f' 17 (10 + index + spacing 2),
// a space 25; lines kLine high; the page body starts 1200 below the page top.
TEST_F(FirstLine, MeasuresTheFirstLineAndLeavesCursorTextAndLayoutAsTheyWere)
{
    constexpr WORD kB = 1200 + kLine;   // a line's bottom below the page top
    const BYTE S = 0x80, H = 0xCC;
    struct Row {
        const char* name;
        BYTES text;
        DWORD dwCursor;
        std::function<void()> set;
        LONG n;
        WORD wA, wB, wC, wD;
        DWORD cLines;             // lines of the layout
    };
    const Row rows[] = {
        {"one line: its width, bottom and height", {'a', 'b', S, 'c', 'd'}, 2, [] {}, 0, 79, kB, kLine, 600, 1},
        {"hard returns: the first line only", {'a', 'b', H, 'c', 'd', 'd', H, 'e'}, 7, [] {}, 0, 25, kB, kLine, 600, 3},
        // The first space in the line's break zone takes the break (the next word passes the
        // limit), whether the characters go by the quick run or one by one.
        {"a wrapped paragraph: the first line's part of it (the line ends after 'cd ')",
         {'a', 'b', S, 'c', 'd', S, 'e', 'f', S, 'a', 'b'}, 11,
         [] {
             g_fmt.settings.wMarginLeft = 0;
             g_fmt.settings.wMarginRight = WORD(kPageWidth - 90);
             FmtSetLineLimits();
         },
         0, 79, kB, kLine, 600, 2},
        {"a wrapped paragraph laid out one character at a time",
         {'a', 'b', S, 'c', 'd', S, 'e', 'f', S, 'a', 'b'}, 11,
         [] {
             g_fmt.settings.wMarginLeft = 0;
             g_fmt.settings.wMarginRight = WORD(kPageWidth - 90);
             FmtSetLineLimits();
             g_eng.bFastPathOff = 1;
         },
         0, 79, kB, kLine, 600, 2},
        {"n characters wider than the line (no font record: fixed widths of 50)", {'a', 'b'}, 0, [] {}, 10, 500, kB, kLine, 600, 1},
        {"a taller line", {'a', 'b', H, 'c'}, 0, [] { g_fmt.settings.wLineHeight = 4800; }, 0, 25, 6000, 4800, 600, 2},
        {"a font taller than the line reaches further",
         {'a', 'b'}, 1,
         [] {
             static FMTFONTREC s_tall{};
             s_tall.lAscent = 5000;
             s_tall.lDescent = 2000;
             g_fmt.pFontCur = &s_tall;
         },
         0, 25, 7000, kLine, 600, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        MakeTextWith(r.text, 0);
        r.set();
        LayOut();
        // The cursor stands where the row puts it, in the laid-out text.
        for (int i = 0; i < 100 && Cursor() > r.dwCursor; ++i)
            (void)FmtCodeRetreat();
        ASSERT_EQ(Cursor(), r.dwCursor);
        const BYTES text = Text();
        const auto layout = Layout(r.cLines);
        ASSERT_EQ(Page()->lineCount, r.cLines);

        WORD a = 1, b = 2, c = 3, d = 4;
        FmtMeasureFirstLine(r.n, &a, &b, &c, &d);
        EXPECT_EQ(a, r.wA) << "A: width";
        EXPECT_EQ(b, r.wB) << "B: bottom below the page top";
        EXPECT_EQ(c, r.wC) << "C: height";
        EXPECT_EQ(d, r.wD) << "D: half the body's top";
        EXPECT_EQ(Cursor(), r.dwCursor) << "the cursor is back";
        EXPECT_EQ(Text(), text) << "nothing put in or taken out";
        EXPECT_EQ(Layout(r.cLines), layout) << "the lines and the page as they were";
        EXPECT_EQ(g_fmt.interpDepth, 0);
        g_eng.bFastPathOff = 0;
    }
}

TEST_F(FirstLine, ANullResultIsNotFilled)
{
    MakeTextWith(BYTES{'a', 'b'}, 0);
    LayOut();
    WORD c = 3;
    FmtMeasureFirstLine(0, nullptr, nullptr, &c, nullptr);
    EXPECT_EQ(c, kLine);
}

} // namespace
