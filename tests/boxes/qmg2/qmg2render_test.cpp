// qmg2render_test.cpp: QMG2 pictures built byte by byte and drawn through the recording device:
// shapes and their flags, the object transform, colour modes and monochrome, attribute scopes,
// layers, definitions, the abort query, the nesting limit, bitmaps (run-length data, the clip,
// strips) and the colour transfer tables; and a few bitmaps drawn on a DC.
#include "boxes/qmg2/qmg2render.h"
#include "platform/maker/vgx/gidevice.h"
#include "support/pixels.h"
#include "support/qmg2writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace qmg2w;

namespace {

const RECT kImage{0, 0, 1000, 1000};

// Placement and flags of one drawing.
struct Options {
    WORD wFlags = 0;
    BYTE bThreshold = 0;
    // Mode 0 takes the file's fill, mode 1 drops the fill from shapes, and mode 2 puts the brush
    // colour in place of the file's colours and gradients.
    int nBrushMode = 0;
    QMG2COLOR brush;
    int nPenMode = 0;
    QMG2COLOR pen;
    // Draw passes both rectangles on as they are, so they must stay alive for the whole call; null
    // gives no target and no clip.
    const RECT* prcTarget = nullptr;
    const RECT* prcClip = nullptr;
    bool fPlace = true;
};

// One recording device serves all drawings of a test and its log keeps growing, so positions in
// the log, not the log as a whole, mark what belongs to the last drawing.
class Qmg2Render : public ::testing::Test {
protected:
    void SetUp() override { m_dev.SetRecording(true); }

    // Draws the picture; the call log from the prologue on (set-up calls left out).
    std::vector<std::string> Draw(const Bytes& file, const Options& o = {})
    {
        m_cStart = m_dev.CallLog().size();
        WFILE* pFile = TempFile(file);
        // Draw returns a value, so it can use only the non-fatal checks; ASSERT macros need a
        // function that returns void.
        EXPECT_NE(pFile, nullptr);
        QMG2STREAM stream;
        EXPECT_EQ(BoxQmg2OpenFile(pFile, &stream), 0);
        QMG2RENDER state;
        DWORD cPrologue = 0;
        RECT rcImage{};
        EXPECT_EQ(BoxQmg2Begin(&state, nullptr, nullptr, &m_dev, stream, o.wFlags, o.prcTarget, o.prcClip, &cPrologue,
                               nullptr, nullptr, &rcImage),
                  0);
        if (o.fPlace) {
            EXPECT_EQ(BoxQmg2SetPlacement(&state, rcImage, 0x10000, 0x10000, 0, 0, 0, 0, 0, o.bThreshold, o.nBrushMode,
                                          o.brush, o.nPenMode, o.pen),
                      0);
        }
        // Marked after the placement and before the prologue: colour and line resets made during
        // set-up stay out of the returned calls, but can still be reached between m_cStart and
        // this mark.
        m_cSetup = m_dev.CallLog().size();
        EXPECT_EQ(BoxQmg2Prologue(&state, cPrologue, rcImage), 0);
        QMG2HEADER h;
        int r;
        // The stop flag is tested before the next header is read, so an aborted picture reads no
        // further. An end record and a damaged header both end the loop, as neither answers
        // kQmg2HdrRecord.
        while ((state.wFlags & kQmg2Stop) == 0 && (r = BoxQmg2ReadHeader(&state, &h)) == kQmg2HdrRecord)
            BoxQmg2DrawRecord(&state, h);
        // The flag and the transform are taken before BoxQmg2End, so they show what the drawing
        // left behind and not the clean-up.
        m_fStopped = (state.wFlags & kQmg2Stop) != 0;
        m_xfAfter = m_dev.Transform();
        // The calls of the clean-up land in the returned log as well, such as the two BitmapSet
        // calls that the attribute test adds to its expectations.
        BoxQmg2End(&state);
        wclose(pFile);
        return Since(m_cSetup);
    }
    std::vector<std::string> Since(size_t n) const
    {
        const auto& log = m_dev.CallLog();
        // Capping the start at the log's size gives an empty list for a position past the end,
        // where the iterator would otherwise be invalid.
        return std::vector<std::string>(log.begin() + LONG(std::min(n, log.size())), log.end());
    }
    // The calls whose names start with one of the prefixes.
    static std::vector<std::string> Only(const std::vector<std::string>& log, std::initializer_list<const char*> names)
    {
        // A name counts only if an opening bracket follows it directly, so BitmapCreate does not
        // pick up BitmapCreateChunk. The calls keep their order in the log.
        std::vector<std::string> out;
        for (const std::string& s : log)
            for (const char* n : names)
                if (s.rfind(n, 0) == 0 && s.size() > std::strlen(n) && s[std::strlen(n)] == '(') {
                    out.push_back(s);
                    // Stops at the first matching name, so that a call is listed once however many
                    // names fit.
                    break;
                }
        return out;
    }

