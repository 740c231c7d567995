// boxdraw_test.cpp: a graphics box drawn in its layers through a view whose operations and
// graphics device are recorded into one sequence: the order of the border passes around the
// content, what a fill-only pass leaves out, the print view, the whole-redraw answer, the
// drawing scope while the display captures the box, the caption's origin by its rotation bits,
// outline-only drawing and the border pass's failure paths.
#include "engine/enginetest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/draw/boxdraw.h"
#include "boxes/draw/borderdraw.h"
#include "boxes/model/boxattrs.h"
#include "boxes/styles/fillstyle.h"
#include "engine/redrawflags.h"
#include "display/lines/dspbox.h"
#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/vgx/giinput.h"
#include "platform/win/sysinfo.h"
#include "print/printsettings.h"
#include "support/linestylepackets.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The number under which SetUp stores the one-line style packet. All four entries the fixture sets
// in awLines name it, so the border finds its lines only while that packet is in place.
constexpr WORD kLineStyle = 5;

// One sequence of the view's operations and the device's shapes, in call order.
struct SEQ {
    std::vector<std::string> items;
    CGIBASE* gi = nullptr;
    size_t seen = 0;
};
SEQ g_seq;

// The device's shapes since the last item, each by its kind.
void FlushShapes()
{
    if (g_seq.gi == nullptr)
        return;
    const std::vector<std::string>& log = g_seq.gi->CallLog();
    for (; g_seq.seen < log.size(); ++g_seq.seen) {
        const std::string& s = log[g_seq.seen];
        for (const auto& [prefix, name] : {std::pair{"LineRect(", "line"}, std::pair{"RectSqr(", "rect"},
                                           std::pair{"RectRnd(", "round"}, std::pair{"Polyline(", "poly"},
                                           std::pair{"TfmPush(", "tpush"}, std::pair{"TfmPop(", "tpop"}})
            if (s.rfind(prefix, 0) == 0)
                g_seq.items.push_back(name);
    }
}
void Note(const std::string& s)
{
    // Pending shapes go in before the new item, because they were drawn before this view operation
    // was called. Reversing the two lines would put a layer's lines after its "end" and so outside
    // the layer.
    FlushShapes();
    g_seq.items.push_back(s);
}
std::string Pt(LONG x, LONG y)
{
    return std::to_string(x) + "," + std::to_string(y);
}
int OpBegin()
{
    Note("begin");
    return 0;
}
// Leaves no item, as does OpPop, so saving and restoring the drawing state does not appear in the
// expected sequences.
int OpPush()
{
    return 0;
}
int OpOrigin(LONG dx, LONG dy)
{
    Note("at " + Pt(dx, dy));
    return 0;
}
// Records the rectangle first, then the two placement arguments, then the two scales. The scales
// are shown signed through LONG, which is why an equation's pair reads -65536,-65536 and not as
// large unsigned numbers.
int OpTransform(LONG x, LONG y, LONG cx, LONG cy, UINT a, UINT b, DWORD sx, DWORD sy)
{
    Note("transform " + Pt(x, y) + " " + Pt(cx, cy) + " " + Pt(LONG(a), LONG(b)) + " " + Pt(LONG(sx), LONG(sy)));
    return 0;
}
int OpEndTransform()
{
    Note("end transform");
    return 0;
}
int OpPop()
{
    return 0;
}
// The rectangle is recorded, which lets the rotation test see that it stays the same however the
// origin moves. The fifth argument is left out of the item.
int OpEnd(LONG x, LONG y, LONG cx, LONG cy, LONG)
{
    Note("end " + Pt(x, y) + " " + Pt(cx, cy));
    return 0;
}
int OpTurn(LONG angle)
{
    Note("turn " + std::to_string(angle));
    return 0;
}
int OpRotate(LONG angle)
{
    // The angle arrives with its whole part in the upper 16 bits: 90 comes in as 5898240, and the
    // shift brings it back to 90. OpTurn's angle is written down as it comes.
    Note("rotate " + std::to_string(angle >> 16));
    return 0;
}

