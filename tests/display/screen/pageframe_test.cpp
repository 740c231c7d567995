// pageframe_test.cpp: slot 38 on a memory DC: the area beside and below a page, and in the page
// view the page's edge and shadow.
#include "display/screen/fillbackground.h"

#include "core/startup.h"
#include "display/lines/dsppage.h"
#include "display/screen/screentest.h"
#include "platform/win/sysinfo.h"

namespace {

// A colour as the DIB holds it (red in the high byte).
uint32_t FrameDib(COLORREF cr)
{
    return (uint32_t(GetRValue(cr)) << 16) | (uint32_t(GetGValue(cr)) << 8) | GetBValue(cr);
}

class ScreenPageFrameTest : public ScreenViewTest {
protected:
    ScreenPageFrameTest() : ScreenViewTest(64, 48) {}
    void SetUp() override
    {
        ScreenViewTest::SetUp();
        m_view.lVisibleWidth = 50;    // the window: 50 pixels wide
        m_savedBrush = g_appDisplayMetrics.hbrWindow;
        g_appDisplayMetrics.hbrWindow = nullptr;
    }
    void TearDown() override
    {
        g_appDisplayMetrics.hbrWindow = m_savedBrush;
        ScreenViewTest::TearDown();
    }
    HBRUSH m_savedBrush = nullptr;
};

// A page 20 wide and 26 high with a shadow of 4 (the height 30 includes it), one unit a pixel.
TEST_F(ScreenPageFrameTest, ThePageViewGreysAroundThePageAndDrawsItsEdgeAndShadow)
{
    m_view.wViewMode = kVwViewPage;
    EXPECT_EQ(DspScreenDrawPageFrame(20, 30, 4, 0), 0);
    const uint32_t around = FrameDib(GetSysColor(COLOR_BTNSHADOW));
    const uint32_t shadow = FrameDib(GetSysColor(COLOR_3DDKSHADOW));
    struct ROW { const char* name; int x, y; uint32_t want; };
    const ROW rows[] = {
        {"inside the page", 10, 10, 0xFFFFFF},
        {"its edge, top left", 0, 0, 0x000000},
        {"its edge, bottom right", 19, 25, 0x000000},
        {"beside it, above the shadow", 21, 1, around},
        {"the right shadow", 21, 10, shadow},
        {"the bottom shadow", 10, 27, shadow},
        {"below, before the shadow starts", 2, 27, around},
        {"beside it up to the window's width", 45, 20, around},
        {"past the window's width", 55, 20, 0xFFFFFF},
        {"below the page's whole height", 10, 31, 0xFFFFFF},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(m_dc.At(r.x, r.y), r.want);
    }
}

TEST_F(ScreenPageFrameTest, TheDraftViewTakesTheBackgroundBesideAndBelowThePageWithoutAnEdge)
{
    m_view.wViewMode = kVwViewDraft;
    m_dc.Fill(0x123456);
    HBRUSH hbr = CreateSolidBrush(RGB(0x20, 0x40, 0x60));
    g_appDisplayMetrics.hbrWindow = hbr;
    EXPECT_EQ(DspScreenDrawPageFrame(20, 30, 4, 0), 0);
    EXPECT_EQ(m_dc.At(10, 10), 0x123456u) << "the page itself is left";
    EXPECT_EQ(m_dc.At(0, 0), 0x123456u) << "no edge";
    EXPECT_EQ(m_dc.At(30, 10), 0x204060u) << "beside it";
    EXPECT_EQ(m_dc.At(10, 28), 0x204060u) << "the gap to the next page";
    g_appDisplayMetrics.hbrWindow = nullptr;
    DeleteObject(hbr);

    // Unbound, nothing is drawn.
    DspScreenReset();
    m_dc.Fill(0x123456);
    EXPECT_EQ(DspScreenDrawPageFrame(20, 30, 4, 0), 0);
    EXPECT_EQ(m_dc.At(30, 10), 0x123456u);
}

// The text's last page: no page follows it, so the window below it, over the window's whole
// width, is outside the pages down to the window's bottom; a page with others after it leaves
// what lies below its gap to the next page.
TEST_F(ScreenPageFrameTest, BelowTheLastPageTheWindowIsFilledToItsBottom)
{
    struct CASE { const char* name; WORD mode; uint32_t around; };
    HBRUSH hbr = CreateSolidBrush(RGB(0x20, 0x40, 0x60));
    const CASE cases[] = {
        {"draft view", kVwViewDraft, 0x204060u},
        {"page view", kVwViewPage, FrameDib(GetSysColor(COLOR_BTNSHADOW))},
    };
    m_view.lVisibleHeight = 40;    // the window: 40 pixels high
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.name);
        m_view.wViewMode = k.mode;
        g_appDisplayMetrics.hbrWindow = hbr;
        for (const UINT uKind : {0u, UINT(kDpKindLast)}) {
            SCOPED_TRACE(uKind);
            m_dc.Fill(0x123456);
            EXPECT_EQ(DspScreenDrawPageFrame(20, 30, 4, uKind), 0);
            const uint32_t below = uKind == kDpKindLast ? k.around : 0x123456u;
            EXPECT_EQ(m_dc.At(10, 31), below) << "under the page";
            EXPECT_EQ(m_dc.At(45, 39), below) << "the window's bottom right";
            EXPECT_EQ(m_dc.At(10, 42), 0x123456u) << "below the window";
            EXPECT_EQ(m_dc.At(55, 35), 0x123456u) << "past the window's width";
        }
    }
    g_appDisplayMetrics.hbrWindow = nullptr;
    DeleteObject(hbr);
}

}  // namespace
