// Tests of the ruler frame: its resources made once and their failure, creation and layout of
// its windows above the view, the origin and the records handed out for other windows.
#include "frame/ruler/rulerframe.h"

#include "core/errreport.h"
#include "core/linkwnd.h"
#include "core/idlejobs.h"
#include "core/wndhelpers.h"
#include "frame/frmseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabrow.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/heap.h"
#include "frame/ruler/rulerfixture.h"

#include <gtest/gtest.h>

namespace {

using RulerFrameTest = RulerFixture;

// The ruler's tests of failed resources: the error report they give is captured.
class RulerFrameFailTest : public RulerFixture {
protected:
    void SetUp() override
    {
        RulerFixture::SetUp();
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = &m_report;
    }
    void TearDown() override
    {
        PlatHeapFailReset();
        g_pAppErrorReport = m_pSavedReport;
        RulerFixture::TearDown();
    }
    ERRORREPORT m_report{};
    ERRORREPORT* m_pSavedReport = nullptr;
};

TEST_F(RulerFrameTest, ResourcesAreMadeOnceAndSizeTheStrips)
{
    const FRMRULERRES& res = g_frmRulerRes;
    ASSERT_TRUE(res.fMade);
    const int h = g_dspRuler.tm.tmAscent + g_dspRuler.tm.tmDescent;
    EXPECT_EQ(res.nRowHeight, std::max((h - 1) / 3 + FrmRulerMeasure(), h));
    // The scale holds the tallest marker (the indents, 10 pixels), the numbers' row and the base.
    EXPECT_EQ(res.cyScale, 10 + res.nRowHeight + FrmRulerMeasure());
    EXPECT_EQ(res.cyTabRow, 7 + 3);
    EXPECT_STREQ(FrmRulerText(4622), "Tab: ");
    EXPECT_STREQ(FrmRulerText(4640), "Right indent: ");
    EXPECT_STREQ(FrmRulerText(4641), "") << "not a ruler text";
    const HBITMAP hbm = FrmRulerBitmap(kBmpLeftMargin);
    EXPECT_EQ(FrmBitmapSize(hbm).cx, 8);
    const HFONT hFont = g_dspRuler.hFont;
    EXPECT_EQ(DspSetupRulerFont(), 1);
    EXPECT_EQ(g_dspRuler.hFont, hFont) << "the font is made once";
    EXPECT_TRUE(FrmRulerSetupParts(h));
    EXPECT_EQ(FrmRulerBitmap(kBmpLeftMargin), hbm) << "a second set-up makes nothing again";
    EXPECT_NE(res.pWork, nullptr);
}

TEST_F(RulerFrameFailTest, AResourceThatCannotBeMadeFailsTheStartUpAndLeavesNoRuler)
{
    HWND hRuler = MakeRuler();
    ASSERT_NE(hRuler, nullptr);
    DspDeleteRulerObjects();
    FrmRulerFreeResources();
    // The work record, made last, cannot be made: everything goes again and the rulers with it.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(DspSetupRulerFont(), 0);
    PlatHeapFailReset();
    EXPECT_EQ(m_report.dwCode, DWORD(kDspRulerFontError));
    EXPECT_FALSE(g_frmRulerRes.fMade);
    EXPECT_EQ(FrmRulerBitmap(kBmpLeftMargin), nullptr) << "what was made is released";
    EXPECT_EQ(g_dspRuler.hFont, nullptr) << "the next call tries again";
    EXPECT_EQ(m_info.rulerFrame, nullptr);
    EXPECT_FALSE(IsWindow(hRuler));
    // Showing a ruler tries the start-up again; while it fails there is no ruler.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_FALSE(FrmCreateRuler(m_hFrame)) << "no ruler without its resources";
    PlatHeapFailReset();
    EXPECT_EQ(FrmRulerBand(m_hFrame), 0);
    EXPECT_TRUE(FrmCreateRuler(m_hFrame)) << "made once the resources can be made";
    DestroyWindow(m_info.rulerFrame);
    EXPECT_EQ(DspSetupRulerFont(), 1);
}

// The system colours changed: the ruler's brushes are made again in the new colours (the band
// colour chosen anew against the window colour), and every marker and tab picture is the one made
// anew, since the old pictures are deleted with the rest.
TEST_F(RulerFrameTest, ASystemColourChangeMakesTheResourcesAgainInTheNewColours)
{
    MakeRuler();
    FrmRedrawRuler(m_hFrame);
    const COLORREF crSavedWindow = GetSysColor(COLOR_WINDOW);
    const COLORREF crSavedShadow = GetSysColor(COLOR_BTNSHADOW);
    ASSERT_EQ(crSavedWindow, RGB(0xFF, 0xFF, 0xFF));
    ASSERT_EQ(g_frmRulerRes.crBand, RGB(0xC0, 0xC0, 0xC0)) << "light grey beside a white window";
    const auto brushColour = [](HBRUSH hbr) {
        LOGBRUSH lb{};
        return GetObjectA(hbr, sizeof lb, &lb) != 0 ? lb.lbColor : CLR_INVALID;
    };
    ASSERT_EQ(brushColour(g_frmRulerRes.hbrShadow), crSavedShadow);

    PlatSetSysColor(COLOR_WINDOW, RGB(0xC0, 0xC0, 0xC0));
    PlatSetSysColor(COLOR_BTNSHADOW, RGB(0x40, 0x20, 0x10));
    FrmRulerColorsChanged();
    EXPECT_TRUE(g_frmRulerRes.fMade);
    EXPECT_EQ(g_frmRulerRes.crBand, RGB(0x80, 0x80, 0x80)) << "the band keeps off the window colour";
    EXPECT_EQ(brushColour(g_frmRulerRes.hbrShadow), RGB(0x40, 0x20, 0x10)) << "the tab row's shade";
    int cMarkers = 0;
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext, ++cMarkers) {
        SCOPED_TRACE(p->nKind);
        EXPECT_NE(p->hImage, nullptr);
        EXPECT_EQ(p->hImage, FrmRulerMarkerBitmap(p->nKind)) << "the marker draws the picture made anew";
    }
    EXPECT_EQ(cMarkers, 5) << "margins and indents";
    FrmInitTabBitmapTable();
    EXPECT_EQ(g_frmTabBitmaps[0].hbm, FrmRulerBitmap(kBmpTabLeft)) << "the tab pictures too";
    EXPECT_EQ(m_info.rulerFrame != nullptr && IsWindow(m_info.rulerFrame), true) << "the ruler stays";