// The items from "begin" to "end" of each drawing opened, shortened to the layer it belongs to:
// the origin it starts at and the shapes inside.
std::vector<std::string> Layers()
{
    FlushShapes();
    std::vector<std::string> v;
    std::string cur;
    for (const std::string& s : g_seq.items) {
        if (s == "begin") {
            // Drops whatever was logged since the last "end", so shapes drawn outside a view
            // drawing do not leak into the next layer. A pass that opens no drawing therefore
            // gives an empty list even when it drew shapes.
            cur.clear();
            continue;
        }
        // "end transform" shares the prefix "end " but closes only a transform, so it must not
        // finish the layer.
        if (s.rfind("end ", 0) == 0 && s != "end transform") {
            v.push_back(cur);
            continue;
        }
        if (s == "end transform" || s.rfind("transform", 0) == 0)
            continue;
        cur += cur.empty() ? s : " " + s;
    }
    // Repeated shapes as one with their count: "line line line" is "line*3".
    for (std::string& layer : v) {
        std::string out, last;
        int n = 0;
        // Writes out the run just finished: the word itself, and its count when there is more than
        // one. The first word of a layer calls it with n still 0, when there is no run to write
        // yet.
        const auto put = [&]() {
            if (n == 0)
                return;
            out += (out.empty() ? "" : " ") + last + (n > 1 ? "*" + std::to_string(n) : "");
        };
        size_t i = 0;
        while (i <= layer.size()) {
            size_t j = layer.find(' ', i);
            if (j == std::string::npos)
                j = layer.size();
            std::string word = layer.substr(i, j - i);
            // An origin is two words ("at x,y").
            if (word == "at") {
                // Takes the coordinates into the same word, so j moves on from the blank after
                // "at" to the one after "x,y", or to the end of the layer when nothing follows the
                // origin.
                const size_t k = layer.find(' ', j + 1);
                word = layer.substr(i, (k == std::string::npos ? layer.size() : k) - i);
                j = k == std::string::npos ? layer.size() : k;
            }
            if (word == last) {
                ++n;
            } else {
                put();
                last = word;
                n = 1;
            }
            i = j + 1;
        }
        // The last run has no differing word after it to trigger the write, so it is written here.
        put();
        layer = out;
    }
    return v;
}

// Stands in for the device's translate entry and answers a nonzero code, which the border pass has
// to treat as a failed translation.
int FailTranslate(GIHANDLE, BYTE, BYTE, double, double)
{
    return 1;
}

