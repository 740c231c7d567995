// runadvance_test.cpp: the pen's advance along a display line: a text run in an unrotated and in a
// rotated area, the four rows of the rotation table with the print view's additions, lines that
// do not advance, and the runs that hand their values to the line instead of moving the pen.
#include "display/lines/runadvance.h"

#include <gtest/gtest.h>

namespace {

DSPRUNLINE Line(WORD wFlags)
{
    DSPRUNLINE l{};
    l.wFlags = wFlags;
    l.wPendingRun = 7;
    l.x = 1000;
    l.y = 2000;
    l.lHeight = 240;
    return l;
}

DSPRUN TextRun(SHORT g)
{
    DSPRUN r{};
    r.bKind = 2;
    r.nAdvance = g;
    return r;
}

TEST(DspAdvanceRun, ATextRunAtNoAngleMovesRightOnly)
{
    DSPRUNLINE l = Line(kDspLineAdvances | kDspLineRotated);
    const DSPRUNAREA area{kDspAreaRotated, 0};
    DspAdvanceRun(&l, TextRun(300), &area, 0);
    EXPECT_EQ(l.x, 1300);
    EXPECT_EQ(l.y, 2000);
    EXPECT_EQ(l.wPendingRun, kDspNoPendingRun);
    // Not in a rotated area, or on a line not marked rotated: plainly right by g.
    for (const DSPRUNAREA* p : {static_cast<const DSPRUNAREA*>(nullptr), &area}) {
        DSPRUNLINE m = Line(kDspLineAdvances);
        DspAdvanceRun(&m, TextRun(300), p, 0);
        EXPECT_EQ(m.x, 1300);
        EXPECT_EQ(m.y, 2000);
    }
}

TEST(DspAdvanceRun, AQuarterTurnWithTheDirectionBitsClearMovesLeftAndLeavesY)
{
    DSPRUNLINE l = Line(kDspLineAdvances | kDspLineRotated);
    const DSPRUNAREA area{kDspAreaRotated, 900};
    DspAdvanceRun(&l, TextRun(300), &area, 0);
    EXPECT_EQ(l.x, 700) << "s is sin 270 degrees";
    EXPECT_EQ(l.y, 2000);
}

// The rotation table: direction bits set or clear, the angle below or from 900; the print view
// adds the line's height L across the text.
TEST(DspAdvanceRun, TheRotationTableWithThePrintViewsAdditions)
{
    // From (1000, 2000) with g 300 and L 240: 30 degrees (c 0.866, s 0.5), 120 degrees (s is
    // sin 240 = -0.866, c -0.5), 270 degrees (s sin 90 = 1, c 0).
    const struct {
        const char* name;
        BYTE bDirection;
        WORD wAngle;
        WORD wViewKind;
        SHORT x, y;
    } rows[] = {
        {"set, 300: x + g c, y - g s", kDspAreaDirection, 300, 0, 1259, 1850},
        {"set, 1200: x + g s, y + g c", 0x08, 1200, 0, 740, 1850},
        {"clear, 300", 0, 300, 0, 1259, 1850},
        {"clear, 2700", 0, 2700, 0, 1300, 2000},
        {"set, 300, print: nothing added", 0x10, 300, kDspRunPrintView, 1259, 1850},
        {"set, 1200, print: y - L c", kDspAreaDirection, 1200, kDspRunPrintView, 740, 1970},
        {"clear, 300, print: x + L s, y - L c", 0, 300, kDspRunPrintView, 1379, 1642},
        {"clear, 2700, print: x + L s, y + L c", 0, 2700, kDspRunPrintView, 1540, 2000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPRUNLINE l = Line(kDspLineAdvances | kDspLineRotated);
        const DSPRUNAREA area{BYTE(kDspAreaRotated | r.bDirection), r.wAngle};
        DspAdvanceRun(&l, TextRun(300), &area, r.wViewKind);
        EXPECT_EQ(l.x, r.x);
        EXPECT_EQ(l.y, r.y);
    }
}

TEST(DspAdvanceRun, LinesThatDoNotAdvanceAndPrintLinesOutsideARotatedAreaStay)
{
    const DSPRUNAREA rotated{kDspAreaRotated, 300};
    const DSPRUNAREA plain{0, 300};
    const struct {
        const char* name;
        WORD wFlags;
        const DSPRUNAREA* area;
        WORD wViewKind;
    } rows[] = {
        {"no flag 0x4000", kDspLineRotated, &rotated, 0},
        {"print view without flag 0x1000", kDspLineAdvances, &rotated, kDspRunPrintView},
        {"print view in an area without the rotation flag", kDspLineAdvances | kDspLineRotated, &plain,
         kDspRunPrintView},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPRUNLINE l = Line(r.wFlags);
        DspAdvanceRun(&l, TextRun(300), r.area, r.wViewKind);
        EXPECT_EQ(l.x, 1000);
        EXPECT_EQ(l.y, 2000);
        EXPECT_EQ(l.wPendingRun, kDspNoPendingRun) << "the pending run is cleared first";
    }
}

TEST(DspAdvanceRun, RunsThatAreNotTextHandTheirValuesToTheLine)
{
    const struct {
        BYTE bKind, bFlags;
    } rows[] = {{0, 0}, {1, 0}, {4, kDspRunFlag04}, {2, kDspRunNotText | kDspRunFlag04}};
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.bKind));
        DSPRUNLINE l = Line(kDspLineAdvances);
        DSPRUN run{};
        run.bKind = r.bKind;
        run.bFlags = r.bFlags;
        run.nFirst = 42;
        run.nAdvance = 300;
        run.anAfter[0] = 5;
        run.anAfter[1] = 6;
        DspAdvanceRun(&l, run, nullptr, 0);
        EXPECT_EQ(l.x, 1000) << "the pen stays";
        EXPECT_EQ(l.nAdvance, 300);
        EXPECT_EQ(l.anAfter[0], 5);
        EXPECT_EQ(l.anAfter[1], 6);
        EXPECT_EQ(l.bRunFlag04, r.bFlags & kDspRunFlag04);
        EXPECT_EQ(l.wPendingRun, 42);
    }
}

}  // namespace
