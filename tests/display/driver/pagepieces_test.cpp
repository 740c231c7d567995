// pagepieces_test.cpp: the margin guide through the recording view operations, and the page gap
// and the off-screen blit on real bitmaps.
#include "display/driver/pagepieces.h"

#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "docwnd/seams.h"
#include "display/viewstate.h"
#include "engine/enginetest.h"
#include "engine/reclists.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

// Checks drawing in two ways: the margin guide goes through a table of recording view operations
// and its call text is compared, while the page gap and the off-screen blit go to real bitmaps
// whose pixels are counted. The drawing code finds the view through g_dsp.pView in the guide test
// and as a parameter in the bitmap test. Options, the call log and that view pointer are global,
// so the fixture resets them on both sides of a test.
class PageDraw : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RecVopReset();
        g_vwSeams = {};
        EngSeamCallsClear();
        ASSERT_TRUE(DAMinit(&m_ctx.rects, sizeof(ENGRECT), 10 * sizeof(ENGRECT)));
    }
    void TearDown() override
    {
        DAMreset(&m_ctx.rects);
        // The view it points at is a local of the test body and is already gone here, so the
        // pointer must not outlive the test.
        g_dsp.pView = nullptr;
        g_vwSeams = {};
        RecVopReset();
        EngineTest::TearDown();
    }
    DRAWCTX m_ctx{};
};

// The guide stands two display units left of the smaller of body left and margin left, but not
// left of the clip. With a unit of 10, 1200 - 20 gives 1180; 1015 - 20 gives 995 and 900 - 20
// gives 880, both raised to the clip's 1000. The height is 850 - 50 = 800.
TEST_F(PageDraw, MarginGuideStandsAtTheSmallerEdge)
{
    VIEWSTATE view{};
    view.ops = RecVopTable();
    view.lDisplayUnit = 10;
    view.wKind = kVwKindScreen;
    g_dsp.pView = &view;
    DSPPAGE page{};
    page.pageFlags = kDpTypingTest;
    m_ctx.pageRec = &page;
    m_ctx.clipLeft = 1000;
    m_ctx.clipTop = 50;
    m_ctx.clipBottom = 850;
    view.bGuides = kVwGuideMargins | kVwGuideColumns;

    struct ROW {
        const char* name;
        WORD wBodyLeft, wMarginLeft;
        std::string expected;
    };
    const ROW rows[] = {
        {"two units left of the smaller edge", 1500, 1200, "DrawGuideLine(1, 1180, 50, 1, 800, 0x00000000)"},
        {"an edge within two units of the left", 1015, 1800, "DrawGuideLine(1, 1000, 50, 1, 800, 0x00000000)"},
        {"an edge left of the context", 900, 1800, "DrawGuideLine(1, 1000, 50, 1, 800, 0x00000000)"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is compared as a whole, so a call left from the row before would fail this one.
        RecVopReset();
        page.bodyLeft = row.wBodyLeft;
        page.pageMarginLeft = row.wMarginLeft;
        DspDrawMarginGuide(&m_ctx);
        EXPECT_EQ(RecVopLog(), std::vector<std::string>{row.expected});
    }

    struct OFFROW {
        const char* name;
        void (*change)(VIEWSTATE&, DSPPAGE&);
    };
    const OFFROW offRows[] = {
        {"the printer view", [](VIEWSTATE& v, DSPPAGE&) { v.wKind = kVwKindPrinter; }},
        {"a page without the flag", [](VIEWSTATE&, DSPPAGE& p) { p.pageFlags = 0; }},
        {"the margin guidelines hidden", [](VIEWSTATE& v, DSPPAGE&) { v.bGuides = kVwGuideColumns | kVwGuideHeaders; }},
        {"no guidelines shown", [](VIEWSTATE& v, DSPPAGE&) { v.bGuides = 0; }},
        {"the narrow-margin option", [](VIEWSTATE&, DSPPAGE&) { g_vwSeams.dwDisplayOptions = kVwDisplayNarrowMargin; }},
    };
    for (const OFFROW& row : offRows) {
        SCOPED_TRACE(row.name);
        // Each change works on copies, so one row's change does not reach the next and exactly one
        // condition is off at a time. The display option is a global outside the copies and is
        // therefore cleared by hand.
        VIEWSTATE v = view;
        DSPPAGE p = page;
        g_vwSeams.dwDisplayOptions = 0;
        row.change(v, p);
        g_dsp.pView = &v;
        m_ctx.pageRec = &p;
        RecVopReset();
        DspDrawMarginGuide(&m_ctx);
        EXPECT_TRUE(RecVopLog().empty());
    }
}

TEST_F(PageDraw, PageGapAndOffscreenBlitOnBitmaps)
{
    PlatSysInfoReset();
    VIEWSTATE view{};
    view.wViewMode = kVwViewPage;
    DibDc target(40, 30);
    target.Fill(0x00FFFFFF);
    // The bottom edge is exclusive: the band covers rows 10 to 19. The two black lines take rows
    // 10 and 19, which leaves rows 11 to 18, eight rows of 40 pixels, for the shadow colour.
    const RECT band{0, 10, 40, 20};
    DspDrawPageGap(&view, target.hdc, &band);
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(PixAt(target.hbm, 5, 10), RGB(0, 0, 0)) << "the top line";
    EXPECT_EQ(PixAt(target.hbm, 5, 19), RGB(0, 0, 0)) << "the bottom line";
    EXPECT_EQ(PixCount(target.hbm, RECT{0, 11, 40, 19}, crShadow), 40 * 8);
    EXPECT_EQ(PixAt(target.hbm, 5, 9), RGB(255, 255, 255)) << "outside the band";

    DibDc other(40, 30);
    other.Fill(0x00FFFFFF);
    view.wViewMode = kVwViewDraft;
    DspDrawPageGap(&view, other.hdc, &band);
    EXPECT_EQ(PixCount(other.hbm, RECT{0, 0, 40, 30}, RGB(255, 255, 255)), 40 * 30) << "not a page view";

    // The off-screen bitmap: red; the blit copies only the rectangle.
    HDC hdcScreen = GetDC(nullptr);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with that could not keep the red.
    view.hbmOffscreen = CreateCompatibleBitmap(hdcScreen, 40, 30);
    ReleaseDC(nullptr, hdcScreen);
    ASSERT_NE(view.hbmOffscreen, nullptr);
    HDC hdcFill = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdcFill, view.hbmOffscreen);
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, 40, 30};
    FillRect(hdcFill, &all, hRed);
    // A bitmap can be selected into only one device context at a time, so it is released here
    // before the blit needs it.
    SelectObject(hdcFill, hOld);
    DeleteDC(hdcFill);
    DeleteObject(hRed);

    const RECT part{5, 5, 15, 25};
    EXPECT_TRUE(DspBlitOffscreen(&view, other.hdc, &part));
    EXPECT_EQ(PixCount(other.hbm, part, RGB(255, 0, 0)), 10 * 20);
    // The target was still all white after the draft call, so the same count of 200 over the whole
    // bitmap proves that nothing outside the rectangle was touched.
    EXPECT_EQ(PixCount(other.hbm, all, RGB(255, 0, 0)), 10 * 20);
    DeleteObject(view.hbmOffscreen);
    view.hbmOffscreen = nullptr;
    EXPECT_FALSE(DspBlitOffscreen(&view, other.hdc, &part));
}

}  // namespace