    PlatSetSysColor(COLOR_WINDOW, crSavedWindow);
    PlatSetSysColor(COLOR_BTNSHADOW, crSavedShadow);
    FrmRulerColorsChanged();
    EXPECT_EQ(g_frmRulerRes.crBand, RGB(0xC0, 0xC0, 0xC0));
}

// When the resources cannot be made again, the rulers go as after a failed start-up.
TEST_F(RulerFrameFailTest, ResourcesThatCannotBeMadeAgainTakeTheRulersAway)
{
    HWND hRuler = MakeRuler();
    ASSERT_NE(hRuler, nullptr);
    PlatHeapFailAt(EngHeap(), 1);   // the work record, made last
    FrmRulerColorsChanged();
    PlatHeapFailReset();
    EXPECT_EQ(m_report.dwCode, DWORD(kDspRulerFontError));
    EXPECT_FALSE(g_frmRulerRes.fMade);
    EXPECT_EQ(m_info.rulerFrame, nullptr);
    EXPECT_FALSE(IsWindow(hRuler));
    // Nothing is made while the resources do not exist; the next ruler makes them.
    FrmRulerColorsChanged();
    EXPECT_FALSE(g_frmRulerRes.fMade);
    DspDeleteRulerObjects();
    EXPECT_EQ(DspSetupRulerFont(), 1);
}

