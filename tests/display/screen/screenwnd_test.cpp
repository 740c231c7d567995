// Tests of the screen slots that work on a view's window: the drop-position bar of slot 6, the
// fit-zoom word that slots 43 and 44 clear, the corner mark in the window, and the release of a
// saved DC.
#include "display/screen/screenctx.h"

#include "display/screen/fills.h"
#include "display/viewopseams.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "frame/hostdlgstage.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

constexpr char kWndTestClass[] = "QmScreenWndTest";

class ScreenWndTest : public ::testing::Test {
protected:
    CHostDlgStage m_hostDlg;   // the record every window outside a frame finds
    void SetUp() override
    {
        DspResetScreenSettings();
        DspScreenReset();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kWndTestClass;
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, kWndTestClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        m_hPane = CreateWindowExA(0, kWndTestClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 120, 100, m_hFrame, nullptr,
                                  nullptr, nullptr);
        m_hView = CreateWindowExA(0, kWndTestClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 60, m_hPane, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_hView, nullptr);
        m_ops = VwViewOpsTemplate();
        DspFillScreenOps(&m_ops);
        m_view.ops = &m_ops;
        m_view.hWnd = m_hView;
        m_view.scaleH = {1, 2, 1};
        m_view.scaleV = {1, 2, 1};
        m_view.baseScaleH = m_view.scaleH;
        m_view.baseScaleV = m_view.scaleV;
        m_view.wZoom = 100;
        m_view.lVisibleWidth = 160;
        m_view.lVisibleHeight = 120;
        m_view.lDocHeight = 4000;
        m_info.frameWnd = m_hFrame;
        m_hostDlg.Show(&m_info);
        DspScreenBind(&m_view, nullptr);
    }
    void TearDown() override
    {
        FrmWndExtraReset();
        DestroyWindow(m_hFrame);
        DspScreenReset();
        g_vw.pDrawView = nullptr;
    }
    // The view window's pixel, read from the frame's image.
    COLORREF Px(int x, int y) { return PixAt(WndGetSurface(m_hFrame), x, y); }

    HWND m_hFrame = nullptr;
    HWND m_hPane = nullptr;
    HWND m_hView = nullptr;
    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    DOCWNDINFO m_info{};
};

TEST_F(ScreenWndTest, TheDropBarIsOneInvertedRowAndShowingItTwiceGivesTheWindowBack)
{
    HDC hdc = GetDC(m_hView);
    const RECT all{0, 0, 80, 60};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(m_hView, hdc);
    // A bar at the top of a line at y 40 that is 10 high, 20 wide from x 10: row (40 - 10) / 2.
    m_ops.DrawDropBar(&m_view, 10, 40, 20, 10);
    EXPECT_EQ(Px(5, 15), RGB(0, 0, 0));
    EXPECT_EQ(Px(14, 15), RGB(0, 0, 0));
    EXPECT_EQ(Px(15, 15), RGB(255, 255, 255)) << "ends at x + width";
    EXPECT_EQ(Px(5, 16), RGB(255, 255, 255)) << "one row only";
    // The same bar again erases the old one and inverts the new one: the same row stays.
    m_ops.DrawDropBar(&m_view, 10, 40, 20, 10);
    EXPECT_EQ(Px(5, 15), RGB(0, 0, 0));
    // Height 0 erases the bar and shows none.
    m_ops.DrawDropBar(&m_view, 10, 40, 20, 0);
    EXPECT_EQ(Px(5, 15), RGB(255, 255, 255));
    EXPECT_EQ(m_view.lTopPos, 0);
    // A bar above the window scrolls it so that its top stands a quarter of the window below.
    m_view.lTopPos = 1000;
    m_ops.DrawDropBar(&m_view, 10, 500, 20, 10);
    EXPECT_EQ(m_view.lTopPos, 490 - 120 / 4);
}

TEST_F(ScreenWndTest, ZoomAndViewModeClearTheFitZoomOfTheFrame)
{
    const struct {
        const char* name;
        WORD fit;
        UINT mode;
        WORD kind;
        WORD expected;
    } rows[] = {
        {"page width is cleared", kFitPageWidth, 2, kVwKindPlain, kFitPercentage},
        {"full page stays in page view", kFitFullPage, 2, kVwKindPlain, kFitFullPage},
        {"full page is cleared in draft view", kFitFullPage, 1, kVwKindPlain, kFitPercentage},
        {"not for kind 20", kFitPageWidth, 2, kVwKindReduced, kFitPageWidth},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.wKind = r.kind;
        m_info.fitZoom = r.fit;
        m_view.bFlags = kVwFlagModeSet;
        m_ops.SetViewMode(&m_view, r.mode);
        EXPECT_EQ(m_view.wViewMode, r.mode);
        EXPECT_EQ(m_view.bFlags & kVwFlagModeSet, 0);
        EXPECT_EQ(m_info.fitZoom, r.expected);
        m_info.fitZoom = r.fit;
        m_ops.SetZoom(&m_view, 100);
        EXPECT_EQ(m_info.fitZoom, r.expected);
    }
    // The window size is the client rectangle plus one pixel, in document units.
    m_ops.SetViewMode(&m_view, 1);
    EXPECT_EQ(m_view.lVisibleWidth, (80 + 1) * 2);
    EXPECT_EQ(m_view.lVisibleHeight, (60 + 1) * 2);
}

TEST_F(ScreenWndTest, TheCornerMarkInTheWindowDrawsOrInvalidatesItsColumn)
{
    UpdateWindow(m_hFrame);
    ValidateRect(m_hView, nullptr);
    DspDrawCornerMarkInWindow(0, 20, 20, 6, 30);
    EXPECT_EQ(Px(10, 10), RGB(0, 128, 128));
    EXPECT_EQ(Px(13, 10), RGB(0, 128, 128));
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(m_hView, &rc, FALSE)) << "drawn, nothing invalidated";
    DspDrawCornerMarkInWindow(2, 20, 20, 6, 30);
    ASSERT_TRUE(GetUpdateRect(m_hView, &rc, FALSE));
    EXPECT_EQ(rc.left, 9);
    EXPECT_EQ(rc.right, 14);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.bottom, 25);
}

TEST_F(ScreenWndTest, ASavedDCGetsItsValuesBack)
{
    // A memory DC stands for the window's: releasing it to no window leaves it readable.
    DibDc dc(4, 4);
    const HGDIOBJ hFont = GetCurrentObject(dc.hdc, OBJ_FONT);
    DSPSAVEDDC saved{nullptr, dc.hdc, RGB(1, 2, 3), RGB(4, 5, 6), OPAQUE, hFont};
    SetTextColor(dc.hdc, RGB(9, 9, 9));
    SetBkColor(dc.hdc, RGB(9, 9, 9));
    SetBkMode(dc.hdc, TRANSPARENT);
    SelectObject(dc.hdc, GetStockObject(ANSI_VAR_FONT));
    g_dspScreen.textDC = dc.hdc;
    DspReleaseSavedDC(&saved);
    EXPECT_EQ(GetTextColor(dc.hdc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(dc.hdc), RGB(4, 5, 6));
    EXPECT_EQ(GetBkMode(dc.hdc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc.hdc, OBJ_FONT), hFont);
    EXPECT_EQ(saved.hdc, nullptr);
    EXPECT_EQ(g_dspScreen.textDC, nullptr) << "the next text colour is set again";
}

}  // namespace
