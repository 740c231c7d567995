// Tests of the selection inversions: slots 32 and 33 on a DIB section (inverting twice gives the
// screen back, marking mode, the composed line, the drag outline), the skewed rectangles handed to
// them and the skew of table cells.
#include "display/dspstate.h"
#include "display/screen/highlight.h"

#include "codes/revealpane.h"
#include "commands/dragseams.h"
#include "display/lines/dsptables.h"
#include "display/screen/fills.h"
#include "display/screen/screentest.h"
#include "engine/engstate.h"
#include "support/recordingviewops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// It has no top byte, so it compares equal to what Px returns after masking.
constexpr uint32_t kHlWhite = 0xFFFFFF;

class HighlightScreenTest : public ScreenViewTest {
protected:
    HighlightScreenTest() : ScreenViewTest(40, 32) {}
    // These globals outlive the test. They are reset before the base class tears down, so a drag
    // state or marking mode cannot leak into the next test.
    void TearDown() override
    {
        g_eng.dwStateFlags = 0;
        g_styMarkingMode = FALSE;
        g_edtDragOutlineColor = RGB(0, 0, 0);
        ScreenViewTest::TearDown();
    }
    // Flushes GDI's batch before reading the memory, then finds the pixel as row times width plus
    // column. The mask drops the top byte, which holds no colour.
    uint32_t Px(int x, int y) const
    {
        GdiFlush();
        return m_dc.bits[y * m_dc.cx + x] & 0xFFFFFF;
    }
    // A screen that shows where every pixel came from: a different grey per row and column.
    void Paint()
    {
        // The factors keep each part within one byte: the last column gives 39 x 5 = 195 and the
        // last row 31 x 7 = 217. A bitmap wider than 52 or higher than 37 would overflow into the
        // neighbouring byte, and the positions would no longer be distinct.
        for (int y = 0; y < m_dc.cy; ++y)
            for (int x = 0; x < m_dc.cx; ++x)
                m_dc.bits[y * m_dc.cx + x] = static_cast<uint32_t>((x * 5) << 16 | (y * 7) << 8 | 0x40);
    }
    // Copies the pixels whole, including the top byte that Px masks off. Single entries can still
    // be compared with Px after Paint, because Paint writes that byte as zero.
    std::vector<uint32_t> Snapshot() const
    {
        GdiFlush();
        return std::vector<uint32_t>(m_dc.bits, m_dc.bits + m_dc.cx * m_dc.cy);
    }
};

