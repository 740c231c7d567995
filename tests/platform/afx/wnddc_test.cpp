// wnddc_test.cpp: the window DCs of the framework: a CPaintDC in OnPaint paints exactly the
// update region and validates it, and a CClientDC draws into the client area at once.
#include "platform/afx/wnd.h"
#include "platform/afx/wnddc.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

LPCTSTR PaintClass()
{
    // The static's initializer runs once per process, so the second test reuses the class;
    // registering the same name again would fail. The class has no background brush, so erasing
    // leaves existing pixels alone.
    static const bool s_bRegistered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "AfxWndDcTest";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(s_bRegistered);
    return "AfxWndDcTest";
}

// Paints its whole client area red, through the framework's paint DC.
class CPaintWnd : public CWnd {
public:
    int m_nPaints = 0;
    void OnPaint()
    {
        ++m_nPaints;
        // The paint DC must be a local: its destructor ends the paint when OnPaint returns.
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // The fill covers the whole client area on purpose, so pixels outside the update region
        // can keep their colour through clipping alone.
        dc.FillSolidRect(&rc, kRed);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

COLORREF WindowPixel(HWND hWnd, int x, int y)
{
    HDC hdc = ::GetDC(hWnd);
    const COLORREF cr = ::GetPixel(hdc, x, y);
    ::ReleaseDC(hWnd, hdc);
    return cr;
}

// Draws past OnPaint: the colour changes, but neither the update region nor m_nPaints does.
void FillWindow(HWND hWnd, COLORREF cr)
{
    HDC hdc = ::GetDC(hWnd);
    HBRUSH hbr = ::CreateSolidBrush(cr);
    const RECT rc{0, 0, 40, 30};
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
    ::ReleaseDC(hWnd, hdc);
}

TEST(CWindowDC, PaintDCPaintsOnlyTheUpdateRegionAndValidatesIt)
{
    CPaintWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PaintClass(), "paint", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
    // Flushes the first paint now; left pending, it would join the later one and turn the white
    // background red.
    wnd.UpdateWindow();
    FillWindow(wnd.m_hWnd, kWhite);
    const int nBefore = wnd.m_nPaints;

    const RECT rcDirty{5, 5, 10, 10};
    wnd.InvalidateRect(&rcDirty, FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_nPaints, nBefore + 1);
    // A RECT leaves out its right and bottom edges: {5, 5, 10, 10} covers 5 to 9, so (9, 9) is red
    // and (10, 10) stays white.
    EXPECT_EQ(WindowPixel(wnd.m_hWnd, 5, 5), kRed);
    EXPECT_EQ(WindowPixel(wnd.m_hWnd, 9, 9), kRed);
    EXPECT_EQ(WindowPixel(wnd.m_hWnd, 10, 10), kWhite) << "the paint DC is clipped to the update region";
    EXPECT_EQ(WindowPixel(wnd.m_hWnd, 0, 0), kWhite);

    RECT rcLeft{};
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &rcLeft, FALSE)) << "the paint DC validated the window";
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_nPaints, nBefore + 1) << "nothing left to paint";
    wnd.DestroyWindow();
}

TEST(CWindowDC, ClientDCDrawsAtOnce)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, PaintClass(), "client", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
    FillWindow(wnd.m_hWnd, kWhite);
    {
        CClientDC dc(&wnd);
        // The arguments are x, y, width and height: columns 2 to 5 and rows 3 to 7. So (5, 7) is
        // the last blue corner and column 6 is outside.
        dc.FillSolidRect(2, 3, 4, 5, kBlue);
    }
    EXPECT_EQ(WindowPixel(wnd.m_hWnd, 2, 3), kBlue);
    EXPECT_EQ(WindowPixel(wnd.m_hWnd, 5, 7), kBlue);
    EXPECT_EQ(WindowPixel(wnd.m_hWnd, 6, 7), kWhite);
    wnd.DestroyWindow();
}

}  // namespace
