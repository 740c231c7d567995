// pagedraw_test.cpp: a box drawn in its layers, the margin guide through the recording view
// operations, and the page gap and the off-screen blit on real bitmaps.
#include "engine/pagedraw.h"

#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "docwnd/seams.h"
#include "display/viewstate.h"
#include "engine/enginetest.h"
#include "engine/reclists.h"
#include "frame/exitseams.h"
#include "platform/win/mdi.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"
#include "support/recordingviewops.h"

#include <string>
#include <vector>

namespace {

// Fixture for the drawing tests. The recorder and the seam switches are global, so they are reset
// on both sides of a test; the drawing context belongs to the fixture and starts zeroed.
class PageDraw : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RecVopReset();
        g_boxRenderSeams = {};
        g_vwSeams = {};
        EngSeamCallsClear();
        ASSERT_TRUE(DAMinit(&m_ctx.rects, sizeof(ENGRECT), 10 * sizeof(ENGRECT)));
    }
    void TearDown() override
    {
        DAMreset(&m_ctx.rects);
        // The tests point this at view records on their own stack, so it must be dropped before
        // the base tear-down and before another test runs.
        g_eng.pView = nullptr;
        g_vwSeams = {};
        g_boxRenderSeams = {};
        RecVopReset();
        EngineTest::TearDown();
    }
    DRAWCTX m_ctx{};
};

TEST_F(PageDraw, BoxLayersStopAtTheFirstLayerThatSaysSo)
{
    // aiResult holds what the content, the border and the caption answer, in that order. calls is
    // the sequence expected in the log, with the number handed to each content call behind a
    // colon.
    struct ROW {
        const char* name;
        BOOL fSkip;
        WORD wSecond;
        int aiResult[3];
        const char* calls;
        int iAnswer;
    };
    // A border answer of 2 lets the drawing go on, while 1 ends it and becomes the result. A
    // nonzero wSecond adds a second content call between border and caption, so with the first
    // content skipped, content 9 follows the border.
    const ROW rows[] = {
        {"every layer", FALSE, 0, {0, 2, 0}, "BoxRenderContent:5 BoxRenderBorder BoxRenderCaption", 0},
        {"content skipped, second content", TRUE, 9, {0, 0, 0}, "BoxRenderBorder BoxRenderContent:9 BoxRenderCaption", 0},
        {"the content stops", FALSE, 9, {3, 0, 0}, "BoxRenderContent:5", 3},
        {"the border stops", FALSE, 9, {0, 1, 0}, "BoxRenderContent:5 BoxRenderBorder", 1},
        {"the caption stops", FALSE, 0, {0, 0, 5}, "BoxRenderContent:5 BoxRenderBorder BoxRenderCaption", 5},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BOXRECORD box{};
        // Set to 7 so that two things can be told apart: the pass the layers see while they are
        // drawn, and the caller's value, which must be back afterwards even when a layer stops
        // early.
        box.nDrawPass = 7;
        std::copy(std::begin(row.aiResult), std::end(row.aiResult), g_boxRenderSeams.aiResult);
        g_boxRenderSeams.nPassSeen = 0;
        EXPECT_EQ(BoxRenderLayers(&box, RecVopTable(), &m_ctx, row.fSkip, row.wSecond, 5), row.iAnswer);
        std::string calls;
        for (const SEAMCALL& c : EngSeamCalls()) {
            calls += (calls.empty() ? "" : " ") + std::string(c.pszName);
            if (std::string(c.pszName) == "BoxRenderContent")
                calls += ":" + std::to_string(c.lValue);
        }
        // Emptied before the checks, so a row that fails does not carry its calls into the next
        // row's string.
        EngSeamCallsClear();
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(g_boxRenderSeams.nPassSeen, kBoxPassLayers);
        EXPECT_EQ(box.nDrawPass, 7) << "the pass comes back";
    }
}

