// screendc_test.cpp: the screen's device context draws into the images of the top-level windows
// under each pixel, so an inversion drawn twice restores every image.
#include "wndseq.h"

#include "platform/win/dcwindow.h"
#include "platform/win/wingdi.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <vector>

namespace {

using ScreenDcTest = SeqTest;

std::vector<uint32_t> ScrImage(HWND hTop)
{
    return PixCopy(WndGetSurface(hTop));
}

COLORREF ScrPixel(HWND hTop, int x, int y)
{
    return PixAt(WndGetSurface(hTop), x, y);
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

constexpr COLORREF kScrRed = RGB(255, 0, 0), kScrBlue = RGB(0, 0, 255);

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
        // Screen (20,20) is hLow's own pixel; screen (70,50) lies under hHigh, so only hHigh
        // changes there. A 4 by 4 block counts: the halftone brush leaves half its pixels alone.
        const RECT rcBlock{10, 10, 14, 14}, rcCovered{60, 40, 64, 44};
        EXPECT_LT(PixCount(WndGetSurface(hLow), rcBlock, kScrRed), 16) << "the lower window's own pixels are drawn on";
        EXPECT_EQ(PixCount(WndGetSurface(hLow), rcCovered, kScrRed), 16) << "its covered part is left alone";
        EXPECT_LT(PixCount(WndGetSurface(hHigh), rcBlock, kScrBlue), 16) << "the upper window is drawn on";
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
    EXPECT_EQ(ScrPixel(h, 0, 10), RGB(0, 255, 0));
    EXPECT_EQ(ScrPixel(h, 9, 10), RGB(0, 255, 0));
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
