// Tests of gradient fills on a screen device bound to a DIB section: where each colour lands for
// the four kinds, steps, colour stops with their spans, the gradient's own bounds, the clip to
// the shape and the set's stack.
#include "platform/maker/vgx/gidevice.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

constexpr uint32_t kGradGrey = 0x808080;

uint32_t GradRed(uint32_t v) { return (v >> 16) & 0xFF; }
uint32_t GradBlue(uint32_t v) { return v & 0xFF; }

class GiGradientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.Fill(kGradGrey);
        m_dev.DCSet(m_dc.hdc);
        ASSERT_EQ(m_dev.ColorSetRgbt(0, 255, 0, 0, 1, kGiSlotShapeFill, 0), 0);   // the plain fill: green
    }
    // A gradient of the colours (8-bit red, green, blue, transparency each, widened to 16 bits)
    // with the spans between them.
    int Set(BYTE bKind, const std::vector<std::array<BYTE, 4>>& colours, const std::vector<WORD>& spans,
            float fAngle = 0, WORD wSteps = 0, BYTE bFlags = 0, WORD cx = 50, WORD cy = 50)
    {
        m_colours.clear();
        for (const auto& c : colours)
            for (BYTE b : c)
                m_colours.push_back(WORD(b * 257));
        m_spans = spans;
        GIGRADIENT g;
        g.bKind = bKind;
        g.fAngle = fAngle;
        g.wCentreX = cx;
        g.wCentreY = cy;
        g.bFlags = bFlags;
        g.cStops = WORD(colours.size());
        g.pColours = m_colours.data();
        g.pPositions = m_spans.data();
        g.wSteps = wSteps;
        g.rcBounds = m_rcBounds;
        return m_dev.ColorSetGradient(kGiSlotShapeFill, &g);
    }
    uint32_t At(int x, int y)
    {
        GdiFlush();
        return m_dc.At(x, y) & 0xFFFFFF;
    }
    long CountIn(const RECT& rc, uint32_t v)
    {
        GdiFlush();
        long n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += (m_dc.At(x, y) & 0xFFFFFF) == v ? 1 : 0;
        return n;
    }
    CGIWINDISPLAY m_dev;
    DibDc m_dc{100, 100};
    std::vector<WORD> m_colours, m_spans;
    RECT m_rcBounds{};
};

const std::array<BYTE, 4> kRedStop{255, 0, 0, 0}, kBlueStop{0, 0, 255, 0}, kGreenStop{0, 255, 0, 0};

TEST_F(GiGradientTest, ALinearGradientRunsFromTheFirstColourToTheLastAlongItsAngleInsideTheShapeOnly)
{
    struct Row {
        const char* name;
        float angle;
        POINT first, last;     // where the first colour and the last show
    };
    const Row rows[] = {
        {"0 degrees: left to right", 0, {10, 50}, {89, 50}},
        {"180 degrees: right to left", 180, {89, 50}, {10, 50}},
        {"90 degrees: counter-clockwise on the page, bottom to top", 90, {50, 89}, {50, 10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kGradGrey);
        ASSERT_EQ(Set(1, {kRedStop, kBlueStop}, {1000}, r.angle), 0);
        m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
        EXPECT_GE(GradRed(At(r.first.x, r.first.y)), 0xF0u);
        EXPECT_LE(GradBlue(At(r.first.x, r.first.y)), 0x10u);
        EXPECT_GE(GradBlue(At(r.last.x, r.last.y)), 0xF0u);
        EXPECT_LE(GradRed(At(r.last.x, r.last.y)), 0x10u);
        const uint32_t mid = At(50, 50);
        EXPECT_NEAR(int(GradRed(mid)), 128, 12) << "half way, half of each";
        EXPECT_NEAR(int(GradBlue(mid)), 128, 12);
        EXPECT_EQ(CountIn(RECT{10, 10, 90, 90}, kGradGrey), 0) << "the bands cover the shape without gaps";
        EXPECT_EQ(CountIn(RECT{10, 10, 90, 90}, 0x00FF00), 0) << "not the plain fill colour";
        EXPECT_EQ(At(5, 50), kGradGrey) << "nothing outside the shape";
        EXPECT_EQ(At(95, 50), kGradGrey);
        EXPECT_EQ(At(50, 5), kGradGrey);
        EXPECT_EQ(At(50, 95), kGradGrey);
    }
}

TEST_F(GiGradientTest, TheBandsAreClippedToAPolygonThatIsNotARectangle)
{
    ASSERT_EQ(Set(1, {kRedStop, kBlueStop}, {1000}), 0);
    const POINT tri[3] = {{10, 10}, {89, 10}, {10, 89}};
    m_dev.Polyline(kGiShapeFill, tri, 3);
    EXPECT_NE(At(15, 15), kGradGrey) << "inside the triangle";
    EXPECT_EQ(At(80, 80), kGradGrey) << "the other half of its bounds stays as it was";
    EXPECT_EQ(At(60, 60), kGradGrey);
}

TEST_F(GiGradientTest, StepsGiveThatManyColoursTheFirstAndLastExactlyAndNoStepsOrTheOneStepFlagAreSmooth)
{
    struct Row {
        const char* name;
        WORD steps;
        BYTE flags;
        size_t wantMin, wantMax;   // distinct colours inside the shape
    };
    const Row rows[] = {
        {"four steps", 4, 0, 4, 4},
        {"two steps", 2, 0, 2, 2},
        {"no steps: smooth", 0, 0, 40, 256},
        {"one step asked as none: smooth", 1, kGiGradientOneStep, 40, 256},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kGradGrey);
        ASSERT_EQ(Set(1, {kRedStop, kBlueStop}, {1000}, 0, r.steps, r.flags), 0);
        m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
        GdiFlush();
        std::set<uint32_t> seen;
        for (int x = 10; x < 90; ++x)
            seen.insert(At(x, 50));
        EXPECT_GE(seen.size(), r.wantMin);
        EXPECT_LE(seen.size(), r.wantMax);
        if (r.steps > 1 && r.flags == 0) {
            EXPECT_EQ(At(10, 50), 0xFF0000u) << "the first step is the first colour";
            EXPECT_EQ(At(89, 50), 0x0000FFu) << "the last step is the last colour";
        }
    }
}