TEST_F(RulerFrameTest, TheRulerStandsAboveTheViewWithItsThreeWindows)
{
    HWND hRuler = MakeRuler();
    ASSERT_NE(hRuler, nullptr);
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(hRuler);
    EXPECT_EQ(GetDlgCtrlID(pRec->hScale), kMarginScaleId);
    EXPECT_EQ(GetDlgCtrlID(pRec->hTabRow), kTabRowId);
    EXPECT_EQ(GetDlgCtrlID(pRec->hButton), kRulerButtonId);
    EXPECT_EQ(pRec->xMarginGuide, kRulerNoGuide);
    const LONG cyBand = g_frmRulerRes.cyScale + g_frmRulerRes.cyTabRow;
    EXPECT_EQ(FrmRulerBand(m_hFrame), cyBand);
    RECT rc{};
    GetWindowRect(hRuler, &rc);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.bottom - rc.top, cyBand);
    // The scale is as wide as the page plus 1 (8.5 inches at 13 units a pixel), the tab row below.
    GetWindowRect(pRec->hScale, &rc);
    EXPECT_EQ(rc.right - rc.left, (10200 + 6) / 13 + 1);
    RECT rcTabs{};
    GetWindowRect(pRec->hTabRow, &rcTabs);
    EXPECT_EQ(rcTabs.top, rc.bottom);
    // The button is centred vertically.
    RECT rcButton{};
    GetWindowRect(pRec->hButton, &rcButton);
    EXPECT_EQ(rcButton.top, (cyBand - kRulerButtonSize) / 2);
    // Hidden, the ruler takes no room; destroyed, the window record names no ruler.
    m_info.rulerShown = 0;
    EXPECT_EQ(FrmRulerBand(m_hFrame), 0);
    DestroyWindow(hRuler);
    EXPECT_EQ(m_info.rulerFrame, nullptr);
}

// The help assistant's context request: the margin scale and the tab row answer with their own
// topics when the request asks for a context, and pass any other request on unanswered.
TEST_F(RulerFrameTest, TheScaleAndTheTabRowAnswerTheHelpAssistantWithTheirTopics)
{
    ASSERT_NE(MakeRuler(), nullptr);
    const UINT uHelp = WutlLinkHelpMessage();
    ASSERT_NE(uHelp, 0u);
    struct ROW {
        const char* name;
        HWND hWnd;
        WPARAM wCode;
        BYTE bFlags;
        LRESULT lrWant;
        DWORD dwWant;
    };
    const ROW rows[] = {
        {"the margin scale", Scale(), kHelpContext, 0x10, kFrmHelpContextFound, kFrmMarginScaleHelpContext},
        {"the tab row", TabRow(), kHelpContext, 0x10, kFrmHelpContextFound, kFrmTabRowHelpContext},
        {"a request without a context", Scale(), kHelpContext, 0x02, 0, 0},
        {"another request", TabRow(), kHelpContext + 1, 0x10, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINKHELPREQ req{};
        req.cbSize = sizeof req;
        req.bFlags = row.bFlags;
        EXPECT_EQ(SendMessageA(row.hWnd, uHelp, row.wCode, reinterpret_cast<LPARAM>(&req)), row.lrWant);
        EXPECT_EQ(req.dwContext, row.dwWant);
    }
}

TEST_F(RulerFrameTest, TheScaleFollowsTheLeftStripAndTheOrigin)
{
    m_view.lLeftPos = 1300;   // 100 pixels scrolled
    HWND hRuler = MakeRuler();
    ASSERT_NE(hRuler, nullptr);
    RECT rc{};
    GetWindowRect(Scale(), &rc);
    EXPECT_EQ(rc.left, -100) << "the scale moves left with the view";
    EXPECT_EQ(FrmRulerOrigin(m_hFrame, -1, FALSE), 1300);
    EXPECT_EQ(FrmRulerOrigin(m_hFrame, 650, FALSE), 650);
    EXPECT_EQ(FrmRulerOrigin(m_hFrame, 10, TRUE), 1310);

    // In page view the page's offset on the screen moves the origin.
    m_view.wViewMode = kVwViewPage;
    m_view.draw.pageLeft = 260;
    EXPECT_EQ(FrmRulerOrigin(m_hFrame, -1, FALSE), 1300 - 260);

    // A left strip shown beside the view moves the scale right by its width.
    m_view.wViewMode = kVwViewDraft;
    m_view.lLeftPos = 0;
    HWND hStrip = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 300, m_hFrame, nullptr, nullptr, nullptr);
    m_info.rowIndicator = hStrip;
    FrmRefreshRuler(m_hFrame, -1, FALSE);
    GetWindowRect(Scale(), &rc);
    EXPECT_EQ(rc.left, 40);
    // The tab-type button's right edge stands 5 pixels left of the scale.
    RECT rcButton{};
    GetWindowRect(FrmRulerFrameInfo(hRuler)->hButton, &rcButton);
    EXPECT_EQ(rcButton.right, 40 - kRulerButtonGap);
    m_info.rowIndicator = nullptr;
    DestroyWindow(hStrip);
}