    CGIBASE m_dev{kGiDisplayDevice};
    size_t m_cStart = 0;
    size_t m_cSetup = 0;
    bool m_fStopped = false;
    GITRANSFORM m_xfAfter;
};

// The coordinates are 16-bit, so these records belong in a picture of precision 0. The count is
// taken from the list; damaged counts are written by hand in the tests.
Bytes Poly(WORD wFlags, std::initializer_list<POINT> pts, BYTE bType = kQmg2Polyline)
{
    Body b;
    b.U16(wFlags).U16(WORD(pts.size()));
    for (const POINT& p : pts)
        b.C16(SHORT(p.x)).C16(SHORT(p.y));
    return Rec(bType, b);
}

Bytes Arc(WORD wFlags, SHORT cx, SHORT cy, SHORT rx, SHORT ry, SHORT sx, SHORT sy, SHORT ex, SHORT ey)
{
    return Rec(kQmg2Arc, Body().U16(wFlags).C16(cx).C16(cy).C16(rx).C16(ry).C16(sx).C16(sy).C16(ex).C16(ey).U16(0));
}

// The log prints flags in decimal: 32769 is 0x8001, 40961 is 0xA001 and 49152 is 0xC000. A
// polyline left open gets the low bit added. One point becomes a line of two points, and loses the
// closing and fill bits of its 0xE000.
TEST_F(Qmg2Render, ShapesAndTheirFlags)
{
    const std::initializer_list<const char*> shapes = {"Polyline", "BSpline", "Curve", "RectRnd", "Arc"};
    struct Case {
        const char* what;
        Bytes record;
        std::vector<std::string> expect;
    } cases[] = {
        {"one point is a degenerate open line", Poly(0xE000, {{5, 6}}), {"Polyline(32769, 2)"}},
        {"polyline", Poly(0xA000, {{1, 2}, {3, 4}, {5, 6}}), {"Polyline(40961, 3)"}},
        {"spline", Poly(0x8000, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, kQmg2Polyspline), {"BSpline(32768, 4)"}},
        {"rectangle", Rec(kQmg2Rectangle, Body().U16(0x8800).C16(1).C16(2).C16(3).C16(4).C16(5).C16(6)),
         {"RectRnd(32768, 1, 2, 3, 4, 5, 6)"}},
        {"whole ellipse, radii made positive", Arc(0x8000, 10, 20, -5, 6, 3, 3, 3, 3),
         {"Arc(32768, 10, 20, 5, 6, 180, 360, 0, 0)"}},
        {"closed quarter arc", Arc(0xC000, 10, 20, 5, 6, 5, 0, 0, -6), {"Arc(49152, 10, 20, 5, 6, 0, 90, 0, 1)"}},
        {"count past the body draws nothing", Rec(kQmg2Polyline, Body().U16(0x8000).U16(0xFFFF).C16(1).C16(2)), {}},
        {"zero points draw nothing", Rec(kQmg2Polyline, Body().U16(0x8000).U16(0)), {}},
        {"cut rectangle", Rec(kQmg2Rectangle, Body().U16(0x8000).C16(1).C16(2).C16(3)), {}},
    };
    // A sound line follows the record under test, so a damaged record has to be passed over
    // without losing its neighbour.
    for (const Case& c : cases) {
        const auto log = Only(Draw(File(0, kImage, {c.record, Poly(0x8000, {{9, 9}, {8, 8}})})), shapes);
        std::vector<std::string> expect = c.expect;
        expect.push_back("Polyline(32769, 2)");   // the record after is drawn all the same
        EXPECT_EQ(log, expect) << c.what;
    }
}

TEST_F(Qmg2Render, ObjectTransformAndThirtyTwoBitCoordinates)
{
    Body b;
    // The translation comes as a fraction word and a 32-bit whole part per axis, here 100 and 50,
    // and the point count 2 follows it.
    b.U16(0x8000 | kQmg2ObjTranslate).U16(0).I32(100).U16(0).I32(50).U16(2);
    // Two points in 16.16 form: 1.5 and just under 1, then -0.5 and 3. They are readable only at
    // precision 1, which the file declares below.
    b.U32(0x18000).U32(0x17FFF).U32(0xFFFF8000).U32(0x30000);
    const auto log = Draw(File(1, kImage, {Rec(kQmg2Polyline, b)}));
    // The transform is pushed before the shape and popped after it, so it cannot reach the next
    // record.
    EXPECT_EQ(Only(log, {"TfmPush", "TfmSet", "Polyline", "TfmPop"}),
              (std::vector<std::string>{"TfmPush()", "TfmSet()", "Polyline(32769, 2)", "TfmPop()"}));
}

Bytes BrushColor(BYTE r, BYTE g, BYTE b)
{
    // The leading 0 marks a plain colour; a 1 in its place starts a gradient.
    return Rec(kQmg2BrushColor, Body().U8(0).Rgbt(r, g, b));
}

// Yellow at full strength turns white up to threshold 227 and black from 228 on, so the pair of
// neighbours pins down the grey value as well as the direction of the comparison.
TEST_F(Qmg2Render, MonochromeYellowAgainstTheThreshold)
{
    for (const auto& [threshold, expect] :
         {std::pair<BYTE, const char*>{0, "ColorSetRgbt(255, 255, 255, 0, 1, 0)"}, {227, "ColorSetRgbt(255, 255, 255, 0, 1, 0)"},
          {228, "ColorSetRgbt(0, 0, 0, 0, 1, 0)"}, {255, "ColorSetRgbt(0, 0, 0, 0, 1, 0)"}}) {
        Options o;
        o.wFlags = kQmg2Mono;
        o.bThreshold = threshold;
        const auto log = Only(Draw(File(0, kImage, {BrushColor(255, 255, 0)}), o), {"ColorSetRgbt"});
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], expect) << int(threshold);
    }
}

TEST_F(Qmg2Render, BrushModes)
{
    // The flags ask for an outline (0x8000) and a fill (0x2000). Mode 1 must leave 32768, the
    // outline alone, while mode 2 keeps both as 40960.
    const Bytes rect = Rec(kQmg2Rectangle, Body().U16(0xA800).C16(1).C16(2).C16(3).C16(4).C16(0).C16(0));
    const Bytes gradient = Rec(kQmg2BrushColor, Body().U8(1).U16(2).Rgbt(1, 2, 3).Rgbt(4, 5, 6).U16(500));
    Options o1;
    o1.nBrushMode = 1;
    EXPECT_EQ(Only(Draw(File(0, kImage, {rect}), o1), {"RectRnd"}),
              (std::vector<std::string>{"RectRnd(32768, 1, 2, 3, 4, 0, 0)"}));
    // Mode 2: the override colour, set by the reset; the file's colour and gradient are ignored.
    Options o2;
    o2.nBrushMode = 2;
    // The override has 16-bit channels, and the device is given their rounded high bytes: 0x1000
    // becomes 16, 0x2000 becomes 32 and 0x3000 becomes 48.
    o2.brush = QMG2COLOR{0x1000, 0x2000, 0x3000, 0, true};
    Draw(File(0, kImage, {}), o2);
    // The override colour is set before m_cSetup, so it has to be looked for in the set-up part of
    // the log, which Draw does not return.
    const auto setup = std::vector<std::string>(m_dev.CallLog().begin() + LONG(m_cStart), m_dev.CallLog().begin() + LONG(m_cSetup));
    EXPECT_EQ(Only(setup, {"ColorSetRgbt"})[0], "ColorSetRgbt(16, 32, 48, 0, 1, 0)");
    // Neither the file's colour nor its gradient may show up here; the rectangle is the one call
    // left of the three records.
    EXPECT_EQ(Only(Draw(File(0, kImage, {BrushColor(9, 9, 9), gradient, rect}), o2), {"ColorSetRgbt", "ColorSetGradient", "RectRnd"}),
              (std::vector<std::string>{"RectRnd(40960, 1, 2, 3, 4, 0, 0)"}));
    // Mode 0 draws the gradient.
    EXPECT_EQ(Only(Draw(File(0, kImage, {gradient})), {"ColorSetGradient"}),
              (std::vector<std::string>{"ColorSetGradient(0, 1)"}));
}

