// tablerowspan_test.cpp: a table row that may span pages, its text longer than the first page's
// room, drawn as the user sees it: each page shows its part of the row, the cells' text on the
// second page below the page's top margin, the row's frame closed at the cut on both pages; and
// typing at the end of the long cell goes on working.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <vector>

namespace {

constexpr int kSpanLongLines = 70;    // more lines than the first page's room
constexpr int kSpanShortLines = 20;

class TableRowSpan : public EndToEnd {
protected:
    // A table of two columns and two rows: row 0 "top" and "q", row 1 set to span pages with
    // cLong lines "aN" in its first cell and cShort lines "bN" in its second.
    static void TypeTable(int cLong, int cShort)
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 2}), 0);
        ASSERT_EQ(Typed("top"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("q"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Command("TableRowCanSpanPages", {1}), 0);
        ASSERT_EQ(Typed(SpanLines('a', cLong).c_str()), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed(SpanLines('b', cShort).c_str()), 0);
        FormatKeepingPlace();
    }
    static std::string SpanLines(char c, int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += (i > 0 ? "|" : "") + std::string(1, c) + std::to_string(i);
        return s;
    }
    static DSPROW Row(DWORD i) { return E2ERecord<DSPROW>(kDspListRows, i); }
    static DSPCELL Cell(DWORD i) { return E2ERecord<DSPCELL>(kDspListCells, i); }
    static DSPLINE Line(DWORD i) { return E2ERecord<DSPLINE>(kDspListLines, i); }
    // The lines of cell iCell of row 1.
    static std::vector<DSPLINE> CellLines(DWORD iCell)
    {
        std::vector<DSPLINE> v;
        const DSPCELL cell = Cell(Row(1).firstCell + iCell);
        for (DWORD l = 0; l < cell.lineCount; ++l)
            v.push_back(Line(cell.firstLine + l));
        return v;
    }
    // The y of each text the last drawing wrote (its last run of that text).
    static std::map<std::string, LONG> RunTops()
    {
        std::map<std::string, LONG> y;
        for (const E2ERUN& run : E2EPagePicture::Runs())
            y[run.text] = run.y;
        return y;
    }
    // Whether a horizontal line of the frame crosses [left, right) somewhere in [top, bottom)
    // of the picture (document units): some pixel row inked across nearly all of it.
    static bool FrameLineIn(E2EPagePicture& pic, LONG left, LONG right, LONG top, LONG bottom)
    {
        for (LONG y = top; y < bottom; y += E2EPagePicture::kUnitsPerPixel) {
            const long n = pic.Ink(left, y, right, y + E2EPagePicture::kUnitsPerPixel);
            if (n * E2EPagePicture::kUnitsPerPixel >= (right - left) * 9 / 10)
                return true;
        }
        return false;
    }
};

// The row's cells stand side by side from the row's top on a page of their own, the second
// cell's first line level with the first's.
TEST_F(TableRowSpan, TheCellsOfARowThatMaySpanPagesStartAtItsTop)
{
    TypeTable(3, 2);
    const std::vector<DSPLINE> a = CellLines(0), b = CellLines(1);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].page, a[0].page);
    EXPECT_EQ(b[0].topPage, a[0].topPage) << "the second cell starts at the row's top";
    EXPECT_EQ(b[0].topPage, Row(1).topPage);
    // The line after the table stands below the row, not below its last cell's last line.
    const DSPLINE after = Line(Cell(Row(1).firstCell + 1).firstLine + 2);
    EXPECT_EQ(after.kindFlags & kDlTableLine, 0);
    EXPECT_EQ(LONG(after.topPage), LONG(Row(1).topPage) + Row(1).heightPage);
}

