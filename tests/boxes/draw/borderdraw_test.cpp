// borderdraw_test.cpp: bordered areas drawn into the recording graphics device: the device grid,
// line pieces, rings with gaps, extension and rounding, fills, shadows, gradients, zigzags and
// the print view's rectangle commands.
#include "engine/enginetest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/draw/borderdraw.h"
#include "boxes/styles/fillstyle.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/linestyles.h"
#include "platform/maker/vgx/gidevice.h"
#include "print/drawseams.h"
#include "print/printsettings.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

// A line style of the given lines, outermost first: {width, spacing after it}.
LINESTYLEREC Style(std::initializer_list<std::pair<WORD, WORD>> lines)
{
    LINESTYLEREC s{};
    for (const auto& [w, sp] : lines) {
        LINESEGMENT seg{};
        seg.bFlags = 0;
        seg.wWidth = w;
        seg.wSpacing = sp;
        s.segments.push_back(seg);
        s.wTotal = WORD(s.wTotal + w);
    }
    for (size_t i = 0; i + 1 < s.segments.size(); ++i)
        s.wTotal = WORD(s.wTotal + s.segments[i].wSpacing);
    return s;
}

// The shapes among the calls: what reaches the page.
bool IsShape(const std::string& s)
{
    for (const char* p : {"LineRect(", "RectSqr(", "RectRnd(", "Polyline("})
        if (s.rfind(p, 0) == 0)
            return true;
    return false;
}

class BorderDraw : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_view.wViewMode = kVwViewPage;
        // Ten document units a pixel both ways.
        m_view.scaleH = VWSCALE{1, 10, 1};
        m_view.scaleV = VWSCALE{1, 10, 1};
        m_view.pDevice = &m_gi;
        g_dsp.pView = &m_view;
        g_boxDraw = BOXDRAWSTATE{};
        m_gi.SetRecording(true);
        PrnQueuedRectangles().clear();
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_engHooks.pfnBlackWindowColourFlag = nullptr;
        g_boxDraw = BOXDRAWSTATE{};
        EngineTest::TearDown();
    }
    // An area with one style on the four sides.
    BOXDRAWAREA Area(const LINESTYLEREC* pStyle)
    {
        BOXDRAWAREA a{};
        a.apSides[kBdaSlotLeft] = a.apSides[kBdaSlotRight] = pStyle;
        a.apSides[kBdaSlotTop] = a.apSides[kBdaSlotBottom] = pStyle;
        a.bFillKind = kBdaFillNone;
        return a;
    }
    // The calls from here on are the ones the checks below read.
    void Mark() { m_from = m_gi.CallLog().size(); }
    std::vector<std::string> Calls() const
    {
        return std::vector<std::string>(m_gi.CallLog().begin() + std::ptrdiff_t(m_from), m_gi.CallLog().end());
    }
    std::vector<std::string> Shapes() const
    {
        std::vector<std::string> v;
        for (const std::string& s : Calls())
            if (IsShape(s))
                v.push_back(s);
        return v;
    }
    bool Logged(const std::string& call) const
    {
        const std::vector<std::string> log = Calls();
        return std::find(log.begin(), log.end(), call) != log.end();
    }
    void Draw(BOXDRAWAREA* pArea, UINT uSides = kBdaAllSides)
    {
        BoxDrawBorderArea(uSides, pArea, POINT{100, 100}, POINT{300, 200});
    }
    void PrintView(LONG lDpi)
    {
        ASSERT_EQ(PrnProgramSettings()->SetDpiX(lDpi), S_OK);
        ASSERT_EQ(PrnProgramSettings()->SetDpiY(lDpi), S_OK);
        m_view.wViewMode = kBdaPrintView;
    }

    VIEWSTATE m_view{};
    CGIBASE m_gi{0};
    size_t m_from = 0;
};

TEST_F(BorderDraw, GridFromTheViewNeverZero)
{
    BoxSetDeviceGrid();
    EXPECT_EQ(g_boxDraw.ux, 10);
    EXPECT_EQ(g_boxDraw.uy, 10);
    m_view.scaleH.wDen = 0;
    m_view.scaleV.wDen = 0;
    BoxSetDeviceGrid();
    EXPECT_EQ(g_boxDraw.ux, 1) << "a scale of 0 counts as 1";
    EXPECT_EQ(g_boxDraw.uy, 1);
    g_dsp.pView = nullptr;
    BoxSetDeviceGrid();
    EXPECT_EQ(g_boxDraw.ux, 1);

    // The print view works at the printer's resolution: 600 dpi is 2 units a dot.
    g_dsp.pView = &m_view;
    PrintView(600);
    BoxSetDeviceGrid();
    EXPECT_EQ(g_boxDraw.ux, 2);
    EXPECT_EQ(g_boxDraw.uy, 2);
    EXPECT_EQ(BoxIsPrinterView(&m_view), 1);
    EXPECT_EQ(BoxDeviceUnitsY(&m_view, 1200), 600);
    m_view.wViewMode = kVwViewPage;
    EXPECT_EQ(BoxIsPrinterView(&m_view), 0);
    EXPECT_FALSE(g_boxDraw.fResKnown) << "another view kind clears the known flag";
}

