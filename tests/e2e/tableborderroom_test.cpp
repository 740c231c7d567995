// tableborderroom_test.cpp: a table's outer border takes room from its cells' text: the first
// column's lines start past the border's left side and the last column's end before its right
// side, the columns between keep their margins, and the text is drawn clear of the border's lines.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"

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
