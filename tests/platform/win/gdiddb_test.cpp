// gdiddb_test.cpp: device-dependent bitmaps take their initial bits at every depth: rows padded
// to 2 bytes, 16-bit pixels as 5-5-5 words, 24-bit as B, G, R, and 4- and 8-bit pixels as
// indexes into the standard table of that depth.
#include "platform/win/wingdi.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kCx = 3;  // odd, so that every depth below 32 bits needs row padding or packing
constexpr int kCy = 2;

// One depth: the rows as CreateBitmap takes them (a pad byte 0xEE where the row is padded,
// so a wrong row length shifts the second row) and the colours GetPixel must read back.
struct DDBROW {
    const char* name;
    UINT bpp;
    std::vector<BYTE> bits;
    COLORREF expect[kCy][kCx];
};

const std::vector<DDBROW>& DdbRows()
{
    static const std::vector<DDBROW> rows = {
        {"1 bpp: set bits are white", 1, {0xA0, 0xEE, 0x40, 0xEE},
         {{RGB(255, 255, 255), 0, RGB(255, 255, 255)}, {0, RGB(255, 255, 255), 0}}},
        {"4 bpp: standard 16-colour indexes", 4, {0x9A, 0xCE, 0xF0, 0x7E},
         {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, {RGB(255, 255, 255), 0, RGB(192, 192, 192)}}},
        {"8 bpp: static colours and the colour cube", 8, {9, 10, 12, 0xEE, 15, 1, 67, 0xEE},
         {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, {RGB(255, 255, 255), RGB(128, 0, 0), RGB(51, 102, 153)}}},
        {"16 bpp: 5-5-5 words, low byte first", 16, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0x10, 0x42},
         {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, {RGB(255, 255, 255), 0, RGB(132, 132, 132)}}},
        {"24 bpp: B, G, R bytes", 24,
         {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xEE,
          0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xEE},
         {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, {RGB(0x56, 0x34, 0x12), RGB(255, 255, 255), 0}}},
        {"32 bpp: B, G, R, unused", 32,
         {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0x00, 0x00, 0,
          0x12, 0x34, 0x56, 0, 0xFF, 0xFF, 0xFF, 0, 0x00, 0x00, 0x00, 0},
         {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}, {RGB(0x56, 0x34, 0x12), RGB(255, 255, 255), 0}}},
    };
    return rows;
}

void ExpectPixels(HBITMAP hbm, const DDBROW& row)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    ASSERT_NE(hdc, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    for (int y = 0; y < kCy; ++y)
        for (int x = 0; x < kCx; ++x)
            EXPECT_EQ(GetPixel(hdc, x, y), row.expect[y][x]) << "pixel (" << x << ", " << y << ")";
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
}

TEST(DeviceBitmaps, CreateBitmapTakesInitialBitsAtEveryDepth)
{
    for (const DDBROW& row : DdbRows()) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.bits.size(), ((kCx * row.bpp + 15) / 16) * 2 * kCy) << "table row has the wrong size";
        HBITMAP hbm = CreateBitmap(kCx, kCy, 1, row.bpp, row.bits.data());
        ASSERT_NE(hbm, nullptr);
        ExpectPixels(hbm, row);
        DeleteObject(hbm);
    }
}

TEST(DeviceBitmaps, CreateBitmapIndirectTakesTheSameBits)
{
    for (const DDBROW& row : DdbRows()) {
        SCOPED_TRACE(row.name);
        std::vector<BYTE> bits = row.bits;
        BITMAP bm{0, kCx, kCy, static_cast<LONG>(bits.size() / kCy), 1, static_cast<WORD>(row.bpp), bits.data()};
        HBITMAP hbm = CreateBitmapIndirect(&bm);
        ASSERT_NE(hbm, nullptr);
        ExpectPixels(hbm, row);
        DeleteObject(hbm);
    }
}

// GetDIBits at the depth the bits were given answers the same indexes: the bitmap and the
// DIB transfer use one table for each depth.
TEST(DeviceBitmaps, IndexesReadBackThroughGetDIBitsAtTheirDepth)
{
    for (const DDBROW& row : DdbRows()) {
        if (row.bpp != 4 && row.bpp != 8)
            continue;
        SCOPED_TRACE(row.name);
        HBITMAP hbm = CreateBitmap(kCx, kCy, 1, row.bpp, row.bits.data());
        ASSERT_NE(hbm, nullptr);
        struct {
            BITMAPINFOHEADER h;
            RGBQUAD colors[256];
        } info{};
        info.h.biSize = sizeof(BITMAPINFOHEADER);
        info.h.biWidth = kCx;
        info.h.biHeight = -kCy;  // top-down, as the DDB rows are
        info.h.biPlanes = 1;
        info.h.biBitCount = static_cast<WORD>(row.bpp);
        info.h.biCompression = BI_RGB;
        const size_t ddbStride = row.bits.size() / kCy;
        const size_t dibStride = ((kCx * row.bpp + 31) / 32) * 4;
        std::vector<BYTE> out(dibStride * kCy, 0);
        HDC hdc = CreateCompatibleDC(nullptr);
        ASSERT_EQ(GetDIBits(hdc, hbm, 0, kCy, out.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
                  kCy);
        DeleteDC(hdc);
        for (int y = 0; y < kCy; ++y)
            for (int x = 0; x < kCx; ++x) {
                const int bit = x * static_cast<int>(row.bpp);
                const int shift = 8 - static_cast<int>(row.bpp) - bit % 8;
                const unsigned mask = (1u << row.bpp) - 1;
                const unsigned given = (row.bits[y * ddbStride + bit / 8] >> shift) & mask;
                const unsigned got = (out[y * dibStride + bit / 8] >> shift) & mask;
                EXPECT_EQ(got, given) << "pixel (" << x << ", " << y << ")";
            }
        DeleteObject(hbm);
    }
}

TEST(DeviceBitmaps, UnsupportedDepthsAndPlanesAreRefused)
{
    const BYTE bits[16] = {};
    struct {
        const char* name;
        UINT planes, bpp;
    } rows[] = {{"2 bits per pixel", 1, 2}, {"two planes", 2, 8}, {"64 bits per pixel", 1, 64}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetLastError(0);
        EXPECT_EQ(CreateBitmap(2, 2, row.planes, row.bpp, bits), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

}  // namespace