TEST_F(BorderDraw, SnappingAndRoundingThroughTheDevice)
{
    struct ROW {
        WORD t;
        LONG g;
        WORD below;
        WORD want;
    };
    const ROW rows[] = {
        {30, 10, 0, 21}, {39, 10, 0, 21}, {40, 10, 0, 31}, {10, 10, 0, 1},
        {9, 10, 0, 0},   {9, 10, 1, 1},   {5, 1, 0, 5},
    };
    for (const ROW& r : rows)
        EXPECT_EQ(BoxSnapThickness(r.t, r.g, r.below), r.want) << r.t << " on " << r.g;

    BoxSetDeviceGrid();
    POINT a{104, 96}, b{259, 251};
    BoxSnapRect(&a, &b);
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 90);
    EXPECT_EQ(b.x, 250);
    EXPECT_EQ(b.y, 250);
    a = POINT{104, 96};
    b = POINT{259, 251};
    BoxRectToDevice(&a, &b);
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 100) << "to the nearest pixel and back";
    EXPECT_EQ(b.x, 259) << "right lowered by one unit";
    EXPECT_EQ(b.y, 249);
}

TEST_F(BorderDraw, RectangleTransformOnScreenAndInPrint)
{
    RECT rc{104, 96, 259, 251};
    BoxTransformRectScreen(&rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 90);
    EXPECT_EQ(rc.right, 250);
    EXPECT_EQ(rc.bottom, 250);
    // Printing at 300 dpi (4 units a dot): down to whole dots and back, right and bottom lowered.
    PrintView(300);
    rc = RECT{105, 97, 259, 251};
    BoxTransformRectPrint(&rc);
    EXPECT_EQ(rc.left, 104);
    EXPECT_EQ(rc.top, 96);
    EXPECT_EQ(rc.right, 255);
    EXPECT_EQ(rc.bottom, 247);
}

