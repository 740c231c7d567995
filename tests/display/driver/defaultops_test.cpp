// defaultops_test.cpp: the display's bodies of the template slots 4, 9, 10, 11, 21 and 28: the
// order slot 4 draws in, and what the drawing view's slots keep and reset.
#include "display/driver/defaultops.h"

#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "support/recordingviewops.h"

namespace {

// One run of the draw callback. The callback writes nothing to the slot log itself, so cLogged,
// the length of that log at the time, is what places the run among the recorded slots.
struct DRAWCALL {
    size_t cLogged;   // recorded slot calls before the callback ran
    LONG x, y, cx, cy;
};
std::vector<DRAWCALL> g_drawCalls;

void RecordDraw(VIEWSTATE*, DOCSTATE*, LONG x, LONG y, LONG cx, LONG cy)
{
    g_drawCalls.push_back({RecVopLog().size(), x, y, cx, cy});
}

class DspDefaultOpsTest : public RecordingViewOpsTest {
protected:
    // g_drawCalls is global and would carry runs over from an earlier test, so it is emptied here.
    // The recording table stands in for the view's slots, so the slots a redraw goes through are
    // logged by name.
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        g_drawCalls.clear();
        m_view.ops = RecVopTable();
        m_view.pfnDraw = RecordDraw;
        // A non-null document is needed for any drawing: with a null one the redraw returns 0
        // before its first slot.
        m_view.hDoc = RecVopDummy<DOCSTATE>(1);
        // The visible area differs from the 10, 20, 300, 400 the tests pass in all four values, so
        // a recorded rectangle shows which of the two was drawn.
        m_view.lLeftPos = 100;
        m_view.lTopPos = 2000;
        m_view.lVisibleWidth = 9600;
        m_view.lVisibleHeight = 7200;
        RecVopTag(&m_view, "view");
    }
    // BeginDraw stores the address of m_view in the global, and m_view dies with the fixture, so
    // the pointer is cleared even when a test stops before EndDraw.
    void TearDown() override
    {
        g_vw.pDrawView = nullptr;
        RecordingViewOpsTest::TearDown();
    }
    VIEWSTATE m_view{};
};

TEST_F(DspDefaultOpsTest, RedrawAreaDrawsThroughTheCallbackBetweenBeginAndEnd)
{
    // An answer other than 0 shows that the redraw returns what EndDraw gave.
    RecVopConfig().endDrawAnswer = 7;
    EXPECT_EQ(DspDefaultRedrawArea(&m_view, 10, 20, 300, 400), 7);
    const std::vector<std::string> expected = {"BeginDraw(view)", "ClearPartialDraw()", "PrepareDC()", "EndDraw()"};
    EXPECT_EQ(RecVopLog(), expected);
    ASSERT_EQ(g_drawCalls.size(), 1u);
    EXPECT_EQ(g_drawCalls[0].cLogged, 3u) << "the callback runs after PrepareDC, before EndDraw";
    EXPECT_EQ(g_drawCalls[0].cx, 300);

    struct ROW { const char* name; LONG cx, cy; };
    // One zero extent is enough to replace the whole rectangle, its origin too: 10, 20 gives way
    // to 100, 2000.
    const ROW rows[] = {{"no width", 0, 400}, {"no height", 300, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_drawCalls.clear();
        (void)DspDefaultRedrawArea(&m_view, 10, 20, r.cx, r.cy);
        ASSERT_EQ(g_drawCalls.size(), 1u);
        const DRAWCALL& c = g_drawCalls[0];
        EXPECT_EQ(c.x, 100);
        EXPECT_EQ(c.y, 2000);
        EXPECT_EQ(c.cx, 9600);
        EXPECT_EQ(c.cy, 7200) << "the visible area";
    }
}

TEST_F(DspDefaultOpsTest, RedrawAreaWithoutACallbackCallsNothing)
{
    // With EndDraw set to answer 7, the zeros below show that the redraw gave up before reaching
    // it.
    RecVopConfig().endDrawAnswer = 7;
    m_view.pfnDraw = nullptr;
    EXPECT_EQ(DspDefaultRedrawArea(&m_view, 0, 0, 10, 10), 0);
    m_view.pfnDraw = RecordDraw;
    m_view.hDoc = nullptr;
    EXPECT_EQ(DspDefaultRedrawArea(&m_view, 0, 0, 10, 10), 0);
    EXPECT_EQ(DspDefaultRedrawArea(nullptr, 0, 0, 10, 10), 0);
    EXPECT_TRUE(RecVopLog().empty());
    EXPECT_TRUE(g_drawCalls.empty());
}

// BeginDraw makes the view current in g_vw.pDrawView, the other slots work on that view without
// being passed it, and EndDraw clears it again.
TEST_F(DspDefaultOpsTest, TheDrawingViewsSlotsKeepAndResetItsTextFields)
{
    // Without a drawing view the slots do nothing.
    EXPECT_EQ(DspDefaultPrepareDC(), 0);
    EXPECT_EQ(DspDefaultSetBaselineShift(5), 0);
    EXPECT_EQ(DspDefaultSetLineSpacing(1, 2, 3), 0);

    EXPECT_EQ(DspDefaultBeginDraw(&m_view), 0);
    EXPECT_EQ(g_vw.pDrawView, &m_view);
    VWDRAWSTATE& d = m_view.draw;
    // The page offset and angle have to outlive PrepareDC; the fields from pageX on have to be
    // reset by it, so each starts at a value other than its reset one.
    d.pageLeft = 11;
    d.pageTop = 12;
    d.pageAngle = 0x5A0000;
    d.pageX = d.pageY = d.penX = d.penY = 13;
    d.textRgb = d.fillColor1 = d.fillColor2 = 0x00FF00FF;
    d.textFlags = d.lineFlags = 0x4000;
    d.hiliteKind = 3;
    d.segment.wWidth = 9;
    d.pendingLine.x = 4;
    EXPECT_EQ(DspDefaultPrepareDC(), 0);
    EXPECT_EQ(d.pageX + d.pageY + d.penX + d.penY, 0);
    EXPECT_EQ(d.textRgb | d.fillColor1 | d.fillColor2, 0u);
    EXPECT_EQ(d.textFlags | d.lineFlags, 0);
    EXPECT_EQ(d.hiliteKind, kVwNoHilite) << "no highlight, not 0";
    EXPECT_EQ(d.segment.wWidth, 0);
    EXPECT_EQ(d.pendingLine.x, 0);
    EXPECT_EQ(d.pageLeft, 11) << "the page offset stays";
    EXPECT_EQ(d.pageTop, 12);
    EXPECT_EQ(d.pageAngle, 0x5A0000);

    DspDefaultSetBaselineShift(-30);
    EXPECT_EQ(d.textRaise, -30);
    DspDefaultSetLineSpacing(120, 240, 999);
    EXPECT_EQ(d.lineSpacing.wAbove, 120);
    EXPECT_EQ(d.lineSpacing.wBelow, 240);

    EXPECT_EQ(DspDefaultEndDraw(), 0);
    EXPECT_EQ(g_vw.pDrawView, nullptr);
    DspNoOp();
}

}  // namespace