// Sets up a page view over a recording device and one text box with a line on each side and a
// fill. The box covers 100,200 to 500,500 and its content sits 40 units in from each edge, so the
// origin alone tells a border layer from a content layer. The globals set here point at members of
// the fixture, so TearDown must clear them before those members go.
class BoxDrawTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Starts from a copy of the shared recording table, so replacing entries here does not
        // alter the table for other tests, and operations that are not replaced keep its entries.
        m_ops = *RecVopTable();
        m_ops.BeginGraphic = OpBegin;
        m_ops.PushDrawState = OpPush;
        m_ops.MoveOrigin = OpOrigin;
        m_ops.PushTransform = OpTransform;
        m_ops.PopTransform = OpEndTransform;
        m_ops.PopDrawState = OpPop;
        m_ops.EndGraphic = OpEnd;
        m_ops.SetTextRotation = OpTurn;
        m_ops.Rotate = OpRotate;
        m_view.ops = &m_ops;
        m_view.wViewMode = kVwViewPage;
        m_view.scaleH = VWSCALE{1, 10, 1};
        m_view.scaleV = VWSCALE{1, 10, 1};
        m_view.pDevice = &m_gi;
        g_dsp.pView = &m_view;
        g_boxDraw = BOXDRAWSTATE{};
        g_boxDrawNest = BOXDRAWNEST{};
        m_gi.SetRecording(true);
        g_seq = SEQ{};
        g_seq.gi = &m_gi;
        // Held in an optional so that the packets are created after the engine's own SetUp and
        // destroyed before its TearDown, not with the fixture object.
        m_packets.emplace();
        m_packets->Put(kLineStyle, LineStylePackets::OneLine(20));

        m_border.bLineMask = kBdLineLeft | kBdLineRight | kBdLineTop | kBdLineBottom;
        for (UINT s : {kBdLeft, kBdRight, kBdTop, kBdBottom})
            m_border.awLines[s] = kLineStyle;
        m_border.wLineCount = 4;
        m_border.abColour[3] = 100;
        m_border.abShadowColour[3] = 100;
        m_fill.bKind = kBdaFillPattern;
        m_fill.abFore[0] = m_fill.abFore[1] = m_fill.abFore[2] = 128;
        m_fill.abFore[3] = 100;
        m_fill.abBack[0] = m_fill.abBack[1] = m_fill.abBack[2] = 255;
        m_fill.abBack[3] = 100;

        // The rectangles hold x, y, width and height: 100 + 400 gives a right edge of 500 and 200
        // + 300 a bottom of 500. The content ends at 140 + 320 = 460 and 240 + 220 = 460.
        m_work.border.rc = BOXDRAWRECT{100, 200, 400, 300};
        m_work.border.pData = &m_border;
        m_work.border.pFill = &m_fill;
        m_work.content.rc = BOXDRAWRECT{140, 240, 320, 220};
        m_work.content.bType = kBoxCtText;
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_boxDraw = BOXDRAWSTATE{};
        g_boxDrawNest = BOXDRAWNEST{};
        g_seq = SEQ{};
        // The print view test changes the program's print settings; they are released here so that
        // its resolution does not carry over to later tests.
        PrnReleaseProgramSettings();
        m_packets.reset();
        EngineTest::TearDown();
    }
    int Draw(UINT uFlags = 0) { return BoxDrawInView(&m_work, nullptr, &m_view, uFlags); }

    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    CGIBASE m_gi{0};
    std::optional<LineStylePackets> m_packets;
    BORDERDATA m_border{};
    FILLSTYLE m_fill{};
    // Only points at m_border and m_fill and does not own them, so a test may change those two, or
    // set the pointers to null, between two draws.
    BOXWORKREC m_work{};
};

// The layers as the page sees them: "at x,y" is where a drawing starts, then what it draws. The
// border's drawing starts at the box's corner, the content's at its own.
const std::string kBorder = "at 100,200";
const std::string kContent = "at 140,240";

