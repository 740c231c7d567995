// leaningrow_test.cpp: a table whose first row the skew command leans, as the user sets it: the
// row's cells drawn leaning on the screen, each cell's text starting beside its leaning side as
// far in as an upright cell's does, the rows below upright, and a point in a leaning cell's
// slanted part landing in that cell.
#include "e2etest.h"
#include "hitvalues.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "docwnd/hittest.h"
#include "engine/pagefind.h"
#include "engine/tokenparam.h"
#include "tables/tblnav.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace {

constexpr SHORT kAngle = 30;           // the row's lean, degrees to the right
constexpr LONG kRowHeight = 720;       // the skewed row's height the command gives it

// How far a side of the leaning row stands right of its foot at lAbove units above the row's
// bottom: lAbove x tan(30 degrees).
LONG Lean(LONG lAbove)
{
    return LONG(std::lround(double(lAbove) * std::tan(kAngle * std::numbers::pi / 180.0)));
}

// "Figures:", then a table of three columns and two rows holding their addresses, its first row
// leaned by the skew command, laid out and drawn in page view with the guides off.
class LeaningRow : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
        bool bFirst = true;
        for (const char* psz : {"a1", "b1", "c1", "a2", "b2", "c2"}) {
            if (!bFirst) {
                ASSERT_EQ(Command("TabKey"), 0);
            }
            bFirst = false;
            ASSERT_EQ(Typed(psz), 0);
        }
        ASSERT_EQ(Command("TableSkewRow", {kAngle, kRowHeight}), 0);
        FormatKeepingPlace();
        m_pic->Draw(kVwViewPage);
        m_pic->Save("leaningrow");
        m_origin = m_pic->PageOrigin();
        m_row0 = E2ERecord<DSPROW>(kDspListRows, 0);
        m_row1 = E2ERecord<DSPROW>(kDspListRows, 1);
        m_b1 = E2ERecord<DSPCELL>(kDspListCells, 1);
        ASSERT_EQ(m_row0.heightPage, kRowHeight) << "the skewed row is as high as the command made it";
    }
    // The first inked pixel column of the page (document units from the page's left) in the
    // pixel row at page-relative y, from x0 - 100 to x0 + 600; nullopt when there is none.
    std::optional<LONG> FirstInk(LONG x0, LONG y)
    {
        for (LONG x = x0 - 100; x < x0 + 600; x += kUnitsPerPixel)
            if (m_pic->Ink(m_origin.x + x, m_origin.y + y, m_origin.x + x + kUnitsPerPixel,
                           m_origin.y + y + kUnitsPerPixel) != 0)
                return x;
        return std::nullopt;
    }
    LONG RowBottom() const { return LONG(m_row0.topPage) + m_row0.heightPage; }
    // The pen's x where the drawing wrote a cell's text.
    static std::optional<LONG> RunX(const char* psz)
    {
        for (const E2ERUN& r : E2EPagePicture::Runs())
            if (r.text == psz)
                return r.x;
        return std::nullopt;
    }
    // The values of the hit test's record with key lKey at page-relative (x, y) of page 0:
    // for 0x0BD0 the cell's index in its table and its column; {-1, -1} without one.
    static std::pair<LONG, LONG> HitValues(LONG x, LONG y, LONG lKey = 0x0BD0)
    {
        return E2EHitValues(x, DspPageTop(*PageRecord(0)) + y, lKey);
    }

    GUIDESOFF m_guidesOff;
    POINT m_origin{};
    DSPROW m_row0{}, m_row1{};
    DSPCELL m_b1{};
};

// The side between a1 and b1 leans by the row's angle: at its foot it stands where the upright
// side below continues it, higher up it stands further right by the height above the foot times
// tan 30; nothing is drawn where an upright side would stand. The second row's side is upright.
TEST_F(LeaningRow, TheFirstRowsSidesLeanOnTheScreen)
{
    const LONG x0 = m_b1.left;
    const struct {
        const char* name;
        LONG lAbove;   // above the row's foot
    } rows[] = {{"high up", 320}, {"near the foot", 70}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const LONG y = RowBottom() - r.lAbove;
        const std::optional<LONG> ink = FirstInk(x0, y);
        ASSERT_TRUE(ink.has_value()) << "the side is drawn";
        EXPECT_NEAR(*ink, x0 + Lean(r.lAbove), 2 * kUnitsPerPixel) << "it leans by the height above its foot";
    }
    EXPECT_EQ(m_pic->Ink(m_origin.x + x0 - 20, m_origin.y + RowBottom() - 320, m_origin.x + x0 + 20,
                         m_origin.y + RowBottom() - 310),
              0)
        << "no upright side where the leaning one has moved away";
    const std::optional<LONG> below = FirstInk(x0, LONG(m_row1.topPage) + 150);
    ASSERT_TRUE(below.has_value());
    EXPECT_NEAR(*below, x0, kUnitsPerPixel) << "the row below stands upright";
}

// The formatter places a leaning cell's text by the same lean the display draws its side with:
// b1's text starts as far right of its side, where the side stands at the line's top, as b2's
// text starts right of its upright side.
TEST_F(LeaningRow, ALeaningCellsTextStartsBesideItsSide)
{
    const LONG x0 = m_b1.left;
    const std::optional<LONG> b1 = RunX("b1"), b2 = RunX("b2");
    ASSERT_TRUE(b1 && b2);
    const std::optional<LONG> sideAtTop = FirstInk(x0, LONG(m_row0.topPage) + kUnitsPerPixel);
    const std::optional<LONG> sideBelow = FirstInk(x0, LONG(m_row1.topPage) + kUnitsPerPixel);
    ASSERT_TRUE(sideAtTop && sideBelow);
    EXPECT_GT(*sideAtTop, x0 + Lean(kRowHeight) - 3 * kUnitsPerPixel) << "the side's top leans the whole height";
    EXPECT_NEAR(*b1 - *sideAtTop, *b2 - *sideBelow, 2 * kUnitsPerPixel);
}

// A point in the slanted part of a leaning cell lands in that cell: right of b1's upright foot but
// left of where its side leans, a1; right of the leaning side, b1; in the upright row below the
// same x is b2's. The press puts the insertion point in the cell found.
TEST_F(LeaningRow, APointLandsInTheCellOnItsSideOfTheSlant)
{
    const LONG x0 = m_b1.left;
    const LONG yHigh = RowBottom() - 400;   // the side stands 231 right of its foot there
    const struct {
        const char* name;
        LONG x, y;
        WORD wRow, wColumn;
        LONG lCell;        // the cell's index in its table
    } rows[] = {
        {"left of the slant, right of the foot", x0 + 120, yHigh, 0, 0, 0},
        {"right of the slant", x0 + 340, yHigh, 0, 1, 1},
        {"the same x in the upright row below", x0 + 120, LONG(m_row1.topPage) + 150, 1, 1, 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(HitValues(r.x, r.y), (std::pair<LONG, LONG>{r.lCell, r.wColumn}));
        ASSERT_EQ(PointAt(r.x, DspPageTop(*PageRecord(0)) + r.y), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), r.wRow);
        EXPECT_EQ(TblCurrentColumn(), r.wColumn);
    }
}

}  // namespace