TEST_F(Qmg2Render, FlippedPictureIsUprightInItsTarget)
{
    // The target is 200 by 200 for a picture of 1000 by 500, so the scales differ: x runs as 100 +
    // 0.2x, and y, flipped, as 400 - 0.4y. The corner (1000, 500) lands on (300, 200).
    const RECT target{100, 200, 300, 400};
    Options o;
    o.wFlags = kQmg2FlipY;
    o.prcTarget = &target;
    Draw(File(0, RECT{0, 0, 1000, 500}, {}), o);
    // The picture's bottom-left (y = 0 in a y-up file) lands at the target's bottom-left.
    const auto apply = [&](double x, double y) {
        // Rounding to the nearest pixel keeps a result such as 399.9999 from being cut to 399.
        return POINT{LONG(std::lround(m_xfAfter.m11 * x + m_xfAfter.m21 * y + m_xfAfter.dx)),
                     LONG(std::lround(m_xfAfter.m12 * x + m_xfAfter.m22 * y + m_xfAfter.dy))};
    };
    EXPECT_EQ(apply(0, 0).x, 100);
    EXPECT_EQ(apply(0, 0).y, 400);
    EXPECT_EQ(apply(1000, 500).x, 300);
    EXPECT_EQ(apply(1000, 500).y, 200);
}

Bytes Group(WORD wFlags, const std::vector<Bytes>& members)
{
    return Rec(kQmg2Group, Body().U16(wFlags), members);
}

// A pattern definition with resolutions, each bitmap-data sub-record of a width of its own.
Bytes PatternDef(WORD wId, std::initializer_list<WORD> dpis, std::initializer_list<WORD> widths)
{
    Body b;
    // The count covers the resolutions, not the bitmaps: a definition with n resolutions can carry
    // n + 1 bitmaps, the last for devices at or below the lowest resolution.
    b.U16(wId).U16(WORD(dpis.size()));
    for (WORD d : dpis)
        b.U16(d);
    std::vector<Bytes> subs;
    // The width is what PatternSet logs, so bitmaps of different widths let a test see which one
    // was chosen.
    for (WORD w : widths)
        subs.push_back(Rec(kQmg2BitmapData, Body().U16(w).U16(1).U8(1).U8(0).U32(0)));
    return Rec(kQmg2PatternDef, b, subs);
}

TEST_F(Qmg2Render, GroupScopeResetsAndForgetsItsDefinitions)
{
    // The same record is used inside the group, where pattern 40 is defined, and again behind it.
    const Bytes usePattern = Rec(kQmg2BrushPattern, Body().U16(40));
    const auto log = Draw(File(0, kImage,
                               {Rec(kQmg2BrushColor, Body().U8(0).Rgbt(10, 20, 30)),
                                Group(kQmg2ObjScope, {PatternDef(40, {}, {8}), usePattern}), usePattern}));
    // The list has both PatternSet and QMG2PatternSet, so a fallback for the forgotten pattern
    // after the group would show. Nothing follows AttrsPop, hence the second use draws on no
    // definition.
    const auto seen = Only(log, {"AttrsPush", "AttrsPop", "PatternSet", "QMG2PatternSet", "ColorSetRgbt", "QMG2LineSetStyle", "LineSetStyle"});
    const std::vector<std::string> expect = {
        "ColorSetRgbt(10, 20, 30, 0, 1, 0)", "AttrsPush()",
        // the fresh scope: solid lines, no patterns, black fill and outline
        "LineSetStyle(0, 2)", "LineSetStyle(0, 3)", "PatternSet(0, 0, 0)", "PatternSet(1, 0, 0)", "PatternSet(2, 0, 0)",
        "PatternSet(3, 0, 0)", "ColorSetRgbt(0, 0, 0, 0, 1, 0)", "ColorSetRgbt(0, 0, 0, 0, 1, 1)",
        "ColorSetRgbt(0, 0, 0, 0, 1, 2)", "ColorSetRgbt(0, 0, 0, 0, 1, 3)",
        "PatternSet(0, 8, 1)", "AttrsPop()"};
    EXPECT_EQ(seen, expect);
}

TEST_F(Qmg2Render, PenStylesAndPatternsWithoutDefinitions)
{
    // Pen style 16 and pattern 32 have no definition and make no call, while 3 and 5 are known to
    // the device without one. Once style 16 has been defined, the same record sets a line style.
    const auto log = Draw(File(0, kImage,
                               {Rec(kQmg2PenStyle, Body().U16(16)), Rec(kQmg2PenStyle, Body().U16(3)),
                                Rec(kQmg2BrushPattern, Body().U16(32)), Rec(kQmg2BrushPattern, Body().U16(5)),
                                Rec(kQmg2PenStyleDef, Body().U16(16).U16(1).U16(30).U16(10)), Rec(kQmg2PenStyle, Body().U16(16))}));
    EXPECT_EQ(Only(log, {"LineSetStyle", "QMG2LineSetStyle", "PatternSet", "QMG2PatternSet"}),
              (std::vector<std::string>{"QMG2LineSetStyle(3, 2)", "QMG2PatternSet(5, 0)", "LineSetStyle(2, 2)"}));
}

TEST_F(Qmg2Render, PatternResolutionByDeviceDpi)
{
    // With resolutions 300 and 150, the first bitmap serves devices above 300 dpi, the second
    // those above 150, and the third the rest. A device of exactly 300 dpi therefore gets the
    // second, 16 wide.
    for (const auto& [dpi, expect] : {std::pair<LONG, const char*>{200, "PatternSet(0, 16, 1)"}, {600, "PatternSet(0, 8, 1)"},
                                      {300, "PatternSet(0, 16, 1)"}, {100, "PatternSet(0, 24, 1)"}}) {
        m_dev.DpiSet(dpi, dpi);
        const auto log = Draw(File(0, kImage, {PatternDef(40, {300, 150}, {8, 16, 24}), Rec(kQmg2BrushPattern, Body().U16(40))}));
        EXPECT_EQ(Only(log, {"PatternSet"}), (std::vector<std::string>{expect})) << dpi;
    }
}