// One Draw opens up to three drawings for this box, and each row lists them in order. The caption
// is left empty by the fixture and adds no layer.
TEST_F(BoxDrawTest, TheFillComesBeforeTheContentAndTheLinesAfterIt)
{
    const struct {
        const char* name;
        BYTE bShadow;
        WORD wRadius;
        std::vector<std::string> layers;
    } rows[] = {
        // The fill is one rectangle, the lines four pieces; a square shadow adds two bars to the
        // lines' pass.
        {"neither shadow nor radius", kBdShadowNone, 0, {kBorder + " rect", kContent, kBorder + " line*4"}},
        {"a shadow only", kBdShadowLowerRight, 0, {kBorder + " rect", kContent, kBorder + " line*6"}},
        {"a radius only", kBdShadowNone, 60, {kBorder + " round", kContent, kBorder + " round"}},
        // A rounded shadow lies under the fill that covers it: shadow and filled ring in one
        // pass before the content, none after it.
        {"a shadow with a radius", kBdShadowLowerRight, 60, {kBorder + " round*2", kContent}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_seq.items.clear();
        g_seq.seen = m_gi.CallLog().size();
        m_border.bShadowLocation = r.bShadow;
        // The shadow's extents go back to 0 in rows without a shadow, because m_border is reused
        // from row to row and would keep the 60 of the row before.
        m_border.wShadowSize = m_border.wShadowHeight = r.bShadow != 0 ? 60 : 0;
        m_border.wCornerRadius = r.wRadius;
        EXPECT_EQ(Draw(), 0);
        EXPECT_EQ(Layers(), r.layers);
    }
}

TEST_F(BoxDrawTest, AFillOnlyPassDrawsNoShadowAndLeavesTheBorderAsItWas)
{
    m_border.bShadowLocation = kBdShadowLowerRight;
    m_border.wShadowSize = m_border.wShadowHeight = 60;
    // Differs from the 100 set by the fixture, so the check below tells a true restore from a
    // reset to the usual value.
    m_border.abColour[3] = 70;
    const BYTE bFlags = m_border.bFlags;
    ASSERT_EQ(BoxDrawBorderPass(&m_work.border, 0, kBoxPassFill), 0);
    EXPECT_EQ(Layers(), std::vector<std::string>{kBorder + " rect"}) << "the fill alone: no lines, no shadow";
    EXPECT_EQ(m_border.abColour[3], 70) << "the shading is restored";
    EXPECT_EQ(m_border.bFlags, bFlags) << "and the use-colour flag";
    g_seq.items.clear();
    ASSERT_EQ(BoxDrawBorderPass(&m_work.border, 0, kBoxPassLines), 0);
    EXPECT_EQ(Layers(), std::vector<std::string>{kBorder + " line*6"}) << "the four lines and the shadow's two bars";
    // A lines pass must leave the record's fill pointer as it found it, since the next fill pass
    // on the same record reads it again.
    EXPECT_EQ(m_work.border.pFill, &m_fill) << "the fill is given back after a lines pass";
}

TEST_F(BoxDrawTest, APassWithNothingToDrawOpensNoDrawing)
{
    const struct {
        const char* name;
        bool fBorder, fFill;
        UINT uPass;
    } rows[] = {
        {"pass 0", true, true, 0},
        {"lines without a border style", false, true, kBoxPassLines},
        {"a fill without a fill", true, false, kBoxPassFill},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_seq.items.clear();
        m_work.border.pData = r.fBorder ? &m_border : nullptr;
        m_work.border.pFill = r.fFill ? &m_fill : nullptr;
        EXPECT_EQ(BoxDrawBorderPass(&m_work.border, 0, r.uPass), 0);
        EXPECT_TRUE(Layers().empty());
        // Layers reports only drawings that were closed. The raw items also show a drawing opened
        // and left open, or a shape drawn outside one, and Layers has already brought in any
        // pending shapes.
        EXPECT_TRUE(g_seq.items.empty());
    }
}

// With kBoxDrawTransformed the pass works on the device's own transform stack and not through the
// view's operations. The push must be matched by a pop on the failure path too, or later drawing
// on the same device would start from a leftover transform.
TEST_F(BoxDrawTest, ATransformedPassTranslatesTheDeviceAndAFailedTranslationAnswers5)
{
    ASSERT_EQ(BoxDrawBorderPass(&m_work.border, kBoxDrawTransformed, kBoxPassBoth), 0);
    EXPECT_EQ(Layers(), std::vector<std::string>{}) << "no view drawing is opened";
    FlushShapes();
    EXPECT_EQ(g_seq.items.front(), "tpush");
    EXPECT_EQ(g_seq.items.back(), "tpop");
    EXPECT_EQ(m_gi.TransformDepth(), 0u);

    const int aIds[] = {kGiInTfmTranslate};
    const GIINFUNC aFuncs[] = {GiInEntry<kGiInTfmTranslate>(FailTranslate)};
    // Replaces just the translate entry, on this test's own device, so the push before it and the
    // pop after it still run and are logged.
    ASSERT_EQ(m_gi._InFuncsSet(aIds, aFuncs, 1), kGiOk);
    g_seq.items.clear();
    EXPECT_EQ(BoxDrawBorderPass(&m_work.border, kBoxDrawTransformed, kBoxPassBoth), kBoxDrawTransformFailed);
    FlushShapes();
    EXPECT_EQ(g_seq.items, (std::vector<std::string>{"tpush", "tpop"})) << "popped, nothing drawn";
    EXPECT_EQ(m_gi.TransformDepth(), 0u);
}

TEST_F(BoxDrawTest, ThePrintViewDrawsEveryLayerInOrderWithoutTheCache)
{
    ASSERT_EQ(PrnProgramSettings()->SetDpiX(120), S_OK);
    ASSERT_EQ(PrnProgramSettings()->SetDpiY(120), S_OK);
    m_view.wViewMode = kBdaPrintView;
    // On screen this value makes BoxDrawInView draw nothing and answer kBoxDrawRedrawAll, and the
    // rendering flag below with scope 0 would leave the content alone. Both are set so that the
    // four layers prove the print view passes over them.
    m_work.wDisplay = kBoxDisplayUnchanged;   // no redraw request while printing
    m_work.cache.flags = kDbcRendering;       // nor the capture's scope
    m_work.caption.rc = BOXDRAWRECT{100, 520, 400, 60};
    m_work.caption.bType = kBoxCtText;
    EXPECT_EQ(Draw(), 0);
    const std::vector<std::string> layers = Layers();
    ASSERT_EQ(layers.size(), 4u);
    // Only the origin is compared for the two border layers; the shapes that follow it are left
    // open.
    EXPECT_EQ(layers[0].rfind("at 100,200", 0), 0u) << "the fill";
    EXPECT_EQ(layers[1], kContent);
    EXPECT_EQ(layers[2].rfind("at 100,200", 0), 0u) << "the lines";
    EXPECT_EQ(layers[3], "at 100,520") << "the caption last";
    EXPECT_EQ(g_eng.redraw.flags & kRedrawWhole, 0);
}

TEST_F(BoxDrawTest, ABoxUnchangedOnItsPageAsksForAWholeRedrawInstead)
{
    // Set beforehand so that the check at the end can tell adding the whole-redraw bit from
    // overwriting the flags.
    g_eng.redraw.flags = kRedrawReposition;
    m_work.wDisplay = kBoxDisplayUnchanged;
    EXPECT_EQ(Draw(), kBoxDrawRedrawAll);
    EXPECT_TRUE(Layers().empty()) << "nothing drawn";
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole) << "whole redraw, keeping 0x80";
}

