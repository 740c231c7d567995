// wndclip_test.cpp: what window DCs may touch in the top-level image (clipping of children
// and siblings), the class brush, and scrolling pixels.
#include "wndseq.h"

#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Paints its whole client area in the colour kept in its user data; never erases.
LRESULT CALLBACK SolidProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_ERASEBKGND)
        return 1;
    if (uMsg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc{};
        GetClientRect(hWnd, &rc);
        HBRUSH hbr = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)));
        FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
        EndPaint(hWnd, &ps);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class WndClipTest : public SeqTest {
protected:
    void SetUp() override
    {
        SeqTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = SolidProc;
        wc.lpszClassName = "SolidPaintClass";
        RegisterClassA(&wc);
    }
    static HWND Solid(HWND hParent, DWORD dwStyle, RECT rc, COLORREF cr)
    {
        HWND h = CreateWindowExA(0, "SolidPaintClass", "", dwStyle, rc.left, rc.top, rc.right - rc.left,
                                 rc.bottom - rc.top, hParent, nullptr, nullptr, nullptr);
        SetWindowLongPtrA(h, GWLP_USERDATA, static_cast<LONG_PTR>(cr));
        return h;
    }
};

TEST_F(WndClipTest, ParentPaintingItsClientLeavesClippedChildrenAlone)
{
    struct ROW {
        const char* name;
        DWORD dwParentStyle;
        COLORREF crInChild;   // what the child's area shows after the parent alone repaints
    };
    const ROW rows[] = {
        {"WS_CLIPCHILDREN keeps the child's pixels", WS_CLIPCHILDREN, kBlue},
        {"without it the parent paints over the child", 0, kRed},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND hTop = Solid(nullptr, WS_POPUP | row.dwParentStyle, RECT{0, 0, 120, 80}, kRed);
        Solid(hTop, WS_CHILD | WS_VISIBLE, RECT{20, 20, 60, 50}, kBlue);
        ShowWindow(hTop, SW_SHOWNA);
        SeqPump();
        cairo_surface_t* pSurf = WndGetSurface(hTop);
        ASSERT_NE(pSurf, nullptr);
        EXPECT_EQ(PixCount(pSurf, RECT{20, 20, 60, 50}, kBlue), 40 * 30) << "the child painted itself";
        EXPECT_EQ(PixCount(pSurf, RECT{0, 0, 120, 80}, kRed), 120 * 80 - 40 * 30);
        // Only the parent is made invalid and paints its whole client area.
        RedrawWindow(hTop, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        SeqPump();
        EXPECT_EQ(PixCount(pSurf, RECT{20, 20, 60, 50}, row.crInChild), 40 * 30);
        EXPECT_EQ(PixCount(pSurf, RECT{0, 0, 20, 80}, kRed), 20 * 80);
        DestroyWindow(hTop);
    }
}

TEST_F(WndClipTest, SiblingsClipOnlyWhenTheyAskTo)
{
    struct ROW {
        const char* name;
        DWORD dwLowerStyle;
        COLORREF crOverlap;   // the overlap after the lower sibling alone repaints
    };
    const ROW rows[] = {
        {"WS_CLIPSIBLINGS keeps the upper sibling", WS_CLIPSIBLINGS, kGreen},
        {"without it the lower one paints over", 0, kBlue},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND hTop = Solid(nullptr, WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, 120, 80}, kRed);
        HWND hUpper = Solid(hTop, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, kGreen);
        HWND hLower = Solid(hTop, WS_CHILD | WS_VISIBLE | row.dwLowerStyle, RECT{30, 30, 90, 70}, kBlue);
        ASSERT_EQ(GetWindow(hUpper, GW_HWNDNEXT), hLower);
        ShowWindow(hTop, SW_SHOWNA);
        SeqPump();
        cairo_surface_t* pSurf = WndGetSurface(hTop);
        RedrawWindow(hLower, nullptr, nullptr, RDW_INVALIDATE);
        SeqPump();
        EXPECT_EQ(PixCount(pSurf, RECT{30, 30, 50, 50}, row.crOverlap), 20 * 20);
        EXPECT_EQ(PixCount(pSurf, RECT{50, 30, 90, 70}, kBlue), 40 * 40);
        DestroyWindow(hTop);
    }
}

