// screendc_test.cpp: the screen's device context draws into the images of the top-level windows
// under each pixel, so an inversion drawn twice restores every image.
#include "wndseq.h"

#include "platform/win/dcwindow.h"
#include "platform/win/wingdi.h"
#include "platform/win/wndsurface.h"

#include <cairo.h>

#include <cstring>
#include <vector>

namespace {

using ScreenDcTest = SeqTest;

// A copy of a top-level window's image, to compare pixel for pixel.
std::vector<uint32_t> ScrImage(HWND hTop)
{
    cairo_surface_t* p = WndGetSurface(hTop);
    if (p == nullptr)
        return {};
    cairo_surface_flush(p);
    const int cx = cairo_image_surface_get_width(p);
    const int cy = cairo_image_surface_get_height(p);
    const int nStride = cairo_image_surface_get_stride(p);
    std::vector<uint32_t> out(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * cx], cairo_image_surface_get_data(p) + static_cast<size_t>(y) * nStride,
                    static_cast<size_t>(cx) * 4);
    return out;
}

// One pixel of a window's image (window coordinates) as 0x00RRGGBB.
uint32_t ScrPixel(HWND hTop, int x, int y)
{
    cairo_surface_t* p = WndGetSurface(hTop);
    cairo_surface_flush(p);
    const auto* pRow = cairo_image_surface_get_data(p) + static_cast<size_t>(y) * cairo_image_surface_get_stride(p);
    return reinterpret_cast<const uint32_t*>(pRow)[x] & 0xFFFFFF;
}

// A visible popup at rc (screen) whose whole image is one colour.
HWND ScrSolidTop(const RECT& rc, COLORREF cr)
{
    HWND h = CreateWindowExA(0, kSeqParentClass, "", WS_POPUP | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
    SeqPump();
    HDC hdc = GetWindowDC(h);
    HBRUSH hbr = CreateSolidBrush(cr);
    const RECT rcAll{0, 0, rc.right - rc.left, rc.bottom - rc.top};
    FillRect(hdc, &rcAll, hbr);
    DeleteObject(hbr);
    ReleaseDC(h, hdc);
    SeqClear();
    return h;
}

constexpr uint32_t kScrRed = 0xFF0000, kScrBlue = 0x0000FF;

struct ScrInvertRow {
    const char* name;
    void (*draw)(HDC hdc, const RECT& rc);
};

const ScrInvertRow kScrInverts[] = {
    {"PatBlt DSTINVERT", [](HDC hdc, const RECT& rc) {
         PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
     }},
    {"InvertRect", [](HDC hdc, const RECT& rc) { InvertRect(hdc, &rc); }},
    {"PatBlt PATINVERT with a checkerboard brush", [](HDC hdc, const RECT& rc) {
         const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
         HBITMAP hbm = CreateBitmap(8, 8, 1, 1, rows);
         HBRUSH hbr = CreatePatternBrush(hbm);
         DeleteObject(hbm);
         HGDIOBJ hOld = SelectObject(hdc, hbr);
         PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATINVERT);
         SelectObject(hdc, hOld);
         DeleteObject(hbr);
     }},
};

TEST_F(ScreenDcTest, InversionLandsOnTheTopmostWindowAndTwiceRestoresEveryImage)
{
    // hLow at (10,10)-(110,90) under hHigh at (60,40)-(160,120); the screen around them is empty.
    HWND hLow = ScrSolidTop(RECT{10, 10, 110, 90}, RGB(255, 0, 0));
    HWND hHigh = ScrSolidTop(RECT{60, 40, 160, 120}, RGB(0, 0, 255));
    SetWindowPos(hHigh, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(ScrPixel(hLow, 0, 0), kScrRed);
    ASSERT_EQ(ScrPixel(hHigh, 0, 0), kScrBlue);
    const std::vector<uint32_t> low0 = ScrImage(hLow), high0 = ScrImage(hHigh);
    const RECT rcDraw{0, 0, 200, 150};   // over both windows and the empty screen
    for (const ScrInvertRow& row : kScrInverts) {
        SCOPED_TRACE(row.name);
        HDC hdc = GetDC(nullptr);
        ASSERT_NE(hdc, nullptr);
        row.draw(hdc, rcDraw);
        ReleaseDC(nullptr, hdc);
        // Screen (20,20) is hLow's own pixel; screen (70,50) lies under hHigh, so only hHigh changes there.
        EXPECT_NE(ScrPixel(hLow, 10, 10), kScrRed) << "the lower window's uncovered pixels are drawn on";
        EXPECT_EQ(ScrPixel(hLow, 60, 40), kScrRed) << "the covered part of the lower window is left alone";
        EXPECT_NE(ScrPixel(hHigh, 10, 10), kScrBlue) << "the upper window is drawn on where it is topmost";
        hdc = GetDC(nullptr);
        row.draw(hdc, rcDraw);
        ReleaseDC(nullptr, hdc);
        EXPECT_TRUE(ScrImage(hLow) == low0) << "a second inversion restores the lower image";
        EXPECT_TRUE(ScrImage(hHigh) == high0) << "a second inversion restores the upper image";
    }
    DestroyWindow(hHigh);
    DestroyWindow(hLow);
}

TEST_F(ScreenDcTest, DisplayDcDrawsAtScreenCoordinatesAndReadsTheWindows)
{
    HWND h = ScrSolidTop(RECT{30, 20, 90, 60}, RGB(255, 0, 0));
    HDC hdc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    // Reading the screen sees the window at its place and nothing of it outside.
    EXPECT_EQ(GetPixel(hdc, 30, 20), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(hdc, 89, 59), RGB(255, 0, 0));
    // A line of pixels across the window's left edge: only the part on the window lands.
    HBRUSH hbr = CreateSolidBrush(RGB(0, 255, 0));
    const RECT rcBar{20, 30, 40, 31};
    FillRect(hdc, &rcBar, hbr);
    DeleteObject(hbr);
    DeleteDC(hdc);
    EXPECT_EQ(ScrPixel(h, 0, 10), 0x00FF00u);
    EXPECT_EQ(ScrPixel(h, 9, 10), 0x00FF00u);
    EXPECT_EQ(ScrPixel(h, 10, 10), kScrRed);
    EXPECT_EQ(ScrPixel(h, 0, 11), kScrRed);
    DestroyWindow(h);
}

TEST_F(ScreenDcTest, ReleaseTellsTheListenersWhichPartChanged)
{
    HWND h = ScrSolidTop(RECT{40, 40, 140, 100}, RGB(255, 0, 0));
    std::vector<std::pair<HWND, RECT>> told;
    const int nId = WndAddSurfaceRectListener([&told](HWND hTop, const RECT& rc) { told.emplace_back(hTop, rc); });
    HDC hdc = GetDC(nullptr);
    PatBlt(hdc, 50, 45, 10, 5, DSTINVERT);
    EXPECT_TRUE(told.empty()) << "nothing is announced before the release";
    ReleaseDC(nullptr, hdc);
    WndRemoveSurfaceListener(nId);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, h);
    EXPECT_EQ(told[0].second.left, 10);
    EXPECT_EQ(told[0].second.top, 5);
    EXPECT_EQ(told[0].second.right, 20);
    EXPECT_EQ(told[0].second.bottom, 10);
    DestroyWindow(h);
}

}  // namespace
