// The size grip: its triangle, the drag that resizes its window (never moving it), nothing while
// the window is maximised, and its ridges on the window's image.
#include "frame/resizegrip.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

namespace {

constexpr int kGripTestSide = kFrmSizeGripSide;

// The grip's window: keeps the grip in its lower right corner, as the main frame's layout does.
LRESULT CALLBACK GripTestParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_SIZE) {
        if (HWND hGrip = GetDlgItem(hWnd, 4400); hGrip != nullptr)
            MoveWindow(hGrip, LOWORD(lParam) - kGripTestSide, HIWORD(lParam) - kGripTestSide, kGripTestSide,
                       kGripTestSide, TRUE);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class ResizeGripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = GripTestParentProc;
        wc.lpszClassName = "GripTestParent";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        RegisterClassA(&wc);
        m_hParent = CreateWindowExA(0, "GripTestParent", "grip", WS_OVERLAPPEDWINDOW, 40, 30, 400, 300, nullptr,
                                    nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        RECT rc{};
        GetClientRect(m_hParent, &rc);
        const RECT rcGrip{rc.right - kGripTestSide, rc.bottom - kGripTestSide, rc.right, rc.bottom};
        ASSERT_TRUE(m_grip.CreateGrip(m_hParent, rcGrip, 4400));
        ShowWindow(m_hParent, SW_SHOWNORMAL);
        UpdateWindow(m_hParent);
    }
    void TearDown() override
    {
        if (GetCapture() != nullptr)
            ReleaseCapture();
        if (IsWindow(m_hParent))
            DestroyWindow(m_hParent);
        UnregisterClassA("GripTestParent", nullptr);
    }
    RECT ParentRect() const
    {
        RECT rc{};
        GetWindowRect(m_hParent, &rc);
        return rc;
    }
    void Mouse(UINT uMsg, int x, int y, WPARAM wKeys)
    {
        SendMessageA(m_grip.m_hWnd, uMsg, wKeys, MAKELPARAM(x, y));
    }

    HWND m_hParent = nullptr;
    CQMResizeGrip m_grip;
};

TEST_F(ResizeGripTest, TheTriangleIsTheHalfBelowTheRisingDiagonal)
{
    struct ROW {
        POINT pt;
        BOOL fInside;
    };
    const ROW rows[] = {
        {{15, 15}, TRUE}, {{16, 0}, TRUE},  {{0, 16}, TRUE},  {{8, 8}, TRUE},   {{12, 5}, TRUE},
        {{0, 0}, FALSE},  {{7, 8}, FALSE},  {{3, 10}, FALSE}, {{17, 16}, FALSE}, {{16, 17}, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.pt.x << "," << row.pt.y);
        EXPECT_EQ(m_grip.HitTriangle(row.pt), row.fInside);
    }
}