TEST_F(GiGradientTest, StopsSitWhereTheirSpansPutThemRelativeToTheSpansSum)
{
    // Red, then green a quarter of the way, then blue: spans 1 and 3 (any sum).
    ASSERT_EQ(Set(1, {kRedStop, kGreenStop, kBlueStop}, {1, 3}), 0);
    m_dev.RectSqr(kGiShapeFill, 0, 10, 100, 90);
    const uint32_t quarter = At(25, 50);
    EXPECT_GE((quarter >> 8) & 0xFF, 0xF0u) << "green at a quarter";
    EXPECT_LE(GradRed(quarter), 0x10u);
    EXPECT_LE(GradBlue(quarter), 0x10u);
    EXPECT_GE(GradBlue(At(99, 50)), 0xF0u);
    EXPECT_GE(GradRed(At(0, 50)), 0xF0u);
}

TEST_F(GiGradientTest, RadialAndRectangularKindsStartAtTheCentreAndReachTheFarCornersConicalTurnsAround)
{
    struct Row {
        const char* name;
        BYTE kind;
        WORD cx, cy;
        POINT first, last;
    };
    const Row rows[] = {
        {"radial from the middle", 2, 50, 50, {50, 50}, {10, 10}},
        {"radial from the top left", 2, 0, 0, {10, 10}, {89, 89}},
        {"rectangular from the middle", 3, 50, 50, {50, 50}, {10, 50}},
        {"conical: the angle's start just below the line to the right", 4, 50, 50, {85, 49}, {85, 51}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kGradGrey);
        ASSERT_EQ(Set(r.kind, {kRedStop, kBlueStop}, {1000}, 0, 0, 0, r.cx, r.cy), 0);
        m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
        EXPECT_GE(GradRed(At(r.first.x, r.first.y)), 0xE0u);
        EXPECT_GE(GradBlue(At(r.last.x, r.last.y)), 0xE0u);
        EXPECT_EQ(CountIn(RECT{10, 10, 90, 90}, kGradGrey), 0) << "no gaps between the bands";
        EXPECT_EQ(At(5, 5), kGradGrey) << "nothing outside the shape";
    }
}

TEST_F(GiGradientTest, TheGradientsOwnBoundsSpreadItAndAClearGradientPaintsNothing)
{
    // Bounds twice as wide as the shape: the shape shows only the first half of the gradient.
    m_rcBounds = RECT{10, 10, 170, 90};
    ASSERT_EQ(Set(1, {kRedStop, kBlueStop}, {1000}, 0, 0, kGiGradientRect), 0);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
    EXPECT_NEAR(int(GradRed(At(89, 50))), 128, 12) << "the shape's right edge is half way";
    m_rcBounds = RECT{};

    m_dc.Fill(kGradGrey);
    ASSERT_EQ(Set(1, {{255, 0, 0, kGiClear}, {0, 0, 255, kGiClear}}, {1000}), 0);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
    EXPECT_EQ(CountIn(RECT{0, 0, 100, 100}, kGradGrey), 100 * 100);

    // A clear half keeps what is under it; the other half paints.
    ASSERT_EQ(Set(1, {kRedStop, {0, 0, 255, kGiClear}}, {1000}, 0, 2), 0);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
    EXPECT_EQ(At(20, 50), 0xFF0000u);
    EXPECT_EQ(At(80, 50), kGradGrey);
}