TEST_F(Qmg2Render, HiddenLayerHidesEverythingToTheNextVisibleLayer)
{
    const Bytes hidden = Rec(kQmg2Layer, Body().U16(1).U8(0x02));
    const Bytes visible = Rec(kQmg2Layer, Body().U16(2).U8(0));
    // Layer 3 has no flags byte, and such a cut record does not end the hiding. The visible line
    // has three points, so the log tells it from the hidden ones; the colour set while hidden is
    // skipped as well.
    const auto log = Draw(File(0, kImage,
                               {Poly(0x8000, {{1, 1}, {2, 2}}), hidden, Poly(0x8000, {{3, 3}, {4, 4}}), BrushColor(1, 2, 3),
                                Rec(kQmg2Layer, Body().U16(3)), Poly(0x8000, {{5, 5}, {6, 6}}), visible,
                                Poly(0x8000, {{7, 7}, {8, 8}, {9, 9}}), hidden, Poly(0x8000, {{1, 1}, {2, 2}})}));
    EXPECT_EQ(Only(log, {"Polyline", "ColorSetRgbt"}),
              (std::vector<std::string>{"Polyline(32769, 2)", "Polyline(32769, 3)"}));
}

TEST_F(Qmg2Render, AbortStopsBetweenRecords)
{
    int nCalls = 0;
    // The third query asks for the stop. With two lines drawn by then, the query comes once ahead
    // of each record. The counter is handed over by address and must outlive the drawing.
    m_dev.SetAbortCall([](void* p) { return ++*static_cast<int*>(p) >= 3 ? 1 : 0; }, &nCalls);
    const auto log = Draw(File(0, kImage, {Poly(0x8000, {{1, 1}, {2, 2}}), Poly(0x8000, {{1, 1}, {2, 2}}),
                                           Poly(0x8000, {{1, 1}, {2, 2}}), Poly(0x8000, {{1, 1}, {2, 2}})}));
    EXPECT_EQ(Only(log, {"Polyline"}).size(), 2u);
    EXPECT_TRUE(m_fStopped);
}

TEST_F(Qmg2Render, NestingDeeperThanTheLimitIsRefused)
{
    // A line inside groups one level short of the limit is drawn. Eight levels past it the nested
    // line is lost, but the record after the group still comes through, which leaves one line.
    for (const auto& [depth, cDrawn] : {std::pair<int, size_t>{kQmg2MaxDepth - 1, 2}, {kQmg2MaxDepth + 8, 1}}) {
        Bytes nested = Poly(0x8000, {{1, 1}, {2, 2}});
        for (int i = 0; i < depth; ++i)
            nested = Group(0, {nested});
        const auto log = Draw(File(0, kImage, {nested, Poly(0x8000, {{3, 3}, {4, 4}})}));
        EXPECT_EQ(Only(log, {"Polyline"}).size(), cDrawn) << depth;
    }
}

TEST_F(Qmg2Render, CompoundPolygonCollectsItsMembersIntoARegion)
{
    const auto log = Draw(File(0, kImage,
                               {Rec(kQmg2Compound, Body().U16(0xA000),
                                    {Poly(0xA000, {{1, 1}, {2, 2}, {3, 1}}), BrushColor(1, 1, 1), Poly(0x2000, {{5, 5}, {6, 6}})})}));
    // Members are logged as 32769 whatever their own flags ask for, 0xA000 or 0x2000; the
    // compound's own 0xA000 goes to RgnDraw. The brush colour among the members makes no call.
    EXPECT_EQ(Only(log, {"RgnOpen", "Polyline", "RgnDraw", "ColorSetRgbt"}),
              (std::vector<std::string>{"RgnOpen()", "Polyline(32769, 3)", "Polyline(32769, 2)", "RgnDraw(40960)"}));
}

TEST_F(Qmg2Render, PalettesReduceSixteenBitChannels)
{
    struct {
        WORD w;
        BYTE b;
    } cases[] = {{0x7F80, 0x80}, {0xFF80, 0xFF}, {0x7F7F, 0x7F}, {0x0000, 0x00}, {0x12FF, 0x13}};
    // A channel is rounded, not cut: 0x7F80 gives 0x80, 0x7F7F gives 0x7F and 0x12FF gives 0x13.
    // For 0xFF80 rounding would reach 0x100, so it is held at 0xFF.
    for (const auto& c : cases)
        EXPECT_EQ(BoxQmg2Channel8(c.w), c.b) << std::hex << c.w;
    // Applied through a 16-bit palette record, the palette is there for the next bitmap.
    const Bytes pal = Rec(kQmg2Palette16, Body().U16(0).U16(1).U16(0x7F80).U16(0xFF80).U16(0).U16(0));
    // The second palette record announces two entries and ends after one word. It makes no call,
    // so the single one logged comes from the first record.
    const auto log = Draw(File(0, kImage, {pal, Rec(kQmg2Palette16, Body().U16(0).U16(2).U16(1))}));
    EXPECT_EQ(Only(log, {"ColorSetPaletteRgbt"}), (std::vector<std::string>{"ColorSetPaletteRgbt(0, 1)"}));
}