// Drawing the same rectangle twice must cancel out in every mode, since that is how a highlight is
// removed. The rectangle covers columns 4 to 13 and rows 5 to 12, so column 14 and row 13 are the
// first ones that must stay. The outline row expects no change because the probe lies inside, away
// from the edge.
TEST_F(HighlightScreenTest, Slot32InvertsAndASecondCallGivesTheScreenBack)
{
    const struct {
        const char* name;
        DWORD state;
        BOOL marking;
        bool changes;       // the first call changes the inside of the rectangle
    } rows[] = {
        {"plain inversion", 0, FALSE, true},
        {"marking mode fills with the marker colour", 0, TRUE, true},
        {"a mode that owns the cursor draws nothing", kDspStateModeOwnsCursor, FALSE, false},
        {"the drag outline", kDspStateModeOwnsCursor | kDspStateDragOutline, FALSE, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Paint();
        const auto before = Snapshot();
        g_eng.dwStateFlags = r.state;
        g_styMarkingMode = r.marking;
        DspScreenInvertRect(4, 5, 10, 8, 0, 0);
        EXPECT_EQ(Px(8, 9) != before[9 * 40 + 8], r.changes) << "inside";
        EXPECT_EQ(Px(14, 9), before[9 * 40 + 14]) << "right of it";
        EXPECT_EQ(Px(8, 13), before[13 * 40 + 8]) << "below it";
        DspScreenInvertRect(4, 5, 10, 8, 0, 0);
        EXPECT_EQ(Snapshot(), before);
    }
    // The plain inversion is the colour's complement.
    m_dc.Fill(0x123456);
    g_eng.dwStateFlags = 0;
    g_styMarkingMode = FALSE;
    DspScreenInvertRect(0, 0, 2, 2, 0, 0);
    // Each byte is subtracted from 0xFF: 0x12 gives 0xED, 0x34 gives 0xCB and 0x56 gives 0xA9.
    EXPECT_EQ(Px(1, 1), 0xEDCBA9u);
}

// The outline needs both state bits. The far edges are inclusive, 4 + 10 - 1 = 13 and 5 + 8 - 1 =
// 12.
TEST_F(HighlightScreenTest, TheDragOutlineIsTheRectanglesEdgeOnly)
{
    m_dc.Fill(kHlWhite);
    g_edtDragOutlineColor = RGB(255, 0, 0);
    g_eng.dwStateFlags = kDspStateModeOwnsCursor | kDspStateDragOutline;
    DspScreenInvertRect(4, 5, 10, 8, 0, 0);
    // NOT(pen XOR white) is the pen's colour.
    for (const POINT p : {POINT{4, 5}, POINT{13, 5}, POINT{13, 12}, POINT{4, 12}, POINT{9, 5}, POINT{4, 9}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(Px(p.x, p.y), 0xFF0000u);
    }
    EXPECT_EQ(Px(8, 9), kHlWhite) << "the inside stays";
    EXPECT_EQ(Px(14, 5), kHlWhite) << "nothing beyond the corner";
    // The two horizontal edges have 10 pixels each, corners included, so the vertical ones add 8 -
    // 2 = 6 each, 32 in all. A corner drawn twice would invert back and lower the count.
    EXPECT_EQ(PixCount(m_dc.hbm, RECT{0, 0, 40, 32}, RGB(255, 0, 0)), 2L * 10 + 2L * 6);
}

// While the view draws into a memory DC, the rectangle is stored in pendingInvert and the screen
// is left alone. Four different numbers make sure that no two fields are swapped.
TEST_F(HighlightScreenTest, Slot32WaitsWhileALineIsComposedOffScreen)
{
    m_dc.Fill(kHlWhite);
    m_view.draw.drawFlags = kVwDrawMemoryDC;
    DspScreenInvertRect(3, 4, 6, 7, 0, 0);
    EXPECT_EQ(Px(5, 6), kHlWhite);
    EXPECT_EQ(g_dspScreen.pendingInvert.x, 3);
    EXPECT_EQ(g_dspScreen.pendingInvert.y, 4);
    EXPECT_EQ(g_dspScreen.pendingInvert.cx, 6);
    EXPECT_EQ(g_dspScreen.pendingInvert.cy, 7);
}

TEST_F(HighlightScreenTest, Slot33InvertsTheQuadrilateralAtTheOrigin)
{
    Paint();
    const auto before = Snapshot();
    // The corners are relative to this origin, so on screen they are (10, 2), (22, 2), (30, 12)
    // and (18, 12). The left side moves 0.8 columns a row: it is near 10.8 in row 3 and 17.2 in
    // row 11, which puts column 11 inside at the top but outside at the bottom.
    g_dspScreen.originX = 10;
    g_dspScreen.originY = 2;
    // A parallelogram leaning right by 8 over 10 rows.
    const POINT corners[4] = {{0, 0}, {12, 0}, {20, 10}, {8, 10}};
    DspScreenInvertQuad(corners);
    EXPECT_NE(Px(12, 3), before[3 * 40 + 12]) << "inside near the top left";
    EXPECT_EQ(Px(11, 11), before[11 * 40 + 11]) << "left of the leaning side";
    EXPECT_NE(Px(27, 11), before[11 * 40 + 27]) << "inside near the bottom right";
    EXPECT_EQ(Px(9, 3), before[3 * 40 + 9]) << "left of the origin";
    DspScreenInvertQuad(corners);
    EXPECT_EQ(Snapshot(), before);
}

using LOG = std::vector<std::string>;

// Calls go to a recording table of view operations, so the tests compare logged calls and not
// pixels. The global view pointer is saved and put back, because it would otherwise point at a
// member of a destroyed fixture.
class SkewedRectTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        m_view.ops = RecVopTable();
        m_pOld = g_dsp.pView;
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        g_dsp.pView = m_pOld;
        g_eng.dwStateFlags = 0;
        RecordingViewOpsTest::TearDown();
    }
    VIEWSTATE m_view{};
    VIEWSTATE* m_pOld = nullptr;
};