TEST_F(ResizeGripTest, DraggingResizesTheWindowByTheDistanceAndKeepsItsPlace)
{
    const RECT rcStart = ParentRect();
    Mouse(WM_LBUTTONDOWN, 12, 12, MK_LBUTTON);
    EXPECT_TRUE(m_grip.m_fTracking);
    EXPECT_EQ(GetCapture(), m_grip.m_hWnd);

    // The grip follows the corner, so the same client point is the pointer moved on.
    Mouse(WM_MOUSEMOVE, 22, 17, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 22, 17, MK_LBUTTON);
    RECT rc = ParentRect();
    EXPECT_EQ(rc.left, rcStart.left) << "resized, not moved";
    EXPECT_EQ(rc.top, rcStart.top);
    EXPECT_EQ(rc.right - rc.left, (rcStart.right - rcStart.left) + 20);
    EXPECT_EQ(rc.bottom - rc.top, (rcStart.bottom - rcStart.top) + 10);

    // The pointer back where the grip now is: no distance, no change.
    Mouse(WM_MOUSEMOVE, 12, 12, MK_LBUTTON);
    EXPECT_EQ(ParentRect().right, rc.right);
    // Without the button nothing is resized.
    Mouse(WM_MOUSEMOVE, 2, 14, 0);
    EXPECT_EQ(ParentRect().right, rc.right);

    Mouse(WM_LBUTTONUP, 2, 14, 0);
    EXPECT_FALSE(m_grip.m_fTracking);
    EXPECT_EQ(GetCapture(), nullptr);
    Mouse(WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
    EXPECT_EQ(ParentRect().right, rc.right) << "the release ended the drag";
}

TEST_F(ResizeGripTest, APressOutsideTheTriangleOrOnAMaximisedWindowDoesNothing)
{
    Mouse(WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    EXPECT_FALSE(m_grip.m_fTracking);
    EXPECT_EQ(GetCapture(), nullptr);

    ShowWindow(m_hParent, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(m_hParent));
    const RECT rcMax = ParentRect();
    Mouse(WM_LBUTTONDOWN, 12, 12, MK_LBUTTON);
    EXPECT_FALSE(m_grip.m_fTracking);
    EXPECT_EQ(GetCapture(), nullptr);
    Mouse(WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
    const RECT rc = ParentRect();
    EXPECT_EQ(rc.right, rcMax.right);
    EXPECT_EQ(rc.bottom, rcMax.bottom);
}

TEST_F(ResizeGripTest, TheGripShowsItsRidgesInTheWindowsCorner)
{
    RedrawWindow(m_hParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    cairo_surface_t* pSurface = WndGetSurface(m_hParent);
    ASSERT_NE(pSurface, nullptr);
    POINT ptGrip{0, 0};
    MapWindowPoints(m_grip.m_hWnd, m_hParent, &ptGrip, 1);
    // The window's image includes its frame: the client origin's offset in it.
    RECT rcWnd{}, rcClient{};
    GetWindowRect(m_hParent, &rcWnd);
    POINT ptClient{0, 0};
    ClientToScreen(m_hParent, &ptClient);
    const int dx = ptClient.x - rcWnd.left + ptGrip.x;
    const int dy = ptClient.y - rcWnd.top + ptGrip.y;
    (void)rcClient;
    const RECT rcGrip{dx, dy, dx + kGripTestSide, dy + kGripTestSide};
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_GT(PixCount(pSurface, rcGrip, crShadow), 20) << "the shadow lines of the three ridges";
    EXPECT_GT(PixCount(pSurface, rcGrip, crLight), 10) << "their light lines";
    // The ridges lie below the rising diagonal: the upper left corner is plain face colour.
    EXPECT_EQ(PixAt(pSurface, dx + 1, dy + 1), GetSysColor(COLOR_BTNFACE));
    // A light line of the outer ridge: from the right edge, 12 pixels up, to the bottom edge.
    EXPECT_EQ(PixAt(pSurface, dx + kGripTestSide - 1, dy + kGripTestSide - 13), crLight);
}

// On a maximised window the grip draws no ridges of its own, and they come back once the
// window is restored.
TEST_F(ResizeGripTest, AMaximisedWindowsGripShowsNoRidges)
{
    const auto ridgePixels = [this] {
        RedrawWindow(m_hParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
        cairo_surface_t* pSurface = WndGetSurface(m_hParent);
        RECT rcWnd{};
        GetWindowRect(m_hParent, &rcWnd);
        POINT pt{0, 0};
        ClientToScreen(m_grip.m_hWnd, &pt);
        const RECT rcGrip{pt.x - rcWnd.left, pt.y - rcWnd.top, pt.x - rcWnd.left + kGripTestSide,
                          pt.y - rcWnd.top + kGripTestSide};
        return PixCount(pSurface, rcGrip, GetSysColor(COLOR_BTNHIGHLIGHT));
    };
    ShowWindow(m_hParent, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(m_hParent));
    EXPECT_EQ(ridgePixels(), 0);
    ShowWindow(m_hParent, SW_RESTORE);
    EXPECT_GT(ridgePixels(), 10);
}

}  // namespace