TEST_F(GiGradientTest, TheStackKeepsTheGradientAndTurningItOffFillsPlainAgain)
{
    ASSERT_EQ(Set(1, {kRedStop, kBlueStop}, {1000}), 0);
    ASSERT_EQ(m_dev.AttrsPush(), 0);
    ASSERT_EQ(m_dev.ColorSetGradient(kGiSlotShapeFill, nullptr), 0);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
    EXPECT_EQ(At(10, 50), 0x00FF00u) << "off: the plain fill";
    EXPECT_EQ(At(89, 50), 0x00FF00u);
    ASSERT_EQ(m_dev.AttrsPop(), 0);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 90, 90);
    EXPECT_GE(GradRed(At(10, 50)), 0xF0u) << "popped: the gradient again";
    EXPECT_GE(GradBlue(At(89, 50)), 0xF0u);
}

}  // namespace

namespace {

// Drawing fills with the set AttrsSetCur chose for filling and outlines with the one chosen for
// outlines (the text sets while text is drawn as shapes); the choice is pushed and popped with
// the rest.
TEST_F(GiGradientTest, ShapesFillAndOutlineWithTheSetsChosenForDrawing)
{
    ASSERT_EQ(m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotTextFill, 0), 0);
    ASSERT_EQ(m_dev.ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeOutline, 0), 0);
    ASSERT_EQ(m_dev.ColorSetRgbt(255, 255, 0, 0, 1, kGiSlotTextOutline, 0), 0);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 30, 30);
    m_dev.LineRect(10, 40, 30, 42, 1);
    EXPECT_EQ(At(20, 20), 0x00FF00u) << "at first the shape fill";
    EXPECT_EQ(At(20, 41), 0x0000FFu) << "and the shape outline";

    ASSERT_EQ(m_dev.AttrsPush(), 0);
    ASSERT_EQ(m_dev.AttrsSetCur(0, kGiSlotTextFill), 0);
    ASSERT_EQ(m_dev.AttrsSetCur(1, kGiSlotTextOutline), 0);
    m_dev.RectSqr(kGiShapeFill | kGiShapeOutline, 50, 10, 70, 30);
    m_dev.LineRect(50, 40, 70, 42, 1);
    EXPECT_EQ(At(60, 20), 0xFF0000u) << "the text fill";
    EXPECT_EQ(At(50, 20), 0xFFFF00u) << "outlined with the text outline";
    EXPECT_EQ(At(60, 41), 0xFFFF00u) << "a line piece with the text outline";
    ASSERT_EQ(m_dev.AttrsPop(), 0);

    m_dev.RectSqr(kGiShapeFill, 10, 60, 30, 80);
    EXPECT_EQ(At(20, 70), 0x00FF00u) << "popped: the shape fill again";
}

}  // namespace

namespace {

// A set made fully transparent by ColorSetTran paints nothing (of any kind of transparency):
// the picture renderer hides text fills and outlines that way; less than full paints opaque.
TEST_F(GiGradientTest, AFullyTransparentSetPaintsNothingUntilItsTransparencyIsTakenAway)
{
    ASSERT_EQ(m_dev.ColorSetRgbt(0, 0, 255, 0, 1, kGiSlotShapeOutline, 0), 0);
    struct Row {
        const char* name;
        BYTE set, kind;
        WORD tran;
        bool fFilled, fOutlined;
    };
    const Row rows[] = {
        {"a clear fill: the outline alone", kGiSlotShapeFill, 0, 0xFFFF, false, true},
        {"any kind", kGiSlotShapeFill, 1, 0xFFFF, false, true},
        {"a clear outline: the fill alone", kGiSlotShapeOutline, 0, 0xFFFF, true, false},
        {"half transparent paints", kGiSlotShapeFill, 0, 0x8000, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kGradGrey);
        ASSERT_EQ(m_dev.ColorSetTran(r.set, r.kind, r.tran), 0);
        m_dev.RectSqr(kGiShapeFill | kGiShapeOutline, 10, 10, 40, 40);
        m_dev.LineRect(10, 60, 40, 62, 1);
        EXPECT_EQ(At(25, 25), r.fFilled ? 0x00FF00u : kGradGrey);
        EXPECT_EQ(At(10, 25), r.fOutlined ? 0x0000FFu : r.fFilled ? 0x00FF00u : kGradGrey);
        EXPECT_EQ(At(25, 61), r.fOutlined ? 0x0000FFu : kGradGrey) << "line pieces too";
        ASSERT_EQ(m_dev.ColorSetTran(r.set, 0, 0), 0);
    }
    m_dc.Fill(kGradGrey);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 40, 40);
    EXPECT_EQ(At(25, 25), 0x00FF00u) << "no transparency: painted again";
}

}  // namespace