// In each row the layers inside the captured image and those drawn around it add up to the full
// four, with none in both lists. A layer in both would be painted twice, and one in neither would
// be lost from the page.
TEST_F(BoxDrawTest, WhileCapturedOnlyTheLayersOfTheDrawingScopeAreDrawnTheOthersAroundTheImage)
{
    m_work.caption.rc = BOXDRAWRECT{100, 520, 400, 60};
    m_work.caption.bType = kBoxCtText;
    const std::string kCaption = "at 100,520";
    const struct {
        const char* name;
        WORD wScope;
        std::vector<std::string> inside, around;
    } rows[] = {
        {"scope 0: the content alone", 0, {kContent}, {kBorder + " rect", kBorder + " line*4", kCaption}},
        {"scope 0x01: with the border passes", kBoxScopeBorder, {kBorder + " rect", kContent, kBorder + " line*4"},
         {kCaption}},
        {"scope 0x03: everything", kBoxScopeBorder | kBoxScopeCaption,
         {kBorder + " rect", kContent, kBorder + " line*4", kCaption}, {}},
    };
    DSPBOX box{};
    box.contentLink = &m_work;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_work.wScope = r.wScope;
        m_work.cache.flags = kDbcRendering;
        g_seq.items.clear();
        EXPECT_EQ(Draw(), 0);
        EXPECT_EQ(Layers(), r.inside);
        // Ends the capture, then asks for both halves of the surroundings, first with false and
        // then with true. The items are not cleared between the two calls, so around holds their
        // joint result in order.
        m_work.cache.flags = 0;
        g_seq.items.clear();
        BoxDrawAroundCache(&box, nullptr, false);
        BoxDrawAroundCache(&box, nullptr, true);
        EXPECT_EQ(Layers(), r.around);
    }
    // Drawn without a capture, every layer is drawn: the same picture with the cache off.
    m_work.wScope = 0;
    g_seq.items.clear();
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(Layers(), (std::vector<std::string>{kBorder + " rect", kContent, kBorder + " line*4", kCaption}));
}

