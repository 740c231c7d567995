// tableborderroom_test.cpp: a table's outer border takes room from its cells' text: the first
// column's lines start past the border's left side and the last column's end before its right
// side, the columns between keep their margins, and the text is drawn clear of the border's lines.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/tblnav.h"

namespace {

// Border style 6 draws a thick line (160 units) on its four sides, 9 on its top and bottom only,
// 127 is no border.
struct ROOMCASE {
    const char* name;
    int style;
    bool sides;   // it has a left and a right side
};
void PrintTo(const ROOMCASE& c, std::ostream* os)
{
    *os << c.name;
}

class TableBorderRoom : public EndToEnd, public testing::WithParamInterface<ROOMCASE> {};

// The column margins a new table's cells have on either side.
constexpr LONG kCellMargin = 100;

TEST_P(TableBorderRoom, TheBordersSidesMoveTheOuterColumnsTextIn)
{
    const ROOMCASE& c = GetParam();
    SideMargins(1200);
    // Three columns: the first, the middle and the last, each with a line of wide letters.
    ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("WWW"), 0);
    }
    ASSERT_EQ(Command("TableBorder", {c.style}), 0);
    FormatDocument();
    const auto table = E2ERecord<DSPTABLE>(kDspListTables, 0);
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(table.borders);
    ASSERT_EQ(pSettings != nullptr, c.style != 127);
    const LONG lLeft = pSettings != nullptr ? pSettings->outerLeft : 0;
    const LONG lRight = pSettings != nullptr ? pSettings->outerRight : 0;
    EXPECT_EQ(lLeft != 0, c.sides);
    EXPECT_EQ(lRight != 0, c.sides);

    // Each cell's line: its text area inside the cell's margins, the outer ones also inside the
    // border's sides.
    const auto row = E2ERecord<DSPROW>(kDspListRows, 0);
    ASSERT_EQ(row.cellCount, 3);
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "column " << i);
        const auto cell = E2ERecord<DSPCELL>(kDspListCells, row.firstCell + i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, cell.firstLine);
        const LONG lExpectLeft = LONG(cell.left) + kCellMargin + (i == 0 ? lLeft : 0);
        const LONG lExpectRight = LONG(cell.left) + cell.width - kCellMargin - (i == 2 ? lRight : 0);
        EXPECT_EQ(LONG(line.areaLeft), lExpectLeft);
        EXPECT_EQ(LONG(line.areaRight), lExpectRight);
        EXPECT_EQ(LONG(line.firstX), lExpectLeft) << "the text starts at the area's left";
    }

    // On the page: between the left side's line and the first column's text the paper stays
    // white (the text used to start under the thick line), and the text is drawn there.
    E2EPagePicture pic(1100, 400);
    pic.Draw(kVwViewDraft);
    const auto c0 = E2ERecord<DSPCELL>(kDspListCells, row.firstCell);
    // The band of the first column's letters: from its pen's baseline up to the letters' tops.
    ASSERT_FALSE(E2EPagePicture::Runs().empty());
    const E2ERUN& run = E2EPagePicture::Runs().front();
    EXPECT_EQ(run.text, "WWW");
    const LONG top = run.y - 150, bottom = run.y;
    const LONG lLine = pSettings != nullptr && pSettings->styles[0] != nullptr ? lLeft : kUnitsPerPixel;
    const LONG lTextLeft = LONG(c0.left) + lLeft + kCellMargin;
    EXPECT_EQ(pic.Ink(LONG(c0.left) + lLine + kUnitsPerPixel, top, lTextLeft - kUnitsPerPixel, bottom), 0)
        << "between the left side and the text";
    EXPECT_GT(pic.Ink(lTextLeft, top, lTextLeft + 400, bottom), 0) << "the text";
}

INSTANTIATE_TEST_SUITE_P(Styles, TableBorderRoom,
                         testing::Values(ROOMCASE{"NoBorder", 127, false}, ROOMCASE{"FourSides", 6, true},
                                         ROOMCASE{"TopAndBottom", 9, false}));

}  // namespace

