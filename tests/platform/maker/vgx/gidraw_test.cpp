// Tests of the graphics interface's drawing calls on a screen device bound to a DIB section: the
// transform stack, line pieces, filled and outlined regions, the bound DC and the call log.
#include "platform/maker/vgx/gidevice.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class GiDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.Fill(0xFFFFFF);
        EXPECT_EQ(m_dev.DCSet(m_dc.hdc), nullptr) << "nothing was bound before";
    }
    long Count(COLORREF cr)
    {
        GdiFlush();
        return PixCount(m_dc.hbm, RECT{0, 0, 64, 200}, cr);
    }
    CGIWINDISPLAY m_dev;
    DibDc m_dc{64, 200};
};

TEST_F(GiDrawTest, TransformsStackAndPointsLandWhereTheyAreDrawn)
{
    m_dev.TfmPush();
    m_dev.TfmTranslate(10, 20);
    m_dev.TfmScale(2, 3);
    POINT pt{4, 5};
    EXPECT_EQ(m_dev.PointsTransform(&pt, 1), 0);
    EXPECT_EQ(pt.x, 10 + 2 * 4);
    EXPECT_EQ(pt.y, 20 + 3 * 5);
    // A one-unit line piece at (4, 5) is the 2 x 3 block at that device point.
    m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    m_dev.LineRect(4, 5, 4, 5, 1);
    EXPECT_EQ(Count(RGB(255, 0, 0)), 2 * 3);
    EXPECT_EQ(m_dc.At(pt.x, pt.y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(m_dev.TfmPop(), 0);
    pt = POINT{4, 5};
    m_dev.PointsTransform(&pt, 1);
    EXPECT_EQ(pt.x, 4) << "the pop gives the transform before back";
    EXPECT_EQ(m_dev.TfmPop(), 1) << "nothing more to pop";
}

TEST_F(GiDrawTest, AFullyTransparentColourPaintsNothing)
{
    m_dev.ColorSetRgbt(0, 0, 0, kGiClear, 1, kGiSlotShapeFill, 0);
    m_dev.ColorSetRgbt(0, 0, 0, kGiClear, 1, kGiSlotShapeOutline, 0);
    const long before = Count(RGB(0, 0, 0));
    m_dev.RectSqr(kGiShapeFill | kGiShapeOutline, 2, 2, 30, 30);
    m_dev.LineRect(2, 40, 30, 44, 1);
    EXPECT_EQ(Count(RGB(0, 0, 0)), before);
    // Opaque, the same calls paint.
    m_dev.ColorSetRgbt(0, 0, 0, 0, 1, kGiSlotShapeFill, 0);
    m_dev.ColorSetRgbt(0, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    m_dev.RectSqr(kGiShapeFill, 2, 2, 30, 30);
    m_dev.LineRect(2, 40, 30, 44, 1);
    EXPECT_GT(Count(RGB(0, 0, 0)), before + 28 * 28);
}

TEST_F(GiDrawTest, ALinePieceIncludesItsCorners)
{
    m_dev.ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeOutline, 0);
    m_dev.ColorSetRgbt(0, 255, 0, 0, 0, kGiSlotShapeOutline, 0);   // a background colour draws nothing
    BYTE rgbt[4] = {};
    EXPECT_EQ(m_dev.ColorQueryRgbt8(kGiSlotShapeOutline, rgbt), 0);
    EXPECT_EQ(rgbt[2], 255);
    EXPECT_EQ(rgbt[1], 0);
    EXPECT_EQ(m_dev.LineSetStyle(nullptr, 0, kGiSlotShapeOutline), 0);
    m_dev.LineRect(0, 0, 19, 151, 0);
    EXPECT_EQ(Count(RGB(0, 0, 255)), 20L * 152);
    EXPECT_EQ(m_dc.At(19, 151) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(m_dc.At(20, 151) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GiDrawTest, RegionsOfPolylinesAndSplinesFillAndOutline)
{
    m_dev.ColorSetRgbt(0, 255, 0, 0, 1, kGiSlotShapeFill, 0);
    m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    const POINT square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    m_dev.RgnOpen();
    m_dev.Polyline(kGiShapeClosed, square, 4);
    EXPECT_EQ(Count(RGB(0, 255, 0)), 0) << "nothing until the region is drawn";
    m_dev.RgnDraw(kGiShapeFill);
    EXPECT_GT(Count(RGB(0, 255, 0)), 300);
    EXPECT_EQ(Count(RGB(255, 0, 0)), 0) << "fill only";
    EXPECT_EQ(m_dev.RgnDraw(kGiShapeFill), 1) << "no region open";

    m_dc.Fill(0xFFFFFF);
    const POINT ctrl[] = {{10, 100}, {10, 100}, {50, 100}, {50, 160}, {10, 160}, {10, 160}};
    m_dev.RgnOpen();
    m_dev.BSpline(kGiShapeClosed, ctrl, 6);
    m_dev.RgnDraw(kGiShapeFill | kGiShapeOutline);
    EXPECT_GT(Count(RGB(0, 255, 0)), 200);
    EXPECT_GT(Count(RGB(255, 0, 0)), 40);
    EXPECT_EQ(m_dc.At(5, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GiDrawTest, ArcsRoundedCornersAndDotsDrawOnTheDc)
{
    m_dev.ColorSetRgbt(0, 255, 0, 0, 1, kGiSlotShapeFill, 0);
    m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    struct ROW {
        const char* name;
        std::function<void(CGIWINDISPLAY&)> draw;
        POINT inside;    // filled green
        POINT outside;   // left white
    };
    const ROW rows[] = {
        // A pie from 0 through 90 degrees: the quarter up and to the right of the centre.
        {"pie", [](CGIWINDISPLAY& d) { d.Arc(kGiShapeFill, 20, 60, 30, 30, 0, 90, 0, 2); }, {30, 50}, {10, 70}},
        {"chord", [](CGIWINDISPLAY& d) { d.Arc(kGiShapeFill, 30, 60, 20, 20, 0, 180, 0, 1); }, {30, 50}, {30, 70}},
        {"open arc fills nothing", [](CGIWINDISPLAY& d) { d.Arc(kGiShapeFill, 30, 60, 20, 20, 0, 180, 0, 0); },
         {-1, -1}, {30, 50}},
        // Rounded corners leave the square's corner out and fill its middle.
        {"rounded rectangle", [](CGIWINDISPLAY& d) { d.RectRnd(kGiShapeFill, 10, 10, 50, 50, 15, 15); }, {30, 30},
         {11, 11}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_dc.Fill(0xFFFFFF);
        row.draw(m_dev);
        GdiFlush();
        if (row.inside.x >= 0) {
            EXPECT_EQ(m_dc.At(row.inside.x, row.inside.y) & 0xFFFFFF, 0x00FF00u);
        }
        EXPECT_EQ(m_dc.At(row.outside.x, row.outside.y) & 0xFFFFFF, 0xFFFFFFu);
    }
    // The open arc is its outline alone, in the outline colour.
    m_dc.Fill(0xFFFFFF);
    m_dev.Arc(kGiShapeOutline | kGiShapeFill, 30, 60, 20, 20, 0, 180, 0, 0);
    EXPECT_GT(Count(RGB(255, 0, 0)), 40);
    EXPECT_EQ(Count(RGB(0, 255, 0)), 0);

    // Dots are squares of the outline pen's size.
    m_dc.Fill(0xFFFFFF);
    m_dev.PenSetSize(kGiSlotShapeOutline, 3, 3);
    const POINT dots[] = {{10, 10}, {40, 100}};
    EXPECT_EQ(m_dev.Points(kGiShapeOutline, dots, 2), 0);
    EXPECT_EQ(Count(RGB(255, 0, 0)), 18L);
    EXPECT_EQ(m_dc.At(40, 100) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(GiDrawTest, OutlinesTakeThePenWidth)
{
    m_dev.ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeOutline, 0);
    const POINT line[] = {{5, 50}, {55, 50}};
    m_dev.Polyline(kGiShapeOutline, line, 2);
    const long nThin = Count(RGB(0, 0, 255));
    m_dc.Fill(0xFFFFFF);
    m_dev.PenSetSize(kGiSlotShapeOutline, 5, 5);
    m_dev.Polyline(kGiShapeOutline, line, 2);
    EXPECT_GE(Count(RGB(0, 0, 255)), 4 * nThin);
}

TEST_F(GiDrawTest, BitmapsAreStretchedIntoTheirRectangleAndPutUnscaled)
{
    // Two 24-bit pixels a row, blue, green, red: row one red then green, row two blue then white.
    const BYTE abPixels[2 * 8] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    GIBITMAP bmp;
    bmp.cx = 2;
    bmp.cy = 2;
    bmp.bBitsPerPixel = 24;
    bmp.pBits = abPixels;
    const RECT rc{10, 20, 50, 100};
    ASSERT_EQ(m_dev.BitmapDraw(&rc, &bmp, 2, 0), 0);
    GdiFlush();
    EXPECT_EQ(m_dc.At(15, 30) & 0xFFFFFF, 0xFF0000u) << "the top left pixel fills the top left quarter";
    EXPECT_EQ(m_dc.At(45, 30) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(m_dc.At(15, 90) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(m_dc.At(9, 30) & 0xFFFFFF, 0xFFFFFFu) << "nothing outside the rectangle";
    EXPECT_EQ(m_dc.At(15, 101) & 0xFFFFFF, 0xFFFFFFu);

    // The top row alone fills the top half of the rectangle.
    m_dc.Fill(0xFFFFFF);
    ASSERT_EQ(m_dev.BitmapDraw(&rc, &bmp, 1, 0), 0);
    GdiFlush();
    EXPECT_EQ(m_dc.At(15, 55) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(m_dc.At(15, 65) & 0xFFFFFF, 0xFFFFFFu);

    // Put at the current point, one pixel a device pixel, through the transform.
    m_dc.Fill(0xFFFFFF);
    m_dev.TfmTranslate(30, 0);
    m_dev.MoveTo(0, 150);
    ASSERT_EQ(m_dev.BitmapPut(&bmp), 0);
    GdiFlush();
    EXPECT_EQ(m_dc.At(30, 150) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(m_dc.At(31, 151) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(m_dc.At(32, 150) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GiDrawTest, TheRecordingBackEndLogsEachCall)
{
    m_dev.SetRecording(true);
    EXPECT_EQ(m_dev.DCSet(nullptr), m_dc.hdc) << "answers the DC bound before";
    m_dev.TfmPush();
    m_dev.TfmTranslate(10, 20);
    m_dev.TfmRotateAngle(90);
    m_dev.TfmScaleInt(2, 3);
    m_dev.LineRect(0, 0, 1, 1, 1);   // no DC: logged, nothing drawn
    m_dev.TfmPop();
    EXPECT_EQ(m_dev.CallLog(), (std::vector<std::string>{"DCSet", "TfmPush()", "TfmTranslate(10, 20)",
                                                         "TfmRotateAngle(90)", "TfmScaleInt(2, 3)",
                                                         "LineRect(0, 0, 1, 1, 1)", "TfmPop()"}));
    EXPECT_EQ(Count(RGB(255, 255, 255)), 64L * 200);
}

}  // namespace

// A text path collected under a scale is measured and walked in the caller's units.
TEST(GiTextPath, LengthAndPlacesInTheUnitsOfTheTransform)
{
    CGIBASE dev(kGiDisplayDevice);
    dev.TfmScale(2, 2);
    EXPECT_DOUBLE_EQ(dev.TextPathLength(), 0.0);
    POINT pt{};
    double a = -1;
    EXPECT_EQ(dev.TextPathChar(10, 0, 0, 0, &pt, &a), 1) << "no path";
    ASSERT_EQ(dev.TextPathOpen(nullptr), kGiOk);
    const POINT pts[3] = {{0, 0}, {100, 0}, {100, -50}};
    dev.Polyline(kGiShapeOutline, pts, 3);
    ASSERT_EQ(dev.TextPathClose(), kGiOk);
    EXPECT_NEAR(dev.TextPathLength(), 150.0, 1e-9);
    struct {
        double pos;
        LONG x, y;
        double angle;
    } cases[] = {{0, 0, 0, 0}, {40, 40, 0, 0}, {120, 100, -20, 90}, {200, 100, -100, 90}, {-10, -10, 0, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(dev.TextPathChar(10, c.pos, 0, 0, &pt, &a), 0) << c.pos;
        EXPECT_EQ(pt.x, c.x) << c.pos;
        EXPECT_EQ(pt.y, c.y) << c.pos;
        EXPECT_NEAR(a, c.angle, 1e-9) << c.pos;
    }
    EXPECT_EQ(dev.TextPathDelete(), kGiOk);
    EXPECT_DOUBLE_EQ(dev.TextPathLength(), 0.0);
}

namespace {

// A square 8-aligned fill with pattern 4 (the checkerboard) and the fill slot's colours: which
// pixels take the foreground, which the background, which keep the grey under them.
TEST_F(GiDrawTest, AFillPatternPaintsItsSetPixelsInTheForegroundAndTheOthersInTheBackground)
{
    constexpr uint32_t kGrey = 0x808080;
    struct Row {
        const char* name;
        BYTE index;
        BYTE foreT, backT;     // transparencies of the fill slot's two colours
        uint32_t set, clear;   // what a set and a clear pixel of the checkerboard show
    };
    const Row rows[] = {
        {"both colours", 4, 0, 0, 0xFF0000, 0x0000FF},
        {"a clear background keeps what is under it", 4, 0, kGiClear, 0xFF0000, kGrey},
        {"a clear foreground paints only the background", 4, kGiClear, 0, kGrey, 0x0000FF},
        {"index 0 is solid", 0, 0, 0, 0xFF0000, 0xFF0000},
        {"an index without a pattern is solid", kGiQmg2Patterns, 0, 0, 0xFF0000, 0xFF0000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kGrey);
        ASSERT_EQ(m_dev.ColorSetRgbt(255, 0, 0, r.foreT, 1, kGiSlotShapeFill, 0), 0);
        ASSERT_EQ(m_dev.ColorSetRgbt(0, 0, 255, r.backT, 0, kGiSlotShapeFill, 0), 0);
        ASSERT_EQ(m_dev.QMG2PatternSet(r.index, kGiSlotShapeFill), 0);
        m_dev.RectSqr(kGiShapeFill, 8, 8, 40, 40);
        GdiFlush();
        // Rows of the checkerboard start with a set pixel on even rows (0xAA), a clear one on odd.
        EXPECT_EQ(m_dc.At(16, 16) & 0xFFFFFF, r.set);
        EXPECT_EQ(m_dc.At(17, 17) & 0xFFFFFF, r.set);
        EXPECT_EQ(m_dc.At(17, 16) & 0xFFFFFF, r.clear);
        EXPECT_EQ(m_dc.At(16, 17) & 0xFFFFFF, r.clear);
        EXPECT_EQ(m_dc.At(4, 4) & 0xFFFFFF, kGrey) << "nothing outside the shape";
    }
    // No pattern record after an index: solid again.
    ASSERT_EQ(m_dev.QMG2PatternSet(4, kGiSlotShapeFill), 0);
    ASSERT_EQ(m_dev.PatternSet(kGiSlotShapeFill, nullptr), 0);
    m_dc.Fill(kGrey);
    m_dev.RectSqr(kGiShapeFill, 8, 8, 40, 40);
    GdiFlush();
    EXPECT_EQ(m_dc.At(17, 16) & 0xFFFFFF, 0xFF0000u) << "PatternSet with none fills solid";
    EXPECT_EQ(GiQmg2Pattern(0), nullptr);
    ASSERT_NE(GiQmg2Pattern(7), nullptr);
    EXPECT_EQ(GiQmg2Pattern(7)[0], 0xFF) << "horizontal lines: a full first row";
    EXPECT_EQ(GiQmg2Pattern(7)[1], 0x00);
}

}  // namespace

namespace {

// The runs of painted and unpainted pixels along a row (fAlongX) or column of the DC.
std::vector<int> GiRunsAlong(DibDc& dc, bool fAlongX, int fixed, int from, int to)
{
    GdiFlush();
    std::vector<int> runs;
    bool fOn = false;
    for (int i = from; i < to; ++i) {
        const bool f = (fAlongX ? dc.At(i, fixed) : dc.At(fixed, i)) != 0xFFFFFF;
        if (f != fOn || runs.empty())
            runs.push_back(0);
        fOn = f;
        ++runs.back();
    }
    return runs;
}

TEST_F(GiDrawTest, LinePiecesAndOutlinesAreDashedByTheirLineStyle)
{
    struct Row {
        const char* name;
        std::function<void(CGIBASE&)> style;
        std::vector<int> runs;   // along the piece from its start: on, off, on, ...
    };
    const LONG user[] = {6, 2};
    const Row rows[] = {
        {"solid", [](CGIBASE& d) { (void)d.QMG2LineSetStyle(0, kGiSlotShapeOutline); }, {48}},
        {"style 5: dots of 18 units", [](CGIBASE& d) { (void)d.QMG2LineSetStyle(5, kGiSlotShapeOutline); },
         {18, 18, 12}},
        {"style 6: sparse dots", [](CGIBASE& d) { (void)d.QMG2LineSetStyle(6, kGiSlotShapeOutline); }, {18, 30}},
        {"style 21 is style 5",
         [](CGIBASE& d) { (void)d.QMG2LineSetStyle(21, kGiSlotShapeOutline); }, {18, 18, 12}},
        {"a dash array in units", [&](CGIBASE& d) { (void)d.LineSetStyle(user, 2, kGiSlotShapeOutline); },
         {6, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2}},
        {"no dash array after a style: solid",
         [](CGIBASE& d) { (void)d.QMG2LineSetStyle(1, kGiSlotShapeOutline), (void)d.LineSetStyle(nullptr, 0, kGiSlotShapeOutline); },
         {48}},
    };
    m_dev.ColorSetRgbt(0, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.style(m_dev);
        m_dc.Fill(0xFFFFFF);
        ASSERT_EQ(m_dev.LineRect(8, 10, 55, 11, 1), 0);
        EXPECT_EQ(GiRunsAlong(m_dc, true, 10, 8, 56), r.runs) << "horizontal";
        EXPECT_EQ(GiRunsAlong(m_dc, true, 11, 8, 56), r.runs) << "its second row alike";
        m_dc.Fill(0xFFFFFF);
        ASSERT_EQ(m_dev.LineRect(20, 100, 21, 147, 0), 0);
        EXPECT_EQ(GiRunsAlong(m_dc, false, 20, 100, 148), r.runs) << "vertical";
    }
    // An outline is dashed too: a two-point line of pen width 2 in a dash array leaves gaps.
    m_dc.Fill(0xFFFFFF);
    (void)m_dev.PenSetSize(kGiSlotShapeOutline, 2, 2);
    (void)m_dev.LineSetStyle(user, 2, kGiSlotShapeOutline);
    const POINT line[2] = {{8, 60}, {56, 60}};
    ASSERT_EQ(m_dev.Polyline(kGiShapeOutline, line, 2), 0);
    const std::vector<int> runs = GiRunsAlong(m_dc, true, 60, 8, 56);
    EXPECT_GE(runs.size(), 6u) << "dashes and gaps along the outline";
}

}  // namespace
