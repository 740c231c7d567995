// Tests of the caret's bitmap: the sizes of each style and direction, the shapes read back pixel
// by pixel, the cache and its release, and the failures.
#include "display/screen/caretshape.h"

#include "display/screen/screenctx.h"
#include "display/vwmodule.h"
#include "platform/win/sysinfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CaretSize, StylesFlagsAndHeightsGiveTheWidths)
{
    const struct {
        const char* name;
        int style;
        UINT flags;
        LONG h;
        LONG t, width, offset;
    } rows[] = {
        {"style 3 at height 8: the smallest triangle", 3, 0, 8, 3, 4, -1},
        {"style 3 at height 40", 3, 1, 40, 10, 11, -5},
        {"style 5 at height 400: the largest triangle", 5, 1, 400, 25, 26, -12},
        {"style 4 takes the triangle's width too", 4, 1, 40, 10, 11, -5},
        {"style 1: the I-beam", 1, 1, 40, 0, 8, -4},
        {"style 2: the bar", 2, 1, 40, 0, 2, 0},
        {"no style: the bar", 0, 0, 40, 0, 2, 0},
        // Height 40: m = 19, m2 = 9, c = 5, side = 14.
        {"arrows on both sides", 1, 0x04, 40, 0, 39, -19},
        {"an arrow to the left", 2, 0x08, 40, 0, 21, -21},
        {"an arrow to the right", 2, 0x02, 40, 0, 21, 0},
        // Height 8: m = 3, no inner arm, side = 1.
        {"small arrows", 0, 0x10, 8, 0, 13, -6},
        {"a marker size above 35 is 35", 0, 0x20, 200, 0, 17 + 9 + 7, -(17 + 9 + 7)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const DSPCARETSIZE sz = DspCaretSize(r.style, r.flags, r.h);
        EXPECT_EQ(sz.t, r.t);
        EXPECT_EQ(sz.width, r.width);
        EXPECT_EQ(sz.offsetX, r.offset);
    }
}

class CaretBitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatSysInfoReset();
        DspResetScreenSettings();
        m_hdc = CreateCompatibleDC(nullptr);
        m_hdcRead = CreateCompatibleDC(nullptr);
    }
    void TearDown() override
    {
        (void)DspCaretBitmap(nullptr, nullptr, nullptr, 0);
        DeleteDC(m_hdcRead);
        DeleteDC(m_hdc);
        DspResetScreenSettings();
    }
    // The bitmap's pixels as rows of '#' (lit) and '.' (black).
    std::string Rows(HBITMAP hbm, LONG cx, LONG cy)
    {
        const HGDIOBJ hOld = SelectObject(m_hdcRead, hbm);
        std::string s;
        for (LONG y = 0; y < cy; ++y) {
            for (LONG x = 0; x < cx; ++x)
                s += (GetPixel(m_hdcRead, x, y) & 0xFFFFFF) == 0 ? '.' : '#';
            s += '\n';
        }
        SelectObject(m_hdcRead, hOld);
        return s;
    }
    HBITMAP Caret(int style, UINT flags, LONG h, LONG* pcx)
    {
        g_dspScreenSettings.bCaretStyle = static_cast<BYTE>(style);
        LONG cy = h;
        return DspCaretBitmap(m_hdc, pcx, &cy, flags);
    }
    HDC m_hdc = nullptr;
    HDC m_hdcRead = nullptr;
};

