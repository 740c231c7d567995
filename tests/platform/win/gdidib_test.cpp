// gdidib_test.cpp: device-independent bitmaps: every depth round-trips through SetDIBits and
// GetDIBits, rows run bottom-up or top-down as the header says, DIB sections share their bits
// with GDI, and headers that are damaged or too large are refused.
#include "platform/win/wingdi.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A BITMAPINFO with room for a full colour table or the three masks.
struct INFO {
    BITMAPINFOHEADER h{};
    RGBQUAD colors[256]{};
};

INFO MakeInfo(int cx, int cy, int bpp, DWORD compression = BI_RGB)
{
    INFO i;
    i.h.biSize = sizeof(BITMAPINFOHEADER);
    i.h.biWidth = cx;
    i.h.biHeight = cy;
    i.h.biPlanes = 1;
    i.h.biBitCount = static_cast<WORD>(bpp);
    i.h.biCompression = compression;
    return i;
}

BITMAPINFO* Bmi(INFO& i) { return reinterpret_cast<BITMAPINFO*>(&i); }

size_t Stride(int cx, int bpp) { return ((static_cast<size_t>(cx) * bpp + 31) / 32) * 4; }

// Pixel bytes of a DIB whose padding bytes are zero and whose pixel values are valid for the
// format (indices inside the colour table), so that a round trip must give them back exactly.
std::vector<BYTE> Pattern(int cx, int cy, int bpp, int nColors)
{
    const size_t stride = Stride(cx, bpp);
    std::vector<BYTE> v(stride * cy, 0);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const unsigned seed = static_cast<unsigned>(x * 7 + y * 13 + 3);
            BYTE* row = v.data() + y * stride;
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                const unsigned idx = seed % static_cast<unsigned>(nColors);
                const int bit = x * bpp;
                row[bit / 8] |= static_cast<BYTE>(idx << (8 - bpp - bit % 8));
                break;
            }
            case 16: {
                const WORD w = static_cast<WORD>((seed * 2654435761u) >> 16);
                row[2 * x] = static_cast<BYTE>(w);
                row[2 * x + 1] = static_cast<BYTE>(w >> 8);
                break;
            }
            case 24:
                row[3 * x] = static_cast<BYTE>(seed * 31);
                row[3 * x + 1] = static_cast<BYTE>(seed * 57);
                row[3 * x + 2] = static_cast<BYTE>(seed * 91);
                break;
            case 32:
                row[4 * x] = static_cast<BYTE>(seed * 31);
                row[4 * x + 1] = static_cast<BYTE>(seed * 57);
                row[4 * x + 2] = static_cast<BYTE>(seed * 91);
                break;
            }
        }
    return v;
}