TEST_F(PageDraw, AKindSixBoxCollectsItsRectangle)
{
    struct ROW {
        const char* name;
        BYTE bKind;
        BYTE bState;
        int iCaption;
        bool fCollected;
    };
    const ROW rows[] = {
        {"kind 6", kBoxKindCollected, 0, 0, true},
        {"kind 6 drawn already", kBoxKindCollected, kBoxStateDrawn, 0, false},
        {"kind 6 whose caption stops", kBoxKindCollected, 0, 1, false},
        {"another kind", 5, 0, 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The list and the flag would otherwise still hold the rectangle of the row before, and
        // the rows that expect nothing collected would fail.
        DAMreset(&m_ctx.rects);
        m_ctx.flags = 0;
        // Just the caption's answer varies here; content and border keep the 0 from the set-up.
        // The last case shows that the rectangle is collected after the caption has let the
        // drawing go on.
        g_boxRenderSeams.aiResult[2] = row.iCaption;
        BOXRECORD box{};
        box.bKind = row.bKind;
        box.bState = row.bState;
        box.lLeft = 100;
        box.lTop = 200;
        box.lRight = 1300;
        box.lBottom = 900;
        BoxRenderLayers(&box, RecVopTable(), &m_ctx, FALSE, 0, 0);
        EXPECT_EQ((m_ctx.flags & kDcRectsCollected) != 0, row.fCollected);
        ASSERT_EQ(m_ctx.rects.cRecords, row.fCollected ? 1u : 0u);
        if (row.fCollected) {
            ENGRECT r{};
            ASSERT_TRUE(DAMcopy(&m_ctx.rects, 0, &r));
            EXPECT_EQ(r.left, 100);
            EXPECT_EQ(r.top, 200);
            EXPECT_EQ(r.right, 1300);
            EXPECT_EQ(r.bottom, 900);
        }
    }
}

TEST_F(PageDraw, MarginGuideStandsAtTheSmallerEdge)
{
    VIEWSTATE view{};
    view.ops = RecVopTable();
    // With a unit of 10, two units are 20. The guide's height in the expected lines is the
    // context's bottom less its top, 850 - 50 = 800.
    view.lDisplayUnit = 10;
    view.wKind = kVwKindScreen;
    g_eng.pView = &view;
    DSPPAGE page{};
    page.pageFlags = kDpTypingTest;
    m_ctx.pageRec = &page;
    m_ctx.clipLeft = 1000;
    m_ctx.clipTop = 50;
    m_ctx.clipBottom = 850;
    g_vwSeams.fMarginGuide = 1;

    struct ROW {
        const char* name;
        WORD wBodyLeft, wMarginLeft;
        std::string expected;
    };
    // The guide stands at the smaller edge less 20 but not left of the context: 1200 - 20 = 1180,
    // while 1015 - 20 = 995 and 900 - 20 = 880 are both raised to 1000.
    const ROW rows[] = {
        {"two units left of the smaller edge", 1500, 1200, "DrawGuideLine(1, 1180, 50, 1, 800, 0x00000000)"},
        {"an edge within two units of the left", 1015, 1800, "DrawGuideLine(1, 1000, 50, 1, 800, 0x00000000)"},
        {"an edge left of the context", 900, 1800, "DrawGuideLine(1, 1000, 50, 1, 800, 0x00000000)"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        RecVopReset();
        page.bodyLeft = row.wBodyLeft;
        page.pageMarginLeft = row.wMarginLeft;
        DspDrawMarginGuide(&m_ctx);
        EXPECT_EQ(RecVopLog(), std::vector<std::string>{row.expected});
    }

    // Each row spoils one condition of a set-up that has just been seen to draw, so an empty log
    // can be put down to that one change.
    struct OFFROW {
        const char* name;
        void (*change)(VIEWSTATE&, DSPPAGE&);
    };
    const OFFROW offRows[] = {
        {"the printer view", [](VIEWSTATE& v, DSPPAGE&) { v.wKind = kVwKindPrinter; }},
        {"a page without the flag", [](VIEWSTATE&, DSPPAGE& p) { p.pageFlags = 0; }},
        {"the switch off", [](VIEWSTATE&, DSPPAGE&) { g_vwSeams.fMarginGuide = 0; }},
        {"the narrow-margin option", [](VIEWSTATE&, DSPPAGE&) { g_vwSeams.dwDisplayOptions = kVwDisplayNarrowMargin; }},
    };
    for (const OFFROW& row : offRows) {
        SCOPED_TRACE(row.name);
        // View and page are copied per row, so a change ends with the row. The two switches are
        // global and have to be put back by hand before the row's change is applied.
        VIEWSTATE v = view;
        DSPPAGE p = page;
        g_vwSeams.fMarginGuide = 1;
        g_vwSeams.dwDisplayOptions = 0;
        row.change(v, p);
        g_eng.pView = &v;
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
    // The bottom edge is exclusive: the band covers rows 10 to 19. The lines take rows 10 and 19,
    // which leaves 11 to 18 for the shadow colour, 8 rows of 40 pixels.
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
    // bitmap compatible with that could not store the red.
    view.hbmOffscreen = CreateCompatibleBitmap(hdcScreen, 40, 30);
    ReleaseDC(nullptr, hdcScreen);
    ASSERT_NE(view.hbmOffscreen, nullptr);
    HDC hdcFill = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdcFill, view.hbmOffscreen);
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, 40, 30};
    FillRect(hdcFill, &all, hRed);
    // A bitmap can be selected into one context at a time. It has to be released here before the
    // blit can select it into another.
    SelectObject(hdcFill, hOld);
    DeleteDC(hdcFill);
    DeleteObject(hRed);

    const RECT part{5, 5, 15, 25};
    EXPECT_TRUE(DspBlitOffscreen(&view, other.hdc, &part));
    EXPECT_EQ(PixCount(other.hbm, part, RGB(255, 0, 0)), 10 * 20);
    // The same count over the whole bitmap as inside the rectangle, 200 pixels, proves that no red
    // went outside it.
    EXPECT_EQ(PixCount(other.hbm, all, RGB(255, 0, 0)), 10 * 20);
    DeleteObject(view.hbmOffscreen);
    view.hbmOffscreen = nullptr;
    EXPECT_FALSE(DspBlitOffscreen(&view, other.hdc, &part));
}

}  // namespace