TEST_F(Qmg2Render, AttributeRecordsAndTheirChecks)
{
    const std::initializer_list<const char*> calls = {"LineSetEnds", "LineSetJoin", "PenSetSize", "ColorSetDIX",
                                                      "TextureCreateAndSet", "BitmapSet", "TextureSetReference"};
    struct Case {
        const char* what;
        // Damaged records stand among good ones. A pen size cut to one word is skipped, a brush
        // texture naming the undefined 8 does nothing, and a 2 by 2 texture needs eight bytes,
        // because its rows are padded to four.
        std::vector<Bytes> records;
        WORD wFlags;
        // Line ends split their word into bytes: 0x0102 gives 2 and 1. Of 0x0A19 the low byte 25
        // is out of range and becomes 0, while the high byte 10 is kept. The 32-bit pen width
        // 0x28000 is 2.5 and rounds to 3.
        std::vector<std::string> expect;
    } cases[] = {
        {"line ends, caps out of range become 0", {Rec(kQmg2LineEnds, Body().U16(0x0102)), Rec(kQmg2LineEnds, Body().U16(0x0504)),
                                                   Rec(kQmg2LineEnds, Body().U16(0x0A19))},
         0, {"LineSetEnds(2, 2, 1)", "LineSetEnds(2, 0, 0)", "LineSetEnds(2, 0, 10)"}},
        {"join above 3 is 1", {Rec(kQmg2LineJoin, Body().U8(2)), Rec(kQmg2LineJoin, Body().U8(7))}, 0,
         {"LineSetJoin(2, 2)", "LineSetJoin(2, 1)"}},
        {"pen sizes, short ones skipped", {Rec(kQmg2PenSize, Body().U16(3).U16(4)), Rec(kQmg2PenSize32, Body().U32(0x28000).U32(0x10000)),
                                           Rec(kQmg2PenSize, Body().U16(3))},
         0, {"PenSetSize(2, 3, 4)", "PenSetSize(2, 3, 1)"}},
        {"flag 0x0001 ignores pen size, ends and join",
         {Rec(kQmg2PenSize, Body().U16(3).U16(4)), Rec(kQmg2LineEnds, Body().U16(1)), Rec(kQmg2LineJoin, Body().U8(2))},
         kQmg2NoPenSize, {}},
        {"contrast then brightness combine after the first",
         {Rec(kQmg2ColorTransfer, Body().U16(3).U8(1).U8(4).I32(0x8000).U8(9).U8(1).U8(0).U8(2).U8(4).I32(-0x8000))}, 0,
         {"ColorSetDIX(1, 0)", "ColorSetDIX(1, 1)"}},
        {"colour balance is three tables", {Rec(kQmg2ColorTransfer, Body().U16(1).U8(3).U8(4).I32(0x20000))}, 0,
         {"ColorSetDIX(3, 0)"}},
        {"texture definition and brush texture",
         {Rec(kQmg2TextureDef, Body().U16(7).U8(1).U8(2).U8(3).U8(1),
              {Rec(kQmg2Palette, Body().U16(0).U16(1).Rgbt(9, 9, 9)), Rec(kQmg2BitmapData, Body().U16(2).U16(2).U8(4).U8(0).U32(0).U32(0))}),
          Rec(kQmg2BrushTexture, Body().U16(7).U8(2).U16(1).U16(0)), Rec(kQmg2BrushTexture, Body().U16(8).U8(2).U16(1).U16(0))},
         0, {"BitmapSet(3, 0, 0, 0, 0, 4, 0, 0, 0)", "TextureCreateAndSet(2, 7, 2, 2, 4, 0, 0)"}},
        {"a plain texture of mode 3 or more fills as a bitmap",
         {Rec(kQmg2TextureDef, Body().U16(7).U8(1).U8(2).U8(3).U8(2), {Rec(kQmg2BitmapData, Body().U16(2).U16(2).U8(4).U8(0).U32(0).U32(0))}),
          Rec(kQmg2BrushTexture, Body().U16(7).U8(3).U16(2).U16(0x8000))},
         0, {"BitmapSet(3, 0, 0, 0, 0, 4, 0, 0, 0)", "BitmapSet(3, 7, 163840, 2, 2, 4, 0, 197121, 0)"}},
        {"a texture whose pixels fall short of its rows fails as an absent one",
         {Rec(kQmg2TextureDef, Body().U16(7).U8(1).U8(2).U8(3).U8(1), {Rec(kQmg2BitmapData, Body().U16(2).U16(2).U8(4).U8(0).U32(0))}),
          Rec(kQmg2BrushTexture, Body().U16(7).U8(2).U16(1).U16(0))},
         0, {}},
        {"texture alignment", {Rec(kQmg2TextureAlign, Body().U8(1).U16(2).U16(3).U16(4).U16(0xFFFF))}, 0,
         {"TextureSetReference(1, 2, 3, 4, -1)"}},
    };
    for (const Case& c : cases) {
        Options o;
        o.wFlags = c.wFlags;
        // The end clears the fill bitmaps of both fill slots.
        std::vector<std::string> expect = c.expect;
        expect.push_back("BitmapSet(3, 0, 0, 0, 0, 4, 0, 0, 0)");
        expect.push_back("BitmapSet(3, 0, 0, 0, 0, 4, 0, 0, 1)");
        EXPECT_EQ(Only(Draw(File(0, kImage, c.records), o), calls), expect) << c.what;
    }
}

TEST_F(Qmg2Render, BackgroundFromTheClassThreeAttributesOfThePrologue)
{
    // The lambda below reads these options by reference, so clearing the flags further down
    // changes what its last call does.
    Options o;
    o.wFlags = kQmg2Background;
    const RECT image{0, 0, 500, 400};
    // Draw cannot be used here, since it takes a finished file and its log starts after the
    // set-up. This builds the prologue records into the file and runs no records beyond the
    // prologue.
    const auto rects = [&](std::vector<Bytes> prologue) {
        WFILE* pFile = TempFile(File(0, image, {}, prologue));
        QMG2STREAM stream;
        EXPECT_EQ(BoxQmg2OpenFile(pFile, &stream), 0);
        QMG2RENDER state;
        DWORD c = 0;
        RECT rc{};
        // Taken before BoxQmg2Begin, so a background painted at any step would be seen.
        const size_t n = m_dev.CallLog().size();
        EXPECT_EQ(BoxQmg2Begin(&state, nullptr, nullptr, &m_dev, stream, o.wFlags, nullptr, nullptr, &c, nullptr, nullptr, &rc), 0);
        EXPECT_EQ(BoxQmg2Prologue(&state, c, rc), 0);
        BoxQmg2End(&state);
        wclose(pFile);
        // Depth 0 means that the scope opened for the background attributes was closed again, also
        // when nothing was painted.
        EXPECT_EQ(m_dev.AttrsDepth(), 0u);
        return Only(Since(n), {"RectSqr"});
    };
    // 8192 is 0x2000, a fill without an outline, over the whole image and not just part of it.
    EXPECT_EQ(rects({Rec(kQmg2BrushColor, Body().U8(0).Rgbt(200, 0, 0), {}, 3)}),
              (std::vector<std::string>{"RectSqr(8192, 0, 0, 500, 400)"}));
    EXPECT_TRUE(rects({Rec(kQmg2BrushColor, Body().U8(0).Rgbt(255, 255, 255), {}, 3)}).empty()) << "white paints nothing";
    EXPECT_TRUE(rects({Rec(kQmg2BrushColor, Body().U8(0).Rgbt(200, 0, 0), {}, 1)}).empty()) << "not a background record";
    o.wFlags = 0;
    EXPECT_TRUE(rects({Rec(kQmg2BrushColor, Body().U8(0).Rgbt(200, 0, 0), {}, 3)}).empty()) << "no background asked";
}