// Turning over starts from the last unit of the width, 100 + 400 - 1 = 499, while the top stays at
// 520. With both bits set the origin is the same, but a rotation comes before the text turn. The
// rectangle given at the end is the unrotated one in every row.
TEST_F(BoxDrawTest, ATextRecordStartsWhereItsRotationBitsSay)
{
    const struct {
        BYTE bits;
        std::vector<std::string> items;
    } rows[] = {
        {0, {"begin", "at 100,520", "end 100,520 400,60"}},
        {kBoxTextTurnLeft, {"begin", "at 100,520", "turn 2700", "end 100,520 400,60"}},
        {kBoxTextTurnOver, {"begin", "at 499,520", "turn 1800", "end 100,520 400,60"}},
        {kBoxTextTurnBits, {"begin", "at 499,520", "rotate 90", "turn 900", "end 100,520 400,60"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.bits));
        BOXCONTENTREC caption{};
        caption.rc = BOXDRAWRECT{100, 520, 400, 60};
        caption.bType = kBoxCtText;
        caption.bRotation = r.bits;
        g_seq.items.clear();
        EXPECT_EQ(BoxDrawCaption(&caption, nullptr, &m_view, 0), 0);
        FlushShapes();
        EXPECT_EQ(g_seq.items, r.items);
    }
}

TEST_F(BoxDrawTest, OutlineOnlyTextIsARectangleOutlineAndNoCaptionDrawsNothing)
{
    BOXCONTENTREC text{};
    text.rc = BOXDRAWRECT{140, 240, 320, 220};
    text.bType = kBoxCtText;
    // The device's log is read directly here, because FlushShapes would shorten the call to "rect"
    // and lose its coordinates.
    const size_t from = m_gi.CallLog().size();
    EXPECT_EQ(BoxPaintContent(&text, nullptr, &m_view, kBoxDrawTransformed), 0);
    ASSERT_EQ(m_gi.CallLog().size(), from + 1);
    // The far corner is inclusive: 140 + 320 - 1 and 240 + 220 - 1 are both 459.
    EXPECT_EQ(m_gi.CallLog().back(), "RectSqr(32768, 140, 240, 459, 459)");
    BOXCONTENTREC none{};
    g_seq.items.clear();
    // Steps past the outline just checked, which would otherwise be taken up by the next flush and
    // look like something the empty caption had drawn.
    g_seq.seen = m_gi.CallLog().size();
    EXPECT_EQ(BoxDrawCaption(&none, nullptr, &m_view, 0), 0);
    FlushShapes();
    EXPECT_TRUE(g_seq.items.empty());
}

// The two halves of the placement byte each choose a position: 1 in both gives 4,1, 2 gives 1,2, 3
// gives 2,4 and 0 gives 0,0. The scales 0x10000 and 0x20000 pass through as 65536 and 131072. An
// equation ignores both and gets 0,0 with -65536 twice. The rectangle starts at 0,0 because the
// origin has already been moved to the content's corner.
TEST_F(BoxDrawTest, AnImageFramePlacesItsContentByItsPlacementAndScales)
{
    const struct {
        BYTE bType, bPlacement;
        const char* transform;
    } rows[] = {
        {kBoxCtImage, 0x11, "transform 0,0 320,220 4,1 65536,131072"},
        {kBoxCtImage, 0x22, "transform 0,0 320,220 1,2 65536,131072"},
        {kBoxCtImage, 0x33, "transform 0,0 320,220 2,4 65536,131072"},
        {kBoxCtImage, 0x00, "transform 0,0 320,220 0,0 65536,131072"},
        {kBoxCtEquation, 0x11, "transform 0,0 320,220 0,0 -65536,-65536"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.transform);
        BOXCONTENTREC c{};
        c.rc = BOXDRAWRECT{140, 240, 320, 220};
        c.bType = r.bType;
        c.bPlacement = r.bPlacement;
        c.alScale[0] = 0x10000;
        c.alScale[1] = 0x20000;
        EXPECT_EQ(BoxContentIsTransformed(c), 1);
        g_seq.items.clear();
        EXPECT_EQ(BoxPaintContent(&c, nullptr, &m_view, 0), 0);
        EXPECT_EQ(g_seq.items, (std::vector<std::string>{"begin", "at 140,240", r.transform, "end transform",
                                                          "end 140,240 320,220"}));
    }
    BOXCONTENTREC text{};
    text.bType = kBoxCtText;
    EXPECT_EQ(BoxContentIsTransformed(text), 0);
}