namespace {

// An MDI child has to pass its messages to the MDI default procedure; the ordinary one would not
// do the child window's part in activation, sizing and closing.
LRESULT CALLBACK ReleaseChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(PageDraw, ReleasingAViewWindowDestroysItsDocumentWindow)
{
    ASSERT_TRUE(MdiRegisterClientClass());
    HWND hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    CLIENTCREATESTRUCT ccs{nullptr, 100};
    HWND hClient = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, hFrame,
                                   nullptr, nullptr, &ccs);
    ASSERT_NE(hClient, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = ReleaseChildProc;
    wc.lpszClassName = "QmReleaseChild";
    RegisterClassA(&wc);
    HWND hDoc = CreateMDIWindowA("QmReleaseChild", "doc", WS_VISIBLE, 0, 0, 200, 100, hClient, nullptr, 0);
    ASSERT_NE(hDoc, nullptr);
    // The view holds this inner window and not the document window, so the release has to find its
    // way from the pane up to the document.
    HWND hPane = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hDoc, nullptr, nullptr, nullptr);

    VIEWSTATE view{};
    view.hWnd = hPane;
    DibDc dc(4, 4);
    HFONT hFont = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SelectObject(dc.hdc, hFont);
    view.hdc = dc.hdc;
    VwReleaseViewWindow(&view);
    EXPECT_FALSE(IsWindow(hDoc)) << "the document window is gone";
    EXPECT_FALSE(IsWindow(hPane));
    EXPECT_TRUE(IsWindow(hClient));
    // The release puts the system font back into the view's context. The test's own font is then
    // no longer selected anywhere and can be deleted below.
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(SeamCallNames().empty());
    DeleteObject(hFont);

    // A view whose window is no document window's: nothing is destroyed.
    VIEWSTATE loose{};
    loose.hWnd = hFrame;
    VwReleaseViewWindow(&loose);
    EXPECT_TRUE(IsWindow(hFrame));
    // Takes the client window down with it. The document window went earlier, so no window of the
    // class is left, which UnregisterClassA requires.
    DestroyWindow(hFrame);
    UnregisterClassA("QmReleaseChild", nullptr);
}

// Counts the windows it is handed and ends the walk at the limit.
class CCountingEnumerator : public CFrmWindowEnumerator {
public:
    explicit CCountingEnumerator(int nLimit) : m_nLimit(nLimit) {}
    // The window that reaches the limit is still counted: with a limit of 2 the first visit
    // answers TRUE (1 < 2) and the second FALSE.
    BOOL Visit(HWND) override { return ++m_nSeen < m_nLimit ? TRUE : FALSE; }
    int m_nSeen = 0;
    int m_nLimit;
};

TEST(FrmEnumChildProc, HandsEachWindowToTheEnumeratorUntilItStops)
{
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 3; ++i)
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, hParent, nullptr, nullptr, nullptr);
    // The limit lies far above the three children, so this walk ends because the windows run out
    // and not because the enumerator stops it.
    CCountingEnumerator all(100);
    EnumChildWindows(hParent, FrmEnumChildProc, reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(all.m_nSeen, 3);
    CCountingEnumerator two(2);
    EnumChildWindows(hParent, FrmEnumChildProc, reinterpret_cast<LPARAM>(&two));
    EXPECT_EQ(two.m_nSeen, 2) << "the second answer ends the walk";
    // A zero parameter means there is no enumerator to hand the window to; the callback must end
    // the walk without using the pointer.
    EXPECT_FALSE(FrmEnumChildProc(hParent, 0));
    DestroyWindow(hParent);
}

}  // namespace
