// gdidc_test.cpp: window DCs over an image surface: what they may touch, their origin, and
// the object selection and state rules of every DC.
#include "platform/win/dcwindow.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"
#include "support/testhome.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

// A 40 by 30 white surface with a window DC whose (0,0) lies at (5,4) and which may touch
// only the rectangle (5,4)-(25,20) of the surface.
struct WindowDcFixture : ::testing::Test {
    cairo_surface_t* surf = nullptr;
    HDC hdc = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(0x1234);
    void SetUp() override
    {
        surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
        cairo_t* cr = cairo_create(surf);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        hdc = GdiCreateWindowDC(hWnd, surf, POINT{5, 4}, RgnFromRect(RECT{5, 4, 25, 20}));
        ASSERT_NE(hdc, nullptr);
    }
    void TearDown() override
    {
        GdiDestroyWindowDC(hdc);
        cairo_surface_destroy(surf);
    }
};

TEST_F(WindowDcFixture, FillRectLandsAtTheOriginAndStaysInsideTheVisibleRegion)
{
    HBRUSH hbr = CreateSolidBrush(RGB(200, 10, 30));
    RECT rc{-10, -10, 100, 100};
    ASSERT_TRUE(FillRect(hdc, &rc, hbr));
    EXPECT_EQ(PixCount(surf, RECT{5, 4, 25, 20}, RGB(200, 10, 30)), 20 * 16);
    EXPECT_EQ(PixCount(surf, RECT{0, 0, 40, 30}, RGB(200, 10, 30)), 20 * 16);

    RECT rcSmall{1, 2, 3, 5};  // device (1,2) is surface (6,6)
    ASSERT_TRUE(FillRect(hdc, &rcSmall, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(PixAt(surf, 6, 6), RGB(0, 0, 0));
    EXPECT_EQ(PixAt(surf, 7, 8), RGB(0, 0, 0));
    EXPECT_EQ(PixAt(surf, 8, 6), RGB(200, 10, 30));
    EXPECT_EQ(PixAt(surf, 6, 9), RGB(200, 10, 30));
    EXPECT_EQ(PixCount(surf, RECT{0, 0, 40, 30}, RGB(0, 0, 0)), 2 * 3);
    EXPECT_EQ(WindowFromDC(hdc), hWnd);
    DeleteObject(hbr);
}

TEST_F(WindowDcFixture, TheWindowImageSavesAsPng)
{
    HBRUSH hbr = CreateSolidBrush(RGB(12, 34, 56));
    RECT rc{0, 0, 3, 2};
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    const std::string strPath = TestHome() + "/window.png";
    ASSERT_TRUE(PixSavePng(surf, strPath));
    cairo_surface_t* back = cairo_image_surface_create_from_png(strPath.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(PixAt(back, 5, 4), RGB(12, 34, 56));
    EXPECT_EQ(PixAt(back, 8, 4), RGB(255, 255, 255));
    EXPECT_EQ(PixCount(back, RECT{0, 0, 40, 30}, RGB(12, 34, 56)), 6);
    cairo_surface_destroy(back);
}

TEST(GdiObjects, EndingDcsAndDeletingObjectsLeavesNothingBehind)
{
    DeleteDC(CreateCompatibleDC(nullptr));  // the stock objects exist from here on
        const size_t nBefore = GdiObjectCount();
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    HDC hdcWnd = GdiCreateWindowDC(nullptr, surf, POINT{0, 0}, RgnFromRect(RECT{0, 0, 8, 8}));
    HDC hdcMem = CreateCompatibleDC(hdcWnd);
    HBITMAP hbm = CreateCompatibleBitmap(hdcWnd, 4, 4);
    HPEN hPen = CreatePen(PS_SOLID, 1, 0);
    SelectObject(hdcMem, hbm);
    SelectObject(hdcMem, hPen);
    SelectObject(hdcWnd, hPen);
    SaveDC(hdcWnd);
    EXPECT_EQ(GdiObjectCount(), nBefore + 4);
    DeleteObject(hPen);  // held by both DCs: it waits for them
    DeleteDC(hdcMem);
    DeleteObject(hbm);
    EXPECT_EQ(GdiObjectCount(), nBefore + 2);
    GdiDestroyWindowDC(hdcWnd);
    EXPECT_EQ(GdiObjectCount(), nBefore);
    cairo_surface_destroy(surf);
}

TEST(GdiObjects, SelectObjectAnswersThePreviousObjectAndDeletionWaitsForTheDc)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    EXPECT_EQ(hOld, GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), hPen);
    // Still selected: the pen stays usable until the DC lets go of it.
    EXPECT_TRUE(DeleteObject(hPen));
    EXPECT_EQ(GetObjectType(hPen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(SelectObject(hdc, hOld), hPen);
    EXPECT_EQ(GetObjectType(hPen), 0u);

    HBITMAP hbm = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ hOldBmp = SelectObject(hdc, hbm);
    ASSERT_NE(hOldBmp, nullptr);
    EXPECT_FALSE(DeleteObject(hbm));  // a selected bitmap is refused
    HDC hdc2 = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(hdc2, hbm), nullptr);  // one DC at a time
    SelectObject(hdc, hOldBmp);
    EXPECT_TRUE(DeleteObject(hbm));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects ignore it
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(hdc), static_cast<DWORD>(OBJ_MEMDC));
    DeleteDC(hdc2);
    DeleteDC(hdc);
    EXPECT_EQ(GetObjectType(hdc), 0u);
}

}  // namespace