// With offsets 7 and -3, vertical skew moves the left corners down by 7 and the right ones up by
// 3. Horizontal skew moves the top corners right by 7 and the bottom ones left by 3. A straight
// side keeps its two corners at 100 or 150. Zero offsets are handled before the drag state, so a
// plain rectangle is still inverted during a drag.
TEST_F(SkewedRectTest, TheOffsetsAndFlagsPlaceTheCorners)
{
    const struct {
        const char* name;
        LONG o1, o2;
        UINT flags;
        DWORD state;
        LOG log;
    } rows[] = {
        {"no offsets: a plain rectangle", 0, 0, kDspSkewVertical, 0, {"InvertRect(100, 200, 50, 30, 0, 0)"}},
        {"no offsets even in a drag", 0, 0, 0, kDspStateModeOwnsCursor, {"InvertRect(100, 200, 50, 30, 0, 0)"}},
        {"a drag shows no skewed highlight", 5, 0, 0, kDspStateModeOwnsCursor, {}},
        {"vertical skew", 7, -3, kDspSkewVertical, 0,
         {"InvertQuad([(100, 207), (150, 197), (150, 227), (100, 237)])"}},
        {"horizontal skew", 7, -3, 0, 0, {"InvertQuad([(107, 200), (157, 200), (147, 230), (97, 230)])"}},
        {"left side straight", 7, -3, kDspSkewLeftStraight, 0,
         {"InvertQuad([(100, 200), (157, 200), (147, 230), (100, 230)])"}},
        {"right side straight", 7, -3, kDspSkewRightStraight, 0,
         {"InvertQuad([(107, 200), (150, 200), (150, 230), (97, 230)])"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        g_eng.dwStateFlags = r.state;
        DspInvertSkewedRect(100, 200, 50, 30, r.o1, r.o2, r.flags);
        EXPECT_EQ(RecVopLog(), r.log);
    }
}

}  // namespace

#include "engine/redrawflags.h"
#include "display/lines/dsplists.h"
#include "support/dsplistbuilder.h"

namespace {

// One page of five lines (tops 100, 300, ..., 900; 200 high; from x 1000, 5000 wide) and a view
// whose band shows them all.
class SelectionChangeTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        for (DWORD i = 0; i < 5; ++i) {
            const DWORD iLine = m_b.Line(0, 0);
            DSPLINE* l = m_b.At<DSPLINE>(kDspListLines, iLine);
            l->topNormal = static_cast<SHORT>(100 + 200 * i);
            l->heightNormal = 200;
            l->left = 1000;
            l->width = 5000;
        }
        m_b.Page(0, 5);
        m_view.ops = RecVopTable();
        // Far below the last line, which ends at 900 + 200 = 1100, so the band cuts off none of
        // the expected rectangles.
        m_view.lVisibleHeight = 100000;
        m_pOldView = g_dsp.pView;
        m_pOldLists = g_dsp.pDspLists;
        g_dsp.pView = &m_view;
        g_dsp.pDspLists = &m_b.lists;
    }
    void TearDown() override
    {
        g_dsp.pView = m_pOldView;
        g_dsp.pDspLists = m_pOldLists;
        g_dsp.drawHoldCount = 0;
        g_dsp.fHighlightSuppress = 0;
        g_eng.redraw.flags = 0;
        g_eng.doc.wSelection = 0;
        RecordingViewOpsTest::TearDown();
    }
    DspListBuilder m_b;
    VIEWSTATE m_view{};
    VIEWSTATE* m_pOldView = nullptr;
    DSPLISTS* m_pOldLists = nullptr;
};

TEST_F(SelectionChangeTest, OnlyTheDifferenceIsInverted)
{
    const struct {
        const char* name;
        POINT anchor, oldEnd, newEnd;   // (line, x)
        BOOL block;
        LOG log;
    } rows[] = {
        {"the end moves on: one range", {1, 2000}, {1, 3000}, {2, 2500}, FALSE,
         {"InvertRect(3000, 300, 3000, 200, 0, 8)", "InvertRect(1000, 500, 1500, 200, 0, 6)"}},
        {"the end moves back on its side: one range", {1, 2000}, {3, 3000}, {2, 2500}, FALSE,
         {"InvertRect(2500, 500, 3500, 200, 0, 8)", "InvertRect(1000, 700, 2000, 200, 0, 6)"}},
        {"across the anchor: two ranges meeting at it", {2, 2000}, {3, 1500}, {1, 4000}, FALSE,
         // Line 2 loses the part right of the anchor and gains the part left of it.
         {"InvertRect(2000, 500, 4000, 200, 0, 8)", "InvertRect(1000, 700, 500, 200, 0, 6)",
          "InvertRect(4000, 300, 2000, 200, 0, 8)", "InvertRect(1000, 500, 1000, 200, 0, 6)"}},
        {"a block whose column changes: old and new extent", {1, 2000}, {2, 3000}, {2, 4000}, TRUE,
         {"InvertRect(2000, 300, 1000, 400, 0, 6)", "InvertRect(2000, 300, 2000, 400, 0, 6)"}},
        {"a block in one column: the lines added", {1, 2000}, {2, 3000}, {4, 3000}, TRUE,
         {"InvertRect(2000, 700, 1000, 400, 0, 6)"}},
        {"no change", {1, 2000}, {2, 3000}, {2, 3000}, FALSE, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        // This global, not an argument, tells the function whether the selection is a block or
        // running text, so it must be set before the call.
        g_eng.doc.wSelection = r.block ? kEngSelRectangular : 1;
        // The rows keep the line in POINT's x and the horizontal position in its y, while the
        // function takes the position first and the line second. The members are therefore passed
        // in swapped order.
        DspInvertSelectionChange(r.anchor.y, DWORD(r.anchor.x), r.oldEnd.y, DWORD(r.oldEnd.x), r.newEnd.y,
                                 DWORD(r.newEnd.x));
        EXPECT_EQ(RecVopLogOf({"InvertRect"}), r.log);
    }
}

// While updates are held, the change is not drawn and the redraw flag is raised from changed parts
// to the whole instead.
TEST_F(SelectionChangeTest, HeldUpdatesRedrawLaterAndASuppressedHighlightShowsNothing)
{
    g_dsp.drawHoldCount = 2;
    g_eng.redraw.flags = kRedrawChangedOnly;
    DspInvertSelectionChange(2000, 1, 3000, 1, 2500, 2);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawWhole);
    EXPECT_TRUE(RecVopLog().empty());
    // The hold is lifted first, so that the empty log below can come only from the suppressed
    // highlight.
    g_dsp.drawHoldCount = 0;
    g_dsp.fHighlightSuppress = 1;
    DspInvertSelectionChange(2000, 1, 3000, 1, 2500, 2);
    EXPECT_TRUE(RecVopLog().empty());
}

}  // namespace