TEST_F(WndClipTest, DefaultEraseFillsWithTheClassBrush)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BrushClass";
    wc.hbrBackground = CreateSolidBrush(kGreen);
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, "BrushClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40, nullptr, nullptr, nullptr, nullptr);
    SeqPump();
    EXPECT_EQ(PixCount(WndGetSurface(h), RECT{0, 0, 50, 40}, kGreen), 50 * 40);
    DestroyWindow(h);
    UnregisterClassA("BrushClass", nullptr);
    DeleteObject(wc.hbrBackground);
}

TEST_F(WndClipTest, ScrollingMovesPixelsAndInvalidatesWhatIsUncovered)
{
    HWND h = Solid(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 60}, kRed);
    SeqPump();
    // Blue on the right half, red on the left.
    HDC hdc = GetDC(h);
    HBRUSH hbr = CreateSolidBrush(kBlue);
    const RECT rcRight{50, 0, 100, 60};
    FillRect(hdc, &rcRight, hbr);
    DeleteObject(hbr);
    ReleaseDC(h, hdc);
    cairo_surface_t* pSurf = WndGetSurface(h);
    RECT rcUpdate{};
    EXPECT_EQ(ScrollWindowEx(h, -10, 0, nullptr, nullptr, nullptr, &rcUpdate, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(rcUpdate.left, 90);
    EXPECT_EQ(rcUpdate.right, 100);
    EXPECT_EQ(PixCount(pSurf, RECT{0, 0, 40, 60}, kRed), 40 * 60);
    EXPECT_EQ(PixCount(pSurf, RECT{40, 0, 90, 60}, kBlue), 50 * 60);
    RECT rc{};
    ASSERT_TRUE(GetUpdateRect(h, &rc, FALSE));
    EXPECT_TRUE(EqualRect(&rc, &rcUpdate));
    // A listener hears when the image changes.
    int nChanged = 0;
    const int nId = WndAddSurfaceListener([&nChanged, h](HWND hTop) { nChanged += hTop == h; });
    SeqPump();
    WndRemoveSurfaceListener(nId);
    EXPECT_EQ(nChanged, 1);
    EXPECT_EQ(PixCount(pSurf, RECT{90, 0, 100, 60}, kRed), 10 * 60) << "the uncovered strip was painted";
}

// A child with a border draws it through its WM_NCPAINT, wherever it is: when it is first shown,
// and at its new place after a move, where nothing else paints (its parent clips it out). A
// grandchild reaching past the child's client area, as a maximised MDI child's frame does,
// hides none of that border.
TEST_F(WndClipTest, ABorderedChildDrawsItsBorderWhereverItIsShown)
{
    struct ROW {
        const char* name;
        bool bOverhang;   // a grandchild covers the child's client area and reaches past it
    };
    const ROW rows[] = {
        {"a child alone", false},
        {"under a grandchild reaching past its client area", true},
    };
    const COLORREF crFrame = GetSysColor(COLOR_WINDOWFRAME);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        HWND hTop = Solid(nullptr, WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, 120, 100}, kRed);
        HWND hChild = Solid(hTop, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, RECT{10, 30, 110, 90}, kBlue);
        if (row.bOverhang) {
            RECT rc{};
            GetClientRect(hChild, &rc);
            Solid(hChild, WS_CHILD | WS_VISIBLE, RECT{-1, -1, rc.right + 1, rc.bottom + 1}, kGreen);
        }
        ShowWindow(hTop, SW_SHOWNA);
        SeqPump();
        cairo_surface_t* pSurf = WndGetSurface(hTop);
        ASSERT_NE(pSurf, nullptr);
        EXPECT_EQ(PixCount(pSurf, RECT{10, 30, 110, 31}, crFrame), 100) << "the top border when first shown";
        EXPECT_EQ(PixCount(pSurf, RECT{10, 30, 11, 90}, crFrame), 60) << "the left border when first shown";

        // Moved up, as the frame moves its MDI client when a bar above it goes.
        SetWindowPos(hChild, nullptr, 10, 10, 100, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        SeqPump();
        EXPECT_EQ(PixCount(pSurf, RECT{10, 10, 110, 11}, crFrame), 100) << "the top border at its new place";
        EXPECT_EQ(PixCount(pSurf, RECT{10, 69, 110, 70}, crFrame), 100) << "the bottom border at its new place";
        EXPECT_EQ(PixCount(pSurf, RECT{10, 70, 110, 100}, kRed), 100 * 30) << "the parent shows where it was";
        DestroyWindow(hTop);
    }
}

}  // namespace
