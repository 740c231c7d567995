// gdirop_test.cpp: raster operations checked against their truth tables: every ternary code of
// BitBlt and PatBlt, all sixteen binary modes of lines, and the inversions that undo themselves.
#include "platform/win/wingdi.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {


constexpr uint32_t kP = 0xF0F0F0, kS = 0xCCCCCC, kD = 0xAAAAAA;

// Each of the three colour bytes of a pixel must be b.
::testing::AssertionResult BytesAre(uint32_t px, BYTE b)
{
    for (int c = 0; c < 3; ++c)
        if (((px >> (8 * c)) & 0xFF) != b) {
            char sz[64];
            std::snprintf(sz, sizeof(sz), "pixel %06X, expected %02X in every colour byte", px & 0xFFFFFF, b);
            return ::testing::AssertionFailure() << sz;
        }
    return ::testing::AssertionSuccess();
}

struct RopFixture : ::testing::Test {
    DibDc dst{4, 3};
    DibDc src{4, 3};
    HBRUSH hbr = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    HGDIOBJ hOldBrush = nullptr;
    void SetUp() override
    {
        ASSERT_NE(dst.bits, nullptr);
        ASSERT_NE(src.bits, nullptr);
        src.Fill(kS);
        hOldBrush = SelectObject(dst.hdc, hbr);
    }
    void TearDown() override
    {
        SelectObject(dst.hdc, hOldBrush);
        DeleteObject(hbr);
    }
};

// With P, S and D bytes of 0xF0, 0xCC and 0xAA, bit i of every result byte is the result for
// the combination i, so the result byte is the code's truth table itself.
TEST_F(RopFixture, EveryTernaryCodeGivesItsTruthTable)
{
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        dst.Fill(kD);
        ASSERT_TRUE(BitBlt(dst.hdc, 1, 1, 2, 1, src.hdc, 0, 0, static_cast<DWORD>(code) << 16));
        EXPECT_TRUE(BytesAre(dst.At(1, 1), static_cast<BYTE>(code)));
        EXPECT_TRUE(BytesAre(dst.At(2, 1), static_cast<BYTE>(code)));
        EXPECT_TRUE(BytesAre(dst.At(0, 1), 0xAA));  // outside the rectangle
        EXPECT_TRUE(BytesAre(dst.At(3, 1), 0xAA));
        EXPECT_TRUE(BytesAre(dst.At(1, 0), 0xAA));
    }
}