TEST_F(BorderDraw, LinePiecesAcrossTheirThickness)
{
    BoxSetDeviceGrid();
    struct ROW {
        const char* name;
        void (*draw)(POINT, POINT, WORD, BOXDRAWAREA*);
        WORD t;
        const char* want;
    };
    const ROW rows[] = {
        {"vertical, 0", BoxDrawVerticalLine, 0, "LineRect(100, 100, 100, 200, 0)"},
        {"vertical, 1", BoxDrawVerticalLine, 1, "LineRect(100, 100, 101, 200, 0)"},
        {"vertical, 21", BoxDrawVerticalLine, 21, "LineRect(100, 100, 120, 200, 0)"},
        {"ending at the right, 21", BoxDrawLeftLine, 21, "LineRect(280, 100, 300, 200, 0)"},
        {"ending at the right, 0", BoxDrawLeftLine, 0, "LineRect(300, 100, 300, 200, 0)"},
        {"horizontal, 21", BoxDrawHorizontalLine, 21, "LineRect(100, 100, 300, 120, 1)"},
        {"ending at the bottom, 21", BoxDrawTopLine, 21, "LineRect(100, 190, 300, 210, 1)"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Mark();
        const size_t before = m_gi.CallLog().size();
        // Corners off the grid: the pieces start on it.
        r.draw(POINT{105, 103}, POINT{r.draw == BoxDrawTopLine ? 305 : 309, r.draw == BoxDrawTopLine ? 210 : 208},
               r.t, nullptr);
        ASSERT_EQ(m_gi.CallLog().size(), before + 1);
        EXPECT_EQ(m_gi.CallLog().back(), r.want);
    }
}

TEST_F(BorderDraw, RingsOfOneAndThreeLines)
{
    const LINESTYLEREC one = Style({{30, 0}});
    const LINESTYLEREC three = Style({{10, 10}, {20, 10}, {10, 0}});
    struct ROW {
        const char* name;
        const LINESTYLEREC* style;
        std::vector<std::string> shapes;
    };
    const ROW rows[] = {
        {"one line of three pixels: snapped to 21 units and drawn outside the area",
         &one,
         {"LineRect(70, 70, 90, 230, 0)", "LineRect(310, 70, 330, 230, 0)", "LineRect(70, 70, 330, 90, 1)",
          "LineRect(70, 210, 330, 230, 1)"}},
        {"three lines with gaps: the innermost first, each moved out by the gap inside it",
         &three,
         {"LineRect(90, 90, 91, 210, 0)", "LineRect(310, 90, 311, 210, 0)", "LineRect(90, 90, 310, 91, 1)",
          "LineRect(90, 210, 310, 211, 1)", "LineRect(60, 60, 70, 240, 0)", "LineRect(330, 60, 340, 240, 0)",
          "LineRect(60, 60, 340, 70, 1)", "LineRect(60, 230, 340, 240, 1)", "LineRect(40, 40, 41, 260, 0)",
          "LineRect(360, 40, 361, 260, 0)", "LineRect(40, 40, 360, 41, 1)", "LineRect(40, 260, 360, 261, 1)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Both sets start with flat ends: the rings' pen draws with round ones, the fill set's
        // stay as they were.
        for (BYTE bSet : {BYTE(kGiSlotShapeFill), BYTE(kGiSlotShapeOutline)})
            ASSERT_EQ(m_gi.LineSetEnds(bSet, kGiEndFlat, kGiEndFlat), 0);
        Mark();
        BOXDRAWAREA a = Area(r.style);
        EXPECT_EQ(BoxRingCount(kBdaAllSides, a), r.style->segments.size());
        Draw(&a);
        EXPECT_EQ(Shapes(), r.shapes);
        const GIATTRSET& pen = m_gi.Attrs().aSet[kGiSlotShapeOutline];
        EXPECT_EQ(pen.bStartEnd, kGiEndRound);
        EXPECT_EQ(pen.bEndEnd, kGiEndRound);
        const GIATTRSET& fill = m_gi.Attrs().aSet[kGiSlotShapeFill];
        EXPECT_EQ(fill.bStartEnd, kGiEndFlat);
        EXPECT_EQ(fill.bEndEnd, kGiEndFlat);
    }
}

TEST_F(BorderDraw, TheRingsPenTakesRoundEndsWhenItDrawsLinesOrRoundsTheRings)
{
    const LINESTYLEREC one = Style({{30, 0}});
    struct ROW {
        const char* name;
        BYTE bFlags;
        BYTE bShading;
        WORD wRadius;
        BYTE bWantEnds;   // the pen's ends afterwards (it starts flat)
    };
    const ROW rows[] = {
        {"plain lines", 0, 100, 0, kGiEndRound},
        {"a white border draws no lines: the pen is left alone", kBdUseColour, 255, 0, kGiEndFlat},
        {"a white border with rounded rings", kBdUseColour, 255, 100, kGiEndRound},
        {"a coloured border", kBdUseColour, 100, 0, kGiEndRound},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (BYTE bSet : {BYTE(kGiSlotShapeFill), BYTE(kGiSlotShapeOutline)})
            ASSERT_EQ(m_gi.LineSetEnds(bSet, kGiEndFlat, kGiEndFlat), 0);
        BORDERDATA bd{};
        bd.bFlags = r.bFlags;
        bd.abColour[3] = r.bShading;
        bd.wCornerRadius = r.wRadius;
        BOXDRAWAREA a = Area(&one);
        a.pBorder = &bd;
        Draw(&a);
        const GIATTRSET& pen = m_gi.Attrs().aSet[kGiSlotShapeOutline];
        EXPECT_EQ(pen.bStartEnd, r.bWantEnds);
        EXPECT_EQ(pen.bEndEnd, r.bWantEnds);
        const GIATTRSET& fill = m_gi.Attrs().aSet[kGiSlotShapeFill];
        EXPECT_EQ(fill.bStartEnd, kGiEndFlat) << "the fill set keeps its ends";
        EXPECT_EQ(fill.bEndEnd, kGiEndFlat);
    }
}

TEST_F(BorderDraw, ASingleLineBesideThreeLinesReachesOverThem)
{
    const LINESTYLEREC one = Style({{10, 0}});
    const LINESTYLEREC three = Style({{10, 10}, {20, 10}, {10, 0}});
    BOXDRAWAREA a = Area(&three);
    a.apSides[kBdaSlotLeft] = &one;
    Draw(&a);
    const std::vector<std::string> shapes = Shapes();
    ASSERT_FALSE(shapes.empty());
    // Its neighbours' remaining 50 units at each end: from 40 down to 260.
    EXPECT_EQ(shapes[0], "LineRect(90, 40, 91, 260, 0)");

    // On the ring that takes a table cell's joins record, a record without the extension flags
    // keeps it to its own length.
    BOXJOINS joins{};
    joins.bRingSelector = 1;
    a.pJoins = &joins;
    Mark();
    Draw(&a);
    ASSERT_FALSE(Shapes().empty());
    EXPECT_EQ(Shapes()[0], "LineRect(90, 90, 91, 210, 0)");
}

TEST_F(BorderDraw, JoinsShortenAndPatchTheSelectedRing)
{
    const LINESTYLEREC three = Style({{10, 10}, {20, 10}, {10, 0}});
    BOXJOINS joins{};
    joins.awLeft[0] = 30;   // the left line starts 30 units lower
    joins.bCorners = 0x01;  // and its top-left corner is patched
    struct ROW {
        BYTE selector;
        std::string first;    // the shortened left line
        std::string patch;    // the corner piece after it
        size_t at;            // where the shortened line stands among the shapes
    };
    const ROW rows[] = {
        // The innermost ring (the first drawn): its line, then a piece of its thickness (1), whose
        // height (the thickness again) is below a pixel: 0.
        {1, "LineRect(90, 120, 91, 210, 0)", "LineRect(90, 90, 91, 90, 0)", 0},
        // The outermost ring (drawn last), two rings of four lines before it.
        {0, "LineRect(40, 70, 41, 260, 0)", "LineRect(40, 40, 41, 40, 0)", 8},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(int(r.selector));
        joins.bRingSelector = r.selector;
        BOXDRAWAREA a = Area(&three);
        a.pJoins = &joins;
        Mark();
        Draw(&a);
        const std::vector<std::string> shapes = Shapes();
        ASSERT_GT(shapes.size(), r.at + 1);
        EXPECT_EQ(shapes[r.at], r.first);
        EXPECT_EQ(shapes[r.at + 1], r.patch);
        EXPECT_EQ(joins.awLeft[0], 30) << "the caller's record is not changed";
    }
}

TEST_F(BorderDraw, RoundedCornersAndTheirRadius)
{
    const LINESTYLEREC one = Style({{30, 0}});
    BORDERDATA bd{};
    bd.wCornerRadius = 100;
    // A rounded ring: one RectRnd through the pen centres, rounded through the device.
    BOXDRAWAREA a = Area(&one);
    a.pBorder = &bd;
    Draw(&a);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectRnd(32768, 90, 90, 319, 219, 65, 65)"}));

    // A fill with no lines and a radius larger than half the area: half the shorter side.
    FILLSTYLE fill{};
    fill.bKind = kFillKindPattern;
    fill.abFore[3] = 100;
    fill.abBack[3] = 100;
    BOXDRAWAREA f{};
    f.pBorder = &bd;
    f.pFill = &fill;
    f.bFillKind = kBdaFillPattern;
    bd.wCornerRadius = 500;
    Mark();
    Draw(&f);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectRnd(8192, 100, 100, 300, 200, 50, 50)"}));
    EXPECT_TRUE(Logged("QMG2PatternSet(0, 0)"));

    // The same fill with a ring of the same style: the ring draws outline and fill at once.
    Mark();
    f = Area(&one);
    f.pBorder = &bd;
    f.pFill = &fill;
    f.bFillKind = kBdaFillPattern;
    bd.wCornerRadius = 100;
    Draw(&f);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectRnd(40960, 90, 90, 319, 219, 65, 65)"}));

    // Not all four sides: a square fill.
    Mark();
    BOXDRAWAREA g{};
    g.pBorder = &bd;
    g.pFill = &fill;
    g.bFillKind = kBdaFillPattern;
    Draw(&g, kBdaLeft | kBdaTop);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectSqr(8192, 100, 100, 300, 200)"}));
}

TEST_F(BorderDraw, ShadowsAndTheOrderOfDrawing)
{
    const LINESTYLEREC one = Style({{30, 0}});
    const LINESTYLEREC other = Style({{30, 0}});
    FILLSTYLE fill{};
    fill.abFore[3] = 100;
    fill.abBack[3] = 100;
    const std::vector<std::string> lines = {"LineRect(70, 70, 90, 230, 0)", "LineRect(310, 70, 330, 230, 0)",
                                            "LineRect(70, 70, 330, 90, 1)", "LineRect(70, 210, 330, 230, 1)"};
    struct ROW {
        const char* name;
        BYTE location;
        WORD size;
        BYTE flags;
        WORD radius;
        bool mixedStyles;
        bool withFill;
        std::vector<std::string> before;   // shapes before the four lines
        std::vector<std::string> after;    // and after them
    };
    const ROW rows[] = {
        {"lower right: a bar ending at the right edge, one ending at the bottom, last", 3, 50, 0, 0, false, false,
         {}, {"LineRect(330, 110, 370, 270, 0)", "LineRect(110, 230, 370, 270, 1)"}},
        {"upper left: bars from the left and top edges", 1, 50, 0, 0, false, false,
         {}, {"LineRect(20, 20, 60, 180, 0)", "LineRect(20, 20, 280, 60, 1)"}},
        {"location 0 draws none", 0, 50, 0, 0, false, false, {}, {}},
        {"location 5 draws none", 5, 50, 0, 0, false, false, {}, {}},
        {"below a pixel: one unit", 3, 5, 0, 0, false, false,
         {}, {"LineRect(330, 70, 331, 230, 0)", "LineRect(70, 230, 330, 231, 1)"}},
        {"a continued piece open at the bottom: no bar along it", 3, 50, kBdaOpenBottom, 0, false, false,
         {}, {"LineRect(330, 110, 370, 230, 0)"}},
        {"the fill first, under the innermost ring", 3, 50, 0, 0, false, true,
         {"RectSqr(8192, 70, 70, 330, 230)"}, {"LineRect(330, 110, 370, 270, 0)", "LineRect(110, 230, 370, 270, 1)"}},
        {"rounded corners with mixed styles: a square shadow", 3, 50, 0, 100, true, false,
         {}, {"LineRect(330, 110, 370, 270, 0)", "LineRect(110, 230, 370, 270, 1)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BORDERDATA bd{};
        bd.bShadowLocation = r.location;
        bd.wShadowSize = r.size;
        bd.bFlags = r.flags;
        bd.wCornerRadius = r.radius;
        bd.abShadowColour[3] = 100;
        BOXDRAWAREA a = Area(&one);
        if (r.mixedStyles)
            a.apSides[kBdaSlotTop] = &other;
        a.pBorder = &bd;
        if (r.withFill) {
            a.pFill = &fill;
            a.bFillKind = kBdaFillPattern;
        }
        Mark();
        Draw(&a);
        std::vector<std::string> want = r.before;
        want.insert(want.end(), lines.begin(), lines.end());
        want.insert(want.end(), r.after.begin(), r.after.end());
        EXPECT_EQ(Shapes(), want);
    }
}

TEST_F(BorderDraw, RoundedShadowBeforeEverythingAndWhiteOverIt)
{
    const LINESTYLEREC one = Style({{30, 0}});
    BORDERDATA bd{};
    bd.bShadowLocation = 3;
    bd.wShadowSize = 50;
    bd.wCornerRadius = 100;
    bd.abShadowColour[0] = 128;
    bd.abShadowColour[3] = 100;
    BOXDRAWAREA a = Area(&one);
    a.pBorder = &bd;
    Draw(&a);
    // The shadow (the area grown by the line, moved 41 units down and right; its radius half the
    // grown area's height), then the ring filled white over the shadow's inner part.
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectRnd(8192, 110, 110, 370, 270, 80, 80)",
                                                  "RectRnd(40960, 90, 90, 319, 219, 65, 65)"}));
    const std::vector<std::string> log = Calls();
    const auto shadow = std::find(log.begin(), log.end(), "ColorSetRgbt(128, 0, 0, 0, 1, 0)");
    const auto white = std::find(log.begin(), log.end(), "ColorSetRgbt(255, 255, 255, 0, 1, 0)");
    EXPECT_NE(shadow, log.end());
    EXPECT_TRUE(white != log.end() && white > shadow);
}

TEST_F(BorderDraw, BorderColourRules)
{
    const LINESTYLEREC one = Style({{30, 0}});
    FILLSTYLE fill{};
    fill.abFore[0] = 0;
    fill.abFore[3] = 100;
    fill.abBack[3] = 100;

    // Use-colour with shading 255: the fill only, no lines, no shadow.
    BORDERDATA bd{};
    bd.bFlags = kBdUseColour;
    bd.abColour[3] = 255;
    bd.bShadowLocation = 3;
    bd.wShadowSize = 50;
    BOXDRAWAREA a = Area(&one);
    a.pBorder = &bd;
    a.pFill = &fill;
    a.bFillKind = kBdaFillPattern;
    Draw(&a);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectSqr(8192, 70, 70, 330, 230)"}));

    // A black border colour turns white on a black window, the black fill does not; the print
    // view keeps it black.
    g_engHooks.pfnBlackWindowColourFlag = [] { return TRUE; };
    bd.abColour[3] = 100;
    bd.bShadowLocation = 0;
    Mark();
    Draw(&a);
    EXPECT_TRUE(Logged("ColorSetRgbt(255, 255, 255, 0, 1, 2)"));
    EXPECT_FALSE(Logged("ColorSetRgbt(0, 0, 0, 0, 1, 2)"));
    EXPECT_TRUE(Logged("ColorSetRgbt(0, 0, 0, 0, 1, 0)")) << "fill colours are not changed";
    PrintView(600);
    Mark();
    Draw(&a);
    EXPECT_TRUE(Logged("ColorSetRgbt(0, 0, 0, 0, 1, 2)"));
    EXPECT_FALSE(Logged("ColorSetRgbt(255, 255, 255, 0, 1, 2)"));

    // A fill shading of 0 makes that colour transparent.
    m_view.wViewMode = kVwViewPage;
    fill.abBack[3] = 0;
    Mark();
    BOXDRAWAREA f{};
    f.pFill = &fill;
    f.bFillKind = kBdaFillPattern;
    Draw(&f);
    EXPECT_TRUE(Logged("ColorSetRgbt(0, 0, 0, 255, 0, 0)"));
}

TEST_F(BorderDraw, GradientsOnScreenAndInPrint)
{
    FILLSTYLE fill{};
    fill.bKind = kFillKindGradient;
    fill.abFore[0] = 200;
    fill.abFore[3] = 100;
    fill.abBack[0] = 100;
    fill.abBack[2] = 50;
    fill.abBack[3] = 100;
    struct ROW {
        const char* name;
        BYTE type;
        WORD steps;
        UINT sides;
        bool print;
        BYTE wantKind;      // 0: shown as the mean colour
        WORD wantSteps;
        BYTE wantFlags;
    };
    const ROW rows[] = {
        {"screen without 0x20: the mean", 1, 5, kBdaAllSides, false, 0, 0, 0},
        {"screen with 0x20: type 1 is 3", 1, 5, kBdaAllSides | kBdaGradientOnScreen, false, 3, 5, 0},
        {"type 2 is 2", 2, 5, kBdaAllSides | kBdaGradientOnScreen, false, 2, 5, 0},
        {"another type is 1", 7, 5, kBdaAllSides | kBdaGradientOnScreen, false, 1, 5, 0},
        {"only the low four bits", 0x21, 5, kBdaAllSides | kBdaGradientOnScreen, false, 3, 5, 0},
        {"0 steps are 1 with 0x40", 1, 0, kBdaAllSides | kBdaGradientOnScreen, false, 3, 1, 0x40},
        {"the gradient box", 1, 5, kBdaAllSides | kBdaGradientOnScreen | kBdaGradientBox, false, 3, 5, 0x80},
        {"the print view keeps it", 1, 5, kBdaAllSides, true, 3, 5, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        fill.bSetOrType = r.type;
        fill.wIndexOrSteps = r.steps;
        m_view.wViewMode = kVwViewPage;
        if (r.print)
            PrintView(600);
        BOXDRAWAREA a{};
        a.pFill = &fill;
        a.bFillKind = kBdaFillGradient;
        Mark();
        BoxDrawBorderArea(r.sides, &a, POINT{100, 100}, POINT{300, 200});
        const GIATTRSET& set = m_gi.Attrs().aSet[kGiSlotShapeFill];
        EXPECT_EQ(set.bGradientKind, r.wantKind);
        EXPECT_EQ(set.wGradientSteps, r.wantSteps);
        EXPECT_EQ(set.bGradientFlags, r.wantFlags);
        if (r.wantKind != 0) {
            // The interface takes 16 bits a channel: shading 100 keeps the colours as they are.
            EXPECT_EQ(set.cGradientStops, 2);
            EXPECT_EQ(set.awGradientColours[0], 200 * 257) << "the foreground's red first";
            EXPECT_EQ(set.awGradientColours[4], 100 * 257) << "the background's red last";
            EXPECT_EQ(set.awGradientColours[6], 50 * 257);
            EXPECT_EQ(set.awGradientColours[3], 0) << "opaque";
        }
        if (r.wantKind == 0) {
            EXPECT_TRUE(Logged("ColorSetRgbt(150, 0, 25, 0, 0, 0)")) << "the mean as second fill";
            EXPECT_TRUE(Logged("ColorSetRgbt(150, 0, 25, 0, 1, 0)")) << "and as first";
        }
    }
}

// A solid fill (a table cell's) is drawn as a border area's fill: in its colour shaded towards
// white (black at 40 % a mid grey) over the snapped rectangle, in the print view as one filled
// rectangle command; a colour at shading 0 is transparent.
TEST_F(BorderDraw, ASolidFillInItsShadedColourOnTheScreenAndOnPaper)
{
    const BYTE abGrey[4] = {0, 0, 0, 40};
    Mark();
    BoxDrawSolidFill(abGrey, POINT{100, 100}, POINT{300, 200});
    EXPECT_TRUE(Logged("ColorSetRgbt(153, 153, 153, 0, 1, 0)")) << "black at 40 %";
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectSqr(8192, 100, 100, 300, 200)"}));
    const BYTE abNone[4] = {10, 20, 30, 0};
    Mark();
    BoxDrawSolidFill(abNone, POINT{100, 100}, POINT{300, 200});
    EXPECT_TRUE(Logged("ColorSetRgbt(0, 0, 0, 255, 1, 0)")) << "shading 0: transparent";

    PrintView(600);
    Mark();
    BoxDrawSolidFill(abGrey, POINT{100, 100}, POINT{300, 200});
    EXPECT_TRUE(Shapes().empty()) << "no graphics call draws it";
    EXPECT_TRUE(Logged("ColorSetRgbt(153, 153, 153, 0, 1, 0)")) << "the commands' fill colour";
    const std::vector<PRNRECTCMD>& cmds = PrnQueuedRectangles();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].fFill, 1);
    EXPECT_EQ(cmds[0].x, 100);
    EXPECT_EQ(cmds[0].y, 100);
}

TEST_F(BorderDraw, PrintViewSendsRectangleCommands)
{
    PrintView(600);
    const LINESTYLEREC one = Style({{30, 0}});
    FILLSTYLE fill{};
    fill.abFore[3] = 100;
    fill.abBack[3] = 100;
    BOXDRAWAREA a = Area(&one);
    a.pFill = &fill;
    a.bFillKind = kBdaFillPattern;
    Draw(&a);
    EXPECT_TRUE(Shapes().empty()) << "no graphics calls draw";
    const std::vector<PRNRECTCMD>& cmds = PrnQueuedRectangles();
    ASSERT_EQ(cmds.size(), 5u);
    struct WANT {
        LONG x, y, w, h;
        int fill;
    };
    const WANT want[] = {{70, 70, 261, 161, 1}, {70, 70, 29, 161, 0}, {302, 70, 29, 161, 0}, {70, 70, 261, 29, 0},
                         {70, 202, 261, 29, 0}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cmds[i].x, want[i].x);
        EXPECT_EQ(cmds[i].y, want[i].y);
        EXPECT_EQ(cmds[i].width, want[i].w);
        EXPECT_EQ(cmds[i].height, want[i].h);
        EXPECT_EQ(cmds[i].fFill, want[i].fill);
    }
    EXPECT_FALSE(g_boxDraw.fBandFill) << "switched off afterwards";

    // A dashed line or a patterned fill needs the graphics calls.
    LINESTYLEREC dashed = Style({{30, 0}});
    dashed.segments[0].bPattern = 3;
    BOXDRAWAREA d = Area(&dashed);
    EXPECT_FALSE(BoxSimplePath(d));
    fill.wIndexOrSteps = 2;
    EXPECT_FALSE(BoxSimplePath(a));
    fill.wIndexOrSteps = 0;
    EXPECT_TRUE(BoxSimplePath(a));
}

