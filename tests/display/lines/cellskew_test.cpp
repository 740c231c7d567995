// cellskew_test.cpp: the lean of a skewed table's cells: a cell of the leaning first row, one of
// the sloping column, both, and neither, as a whole and piece by piece.
#include "display/lines/cellskew.h"

#include "display/lines/dsptables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

double Tan(double dDegrees)
{
    return std::tan(dDegrees * std::numbers::pi / 180.0);
}

// A table as the formatter fills it from the skew angles: the factors are the row angle's
// tan(90 - angle) and the column angle's tan(angle).
DSPTABLE Skewed(SHORT nRow, SHORT nColumn)
{
    DSPTABLE t{};
    t.rowSkew = nRow;
    t.columnSkew = nColumn;
    t.verticalSkewFactor = nRow != 0 ? Tan(90.0 - nRow) : 1.0;
    t.horizontalSkewFactor = nColumn != 0 ? Tan(nColumn) : 1.0;
    return t;
}

DSPCELL Cell(BYTE bSkew)
{
    DSPCELL c{};
    c.skewFlags = bSkew;
    return c;
}

// A rectangle 1000 wide and 600 high (its bottom lBelow above the cell's) against the table's
// angles and the cell's bits.
TEST(CellSkew, TheOffsetsOfEachKindOfCell)
{
    constexpr BYTE kRow = 0x08;
    const double dInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        SHORT nRow, nColumn;
        BYTE bCell;
        LONG lBelow;
        LONG o1, o2;
        UINT flags;
        bool bFactor = false;     // the row factor dVertical stands in place of the angle's
        double dVertical = 0;
    } rows[] = {
        {"no skew", 0, 0, kRow | kDceSkewColumn, 0, 0, 0, 0},
        {"a cell outside the skewed row and column", 30, 30, 0, 0, 0, 0, 0},
        {"the row leans right: 600 x tan 30 at the top, none at the foot", 30, 0, kRow, 0, 346, 0, 0},
        {"the other side's bit leans alike", 30, 0, 0x10, 0, 346, 0, 0},
        {"a negative angle leans left", -45, 0, kRow, 0, -600, 0, 0},
        {"a piece 300 above the cell's foot", 45, 0, kRow, 300, 900, 300, 0},
        {"the squared first cell keeps its left side", 30, 0, kRow | kDceTextSide, 0, 346, 0, kDspSkewLeftStraight},
        {"the squared last cell its right", 30, 0, kRow | kDceTextSideRight, 0, 346, 0, kDspSkewRightStraight},
        {"the column slopes down: 1000 x tan 20 at its right", 0, 20, kDceSkewColumn, 0, 0, 364, kDspSkewVertical},
        {"a rising column", 0, -45, kDceSkewColumn, 0, 0, -1000, kDspSkewVertical},
        {"the corner cell of both leans with the row", 45, 20, kRow | kDceSkewColumn, 0, 600, 0, 0},
        {"a row factor of 0 (a right angle) is no lean", 30, 0, kRow, 0, 0, 0, 0, true, 0.0},
        {"nor an infinite one", 30, 0, kRow, 0, 0, 0, 0, true, dInf},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPTABLE t = Skewed(r.nRow, r.nColumn);
        if (r.bFactor)
            t.verticalSkewFactor = r.dVertical;
        const DSPCELL c = Cell(r.bCell);
        LONG o1 = -1, o2 = -1;
        UINT flags = 99;
        DspCellSkewOffsets(t, c, 1000, 600, &o1, &o2, &flags, r.lBelow);
        EXPECT_EQ(o1, r.o1);
        EXPECT_EQ(o2, r.o2);
        EXPECT_EQ(flags, r.flags);
    }
}

// A leaning cell drawn in pieces (one per run of lines) is the cell drawn whole: each piece's
// bottom corners are the next one's top corners, and the last piece's foot is the cell's.
TEST(CellSkew, ThePiecesOfALeaningCellMeet)
{
    for (const SHORT nAngle : {SHORT(30), SHORT(-55)}) {
        SCOPED_TRACE(nAngle);
        const DSPTABLE t = Skewed(nAngle, 0);
        const DSPCELL c = Cell(0x08);
        constexpr LONG x = 2000, top = 5000, cx = 1500;
        const LONG cuts[] = {0, 240, 480, 800};   // the pieces' tops, from the cell's; its height last
        const LONG cy = cuts[3];
        POINT whole[4];
        LONG o1 = 0, o2 = 0;
        UINT flags = 0;
        DspCellSkewOffsets(t, c, cx, cy, &o1, &o2, &flags);
        DspSkewedRectCorners(x, top, cx, cy, o1, o2, flags, whole);
        POINT above[4]{};
        for (int i = 0; i < 3; ++i) {
            const LONG h = cuts[i + 1] - cuts[i];
            POINT pts[4];
            DspCellSkewOffsets(t, c, cx, h, &o1, &o2, &flags, cy - cuts[i + 1]);
            DspSkewedRectCorners(x, top + cuts[i], cx, h, o1, o2, flags, pts);
            if (i == 0) {
                EXPECT_EQ(pts[0].x, whole[0].x) << "the first piece's top is the cell's";
                EXPECT_EQ(pts[1].x, whole[1].x);
            } else {
                EXPECT_EQ(pts[0].x, above[3].x) << "piece " << i << " meets the one above on the left";
                EXPECT_EQ(pts[1].x, above[2].x) << "and on the right";
            }
            std::copy(pts, pts + 4, above);
        }
        EXPECT_EQ(above[3].x, whole[3].x) << "the last piece's foot is the cell's";
        EXPECT_EQ(above[2].x, whole[2].x);
        EXPECT_EQ(whole[3].x, x) << "the foot stands where the rows below meet it";
    }
}

}  // namespace