TEST(DibFormats, EveryDepthRoundTripsThroughSetAndGetDIBits)
{
    struct Row {
        const char* name;
        int bpp;
        DWORD compression;
        DWORD masks[3];
        int height;  // negative: top-down
    } rows[] = {
        {"1 bit", 1, BI_RGB, {}, 5},
        {"4 bits", 4, BI_RGB, {}, 5},
        {"8 bits", 8, BI_RGB, {}, -5},
        {"16 bits 5-5-5", 16, BI_RGB, {}, 5},
        {"16 bits 5-6-5", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 5},
        {"16 bits 5-5-5 top-down", 16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}, -5},
        {"24 bits", 24, BI_RGB, {}, 5},
        {"32 bits", 32, BI_RGB, {}, -5},
    };
    const int cx = 7;  // odd, so rows need padding at every depth
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int cy = row.height < 0 ? -row.height : row.height;
        INFO info = MakeInfo(cx, row.height, row.bpp, row.compression);
        HDC hdcScreen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, cx, cy);
        int nColors = 0;
        if (row.bpp <= 8) {
            // The table GetDIBits uses at this depth, so every index names a colour it has.
            ASSERT_NE(GetDIBits(hdcScreen, hbm, 0, 0, nullptr, Bmi(info), DIB_RGB_COLORS), 0);
            nColors = 1 << row.bpp;
        }
        if (row.compression == BI_BITFIELDS)
            std::memcpy(info.colors, row.masks, sizeof(row.masks));
        // 16-bit pixels keep only their mask bits; a 5-5-5 word's top bit is not a colour.
        std::vector<BYTE> bits = Pattern(cx, cy, row.bpp, nColors);
        if (row.bpp == 16) {
            const WORD keep = row.compression == BI_BITFIELDS
                                  ? static_cast<WORD>(row.masks[0] | row.masks[1] | row.masks[2])
                                  : static_cast<WORD>(0x7FFF);
            for (size_t i = 0; i + 1 < bits.size(); i += 2) {
                const WORD w = static_cast<WORD>((bits[i] | bits[i + 1] << 8) & keep);
                bits[i] = static_cast<BYTE>(w);
                bits[i + 1] = static_cast<BYTE>(w >> 8);
            }
            const size_t stride = Stride(cx, 16);
            for (int y = 0; y < cy; ++y)  // the padding word stays zero
                bits[y * stride + 2 * cx] = bits[y * stride + 2 * cx + 1] = 0;
        }

        ASSERT_EQ(SetDIBits(hdcScreen, hbm, 0, static_cast<UINT>(cy), bits.data(), Bmi(info), DIB_RGB_COLORS), cy);
        INFO back = info;  // same format; GetDIBits fills the table it uses
        std::vector<BYTE> out(bits.size(), 0xEE);
        ASSERT_EQ(GetDIBits(hdcScreen, hbm, 0, static_cast<UINT>(cy), out.data(), Bmi(back), DIB_RGB_COLORS), cy);
        if (row.bpp <= 8) {
            // A table may hold a colour twice; the colours must come back, whatever the index.
            const size_t stride = Stride(cx, row.bpp);
            const int mask = (1 << row.bpp) - 1;
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x) {
                    const int bit = x * row.bpp;
                    const int iIn = (bits[y * stride + bit / 8] >> (8 - row.bpp - bit % 8)) & mask;
                    const int iOut = (out[y * stride + bit / 8] >> (8 - row.bpp - bit % 8)) & mask;
                    const RGBQUAD a = info.colors[iIn];
                    const RGBQUAD b = back.colors[iOut];
                    EXPECT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue)
                        << "pixel " << x << "," << y << " index " << iIn << " came back as " << iOut;
                }
            DeleteObject(hbm);
            DeleteDC(hdcScreen);
            continue;
        }
        EXPECT_EQ(out, bits);
        DeleteObject(hbm);
        DeleteDC(hdcScreen);
    }
}

TEST(DibFormats, SectionsOfEveryDepthKeepTheirIndicesAndColours)
{
    // A DIB section keeps its own colour table, so indices survive a trip through GDI: a
    // BitBlt from the section onto itself must leave every byte as it was.
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        INFO info = MakeInfo(9, 4, bpp);
        const int nColors = bpp <= 8 ? 1 << bpp : 0;
        for (int i = 0; i < nColors; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i * 5), static_cast<BYTE>(255 - i), 0};
        void* pv = nullptr;
        HBITMAP hbm = CreateDIBSection(nullptr, Bmi(info), DIB_RGB_COLORS, &pv, nullptr, 0);
        ASSERT_NE(hbm, nullptr);
        ASSERT_NE(pv, nullptr);
        std::vector<BYTE> bits = Pattern(9, 4, bpp, nColors);
        if (bpp == 16)
            for (size_t i = 1; i < bits.size(); i += 2)
                bits[i] &= 0x7F;
        std::memcpy(pv, bits.data(), bits.size());
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hdc, hbm);
        ASSERT_TRUE(BitBlt(hdc, 0, 0, 9, 4, hdc, 0, 0, SRCCOPY));
        const size_t stride = Stride(9, bpp);
        for (int y = 0; y < 4; ++y)
            for (size_t b = 0; b < stride; ++b)
                ASSERT_EQ(static_cast<const BYTE*>(pv)[y * stride + b], bits[y * stride + b]) << "row " << y << " byte " << b;
        SelectObject(hdc, hOld);
        DeleteObject(hbm);
        DeleteDC(hdc);
    }
}