TEST_F(Qmg2Render, ObjectCapsuleDrawsTheChosenImage)
{
    // Two images: kind 1 first (not chosen), then kind 2 variant 0, a nested picture holding a
    // start record of the same precision and a polyline.
    Body inner;
    // The leading word counts the bytes that come before the nested records: two here, none in the
    // picture with the other precision below.
    inner.U16(2).U16(0xABCD);
    inner.Raw(Rec(kQmg2Start, Body().U16(1200).U16(1200).U8(0)));
    inner.Raw(Poly(0x8000, {{1, 1}, {2, 2}, {3, 3}}));
    const Bytes other = Rec(kQmg2ObjectImage, Body().U16(0).Raw(Bytes(20, 0)));
    const Bytes chosen = Rec(kQmg2ObjectImage, inner);
    Body capsule;
    capsule.U16(0x0400).C16(10).C16(10).C16(0).C16(0).U16(2);
    // Each image has an eight-byte entry that starts with its kind and variant, in the order of
    // the sub-records. The capsule's count of 2 must match the entries written here.
    capsule.U8(1).U8(0).U8(0).U8(0).U16(0).U16(0);
    capsule.U8(2).U8(0).U8(0).U8(0).U16(0).U16(0);
    const auto log = Draw(File(0, kImage, {Rec(kQmg2Capsule, capsule, {other, chosen}), Poly(0x8000, {{5, 5}, {6, 6}})}));
    // The nested picture runs in an attribute scope and a viewport of its own. The pop comes
    // before the last line, so nothing the nested picture set can reach the outer one.
    EXPECT_EQ(Only(log, {"Polyline", "ViewPortSet", "AttrsPush", "AttrsPop"}),
              (std::vector<std::string>{"AttrsPush()", "ViewPortSet(0, 1)", "Polyline(32769, 3)", "AttrsPop()", "Polyline(32769, 2)"}));
    // A different precision in the nested picture stops its drawing there.
    Body wrong;
    wrong.U16(0);
    // The last byte is the precision: 1 here, against 0 in the outer file.
    wrong.Raw(Rec(kQmg2Start, Body().U16(1200).U16(1200).U8(1)));
    wrong.Raw(Poly(0x8000, {{1, 1}, {2, 2}, {3, 3}}));
    wrong.Raw(Bytes(4, 0));
    const auto log2 = Draw(File(0, kImage, {Rec(kQmg2Capsule, capsule, {other, Rec(kQmg2ObjectImage, wrong)}), Poly(0x8000, {{5, 5}, {6, 6}})}));
    // The three-point line of the nested picture is missing, while the line after the capsule is
    // drawn: the refusal stays inside the capsule.
    EXPECT_EQ(Only(log2, {"Polyline"}), (std::vector<std::string>{"Polyline(32769, 2)"}));
}

TEST(Qmg2Tables, BrightnessAndContrast)
{
    BYTE t[256];
    BoxQmg2BrightnessTable(0, t);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t[i], i);
    // Amounts are 16.16 numbers. At 1.0 every entry is pushed to 255, and amounts below -1.0, such
    // as the -2.0 that follows, must stop at 0 and not wrap round in a byte.
    BoxQmg2BrightnessTable(0x10000, t);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t[i], 255);
    BoxQmg2BrightnessTable(-0x20000, t);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t[i], 0);
    // Half brightness lifts 0 to 128, which is 127.5 rounded up, and 255 has to stay at 255.
    BoxQmg2BrightnessTable(0x8000, t);
    EXPECT_EQ(t[0], 128);
    EXPECT_EQ(t[255], 255);
    // Starts at 1 because each entry is compared with the one before it. A table that never falls
    // keeps darker inputs from ending up brighter than lighter ones.
    for (int i = 1; i < 256; ++i)
        ASSERT_GE(t[i], t[i - 1]);
    BoxQmg2ContrastTable(0, t);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t[i], i);
    // Full contrast leaves a hard step: 127 goes to 0 and 128 to 255.
    BoxQmg2ContrastTable(0x10000, t);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t[i], i < 128 ? 0 : 255);
}

// ---- Bitmaps ---------------------------------------------------------------------------------

Bytes BitmapRecord(RECT rc, const std::vector<Bytes>& subs, WORD wFlags = 0)
{
    return Rec(kQmg2Bitmap, Body().U16(wFlags).C16(SHORT(rc.left)).C16(SHORT(rc.top)).C16(SHORT(rc.right)).C16(SHORT(rc.bottom)),
               subs);
}
// Bitmap data of 8 bits a pixel (depth code 4).
Bytes Data8(WORD cx, WORD cy, BYTE bCompression, const Bytes& pixels)
{
    // The pixels go in as given, so for uncompressed data the caller pads each row to four bytes:
    // 2 by 2 pixels take eight bytes.
    return Rec(kQmg2BitmapData, Body().U16(cx).U16(cy).U8(4).U8(bCompression).Raw(pixels));
}