namespace {

// A table over two pages is closed on each page: the part on the first page ends with a bottom
// side below its last row's text there, the part on the next page begins with a top side above
// its first row's text. With a border style the part's sides are the border's (its first row
// there stands below the top's width, its last row on the first page keeps the bottom's width
// below its text); with the default line alone the first page's last row has its bottom line.
struct SPLITCASE {
    const char* name;
    int style;
};
void PrintTo(const SPLITCASE& c, std::ostream* os)
{
    *os << c.name;
}

class SplitTableBorder : public EndToEnd, public testing::WithParamInterface<SPLITCASE> {};

TEST_P(SplitTableBorder, EachPagesPartOfTheTableIsClosed)
{
    const SPLITCASE& c = GetParam();
    SideMargins(1200);
    constexpr WORD kRows = 150;   // more than a page holds, whatever the font
    ASSERT_EQ(Command("TableCreate", {2, kRows}), 0);
    // Text in each row's first cell.
    for (int i = 0; i < kRows; ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("TabKey"), 0);
            ASSERT_EQ(Command("TabKey"), 0);
        }
        ASSERT_EQ(Typed("mmmm"), 0);
    }
    ASSERT_EQ(Command("TableBorder", {c.style}), 0);
    FormatDocument();
    const auto table = E2ERecord<DSPTABLE>(kDspListTables, 0);
    const auto* pSettings = static_cast<const BORDERSETTINGS*>(table.borders);
    ASSERT_EQ(pSettings != nullptr, c.style != 127);
    const LONG lTop = pSettings != nullptr ? pSettings->outerTop : 0;
    const LONG lBottom = pSettings != nullptr ? pSettings->outerBottom : 0;

    // The rows about the page end: the last two on the first page, the first two on the next.
    DWORD iFirst = 0;
    while (iFirst < kRows && E2ERecord<DSPROW>(kDspListRows, iFirst).page == 0)
        ++iFirst;
    ASSERT_GT(iFirst, 2u);
    ASSERT_LT(iFirst + 1, DWORD(kRows)) << "the table goes on to the next page";
    const auto before = E2ERecord<DSPROW>(kDspListRows, iFirst - 2);
    const auto last = E2ERecord<DSPROW>(kDspListRows, iFirst - 1);
    const auto first = E2ERecord<DSPROW>(kDspListRows, iFirst);
    const auto after = E2ERecord<DSPROW>(kDspListRows, iFirst + 1);
    ASSERT_EQ(first.page, 1);
    for (const bool bPage : {true, false}) {
        SCOPED_TRACE(bPage ? "page view" : "normal view");
        const auto height = [bPage](const DSPROW& r) { return LONG(bPage ? r.heightPage : r.heightNormal); };
        EXPECT_EQ(height(last), height(before) + lBottom) << "room for the first page's bottom side";
        EXPECT_EQ(height(first), height(after) + lTop) << "room for the next page's top side";
    }

    // The normal view stacks the pages' text from their absolute tops.
    const GUIDESOFF guides;
    E2EPagePicture pic(1100, 2800);
    pic.Draw(kVwViewDraft);
    const LONG y0 = LONG(PageRecord(0)->absTopNormal), y1 = LONG(PageRecord(1)->absTopNormal);
    const auto cell = E2ERecord<DSPCELL>(kDspListCells, 0);
    const LONG left = cell.left + 200, right = cell.left + cell.width - 200;
    constexpr LONG u = kUnitsPerPixel;
    // The first page's part: its last row's bottom side, on the row's last pixels (a thick one
    // over its room below the text), and the text clear of it.
    const LONG lLastBottom = y0 + last.topNormal + last.heightNormal;
    const LONG lSide = std::max<LONG>(lBottom, u);
    EXPECT_GT(pic.HorizontalInk(lLastBottom - u, left, right), 0.95) << "the first page's bottom side";
    EXPECT_GT(pic.HorizontalInk(lLastBottom - lSide, left, right), 0.95) << "its whole width";
    EXPECT_EQ(pic.HorizontalInk(lLastBottom - lSide - 2 * u, left, right), 0.0) << "room between the text and the side";
    EXPECT_EQ(pic.HorizontalInk(lLastBottom + 2 * u, left, right), 0.0) << "nothing below the first page's part";
    const LONG xInner = E2ERecord<DSPCELL>(kDspListCells, 1).left;
    EXPECT_EQ(pic.Ink(xInner - 2 * u, lLastBottom, xInner + 3 * u, lLastBottom + 3 * u), 0)
        << "the line between the columns ends on the bottom side";
    // The next page's part: its first row's top side, on the row's first pixels.
    const LONG lFirstTop = y1 + first.topNormal;
    const LONG lTopSide = std::max<LONG>(lTop, u);
    EXPECT_GT(pic.HorizontalInk(lFirstTop, left, right), 0.95) << "the next page's top side";
    EXPECT_GT(pic.HorizontalInk(lFirstTop + lTopSide - u, left, right), 0.95) << "its whole width";
    EXPECT_EQ(pic.HorizontalInk(lFirstTop + lTopSide + 2 * u, left, right), 0.0) << "the first row's room below it";
}

