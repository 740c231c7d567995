// Tests of the graphics interface's bitmap helpers: row sizes, PackBits expansion with its
// damaged inputs, and reduction by the pixel under each new pixel's centre.
#include "platform/maker/vgx/gibitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(GiBitmap, RowsAreWholeWords)
{
    struct ROW {
        LONG cx;
        BYTE bpp;
        DWORD cb;
    };
    const ROW rows[] = {{1, 1, 4}, {32, 1, 4}, {33, 1, 8}, {3, 4, 4}, {9, 4, 8}, {5, 8, 8},
                        {3, 24, 12}, {1, 24, 4}, {7, 32, 28}, {0, 8, 0}, {5, 16, 0}, {-1, 8, 0}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cx << " at " << int(r.bpp));
        EXPECT_EQ(giBitmapQueryByteWidth(r.cx, r.bpp), r.cb);
    }
    EXPECT_EQ(giBitmapQueryByteSize(100000, 100000, 32), 0u) << "past 2^31 bytes";
}

TEST(GiBitmap, PackBitsExpandsAndRefusesDamagedRuns)
{
    // Two rows of 8 pixels at 8 bits: a literal run of 8, then a repeat of 8.
    const std::vector<BYTE> good{7, 1, 2, 3, 4, 5, 6, 7, 8, BYTE(-7), 9};
    struct ROW {
        const char* name;
        std::vector<BYTE> data;
        int nResult;
    };
    const ROW rows[] = {
        {"whole", good, kGiOk},
        {"a no-op run between", {BYTE(-128), 7, 1, 2, 3, 4, 5, 6, 7, 8, BYTE(-7), 9}, kGiOk},
        {"ends early", {7, 1, 2, 3, 4, 5, 6, 7, 8}, kGiErrBadData},
        {"a literal run past the data", {7, 1, 2}, kGiErrBadData},
        {"a repeat without its byte", {7, 1, 2, 3, 4, 5, 6, 7, 8, BYTE(-7)}, kGiErrBadData},
        {"more than the rows hold", {7, 1, 2, 3, 4, 5, 6, 7, 8, BYTE(-8), 9}, kGiErrBadData},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        GIBITMAP bmp;
        bmp.cx = 8;
        bmp.cy = 2;
        bmp.bBitsPerPixel = 8;
        bmp.bCompression = kGiCompressPackBits;
        bmp.pBits = r.data.data();
        bmp.cbBits = static_cast<DWORD>(r.data.size());
        BYTE* pOut = nullptr;
        DWORD cb = 0;
        ASSERT_EQ(giBitmapDecompress(&bmp, &pOut, &cb), r.nResult);
        if (r.nResult != kGiOk) {
            EXPECT_EQ(pOut, nullptr);
            continue;
        }
        ASSERT_EQ(cb, 16u);
        const std::vector<BYTE> v(pOut, pOut + cb);
        EXPECT_EQ(v, (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 9, 9, 9, 9}));
        giBitmapFree(pOut);
    }
    GIBITMAP plain;
    plain.cx = plain.cy = 1;
    plain.bBitsPerPixel = 8;
    BYTE* pOut = nullptr;
    DWORD cb = 0;
    EXPECT_EQ(giBitmapDecompress(&plain, &pOut, &cb), kGiErrArgument) << "not compressed";
}