// A row longer than the first page's room: its first cell runs on to the second page, where
// the second cell starts at the top of the row's part; each page draws its part of the row.
TEST_F(TableRowSpan, ARowOverAPageEndIsDrawnOnBothPages)
{
    TypeTable(kSpanLongLines, kSpanShortLines);
    EXPECT_EQ(PageCount(), 2u) << "the line after the table follows the row on the second page";
    const DSPROW row = Row(1);
    const std::vector<DSPLINE> a = CellLines(0), b = CellLines(1);
    ASSERT_EQ(a.size(), size_t(kSpanLongLines));
    ASSERT_EQ(b.size(), size_t(kSpanShortLines));
    ASSERT_EQ(row.page, 0);
    ASSERT_EQ(a.front().page, 0u);
    ASSERT_EQ(a.back().page, 1u) << "the first cell runs on over the page end";
    const DSPPAGE first = *PageRecord(0), second = *PageRecord(1);
    // The second cell starts on the second page at the top of the row's part there: the top of
    // the first cell's first line on that page, at the body's top.
    LONG lPartTop = -1;
    for (const DSPLINE& line : a)
        if (line.page == 1 && lPartTop < 0)
            lPartTop = line.topPage;
    EXPECT_EQ(lPartTop, LONG(second.bodyOffset));
    EXPECT_EQ(b.front().page, 1u);
    EXPECT_EQ(LONG(b.front().topPage), lPartTop) << "the second cell starts at the top of the row's part";
    for (const DSPLINE& line : b)
        EXPECT_LE(LONG(line.topPage) + line.heightPage, LONG(second.bodyBottom) + 1);

    E2EPagePicture pic(1020, 2800);   // the first two pages
    pic.Draw(kVwViewPage);
    const LONG lSecond = LONG(second.absTopPage) - LONG(first.absTopPage);
    ASSERT_LT(lSecond + LONG(second.bodyBottom), pic.HeightUnits());
    // Every word of both cells drawn, those on the second page below its top margin, in their
    // lines' places; and each of those lines has ink in its cell.
    const std::map<std::string, LONG> tops = RunTops();
    const DSPCELL cellA = Cell(row.firstCell), cellB = Cell(row.firstCell + 1);
    for (const auto& [c, lines, cell] : {std::tuple{'a', &a, cellA}, std::tuple{'b', &b, cellB}}) {
        for (size_t i = 0; i < lines->size(); ++i) {
            const std::string word = std::string(1, c) + std::to_string(i);
            SCOPED_TRACE(word);
            const DSPLINE& line = (*lines)[i];
            const LONG lPage = line.page == 0 ? 0 : lSecond;
            const auto it = tops.find(word);
            ASSERT_NE(it, tops.end()) << E2EPagePicture::Text();
            EXPECT_GE(it->second, lPage + LONG(line.topPage)) << "on its page, in its line";
            EXPECT_LT(it->second, lPage + LONG(line.topPage) + line.heightPage);
            if (line.page == 1) {
                EXPECT_GE(it->second, lSecond + LONG(second.bodyOffset)) << "below the second page's top margin";
            }
            EXPECT_GT(pic.Ink(cell.left + 40, lPage + line.topPage + 20, cell.right - 40,
                              lPage + line.topPage + line.heightPage - 20),
                      0)
                << "its text stays on the picture";
        }
    }
    // The frame closed at the cut: across the table at the bottom of the row's part on the
    // first page and at its top on the second.
    const LONG left = cellA.left + 20, right = cellB.right - 20;
    LONG lCut = 0;
    for (const DSPLINE& line : a)
        if (line.page == 0)
            lCut = std::max<LONG>(lCut, LONG(line.topPage) + line.heightPage);
    EXPECT_TRUE(FrameLineIn(pic, left, right, lCut - 30, lCut + 60)) << "closed below on the first page";
    EXPECT_TRUE(FrameLineIn(pic, left, right, lSecond + lPartTop - 60, lSecond + lPartTop + 30))
        << "closed above on the second page";
    // And the row's end on the second page closes it there, below its deepest line.
    LONG lEnd = 0;
    for (const auto* pLines : {&a, &b})
        for (const DSPLINE& line : *pLines)
            if (line.page == 1)
                lEnd = std::max<LONG>(lEnd, LONG(line.topPage) + line.heightPage);
    EXPECT_TRUE(FrameLineIn(pic, left, right, lSecond + lEnd - 30, lSecond + lEnd + 60)) << "closed at the row's end";
    EXPECT_GE(pic.VerticalInk(cellB.right - E2EPagePicture::kUnitsPerPixel, lSecond + lPartTop + 100, lSecond + lEnd - 100), 0.9);
    // And the table's right side runs down the row's part on the first page.
    EXPECT_GE(pic.VerticalInk(cellB.right - E2EPagePicture::kUnitsPerPixel, LONG(row.topPage) + 100, lCut - 100), 0.9);
}

// Typing at the end of the long cell, on the second page: the text goes into that cell and is
// drawn there.
TEST_F(TableRowSpan, TypingAtTheEndOfTheLongCellGoesOn)
{
    TypeTable(kSpanLongLines, kSpanShortLines);
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    ASSERT_EQ(Command("PosCharPrevious"), 0);
    ASSERT_TRUE(TblInTable());
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("z"), 0);
    FormatKeepingPlace();
    const std::vector<DSPLINE> a = CellLines(0);
    ASSERT_EQ(a.size(), size_t(kSpanLongLines));
    EXPECT_EQ(a.back().page, 1u);
    E2EPagePicture pic(1020, 2800);
    pic.Draw(kVwViewPage);
    const std::map<std::string, LONG> tops = RunTops();
    const LONG lSecond = LONG(PageRecord(1)->absTopPage) - LONG(PageRecord(0)->absTopPage);
    const auto it = tops.find("a" + std::to_string(kSpanLongLines - 1) + "z");
    ASSERT_NE(it, tops.end()) << E2EPagePicture::Text();
    EXPECT_GE(it->second, lSecond + LONG(a.back().topPage));
    EXPECT_LT(it->second, lSecond + LONG(a.back().topPage) + a.back().heightPage);
    const DSPLINE b0 = CellLines(1).front();
    EXPECT_EQ(b0.page, 1u);
    EXPECT_EQ(LONG(b0.topPage), LONG(PageRecord(1)->bodyOffset)) << "the second cell still starts at the part's top";
}

}  // namespace