TEST_F(CaretBitmapTest, TheShapesAreDrawnLitOnBlack)
{
    const struct {
        const char* name;
        int style;
        LONG h;
        const char* rows;
    } shapes[] = {
        {"the bar", 0, 3, "##\n##\n##\n"},
        {"the broken bar", 2, 6, "##\n##\n..\n..\n##\n##\n"},
        {"the I-beam", 1, 4, "########\n...##...\n...##...\n########\n"},
    };
    for (const auto& r : shapes) {
        SCOPED_TRACE(r.name);
        LONG cx = 0;
        HBITMAP hbm = Caret(r.style, 1, r.h, &cx);
        ASSERT_NE(hbm, nullptr);
        EXPECT_EQ(Rows(hbm, cx, r.h), r.rows);
    }
    // Triangles of size 3 at the top and the bottom, nothing lit between them.
    LONG cx = 0;
    HBITMAP hbm = Caret(3, 1, 12, &cx);
    ASSERT_NE(hbm, nullptr);
    ASSERT_EQ(cx, 4);
    const std::string tri = Rows(hbm, cx, 12);
    EXPECT_EQ(tri.substr(0, 5), "####\n") << tri;
    EXPECT_EQ(tri.substr(5 * 5, 5), "....\n") << tri;
    EXPECT_EQ(tri.substr(11 * 5, 5), "####\n") << tri;
    // A drop arrow to the right of a bar at x 0: the bar's full height, the tip at mid-height.
    hbm = Caret(2, 0x02, 20, &cx);
    ASSERT_NE(hbm, nullptr);
    const std::string arrow = Rows(hbm, cx, 20);
    const LONG line = cx + 1;
    EXPECT_EQ(arrow.substr(0, 2), "##");
    EXPECT_EQ(arrow[static_cast<size_t>(10 * line + cx - 2)], '.') << "the tip stays inside\n" << arrow;
    EXPECT_EQ(arrow[static_cast<size_t>(10 * line + 5)], '#') << arrow;
    EXPECT_EQ(arrow[static_cast<size_t>(1 * line + 5)], '.') << arrow;
}

TEST_F(CaretBitmapTest, TheSameCaretComesFromTheCacheUntilReleased)
{
    LONG cx = 0;
    HBITMAP first = Caret(0, 1, 5, &cx);
    ASSERT_NE(first, nullptr);
    // Mark the cached bitmap: an answer from the cache keeps the mark, a new drawing does not.
    HGDIOBJ hOld = SelectObject(m_hdcRead, first);
    SetPixel(m_hdcRead, 0, 0, RGB(0, 0, 0));
    SelectObject(m_hdcRead, hOld);
    EXPECT_EQ(Caret(0, 1, 5, &cx), first);
    EXPECT_EQ(Rows(first, 2, 5).substr(0, 2), ".#") << "not drawn again";
    // Flags 0 count as 1.
    EXPECT_EQ(Caret(0, 0, 5, &cx), first);
    HBITMAP other = Caret(0, 1, 6, &cx);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Rows(other, 2, 6).substr(0, 2), "##") << "a new height draws anew";
    EXPECT_EQ(DspCaretBitmap(nullptr, nullptr, nullptr, 0), nullptr) << "released";
    HBITMAP again = Caret(0, 1, 6, &cx);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Rows(again, 2, 6).substr(0, 2), "##");
}

TEST_F(CaretBitmapTest, WhatCannotBeMadeAnswersTheNarrowBarWithoutABitmap)
{
    LONG cx = 0;
    EXPECT_EQ(Caret(1, 1, 0, &cx), nullptr) << "no height";
    EXPECT_EQ(cx, 2);
    LONG cy = 10;
    cx = 0;
    EXPECT_EQ(DspCaretBitmap(nullptr, &cx, &cy, 1), nullptr) << "no DC";
    EXPECT_EQ(cx, 2);
}

TEST_F(CaretBitmapTest, UnderTheApplicationPaletteTheCaretIsStillLit)
{
    // A two-entry palette: the caret's colour maps through it and stays lit on black.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more;
    } pal{};
    pal.head.palVersion = 0x300;
    pal.head.palNumEntries = 2;
    pal.head.palPalEntry[0] = {0, 0, 0, 0};
    pal.more = {255, 255, 255, 0};
    HPALETTE hPal = CreatePalette(&pal.head);
    ASSERT_NE(hPal, nullptr);
    g_vw.hPalette = hPal;
    LONG cx = 0;
    HBITMAP hbm = Caret(0, 1, 3, &cx);
    g_vw.hPalette = nullptr;
    ASSERT_NE(hbm, nullptr);
    EXPECT_EQ(Rows(hbm, cx, 3), "##\n##\n##\n");
    (void)DspCaretBitmap(nullptr, nullptr, nullptr, 0);
    DeleteObject(hPal);
}

}  // namespace