TEST_F(RulerFrameTest, OtherWindowsGetAFreshSharedRecord)
{
    FRMRULERFRAME* p = FrmRulerFrameInfo(m_hFrame);
    p->fMarginGuide = 1;
    p->lOrigin = 99;
    FRMRULERFRAME* q = FrmRulerFrameInfo(nullptr);
    EXPECT_EQ(q, p);
    EXPECT_EQ(q->fMarginGuide, 0) << "reset before it is handed out";
    EXPECT_EQ(q->lOrigin, 0);
    EXPECT_EQ(q->xTabGuide, kRulerNoGuide);
    EXPECT_FALSE(FrmRulerIsFrame(m_hFrame));
    EXPECT_EQ(FmtWindowRecordValue(m_hFrame), static_cast<void*>(q));
    HWND hRuler = MakeRuler();
    EXPECT_EQ(FmtWindowRecordValue(hRuler), static_cast<void*>(FrmRulerFrameInfo(hRuler)));
    EXPECT_NE(FrmRulerFrameInfo(hRuler), q);
}

TEST_F(RulerFrameTest, TheCaretNoteRaisesTheIdleUpdate)
{
    MakeRuler();
    FrmRulerIdleUpdate(m_hFrame);
    EXPECT_FALSE(FrmRulerIdlePending());
    FrmRulerCaretNote(1234);
    EXPECT_TRUE(FrmRulerIdlePending());
    FrmRulerIdleUpdate(m_hFrame);
    EXPECT_FALSE(FrmRulerIdlePending()) << "cleared in any case";
}

// The frame lays the ruler out before the resized view paints and takes its new page offset: the
// next idle round moves the scale to the page (a document switched to showed a scale off its page).
TEST_F(RulerFrameTest, ALaidOutRulerFollowsThePageTheViewPaintsAfterwards)
{
    HWND hRuler = MakeRuler();
    m_view.wViewMode = kVwViewPage;
    m_view.draw.pageLeft = 480;
    RECT rc{0, 0, 800, 300};
    FrmLayoutRuler(m_hFrame, TRUE, &rc);
    FrmRulerIdleUpdate(m_hFrame);
    ASSERT_EQ(FrmRulerFrameInfo(hRuler)->lOrigin, -480);
    rc = RECT{0, 0, 800, 300};
    FrmLayoutRuler(m_hFrame, TRUE, &rc);
    m_view.draw.pageLeft = 2436;   // the view's paint at its new size
    ASSERT_TRUE(FrmRulerIdlePending());
    FrmRulerIdleUpdate(m_hFrame);
    EXPECT_EQ(FrmRulerFrameInfo(hRuler)->lOrigin, -2436);
}