INSTANTIATE_TEST_SUITE_P(Styles, SplitTableBorder,
                         testing::Values(SPLITCASE{"DefaultLine", 127}, SPLITCASE{"FourSides", 6}));

}  // namespace

namespace {

using TableRightCorners = EndToEnd;

// The table's right side stays before its edge (the edge's pixel is the next line's); the lines
// across the table end on that side's line: the pixel column of the edge stays white beside the
// top, the line between the rows and the bottom, in both views, with or without a border.
TEST_F(TableRightCorners, TheLinesAcrossEndOnTheRightSide)
{
    SideMargins(1200);
    ASSERT_EQ(Typed("Above|"), 0);
    ASSERT_EQ(TypedTable3x2(), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("|After the table"), 0);
    constexpr LONG u = kUnitsPerPixel;
    for (const int style : {127, 6}) {
        SCOPED_TRACE(testing::Message() << "border " << style);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_EQ(Command("TableBorder", {style}), 0);
        FormatDocument();
        const auto last = E2ERecord<DSPCELL>(kDspListCells, 2);
        const LONG lEdge = LONG(last.left) + last.width;
        const GUIDESOFF guides;
        for (const WORD wView : {kVwViewDraft, kVwViewPage}) {
            SCOPED_TRACE(wView == kVwViewPage ? "page view" : "normal view");
            E2EPagePicture pic(1100, 400);
            pic.Draw(wView);
            const bool bPage = wView == kVwViewPage;
            // The normal view draws from the picture's origin.
            const POINT origin = bPage ? pic.PageOrigin() : POINT{0, 0};
            const LONG x0 = origin.x, y0 = origin.y;
            // The right side's line inks the pixel column before the edge down the table.
            const auto r0 = E2ERecord<DSPROW>(kDspListRows, 0);
            const auto r1 = E2ERecord<DSPROW>(kDspListRows, 1);
            const LONG top = y0 + (bPage ? r0.topPage : r0.topNormal);
            const LONG bottom = y0 + (bPage ? r1.topPage + r1.heightPage : r1.topNormal + r1.heightNormal);
            EXPECT_GT(pic.VerticalInk(x0 + lEdge - u, top + 4 * u, bottom - 4 * u), 0.95) << "the right side";
            // Nothing in the edge's pixel column from above the table to below it.
            EXPECT_EQ(pic.Ink(x0 + lEdge, top - 3 * u, x0 + lEdge + u, bottom + 20 * u), 0) << "past the right side";
        }
    }
}

}  // namespace