TEST_F(Qmg2Render, BitmapDataIsCheckedAndOnlyTheFirstDrawn)
{
    const RECT rc{0, 0, 40, 40};
    const Bytes px4(16, 1);   // 4 x 4 pixels, rows of 4 bytes
    struct Case {
        const char* what;
        // The run-length case fills one row with 0x83, 7 and repeats it three times with 0xFE, 2,
        // which makes the four rows. In the case past the limit two bytes of data claim about four
        // gigabytes of pixels, so the size must be refused by itself.
        std::vector<Bytes> subs;
        std::vector<std::string> expect;
    } cases[] = {
        {"plain", {Data8(4, 4, 0, px4)}, {"BitmapCreate(0, 0, 40, 40, 4, 4, 8, 0, 0)"}},
        {"only the first of two", {Data8(4, 4, 0, px4), Data8(8, 8, 0, Bytes(64, 1))}, {"BitmapCreate(0, 0, 40, 40, 4, 4, 8, 0, 0)"}},
        {"run-length", {Data8(4, 4, 1, {0x83, 7, 0xFE, 2})}, {"BitmapCreate(0, 0, 40, 40, 4, 4, 8, 0, 0)"}},
        {"row repeat in the first row", {Data8(4, 4, 1, {0xFE, 2})}, {}},
        {"element size 9", {Data8(4, 4, 1, {0x7D, 9, 0x00, 1})}, {}},
        {"pixels short of the size", {Data8(4, 4, 0, Bytes(15, 1))}, {}},
        {"unknown depth", {Rec(kQmg2BitmapData, Body().U16(4).U16(4).U8(9).U8(0).Raw(px4))}, {}},
        {"unknown compression", {Rec(kQmg2BitmapData, Body().U16(4).U16(4).U8(4).U8(2).Raw(px4))}, {}},
        {"zero width", {Data8(0, 4, 0, px4)}, {}},
        {"size past the limit", {Data8(0xFFFF, 0xFFFF, 1, {0x00, 1})}, {}},
        {"no data", {}, {}},
    };
    for (const Case& c : cases) {
        const auto log = Only(Draw(File(0, kImage, {BitmapRecord(rc, c.subs), Poly(0x8000, {{1, 1}, {2, 2}})})),
                              {"BitmapCreate", "BitmapPut", "Polyline"});
        std::vector<std::string> expect = c.expect;
        // A bitmap that was created must also be put, and one that was refused must make neither
        // call.
        if (!expect.empty())
            expect.push_back("BitmapPut(bitmap)");
        expect.push_back("Polyline(32769, 2)");
        EXPECT_EQ(log, expect) << c.what;
    }
}

TEST_F(Qmg2Render, BitmapOutsideTheClipIsNotDrawnAndOnePartlyInsideIsCropped)
{
    const RECT clip{0, 0, 100, 100};
    Options o;
    o.prcClip = &clip;
    const Bytes px(16, 1);
    // The device maps picture units 1:1 here.
    auto log = Only(Draw(File(0, kImage, {BitmapRecord(RECT{500, 500, 540, 540}, {Data8(4, 4, 0, px)})}), o), {"BitmapCreate"});
    // The rectangle lies wholly beyond the clip, so not even a bitmap is made for it.
    EXPECT_TRUE(log.empty());
    log = Only(Draw(File(0, kImage, {BitmapRecord(RECT{80, 80, 120, 120}, {Data8(4, 4, 0, px)})}), o), {"BitmapCreate"});
    ASSERT_EQ(log.size(), 1u);
    // A pixel covers 10 units, so the clip edge at 100 leaves two columns and two rows in sight.
    // One more of each is kept, which gives 3 by 3 pixels up to 110.
    EXPECT_EQ(log[0], "BitmapCreate(80, 80, 110, 110, 3, 3, 8, 0, 0)");
}

TEST_F(Qmg2Render, LargeBitmapGoesInStripsAndAStopEndsThePicture)
{
    // 4096 x 4097 pixels of 8 bits: past what the interface takes at once.
    Bytes rle;
    // Each pair writes 256 zero bytes, so sixteen make the first row of 4096.
    for (int i = 0; i < 16; ++i)
        rle.insert(rle.end(), {0x7F, 0xFF});
    // Each pair repeats the row 256 times, so sixteen add 4096 rows to the first. The 4097 rows, a
    // little over 16 MiB, come from 64 bytes of data.
    for (int i = 0; i < 16; ++i)
        rle.insert(rle.end(), {0xFE, 0xFF});
    const Bytes big = BitmapRecord(RECT{0, 0, 100, 100}, {Data8(4096, 4097, 1, rle)});
    auto log = Only(Draw(File(0, kImage, {big})), {"BitmapCreate", "BitmapCreateChunk", "BitmapPut"});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "BitmapCreateChunk(4096, 4097, 4097, 8, 0, 0)");

    int nCalls = 0;
    // The stop is asked for at the second query alone, which falls between creating the bitmap and
    // putting it. Later queries would answer 0, so the picture has to remember the stop by itself.
    m_dev.SetAbortCall([](void* p) { return ++*static_cast<int*>(p) == 2 ? 1 : 0; }, &nCalls);
    log = Only(Draw(File(0, kImage, {BitmapRecord(RECT{0, 0, 4, 4}, {Data8(4, 4, 0, Bytes(16, 1))}), Poly(0x8000, {{1, 1}, {2, 2}})})),
               {"BitmapCreate", "BitmapPut", "Polyline"});
    // The bitmap is made but not put, and the line after it is missing too.
    EXPECT_EQ(log, (std::vector<std::string>{"BitmapCreate(0, 0, 4, 4, 4, 4, 8, 0, 0)"}));
    EXPECT_TRUE(m_fStopped);
}

TEST_F(Qmg2Render, MonochromeBitmapPaletteAndFramedBitmaps)
{
    Options o;
    o.wFlags = kQmg2Mono;
    o.bThreshold = 128;
    // Against the threshold of 128 the grey 200 turns white and the grey 50 black.
    const Bytes pal = Rec(kQmg2Palette, Body().U16(0).U16(2).Rgbt(200, 200, 200).Rgbt(50, 50, 50));
    Draw(File(0, kImage, {BitmapRecord(RECT{0, 0, 4, 4}, {pal, Data8(4, 4, 0, Bytes(16, 1))})}), o);
    // The bitmap's palette became white and black; it is emptied again after the bitmap.
    const auto log = Only(Since(m_cSetup), {"ColorSetPaletteRgbt"});
    // The log shows the start and count of a palette, not its colours. The palette is set twice
    // with two entries, and the count 0 at the end empties it for the bitmaps that follow.
    EXPECT_EQ(log, (std::vector<std::string>{"ColorSetPaletteRgbt(0, 2)", "ColorSetPaletteRgbt(0, 2)", "ColorSetPaletteRgbt(0, 0)"}));

    Options frames;
    frames.wFlags = kQmg2BitmapFrames;
    // With this flag the outline of the rectangle stands in for the picture, so no bitmap may be
    // created.
    EXPECT_EQ(Only(Draw(File(0, kImage, {BitmapRecord(RECT{1, 2, 3, 4}, {Data8(4, 4, 0, Bytes(16, 1))})}), frames),
                   {"RectSqr", "BitmapCreate"}),
              (std::vector<std::string>{"RectSqr(32768, 1, 2, 3, 4)"}));
}