// The page display's drawer over the display record: the border takes the record's rectangle;
// a stopping layer and a redraw request answer "not drawn"; the nesting counter comes back down.
TEST_F(BoxDrawTest, TheContentDrawerDrawsAtTheDisplayRecordAndLowersTheNestingCounter)
{
    DSPBOX box{};
    box.x = 300;
    box.y = 400;
    box.width = 200;
    box.height = 100;
    box.contentLink = &m_work;
    // An empty content rectangle makes the drawer use the whole box, so the content starts at
    // 300,400 as the border does. The border's stored rectangle at 100,200 gives way to the
    // display record too.
    m_work.content.rc = BOXDRAWRECT{};
    m_work.cache.flags = kDbcRendering;
    m_work.wScope = kBoxScopeBorder;
    EXPECT_EQ(BoxDrawContent(&box, nullptr), 1);
    EXPECT_EQ(Layers(), (std::vector<std::string>{"at 300,400 rect", "at 300,400", "at 300,400 line*4"}))
        << "the content fills the box when it has no rectangle of its own";
    EXPECT_EQ(g_boxDrawNest.nDepth, 0);
    m_work.wDisplay = kBoxDisplayUnchanged;
    EXPECT_EQ(BoxDrawContent(&box, nullptr), 0);
    // The counter is checked again after the refused draw, because an early return that skipped
    // lowering it would leave the next draw looking nested.
    EXPECT_EQ(g_boxDrawNest.nDepth, 0);
    box.contentLink = nullptr;
    EXPECT_EQ(BoxDrawContent(&box, nullptr), 0) << "nothing to draw without a working record";
}