namespace {

// A pattern record fills its shape tiled from the device's pixel origin, set bits in the
// foreground colour and the others in the background, whatever its size; an index set after it
// takes its place.
TEST_F(GiGradientTest, APatternRecordFillsItsSetBitsInTheForegroundTiledFromThePixelOrigin)
{
    struct Row {
        const char* name;
        LONG cx, cy;
        std::vector<BYTE> bits;    // rows padded to 32 bits, the first pixel the top bit
        bool (*set)(int x, int y);
    };
    const Row rows[] = {
        {"2 x 2, a checkerboard (one brush)", 2, 2, {0x80, 0, 0, 0, 0x40, 0, 0, 0}, [](int x, int y) { return (x + y) % 2 == 0; }},
        {"3 x 3, a diagonal (painted in runs)", 3, 3, {0x80, 0, 0, 0, 0x40, 0, 0, 0, 0x20, 0, 0, 0},
         [](int x, int y) { return x % 3 == y % 3; }},
        {"10 x 1, a run of four", 10, 1, {0xF0, 0x00, 0, 0}, [](int x, int) { return x % 10 < 4; }},
    };
    ASSERT_EQ(m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeFill, 0), 0);
    ASSERT_EQ(m_dev.ColorSetRgbt(0, 0, 255, 0, 0, kGiSlotShapeFill, 0), 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kGradGrey);
        const GIPATTERN pat{r.cx, r.cy, 0, 0, r.bits.data()};
        ASSERT_EQ(m_dev.PatternSet(kGiSlotShapeFill, &pat), 0);
        const POINT tri[3] = {{10, 10}, {70, 10}, {10, 70}};
        m_dev.Polyline(kGiShapeFill, tri, 3);
        GdiFlush();
        int nWrong = 0;
        for (int y = 12; y < 40; ++y)
            for (int x = 12; x < 40; ++x)
                nWrong += At(x, y) != (r.set(x, y) ? 0xFF0000u : 0x0000FFu) ? 1 : 0;
        EXPECT_EQ(nWrong, 0) << "every pixel well inside shows its bit";
        EXPECT_EQ(At(60, 60), kGradGrey) << "nothing outside the shape";
    }
    // A clear background leaves the clear bits' pixels as they were.
    m_dc.Fill(kGradGrey);
    ASSERT_EQ(m_dev.ColorSetRgbt(0, 0, 255, kGiClear, 0, kGiSlotShapeFill, 0), 0);
    const BYTE diag[12] = {0x80, 0, 0, 0, 0x40, 0, 0, 0, 0x20, 0, 0, 0};
    const GIPATTERN pat3{3, 3, 0, 0, diag};
    ASSERT_EQ(m_dev.PatternSet(kGiSlotShapeFill, &pat3), 0);
    m_dev.RectSqr(kGiShapeFill, 10, 10, 40, 40);
    EXPECT_EQ(At(12, 12), 0xFF0000u);
    EXPECT_EQ(At(13, 12), kGradGrey);
    // An index after the record: the index's pattern (4, the checkerboard) alone.
    ASSERT_EQ(m_dev.QMG2PatternSet(4, kGiSlotShapeFill), 0);
    EXPECT_EQ(m_dev.Attrs().aSet[kGiSlotShapeFill].pPatternBits, nullptr);
    const BYTE big[4] = {};
    const GIPATTERN tooBig{kGiPatternMaxSide + 1, 1, 0, 0, big};
    EXPECT_EQ(m_dev.PatternSet(kGiSlotShapeFill, &tooBig), kGiErrArgument);
    EXPECT_FALSE(m_dev.Attrs().aSet[kGiSlotShapeFill].fPattern) << "refused: no pattern left";
}

}  // namespace