TEST_F(RulerFrameTest, RemovingTheRulerDestroysEveryWindowsRuler)
{
    HWND hRuler = MakeRuler();
    ASSERT_NE(hRuler, nullptr);
    FrmRemoveRuler();
    EXPECT_FALSE(IsWindow(hRuler));
    EXPECT_EQ(m_info.rulerFrame, nullptr);
}

// The left edge the margin scale shows, -1 without one.
LONG RulerTestLeftEdge()
{
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        if (p->nKind == kRulerKindLeftEdge)
            return p->lPos;
    return -1;
}

void RulerTestPump()
{
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A ruler made while its frame is being made sees a document whose template is not read yet: the
// margins come later, and only the idle rounds tell the ruler. Its first idle round, and every
// round after the caret moved, must show the document's margins, not those it was made with.
TEST_F(RulerFrameTest, TheIdleRoundsShowMarginsLearntAfterTheRulerWasMade)
{
    struct ROW {
        const char* name;
        bool fCaretNote;   // the change comes with a refresh at the caret
    };
    for (const ROW& row : {ROW{"the first idle round after creation", false},
                           ROW{"a caret note after the margins changed", true}}) {
        SCOPED_TRACE(row.name);
        if (m_info.rulerFrame != nullptr)
            DestroyWindow(m_info.rulerFrame);
        m_info.rulerFrame = nullptr;
        g_engCursorShown = ENGCURSORSHOWN{};
        g_fmt.settings.wMarginLeft = 0;
        MakeRuler();
        if (row.fCaretNote) {
            // The creation's rounds are over: the ruler shows what the document had then.
            FrmRulerIdleUpdate(m_hFrame);
            ASSERT_EQ(RulerTestLeftEdge(), 0);
            ASSERT_FALSE(FrmRulerIdlePending());
        }
        // The page's margin changes without the paragraph limits the engine compares.
        g_fmt.settings.wMarginLeft = 1200;
        if (row.fCaretNote)
            FrmRulerCaretNote(0);
        ASSERT_TRUE(FrmRulerIdlePending());
        // The idle step of the ruler, as the program's idle loop runs it for the current
        // document window.
        EXPECT_NE(AppIdleStep(2), 0);
        EXPECT_EQ(RulerTestLeftEdge(), 1200);
        EXPECT_FALSE(FrmRulerIdlePending());
    }
}

// The ruler frame only erases around its children; its paint must leave their update regions
// alone (it does not clip them), or a repaint of the ruler never reaches the scale.
TEST_F(RulerFrameTest, RepaintingTheRulerFrameRepaintsTheScale)
{
    MakeRuler();
    FrmRulerIdleUpdate(m_hFrame);
    RulerTestPump();
    HWND hScale = Scale();
    RECT rcScale{};
    GetClientRect(hScale, &rcScale);
    ASSERT_GT(rcScale.right, 100);
    // Paint the scale over in a colour the ruler never uses, as a stale picture would be.
    constexpr COLORREF kStale = RGB(255, 0, 255);
    HDC hdc = GetDC(hScale);
    HBRUSH hbr = CreateSolidBrush(kStale);
    FillRect(hdc, &rcScale, hbr);
    DeleteObject(hbr);
    ReleaseDC(hScale, hdc);
    RECT rcInFrame = rcScale;
    MapWindowPoints(hScale, m_hFrame, reinterpret_cast<POINT*>(&rcInFrame), 2);
    ASSERT_GT(PixCount(WndGetSurface(m_hFrame), rcInFrame, kStale), 0);
    // A ruler that changed size is invalidated whole, children included, and painted by the loop.
    InvalidateRect(m_info.rulerFrame, nullptr, TRUE);
    RulerTestPump();
    EXPECT_EQ(PixCount(WndGetSurface(m_hFrame), rcInFrame, kStale), 0) << "the scale kept its stale picture";
}

}  // namespace