TEST_F(BorderDraw, StyledLinesLieAcrossTheirPath)
{
    // Outer line three pixels, a gap of two, inner line one: 60 units centred on the path.
    const LINESTYLEREC style = Style({{30, 20}, {10, 0}});
    struct ROW {
        const char* name;
        POINT a, b;
        std::vector<std::string> shapes;
    };
    const ROW rows[] = {
        {"horizontal", {100, 500}, {300, 500}, {"LineRect(100, 470, 300, 490, 1)", "LineRect(100, 520, 300, 521, 1)"}},
        {"vertical", {200, 100}, {200, 300}, {"LineRect(170, 100, 190, 300, 0)", "LineRect(220, 100, 221, 300, 0)"}},
        {"a diagonal: each line outlined along its centre", {0, 0}, {300, 300},
         {"Polyline(32768, 2)", "Polyline(32768, 2)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Mark();
        BoxDrawStyledLine(&style, r.a.x, r.a.y, r.b.x, r.b.y, nullptr);
        EXPECT_EQ(Shapes(), r.shapes);
        EXPECT_TRUE(Logged("ColorSetRgbt(0, 0, 0, 0, 1, 2)")) << "the lines' own colour";
    }
    // A colour given is every line's pen colour, shaded.
    const BYTE red[4] = {255, 0, 0, 50};
    Mark();
    BoxDrawStyledLine(&style, 100, 500, 300, 500, red);
    EXPECT_EQ(Shapes().size(), 2u);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ColorSetRgbt(255, 127, 127, 0, 1, 2)"), 2);
    ASSERT_FALSE(BoxDrawnLines().empty());
    EXPECT_EQ(BoxDrawnLines().back().styleTotal, 60);
}

// The log of drawn lines keeps the latest only, so a program that paints for hours does not
// grow it without end.
TEST_F(BorderDraw, TheLogOfDrawnLinesKeepsTheLatestOnly)
{
    const LINESTYLEREC style = Style({{20, 0}});
    BoxDrawnLines().clear();
    const LONG cDrawn = LONG(kBoxDrawnLinesKept) * 3 + 7;
    for (LONG i = 0; i < cDrawn; ++i)
        BoxDrawStyledLine(&style, i, 10, i, 50, nullptr);
    EXPECT_LE(BoxDrawnLines().size(), kBoxDrawnLinesKept);
    EXPECT_GE(BoxDrawnLines().size(), kBoxDrawnLinesKept / 2);
    ASSERT_FALSE(BoxDrawnLines().empty());
    EXPECT_EQ(BoxDrawnLines().back().x1, cDrawn - 1) << "the last drawn is there";
    const BOXLINECALL& first = BoxDrawnLines().front();
    EXPECT_EQ(first.x1, cDrawn - LONG(BoxDrawnLines().size())) << "and every one after the oldest kept, in order";
    BoxDrawnLines().clear();
}

TEST_F(BorderDraw, NothingWithoutRingsBorderOrFill)
{
    BOXDRAWAREA a{};
    a.bFillKind = kBdaFillNone;
    Draw(&a);
    EXPECT_TRUE(m_gi.CallLog().empty());
    const LINESTYLEREC one = Style({{30, 0}});
    a = Area(&one);
    Draw(&a, 0);
    EXPECT_TRUE(Shapes().empty()) << "no side in the mask";
}

// Zigzag points through the device's Polyline hook.
std::vector<std::vector<POINT>> g_polylines;
int CapturePolyline(GIHANDLE, UINT, const POINT* pPoints, int cPoints)
{
    g_polylines.emplace_back(pPoints, pPoints + cPoints);
    return 0;
}

TEST_F(BorderDraw, ZigzagSegmentsAndBatches)
{
    const int ids[] = {kGiInPolyline};
    const GIINFUNC fns[] = {GiInEntry<kGiInPolyline>(&CapturePolyline)};
    ASSERT_EQ(m_gi._InFuncsSet(ids, fns, 1), 0);
    const auto run = [&](LONG e, WORD step, UINT dir, BYTE kind) {
        g_polylines.clear();
        BoxDrawZigzag(&m_gi, POINT{0, 0}, dir <= 2 ? POINT{40, e} : POINT{e, 40}, step, dir, kind);
    };
    const auto lengths = [](const std::vector<POINT>& pts, bool fAlongY) {
        std::vector<LONG> v;
        for (size_t i = 1; i < pts.size(); ++i)
            v.push_back(fAlongY ? pts[i].y - pts[i - 1].y : pts[i].x - pts[i - 1].x);
        return v;
    };

    struct ROW {
        const char* name;
        LONG extent;
        WORD step;
        std::vector<LONG> segments;
    };
    const ROW rows[] = {
        {"whole steps", 40, 10, {10, 10, 10, 10}},
        {"the remainder goes to the later segments", 105, 10, {10, 10, 11, 11, 11, 11, 11, 10, 10, 10}},
        {"an odd count gives one segment to the remainder, the step grows", 35, 10, {18, 17}},
        {"step 0 counts as 1", 4, 0, {1, 1, 1, 1}},
        {"exactly one step: one diagonal", 10, 10, {10}},
        {"less than two steps: one diagonal", 15, 10, {15}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        run(r.extent, r.step, 4, 0x40);
        ASSERT_EQ(g_polylines.size(), 1u);
        EXPECT_EQ(lengths(g_polylines[0], false), r.segments);
        // Alternating between the top and bottom edges, starting on the top.
        for (size_t i = 0; i < g_polylines[0].size(); ++i)
            EXPECT_EQ(g_polylines[0][i].y, i % 2 == 0 ? 0 : 40);
    }

    // Direction 2 runs along y starting on the right edge; kind 0x80 reverses the start.
    run(20, 10, 2, 0x40);
    ASSERT_EQ(g_polylines.size(), 1u);
    EXPECT_EQ(g_polylines[0][0].x, 40);
    EXPECT_EQ(g_polylines[0][1].x, 0);
    EXPECT_EQ(lengths(g_polylines[0], true), (std::vector<LONG>{10, 10}));
    run(20, 10, 2, 0x80);
    EXPECT_EQ(g_polylines[0][0].x, 0);

    // Kind 0xC0 (its 0x80 starts on the bottom): a second zigzag in the opposite phase over each
    // batch.
    run(20, 10, 4, 0xC0);
    ASSERT_EQ(g_polylines.size(), 2u);
    EXPECT_EQ(g_polylines[0][0].y, 40);
    EXPECT_EQ(g_polylines[1][0].y, 0);
    EXPECT_EQ(g_polylines[1][1].y, 40);
    run(10, 10, 4, 0xC0);
    ASSERT_EQ(g_polylines.size(), 2u) << "both diagonals of a single step";
    EXPECT_EQ(g_polylines[0][0].y, 40);
    EXPECT_EQ(g_polylines[0][1].y, 0);
    EXPECT_EQ(g_polylines[1][0].y, 0);
    EXPECT_EQ(g_polylines[1][1].y, 40);

    // Batches of at most 100 segments, each starting where the last ended.
    run(2500, 10, 4, 0x40);
    ASSERT_EQ(g_polylines.size(), 3u);
    EXPECT_EQ(g_polylines[0].size(), 101u);
    EXPECT_EQ(g_polylines[1].size(), 101u);
    EXPECT_EQ(g_polylines[2].size(), 51u);
    EXPECT_EQ(g_polylines[1].front().x, g_polylines[0].back().x);
    EXPECT_EQ(g_polylines[1].front().y, g_polylines[0].back().y);
    EXPECT_EQ(g_polylines[2].back().x, 2500);
}

TEST_F(BorderDraw, SkewedPiecesAreClosedPolygons)
{
    BoxSetDeviceGrid();
    BOXDRAWAREA a{};
    a.bSkew = kBdaSkewRows | kBdaSkewReverse;
    a.wSkewBase = 100;
    a.dSkewSlope = 0.5;
    BoxDrawSkewedArea(POINT{100, 100}, POINT{300, 200}, kGiShapeFill, &a);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"Polyline(24576, 4)"}));

    // A line piece in a skewed area goes out as a polygon with outline and fill.
    Mark();
    BoxDrawVerticalLine(POINT{100, 100}, POINT{300, 200}, 21, &a);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"Polyline(57344, 4)"}));
    EXPECT_NE(a.bSkew & kBdaSkewOnLeft, 0) << "marked as a piece along the left edge";
}

}  // namespace