TEST_F(RopFixture, NamedCodesUseOnlyTheirTruthTableBits)
{
    struct Row {
        const char* name;
        DWORD rop;
    } rows[] = {
        {"SRCCOPY", SRCCOPY},     {"0x00A90189", 0x00A90189}, {"0x00650606", 0x00650606},
        {"SRCPAINT", SRCPAINT},   {"SRCAND", SRCAND},         {"SRCINVERT", SRCINVERT},
        {"MERGECOPY", MERGECOPY}, {"PATINVERT", PATINVERT},   {"0x00A50065", 0x00A50065},
        {"0x00A000C9", 0x00A000C9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dst.Fill(kD);
        ASSERT_TRUE(BitBlt(dst.hdc, 0, 0, 4, 3, src.hdc, 0, 0, row.rop));
        EXPECT_TRUE(BytesAre(dst.At(0, 0), static_cast<BYTE>(row.rop >> 16)));
        EXPECT_TRUE(BytesAre(dst.At(3, 2), static_cast<BYTE>(row.rop >> 16)));
    }
}

TEST_F(RopFixture, PatBltTakesEveryCodeWithoutASource)
{
    int nTried = 0;
    for (int code = 0; code < 256; ++code) {
        const bool bUsesSource = ((code >> 2) & 0x33) != (code & 0x33);
        SCOPED_TRACE(code);
        dst.Fill(kD);
        const BOOL bOk = PatBlt(dst.hdc, 0, 0, 2, 2, static_cast<DWORD>(code) << 16);
        if (bUsesSource) {
            EXPECT_FALSE(bOk);
            continue;
        }
        ++nTried;
        ASSERT_TRUE(bOk);
        EXPECT_TRUE(BytesAre(dst.At(1, 1), static_cast<BYTE>(code)));
        EXPECT_TRUE(BytesAre(dst.At(2, 1), 0xAA));
    }
    EXPECT_EQ(nTried, 16);  // the codes that depend on P and D alone
}

TEST_F(RopFixture, DstInvertTwiceLeavesThePixelsAsTheyWere)
{
    for (int y = 0; y < dst.cy; ++y)
        for (int x = 0; x < dst.cx; ++x)
            dst.At(x, y) = 0x102030u * static_cast<uint32_t>(x + 4 * y + 1);
    uint32_t before[12];
    std::memcpy(before, dst.bits, sizeof(before));
    ASSERT_TRUE(PatBlt(dst.hdc, 0, 0, 4, 3, DSTINVERT));
    EXPECT_EQ(dst.At(1, 1) & 0xFFFFFF, ~before[5] & 0xFFFFFF);
    ASSERT_TRUE(PatBlt(dst.hdc, 0, 0, 4, 3, DSTINVERT));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(dst.bits[i] & 0xFFFFFF, before[i] & 0xFFFFFF) << "pixel " << i;
}

TEST_F(RopFixture, StretchBltFoldsPixelsAsTheModeSays)
{
    // A 4 by 1 source of black, white, white, black shrunk to 2 by 1: BLACKONWHITE keeps the
    // black of each pair (AND), WHITEONBLACK the white (OR).
    src.At(0, 0) = 0x000000;
    src.At(1, 0) = 0xFFFFFF;
    src.At(2, 0) = 0xFFFFFF;
    src.At(3, 0) = 0x000000;
    struct Row {
        const char* name;
        int mode;
        uint32_t expect;
    } rows[] = {{"BLACKONWHITE", BLACKONWHITE, 0x000000}, {"WHITEONBLACK", WHITEONBLACK, 0xFFFFFF}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dst.Fill(kD);
        SetStretchBltMode(dst.hdc, row.mode);
        ASSERT_TRUE(StretchBlt(dst.hdc, 0, 0, 2, 1, src.hdc, 0, 0, 4, 1, SRCCOPY));
        EXPECT_EQ(dst.At(0, 0) & 0xFFFFFF, row.expect);
        EXPECT_EQ(dst.At(1, 0) & 0xFFFFFF, row.expect);
    }
    // Enlarging repeats each source pixel.
    ASSERT_TRUE(StretchBlt(dst.hdc, 0, 1, 4, 2, src.hdc, 1, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.At(0, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(dst.At(3, 2) & 0xFFFFFF, 0xFFFFFFu);
}

// With pen bytes 0xCC and destination bytes 0xAA, each result byte is the mode's four-bit
// table (R2 code - 1) twice: bit (P << 1 | D) of the table for each bit pair.
TEST(Rop2, AllSixteenModesFollowTheirTruthTables)
{
    DibDc dst(8, 3);
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(0xCC, 0xCC, 0xCC));
    HGDIOBJ hOld = SelectObject(dst.hdc, hPen);
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        SCOPED_TRACE(mode);
        dst.Fill(kD);
        EXPECT_NE(SetROP2(dst.hdc, mode), 0);
        MoveToEx(dst.hdc, 1, 1, nullptr);
        ASSERT_TRUE(LineTo(dst.hdc, 6, 1));
        const BYTE t = static_cast<BYTE>(mode - 1);
        for (int x = 1; x < 6; ++x)
            EXPECT_TRUE(BytesAre(dst.At(x, 1), static_cast<BYTE>(t << 4 | t))) << "x=" << x;
        EXPECT_TRUE(BytesAre(dst.At(6, 1), 0xAA));  // LineTo leaves out the last pixel
        EXPECT_TRUE(BytesAre(dst.At(0, 1), 0xAA));
        EXPECT_TRUE(BytesAre(dst.At(3, 0), 0xAA));
    }
    SelectObject(dst.hdc, hOld);
    DeleteObject(hPen);
}

// Region paints take the DC's binary mode with its brush, and fills and transfers of one colour
// write whole rows at once: under every mode, and for PatBlt under every code that needs no
// source, each pixel inside both the shape and a clip of two pieces gets its truth table, and
// every pixel outside either keeps its own.
TEST(Rop2, SolidPaintsFollowTheirModeInsideTheClipAlone)
{
    DibDc dst(9, 4);
    HBRUSH hbr = CreateSolidBrush(RGB(0xCC, 0xCC, 0xCC));
    HGDIOBJ hOld = SelectObject(dst.hdc, hbr);
    HRGN hClip = CreateRectRgn(1, 0, 3, 4);
    HRGN hRight = CreateRectRgn(5, 0, 8, 4);
    CombineRgn(hClip, hClip, hRight, RGN_OR);
    ASSERT_NE(SelectClipRgn(dst.hdc, hClip), ERROR);
    HRGN hShape = CreateRectRgn(0, 1, 9, 3);
    const auto inside = [](int x, int y) { return y >= 1 && y < 3 && ((x >= 1 && x < 3) || (x >= 5 && x < 8)); };
    const auto expect = [&](BYTE bInside) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_TRUE(BytesAre(dst.At(x, y), inside(x, y) ? bInside : 0xAA)) << "x=" << x << " y=" << y;
    };
    for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
        SCOPED_TRACE(mode);
        dst.Fill(kD);
        EXPECT_NE(SetROP2(dst.hdc, mode), 0);
        ASSERT_TRUE(PaintRgn(dst.hdc, hShape));
        const BYTE t = static_cast<BYTE>(mode - 1);
        expect(static_cast<BYTE>(t << 4 | t));
    }
    SetROP2(dst.hdc, R2_COPYPEN);
    dst.Fill(kD);
    const RECT rc{0, 1, 9, 3};
    ASSERT_TRUE(FillRect(dst.hdc, &rc, hbr));
    expect(0xCC);
    for (int code = 0; code < 256; ++code) {
        if (((code >> 2) & 0x33) != (code & 0x33))
            continue;   // uses a source
        SCOPED_TRACE(code);
        dst.Fill(kD);
        ASSERT_TRUE(PatBlt(dst.hdc, 0, 1, 9, 2, static_cast<DWORD>(code) << 16));
        // A brush of 0xCC bytes over 0xAA: bit i of the result is the code's bit for the
        // pattern and destination bits of combination i, the source taken as 0.
        BYTE b = 0;
        for (int i = 0; i < 8; ++i) {
            const int p = (0xCC >> i) & 1, d = (0xAA >> i) & 1;
            b = static_cast<BYTE>(b | (((code >> (p * 4 + d)) & 1) << i));
        }
        expect(b);
    }
    SelectClipRgn(dst.hdc, nullptr);
    DeleteObject(hShape);
    DeleteObject(hRight);
    DeleteObject(hClip);
    SelectObject(dst.hdc, hOld);
    DeleteObject(hbr);
}

