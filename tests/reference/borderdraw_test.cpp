// borderdraw_test.cpp: a border reference drawn around a rectangle into the recording graphics
// device: its fill inside the frame or over the fill rectangle given, nothing without a
// reference, and every request kept for the page display's tests.
#include "engine/enginetest.h"

#include "boxes/draw/borderdraw.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/records.h"
#include "display/lines/dspborder.h"
#include "display/viewstate.h"
#include "platform/maker/vgx/gidevice.h"
#include "reference/borderdraw.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

// Draws border references into a recording device and compares the shapes it logged with the
// expected ones. The fixture links reference, fill and style through pointers to its own members,
// so a test changes the paint by writing to m_fill. Each request is also kept in a global list of
// calls, whether or not it paints, and the tests check both records. The global view pointer is
// set before a test and cleared after it.
class RefBorderDraw : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_view.wViewMode = kVwViewPage;
        m_view.scaleH = VWSCALE{1, 10, 1};
        m_view.scaleV = VWSCALE{1, 10, 1};
        m_view.pDevice = &m_gi;   // no view operations: drawn straight into the device
        g_dsp.pView = &m_view;
        g_boxDraw = BOXDRAWSTATE{};
        m_gi.SetRecording(true);
        // The request lists are global and outlive a test, so leftovers would spoil the counts
        // checked below.
        RefBorderFrameCalls().clear();
        RefBorderBoxCalls().clear();
        m_style.bKind = kFillKindPattern;
        m_style.abFore[3] = 50;
        m_style.abBack[3] = 100;
        m_fill.wPattern = 1;
        m_fill.pStyle = &m_style;
        m_ref.fill = &m_fill;
    }
    void TearDown() override
    {
        // The view is a member of the fixture, so the global pointer must not outlast it.
        g_dsp.pView = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> Shapes() const
    {
        std::vector<std::string> v;
        // rfind with position 0 matches only at the start of an entry, so this keeps the three
        // rectangle calls and drops everything else in the log.
        for (const std::string& s : m_gi.CallLog())
            if (s.rfind("RectSqr(", 0) == 0 || s.rfind("LineRect(", 0) == 0 || s.rfind("RectRnd(", 0) == 0)
                v.push_back(s);
        return v;
    }

    VIEWSTATE m_view{};
    CGIBASE m_gi{0};
    FILLSTYLE m_style{};
    BOXFILL m_fill{};
    DSPBORDERREF m_ref{};
};

TEST_F(RefBorderDraw, TheFillCoversTheFrameOrTheFillRectangle)
{
    struct ROW {
        const char* name;
        bool fillRect;
        WORD pattern;
        std::vector<std::string> shapes;
    };
    // Edges come out on multiples of ten, rounded down: the corner 299, 199 is drawn as 290, 190,
    // and the fill rectangle from 55, 45 to 399, 299 becomes 50, 40 to 390, 290.
    const ROW rows[] = {
        {"the frame's own fill, on the grid", false, 1, {"RectSqr(8192, 100, 100, 290, 190)"}},
        {"a fill rectangle given: the fill there only", true, 1, {"RectSqr(8192, 50, 40, 390, 290)"}},
        {"a fill that paints nothing", false, 0, {}},
    };
    const POINT tl{100, 100}, br{299, 199}, fillTl{55, 45}, fillBr{399, 299};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        m_fill.wPattern = r.pattern;
        // The log grows over all rows, so only the shapes added since this mark belong to the
        // current one.
        const size_t before = Shapes().size();
        RefDrawBorderFrame(3, 0, 0x0F, &tl, &br, &m_ref, nullptr, r.fillRect ? &fillTl : nullptr,
                           r.fillRect ? &fillBr : nullptr);
        const std::vector<std::string> shapes = Shapes();
        EXPECT_EQ(std::vector<std::string>(shapes.begin() + std::ptrdiff_t(before), shapes.end()), r.shapes);
    }
    // The row that painted nothing is counted too. Entry 1 is the row with a fill rectangle, and
    // it keeps the bottom of 299 as passed in, not the 290 that was drawn.
    ASSERT_EQ(RefBorderFrameCalls().size(), 3u);
    EXPECT_TRUE(RefBorderFrameCalls()[1].hasFill);
    EXPECT_EQ(RefBorderFrameCalls()[1].fillBottomRight.y, 299);
}

TEST_F(RefBorderDraw, NothingWithoutAReferenceOrAView)
{
    const POINT tl{100, 100}, br{299, 199};
    RefDrawBorderFrame(3, 0, 0x0F, &tl, &br, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(m_gi.CallLog().empty());
    g_dsp.pView = nullptr;
    RefDrawBorderBox(0x0F, &tl, &br, &tl, &br, &m_ref, nullptr);
    EXPECT_TRUE(m_gi.CallLog().empty());
    EXPECT_EQ(RefBorderFrameCalls().size(), 1u) << "each request kept";
    EXPECT_EQ(RefBorderBoxCalls().size(), 1u);
    // The same request draws once the view is back, which shows that the missing view alone had
    // stopped it.
    g_dsp.pView = &m_view;
    RefDrawBorderBox(0x0F, &tl, &br, &tl, &br, &m_ref, nullptr);
    EXPECT_EQ(Shapes(), (std::vector<std::string>{"RectSqr(8192, 100, 100, 290, 190)"})) << "a page border's fill";
}

}  // namespace
