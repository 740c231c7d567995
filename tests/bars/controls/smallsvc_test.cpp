// smallsvc_test.cpp: the hatched selection frame: the diagonal hatch in the four strips and
// nothing inside; without drawing, the strips are invalidated instead.
#include "bars/controls/smallsvc.h"
#include "support/pixels.h"

#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kGrey = 0x808080;

long Count(DibDc& dc, const RECT& rc, uint32_t v)
{
    long n = 0;
    for (LONG y = rc.top; y < rc.bottom; ++y)
        for (LONG x = rc.left; x < rc.right; ++x)
            n += (dc.At(x, y) & 0xFFFFFF) == v ? 1 : 0;
    return n;
}

TEST(HatchedFrame, TheStripsTakeTheHatchAndTheInsideStaysAsItWas)
{
    DibDc dc(32, 32);
    dc.Fill(kGrey);
    const RECT rc{0, 0, 32, 32};
    BarDrawHatchedFrame(dc.hdc, &rc, 3, 8, TRUE, nullptr);
    const RECT top{0, 0, 32, 8};
    EXPECT_EQ(Count(dc, top, 0x000000), 32 * 8 / 4) << "one pixel in four";
    EXPECT_EQ(Count(dc, top, 0xFFFFFF), 32 * 8 * 3 / 4);
    EXPECT_EQ(Count(dc, RECT{0, 8, 3, 24}, kGrey), 0) << "the left strip is 3 wide";
    EXPECT_EQ(Count(dc, RECT{29, 8, 32, 24}, kGrey), 0);
    EXPECT_EQ(Count(dc, RECT{3, 8, 29, 24}, kGrey), 26 * 16) << "inside nothing is drawn";
    // Each row's dark pixel sits one place left of the row above's: a diagonal.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(dc.At(3 - y, y) & 0xFFFFFF, 0u) << y;
}

TEST(HatchedFrame, WithoutDrawingTheStripsAreInvalidated)
{
    const HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr,
                                      nullptr, nullptr);
    ValidateRect(hWnd, nullptr);
    const RECT rc{10, 10, 40, 40};
    BarDrawHatchedFrame(nullptr, &rc, 3, 3, FALSE, hWnd);
    RECT rcUpdate{};
    ASSERT_TRUE(GetUpdateRect(hWnd, &rcUpdate, FALSE));
    EXPECT_EQ(rcUpdate.left, 10);
    EXPECT_EQ(rcUpdate.bottom, 40);
    DestroyWindow(hWnd);
}

}  // namespace