// A palette bitmap drawn on a DC through the screen device: each pixel shows its palette colour.
TEST(Qmg2Pixels, PaletteBitmapOnTheDc)
{
    DibDc dc(40, 40);
    // White is not in the palette, so a pixel left unpainted cannot pass for a right one.
    dc.Fill(0xFFFFFF);
    CGIWINDISPLAY dev;
    (void)dev.DCSet(dc.hdc);
    const Bytes pal = Rec(kQmg2Palette, Body().U16(0).U16(2).Rgbt(255, 0, 0).Rgbt(0, 0, 255));
    // 2 x 2 pixels: red, blue / blue, red; rows of 4 bytes.
    const Bytes px{0, 1, 0, 0, 1, 0, 0, 0};
    // Two pixels stretched over 40 units cover 20 each, so the points at 10 and 30 lie in the
    // middle of the four squares, away from the seams.
    const Bytes file = File(0, RECT{0, 0, 40, 40}, {BitmapRecord(RECT{0, 0, 40, 40}, {pal, Data8(2, 2, 0, px)})});
    WFILE* pFile = TempFile(file);
    ASSERT_EQ(BoxQmg2DrawFile(pFile, &dev, nullptr, 0, nullptr), 0);
    wclose(pFile);
    // GDI may hold calls back in a batch; they have to be carried out before the bitmap's memory
    // is read directly.
    GdiFlush();
    // The mask drops the unused high byte. Red is 0xFF0000 here, the order of the bitmap's memory
    // and not that of a COLORREF.
    EXPECT_EQ(dc.At(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(dc.At(30, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(dc.At(10, 30) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(dc.At(30, 30) & 0xFFFFFF, 0xFF0000u);
}

TEST(Qmg2Pixels, FilledRectangleInItsColour)
{
    DibDc dc(60, 60);
    dc.Fill(0xFFFFFF);
    CGIWINDISPLAY dev;
    (void)dev.DCSet(dc.hdc);
    // The flag 0x2000 asks for the fill without an outline, so the colour seen inside comes from
    // the brush.
    const Bytes file = File(0, RECT{0, 0, 60, 60},
                            {BrushColor(0, 128, 0), Rec(kQmg2Rectangle, Body().U16(0x2800).C16(10).C16(10).C16(50).C16(50).C16(0).C16(0))});
    WFILE* pFile = TempFile(file);
    ASSERT_EQ(BoxQmg2DrawFile(pFile, &dev, nullptr, 0, nullptr), 0);
    wclose(pFile);
    GdiFlush();
    EXPECT_EQ(dc.At(30, 30) & 0xFFFFFF, 0x008000u);
    EXPECT_EQ(dc.At(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

// A brush texture fills the rectangle after it, tiled from the pixel origin in its palette's
// colours: red, blue over blue, red.
TEST(Qmg2Pixels, ABrushTextureFillsTheRectangleTiled)
{
    DibDc dc(60, 60);
    dc.Fill(0xFFFFFF);
    CGIWINDISPLAY dev;
    (void)dev.DCSet(dc.hdc);
    // The rows are written as 32-bit values with the low byte first: 0x0100 gives the indices 0, 1
    // and 0x0001 gives 1, 0, each followed by two bytes of padding.
    const Bytes texture =
        Rec(kQmg2TextureDef, Body().U16(7).U8(1).U8(2).U8(3).U8(1),
            {Rec(kQmg2Palette, Body().U16(0).U16(2).Rgbt(255, 0, 0).Rgbt(0, 0, 255)),
             Rec(kQmg2BitmapData, Body().U16(2).U16(2).U8(4).U8(0).U32(0x0100).U32(0x0001))});
    const Bytes file = File(0, RECT{0, 0, 60, 60},
                            {texture, Rec(kQmg2BrushTexture, Body().U16(7).U8(2).U16(1).U16(0)),
                             Rec(kQmg2Rectangle, Body().U16(0x2800).C16(10).C16(10).C16(50).C16(50).C16(0).C16(0))});
    WFILE* pFile = TempFile(file);
    ASSERT_EQ(BoxQmg2DrawFile(pFile, &dev, nullptr, 0, nullptr), 0);
    wclose(pFile);
    GdiFlush();
    // Wrong pixels are counted and checked once, as a check per pixel could print up to 1296
    // failures.
    int nWrong = 0;
    // The loops stay two pixels inside the rectangle, so its edges do not matter. Where x + y is
    // even the pixel is red, which ties the tiling to the origin and not to the rectangle's
    // corner.
    for (int y = 12; y < 48; ++y)
        for (int x = 12; x < 48; ++x)
            nWrong += (dc.At(x, y) & 0xFFFFFF) != ((x + y) % 2 == 0 ? 0xFF0000u : 0x0000FFu) ? 1 : 0;
    EXPECT_EQ(nWrong, 0);
    EXPECT_EQ(dc.At(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Qmg2File, RefusedFilesAnswerTheirErrors)
{
    CGIBASE dev(kGiDisplayDevice);
    Bytes notPicture = File(0, kImage, {});
    notPicture[9] = 10;
    WFILE* pFile = TempFile(notPicture);
    EXPECT_EQ(BoxQmg2DrawFile(pFile, &dev, nullptr, 0, nullptr), kQmg2ErrNotPicture);
    // BoxQmg2DrawFile leaves the handle open when it fails as well, so closing it is up to the
    // caller.
    wclose(pFile);
    Bytes farFirst = File(0, kImage, {});
    // Byte 5 is the second byte of the first record's offset, so 0x10 there adds 4096 and points
    // past the end of the file.
    farFirst[5] = 0x10;
    pFile = TempFile(farFirst);
    EXPECT_EQ(BoxQmg2DrawFile(pFile, &dev, nullptr, 0, nullptr), kQmg2ErrSeek);
    wclose(pFile);
    // No start record.
    Bytes noStart = Header();
    const Bytes end = End();
    // The header is good and its first record can be read, but it is the end record, so the
    // failure comes from the missing start and not from the opening.
    noStart.insert(noStart.end(), end.begin(), end.end());
    pFile = TempFile(noStart);
    EXPECT_EQ(BoxQmg2DrawFile(pFile, &dev, nullptr, 0, nullptr), kQmg2Failed);
    wclose(pFile);
}

}  // namespace