TEST(GiBitmap, ScalingTakesThePixelUnderEachCentre)
{
    // 8 bits a pixel, 400 x 200, each pixel's value its column / 4 (low byte) so that a
    // reduction to 100 x 50 gives column x the value x (the centre of new pixel x is old
    // column 4x + 2).
    const LONG cx = 400, cy = 200;
    const DWORD cbRow = giBitmapQueryByteWidth(cx, 8);
    std::vector<BYTE> bits(size_t(cbRow) * cy);
    for (LONG y = 0; y < cy; ++y)
        for (LONG x = 0; x < cx; ++x)
            bits[size_t(y) * cbRow + size_t(x)] = BYTE(x / 4 + (y >= 100 ? 100 : 0));
    BYTE* pOut = nullptr;
    ASSERT_EQ(giBitmapScale(bits.data(), cx, cy, 8, 100, 50, &pOut), kGiOk);
    const DWORD cbNewRow = giBitmapQueryByteWidth(100, 8);
    EXPECT_EQ(pOut[0], 0);
    EXPECT_EQ(pOut[37], 37);
    EXPECT_EQ(pOut[size_t(49) * cbNewRow + 99], 199) << "the lower half's rows";
    giBitmapFree(pOut);

    // 1 bit a pixel: columns alternate in pairs 1100 1100; halved, they alternate 10 10.
    const std::vector<BYTE> mask{0xCC, 0, 0, 0, 0xCC, 0, 0, 0};
    ASSERT_EQ(giBitmapScale(mask.data(), 8, 2, 1, 4, 1, &pOut), kGiOk);
    EXPECT_EQ(pOut[0] & 0xF0, 0xA0);
    giBitmapFree(pOut);

    EXPECT_EQ(giBitmapScale(bits.data(), cx, cy, 8, 0, 50, &pOut), kGiErrArgument);
    EXPECT_EQ(giBitmapScale(bits.data(), cx, cy, 16, 10, 10, &pOut), kGiErrArgument);
}

TEST(GiBitmap, PictureOperationsCropThresholdAndResample)
{
    // 3 x 2 pixels at 8 bits, rows of 4 bytes.
    const std::vector<BYTE> px{1, 2, 3, 0, 4, 5, 6, 0};
    BYTE* p = nullptr;
    ASSERT_EQ(giBitmapCrop(px.data(), 3, 2, 8, 1, 1, 2, 1, &p), kGiOk);
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(p[1], 6);
    giBitmapFree(p);
    EXPECT_EQ(giBitmapCrop(px.data(), 3, 2, 8, 2, 0, 2, 1, &p), kGiErrArgument) << "past the right edge";
    EXPECT_EQ(giBitmapCrop(px.data(), 3, 2, 8, -1, 0, 1, 1, &p), kGiErrArgument);

    // 2 x 1 pixels at 24 bits (blue, green, red): yellow and dark blue against 200.
    const std::vector<BYTE> rgb{0, 255, 255, 128, 0, 0, 0, 0};
    ASSERT_EQ(giBitmapThreshold(rgb.data(), DWORD(rgb.size()), 24, 200, 2, &p), kGiOk);
    EXPECT_EQ(p[0], 0x80) << "yellow is white, blue black";
    giBitmapFree(p);
    ASSERT_EQ(giBitmapThreshold(rgb.data(), DWORD(rgb.size()), 24, 228, 2, &p), kGiOk);
    EXPECT_EQ(p[0], 0x00);
    giBitmapFree(p);
    EXPECT_EQ(giBitmapThreshold(px.data(), DWORD(px.size()), 8, 1, 3, &p), kGiErrArgument);

    // 1-bit pixels resampled to 8-bit indices at twice the size.
    const std::vector<BYTE> bits{0x80, 0, 0, 0};
    ASSERT_EQ(giBitmapResample(bits.data(), 2, 1, 1, 4, 2, &p), kGiOk);
    const BYTE expect[] = {1, 1, 0, 0, 1, 1, 0, 0};
    EXPECT_TRUE(std::equal(expect, expect + 8, p));
    giBitmapFree(p);
    EXPECT_EQ(giBitmapResample(rgb.data(), 2, 1, 24, 4, 2, &p), kGiErrArgument) << "no palette index";
}

TEST(GiBitmap, PointsToAngleOnTheEllipse)
{
    struct {
        LONG x, y, rx, ry;
        double deg;
    } cases[] = {{10, 0, 10, 5, 0}, {0, -5, 10, 5, 90}, {-10, 0, 10, 5, 180}, {0, 5, 10, 5, 270},
                 {10, -5, 10, 5, 45}, {0, 0, 10, 5, 0}, {3, -3, 0, 0, 45}};
    for (const auto& c : cases)
        EXPECT_NEAR(giPointsToAngle(100, 200, 100 + c.x, 200 + c.y, c.rx, c.ry), c.deg, 1e-9) << c.x << "," << c.y;
}

}  // namespace