// Two results are checked: the mode, and what happens to the handle. The handle stays at 0 only
// when the cache is usable and bKeep is set; in the lower-layer rows that lack either one it
// becomes kBoxNoCacheHandle.
TEST_F(BoxDrawTest, TheCacheModeFollowsTheWrapLayerAndKind)
{
    DSPBOX box{};
    box.contentLink = &m_work;
    const struct {
        const char* name;
        BYTE bWrap, bLayer, bKindIndex, bFlags1;
        bool fUsable;
        BYTE bKeep;
        BYTE mode;
        SHORT handle;
    } rows[] = {
        {"unwrapped, lower layer, no cache: -2", 6, 0, 1, 0, false, 1, 2, kBoxNoCacheHandle},
        {"unwrapped, lower layer, a kept cache", 6, 0, 1, 0, true, 1, 2, 0},
        {"unwrapped, lower layer, not kept: released", 6, 0, 1, 0, true, 0, 2, kBoxNoCacheHandle},
        {"unwrapped in the upper layer, kind 0", 6, kBoxWorkUpperLayer, 0, 0, true, 1, 1, 0},
        {"contour wrap", 0x10, 0, 1, 0, true, 1, 1, 0},
        {"second flag byte", 0, 0, 1, kBoxWorkCacheMode1, true, 1, 1, 0},
        {"none of them", 0, 0, 1, 0, true, 1, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_work.bWrap = r.bWrap;
        m_work.bLayer = r.bLayer;
        m_work.bKindIndex = r.bKindIndex;
        m_work.abFlags[1] = r.bFlags1;
        m_work.bKeep = r.bKeep;
        // Reset for each row, since BoxCacheMode writes to the record and a released handle would
        // otherwise carry over into the next row.
        m_work.nCacheHandle = 0;
        EXPECT_EQ(BoxCacheMode(&box, &m_view, r.fUsable), r.mode);
        EXPECT_EQ(m_work.nCacheHandle, r.handle);
    }
}

// The answer is the smallest rectangle round the layers in scope. For content and caption, 140,240
// to 460,460 joined with 100,520 to 500,580 gives 100,240 to 500,580.
TEST_F(BoxDrawTest, TheCapturedRectangleFollowsTheDrawingScope)
{
    DSPBOX box{};
    box.x = 100;
    box.y = 200;
    box.width = 400;
    box.height = 300;
    box.contentLink = &m_work;
    // Relative to the box and not to the page: 200 + 320 puts the top at 520, and the height of 60
    // puts the bottom at 580.
    m_work.rcCaptionAt = BOXDRAWRECT{0, 320, 400, 60};   // from the box's corner: 100, 520 on the page
    const struct {
        WORD wScope;
        RECT rc;
    } rows[] = {
        {0, {140, 240, 460, 460}},                                     // the content alone
        {kBoxScopeBorder, {100, 200, 500, 500}},                       // the box
        {kBoxScopeCaption, {100, 240, 500, 580}},                      // content and caption
        {kBoxScopeBorder | kBoxScopeCaption, {100, 200, 500, 580}},    // box and caption
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.wScope);
        m_work.wScope = r.wScope;
        const RECT rc = BoxCaptureRect(&box);
        EXPECT_EQ(rc.left, r.rc.left);
        EXPECT_EQ(rc.top, r.rc.top);
        EXPECT_EQ(rc.right, r.rc.right);
        EXPECT_EQ(rc.bottom, r.rc.bottom);
    }
    // A box with a drawer of its own is captured over its display record.
    m_work.pfnDraw = [](DSPBOX*, DRAWCTX*) { return 1; };
    m_work.wScope = 0;
    const RECT rc = BoxCaptureRect(&box);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.bottom, 500);
}

}  // namespace

namespace {

// The rows run down the order of precedence: paper while printing, the linked item, the system
// window colour, white in the page view, then the stored paper colour. The first row has a linked
// item and system colours on as well, so the paper has to win against both.
TEST_F(BoxDrawTest, TheColourBehindABoxIsThePaperWhilePrintingElseTheLinkedItemsOrTheScreensOwn)
{
    // These settings are global and the fixture does not restore them, so the test keeps a copy
    // and puts it back at the end. The loop uses EXPECT and not ASSERT, so a failing row does not
    // skip that last step.
    const DSPSCREENSETTINGS saved = g_dspScreenSettings;
    const COLORREF crLinked = RGB(10, 20, 30);
    const COLORREF crPaper = RGB(200, 190, 180);
    const struct {
        const char* name;
        WORD wMode;
        bool fLinked;
        BOOL fSystemColors;
        COLORREF crAnswer;
    } rows[] = {
        {"printing takes the paper over everything", kBdaPrintView, true, TRUE, crPaper},
        {"a linked item's own colour on screen", kVwViewPage, true, TRUE, crLinked},
        {"the window colour under the system colours", kVwViewPage, false, TRUE, GetSysColor(COLOR_WINDOW)},
        {"white in the page view", kVwViewPage, false, FALSE, RGB(255, 255, 255)},
        {"the stored paper colour in the web view", kVwViewWeb, false, FALSE, crPaper},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The stored paper colour is switched on in every row, so the white and window-colour rows
        // show it being passed over and not merely absent.
        g_dspScreenSettings.fPaperOverride = TRUE;
        g_dspScreenSettings.crPaperOverride = crPaper;
        g_dspScreenSettings.fSystemColors = r.fSystemColors;
        m_view.wViewMode = r.wMode;
        EXPECT_EQ(BoxBackgroundColour(&m_view, r.fLinked ? &crLinked : nullptr), r.crAnswer);
    }
    g_dspScreenSettings = saved;
}

}  // namespace