TEST(DibFormats, BottomUpRowsStartAtTheBottom)
{
    struct Row {
        const char* name;
        int height;
        int yOfFirstRow;
    } rows[] = {{"bottom-up", 4, 3}, {"top-down", -4, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        INFO info = MakeInfo(3, row.height, 32);
        void* pv = nullptr;
        HBITMAP hbm = CreateDIBSection(nullptr, Bmi(info), DIB_RGB_COLORS, &pv, nullptr, 0);
        ASSERT_NE(pv, nullptr);
        auto* px = static_cast<uint32_t*>(pv);
        std::fill(px, px + 12, 0x00FFFFFFu);
        px[0] = 0x00FF0000;  // the first row in memory, first pixel: red
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hdc, hbm);
        EXPECT_EQ(GetPixel(hdc, 0, row.yOfFirstRow), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(hdc, 0, 3 - row.yOfFirstRow), RGB(255, 255, 255));
        // Drawing reaches the caller's bits at once.
        SetPixel(hdc, 2, row.yOfFirstRow, RGB(0, 0, 255));
        EXPECT_EQ(px[2] & 0xFFFFFF, 0x0000FFu);
        SelectObject(hdc, hOld);
        // GetDIBits of a bottom-up request puts the bottom row first as well.
        INFO q = MakeInfo(3, 4, 32);
        uint32_t out[12] = {};
        ASSERT_EQ(GetDIBits(hdc, hbm, 0, 4, out, Bmi(q), DIB_RGB_COLORS), 4);
        EXPECT_EQ(out[row.height > 0 ? 0 : 9] & 0xFFFFFF, 0xFF0000u);
        DeleteObject(hbm);
        DeleteDC(hdc);
    }
}

TEST(DibFormats, DamagedAndOversizedHeadersAreRefused)
{
    struct Row {
        const char* name;
        LONG cx, cy;
        WORD bpp;
        DWORD compression;
        DWORD size;
    } rows[] = {
        {"overflowing size", 0x7FFFFFFF, 0x7FFFFFFF, 32, BI_RGB, sizeof(BITMAPINFOHEADER)},
        {"too large", 100000, 100000, 32, BI_RGB, sizeof(BITMAPINFOHEADER)},
        {"zero width", 0, 4, 32, BI_RGB, sizeof(BITMAPINFOHEADER)},
        {"depth 7", 4, 4, 7, BI_RGB, sizeof(BITMAPINFOHEADER)},
        {"run-length", 4, 4, 8, BI_RLE8, sizeof(BITMAPINFOHEADER)},
        {"bit fields at 24", 4, 4, 24, BI_BITFIELDS, sizeof(BITMAPINFOHEADER)},
        {"short header", 4, 4, 32, BI_RGB, sizeof(BITMAPCOREHEADER)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        INFO info = MakeInfo(row.cx, row.cy, row.bpp, row.compression);
        info.h.biSize = row.size;
        void* pv = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, Bmi(info), DIB_RGB_COLORS, &pv, nullptr, 0), nullptr);
        EXPECT_EQ(pv, nullptr);
    }
}

TEST(DibFormats, StretchDIBitsAndSetDIBitsToDeviceDrawTheSourceRectangle)
{
    // A 2 by 2 bottom-up DIB: bottom row red, green; top row blue, white.
    INFO info = MakeInfo(2, 2, 24);
    const BYTE bits[] = {0, 0, 255, 0, 255, 0, 0, 0,  255, 0, 0, 255, 255, 255, 0, 0};
    HDC hdcScreen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC hdc = CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 6, 6);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    ASSERT_EQ(SetDIBitsToDevice(hdc, 0, 0, 2, 2, 0, 0, 0, 2, bits, Bmi(info), DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(hdc, 1, 1), RGB(0, 255, 0));
    ASSERT_EQ(StretchDIBits(hdc, 2, 2, 4, 4, 0, 0, 2, 2, bits, Bmi(info), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(hdc, 2, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(hdc, 3, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(hdc, 5, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(hdc, 2, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(hdc, 5, 5), RGB(0, 255, 0));
    SelectObject(hdc, hOld);
    EXPECT_EQ(PixAt(hbm, 5, 5), RGB(0, 255, 0));  // the test helper reads the same pixels
    DeleteObject(hbm);
    DeleteDC(hdc);
    DeleteDC(hdcScreen);
}

}  // namespace