TEST(Rop2, NotXorPenLinesDrawnTwiceVanish)
{
    DibDc dst(16, 16);
    for (int i = 0; i < 16 * 16; ++i)
        dst.bits[i] = 0x010203u * static_cast<uint32_t>(i);
    uint32_t before[256];
    std::memcpy(before, dst.bits, sizeof(before));
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(30, 140, 250));
    HGDIOBJ hOld = SelectObject(dst.hdc, hPen);
    SetROP2(dst.hdc, R2_NOTXORPEN);
    const POINT pts[] = {{1, 1}, {14, 3}, {9, 14}, {2, 9}};
    ASSERT_TRUE(Polyline(dst.hdc, pts, 4));
    int nChanged = 0;
    for (int i = 0; i < 256; ++i)
        nChanged += (dst.bits[i] & 0xFFFFFF) != (before[i] & 0xFFFFFF);
    EXPECT_GT(nChanged, 20);
    ASSERT_TRUE(Polyline(dst.hdc, pts, 4));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(dst.bits[i] & 0xFFFFFF, before[i] & 0xFFFFFF) << "pixel " << i;
    SelectObject(dst.hdc, hOld);
    DeleteObject(hPen);
}

TEST(Rop2, InvertRectAndFocusRectUndoThemselves)
{
    DibDc dst(12, 10);
    dst.Fill(0x336699);
    RECT rc{2, 2, 10, 8};
    ASSERT_TRUE(DrawFocusRect(dst.hdc, &rc));
    EXPECT_EQ(dst.At(2, 2) & 0xFFFFFF, ~0x336699u & 0xFFFFFF);  // every other frame pixel
    EXPECT_EQ(dst.At(3, 2) & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(dst.At(5, 5) & 0xFFFFFF, 0x336699u);              // inside stays
    ASSERT_TRUE(DrawFocusRect(dst.hdc, &rc));
    ASSERT_TRUE(InvertRect(dst.hdc, &rc));
    EXPECT_EQ(dst.At(5, 5) & 0xFFFFFF, ~0x336699u & 0xFFFFFF);
    ASSERT_TRUE(InvertRect(dst.hdc, &rc));
    for (int i = 0; i < 120; ++i)
        ASSERT_EQ(dst.bits[i] & 0xFFFFFF, 0x336699u) << "pixel " << i;
}

// A monochrome source becomes the destination's text colour where it is 0 and its background
// colour where it is 1; a colour source becomes 1 where it matches its own DC's background.
TEST(MonoConversion, MonochromeAndColourFollowTextAndBackgroundColours)
{
    HDC hdcMono = CreateCompatibleDC(nullptr);
    HBITMAP hbmMono = CreateBitmap(4, 1, 1, 1, nullptr);
    HGDIOBJ hOldMono = SelectObject(hdcMono, hbmMono);
    SetPixel(hdcMono, 0, 0, RGB(0, 0, 0));
    SetPixel(hdcMono, 1, 0, RGB(255, 255, 255));
    SetPixel(hdcMono, 2, 0, RGB(255, 255, 255));
    SetPixel(hdcMono, 3, 0, RGB(0, 0, 0));

    DibDc colour(4, 1);
    SetTextColor(colour.hdc, RGB(200, 0, 0));
    SetBkColor(colour.hdc, RGB(0, 0, 200));
    ASSERT_TRUE(BitBlt(colour.hdc, 0, 0, 4, 1, hdcMono, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(colour.hdc, 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(colour.hdc, 1, 0), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(colour.hdc, 2, 0), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(colour.hdc, 3, 0), RGB(200, 0, 0));

    // Back to monochrome: only the source DC's background colour turns white.
    SetPixel(colour.hdc, 1, 0, RGB(10, 200, 10));
    SetPixel(colour.hdc, 3, 0, RGB(255, 255, 255));
    SetBkColor(colour.hdc, RGB(10, 200, 10));
    ASSERT_TRUE(BitBlt(hdcMono, 0, 0, 4, 1, colour.hdc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(hdcMono, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hdcMono, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdcMono, 2, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(hdcMono, 3, 0), RGB(0, 0, 0));  // white, but not the background colour

    // A monochrome pattern brush paints with the same two colours.
    HBRUSH hbr = CreatePatternBrush(hbmMono);
    SetTextColor(colour.hdc, RGB(1, 2, 3));
    SetBkColor(colour.hdc, RGB(4, 5, 6));
    HGDIOBJ hOldBr = SelectObject(colour.hdc, hbr);
    ASSERT_TRUE(PatBlt(colour.hdc, 0, 0, 4, 1, PATCOPY));
    EXPECT_EQ(GetPixel(colour.hdc, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(colour.hdc, 1, 0), RGB(4, 5, 6));
    SelectObject(colour.hdc, hOldBr);
    DeleteObject(hbr);

    SelectObject(hdcMono, hOldMono);
    DeleteObject(hbmMono);
    DeleteDC(hdcMono);
}

TEST(MonoConversion, CompatibleBitmapOfAFreshMemoryDcIsMonochrome)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateCompatibleBitmap(hdc, 8, 8);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(hbm, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), 1);
    // Colours drawn into it become black or white.
    EXPECT_EQ(SetPixel(hdc, 1, 1, RGB(250, 240, 230)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(hdc, 2, 1, RGB(20, 30, 40)), RGB(0, 0, 0));
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

}  // namespace
