// Tests of CDIB at every depth: stride, row order and colour values of pixel access, fills,
// creation on DCs and from headers, copies between bitmaps (clipping, 4-bit parity,
// transparency, replacement, depth change), 16-bit pixels in both formats, nearest pixels and
// drawing onto memory DCs.
#include "display/screen/dib.h"

#include "platform/maker/vgx/gidevice.h"
#include "platform/win/winuser.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Red, green and blue masks in the order BI_BITFIELDS expects: five bits at the top, six in the
// middle, five at the bottom. They serve both as header input and as the value the created
// bitmap's info is compared with.
constexpr DWORD kMask565[3] = {0xF800, 0x07E0, 0x001F};

// A header of the given depth and size: the standard 16 colours at 4 bits, a grey ramp at 8,
// black and white at 1, the 5-6-5 masks at 16 when asked.
DIBINFOBLOCK Header(int nBits, int cx, int cy, bool f565 = false)
{
    // Zeroing leaves biClrUsed at 0 and colour 0 black, so the 1-bit case below has to write entry
    // 1 alone.
    DIBINFOBLOCK info{};
    BITMAPINFOHEADER& h = info.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = cx;
    // A positive height means bottom-up rows; the row order checks and the copied pixel buffer
    // below depend on it.
    h.biHeight = cy;
    h.biPlanes = 1;
    // The depth is not checked here, so the refusal test can build headers of depth 2 and 15.
    // Those get no colour table.
    h.biBitCount = WORD(nBits);
    h.biCompression = BI_RGB;
    if (nBits == 1)
        info.bmiColors[1] = RGBQUAD{255, 255, 255, 0};
    if (nBits == 4) {
        // Listed as red, green, blue, while RGBQUAD holds blue first, hence the subscripts 2, 1, 0
        // in the loop. Two entries matter later: index 6 is (0, 128, 128) and index 9 is pure red.
        const BYTE std16[16][3] = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                   {0, 0, 128},   {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},     {255, 255, 0},
                                   {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (int i = 0; i < 16; ++i)
            info.bmiColors[i] = RGBQUAD{std16[i][2], std16[i][1], std16[i][0], 0};
    }
    if (nBits == 8)
        for (int i = 0; i < 256; ++i)
            info.bmiColors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    if (nBits == 16 && f565) {
        h.biCompression = BI_BITFIELDS;
        // The three masks overlay the first three colour entries, 12 bytes in all, which is where
        // a bit-fields header carries them.
        std::memcpy(info.bmiColors, kMask565, sizeof kMask565);
    }
    return info;
}

bool Make(CDIB* pDib, int nBits, int cx, int cy, bool f565 = false)
{
    // No pixels are passed in, so a test has to write the pixels it goes on to read. The result is
    // the success of the creation, which callers assert before they touch the bitmap.
    const DIBINFOBLOCK info = Header(nBits, cx, cy, f565);
    return pDib->CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), nullptr, 0, nullptr) != 0;
}

// The raw value of a colour value for SetPixelRaw at 24 and 32 bits (stored blue first).
DWORD StoredRgb(COLORREF cr)
{
    // A COLORREF keeps red in its low byte, so red and blue change places. RGB(10, 20, 30) becomes
    // 0x0A141E, which lies in memory as 1E 14 0A.
    return DWORD(GetBValue(cr)) | DWORD(GetGValue(cr)) << 8 | DWORD(GetRValue(cr)) << 16;
}

TEST(DibTest, StrideRowOrderAndPixelValuesAtEveryDepth)
{
    const struct {
        const char* name;
        int nBits, cx;
        // Rows are rounded up to a multiple of four bytes. Width 33 at 1 bit needs 33 bits, which
        // take two DWORDs, so 8 bytes; width 5 at 24 bits needs 15 bytes and takes 16.
        DWORD stride;
        DWORD raw;        // stored at (x, 1)
        // The answer carries its kind: up to 8 bits it is an index added to kDibIndex, at 16 bits
        // the stored word added to kDibRaw16, and above that a plain COLORREF with the stored byte
        // order undone.
        DWORD expected;   // GetPixel answers
    } rows[] = {
        {"1 bit, width 33", 1, 33, 8, 1, kDibIndex + 1},
        {"4 bits, width 3", 4, 3, 4, 0xB, kDibIndex + 0xB},
        {"8 bits, width 5", 8, 5, 8, 200, kDibIndex + 200},
        {"16 bits, width 3", 16, 3, 8, 0x1234, kDibRaw16 + 0x1234},
        {"24 bits, width 5", 24, 5, 16, StoredRgb(RGB(10, 20, 30)), RGB(10, 20, 30)},
        {"32 bits, width 2", 32, 2, 8, StoredRgb(RGB(250, 1, 2)), RGB(250, 1, 2)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CDIB dib;
        ASSERT_TRUE(Make(&dib, r.nBits, r.cx, 3));
        EXPECT_EQ(dib.GetStride(), r.stride);
        RECT rc{};
        dib.GetSize(&rc);
        EXPECT_EQ(rc.right, r.cx);
        EXPECT_EQ(rc.bottom, 3);
        // With all three rows cleared, the pixel above the one written cannot match the expected
        // value by chance.
        std::memset(dib.Bits(), 0, dib.GetStride() * 3);
        // Row 0 is stored last (bottom-up rows).
        EXPECT_EQ(dib.PixelAddress(0, 0), dib.Bits() + 2 * r.stride);
        // The last column is the hardest to address: at 1 bit and width 33, x is 32, the first bit
        // of the fifth byte.
        const int x = r.cx - 1;
        dib.SetPixelRaw(x, 1, r.raw);
        EXPECT_EQ(dib.GetPixel(x, 1), r.expected);
        EXPECT_EQ(dib.GetPixel(x, 0) == r.expected, false) << "only the pixel set changed";
        // Coordinates outside the bitmap are answered, not asserted: kDibNoColor for a pixel and
        // null for an address, past the right edge as well as above the top row.
        EXPECT_EQ(dib.GetPixel(r.cx, 0), kDibNoColor);
        EXPECT_EQ(dib.PixelAddress(r.cx, 0), nullptr);
        EXPECT_EQ(dib.PixelAddress(0, -1), nullptr);
    }
}

TEST(DibTest, AOneByOneBitmapAndFourBitNibbles)
{
    CDIB dib;
    ASSERT_TRUE(Make(&dib, 4, 2, 1));
    RECT rc{};
    dib.GetSize(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 2);
    // One byte holds both pixels of this row, so a swapped nibble order would show as 5 and A.
    dib.Bits()[0] = 0xA5;
    EXPECT_EQ(dib.GetPixel(0, 0), kDibIndex + 0xA) << "even x: the high nibble";
    EXPECT_EQ(dib.GetPixel(1, 0), kDibIndex + 0x5) << "odd x: the low nibble";

    CDIB one;
    ASSERT_TRUE(Make(&one, 32, 1, 1));
    one.SetPixelRaw(0, 0, StoredRgb(RGB(1, 2, 3)));
    EXPECT_EQ(one.GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(one.GetPixel(1, 0), kDibNoColor);
    EXPECT_EQ(one.PixelAddress(1, 0), nullptr);
}

TEST(DibTest, FillAndFillDefaultWriteTheDepthsPixel)
{
    const struct {
        // Indexed depths do not look an RGB colour up: red at 4 bits fills index 6 although the
        // table has pure red at 9, and at 8 bits it fills 255. An index too large for the depth
        // ends at the same fallback. At 5-5-5, red is 31 << 10 = 0x7C00, stored low byte first as
        // 00 7C.
        const char* name;
        int nBits;
        bool f565;
        bool fDefault;
        DWORD color;
        std::vector<BYTE> firstRow;   // the stored bytes of row 0, padding included
    } rows[] = {
        {"4 bits, RGB value: index 6", 4, false, false, RGB(255, 0, 0), {0x66, 0x66, 0x66, 0x66}},
        {"4 bits, index 16: index 6", 4, false, false, kDibIndex + 16, {0x66, 0x66, 0x66, 0x66}},
        {"4 bits, index 9", 4, false, false, kDibIndex + 9, {0x99, 0x99, 0x99, 0x99}},
        {"8 bits, RGB value: 255", 8, false, false, RGB(1, 2, 3), {255, 255, 255, 255}},
        {"8 bits, index 300: 255", 8, false, false, kDibIndex + 300, {255, 255, 255, 255}},
        {"8 bits, index 7", 8, false, false, kDibIndex + 7, {7, 7, 7, 7}},
        {"16 bits, raw word of equal bytes", 16, false, false, kDibRaw16 + 0x4242, {0x42, 0x42, 0x42, 0x42}},
        {"16 bits, raw word", 16, false, false, kDibRaw16 + 0x1234, {0x34, 0x12, 0x34, 0x12}},
        {"16 bits 5-5-5, red", 16, false, false, RGB(255, 0, 0), {0x00, 0x7C, 0x00, 0x7C}},
        {"16 bits 5-6-5, red", 16, true, false, RGB(255, 0, 0), {0x00, 0xF8, 0x00, 0xF8}},
        {"24 bits, padded rows", 24, false, false, RGB(1, 2, 3), {3, 2, 1, 3, 2, 1, 0, 0}},
        {"32 bits", 32, false, false, RGB(1, 2, 3), {3, 2, 1, 0, 3, 2, 1, 0}},
        {"default 4 bits", 4, false, true, 0, {0x66, 0x66, 0x66, 0x66}},
        {"default 8 bits", 8, false, true, 0, {127, 127, 127, 127}},
        {"default 16 bits", 16, false, true, 0, {0xBC, 0xFB, 0xBC, 0xFB}},
        {"default 24 bits", 24, false, true, 0, {0xFC, 0xFD, 0xFE, 0xFC, 0xFD, 0xFE, 0, 0}},
        {"default 32 bits", 32, false, true, 0, {0xFC, 0xFD, 0xFE, 0, 0xFC, 0xFD, 0xFE, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CDIB dib;
        ASSERT_TRUE(Make(&dib, r.nBits, 2, 2, r.f565));
        // Rows marked as default ignore the colour column; its 0 is a filler.
        if (r.fDefault)
            dib.FillDefault();
        else
            dib.Fill(r.color);
        const BYTE* pRow = dib.PixelAddress(0, 0);
        ASSERT_NE(pRow, nullptr);
        // The comparison is held to one stride so that it stays within row 0, which is the last
        // row in memory and has nothing of the bitmap behind it.
        const std::vector<BYTE> got(pRow, pRow + std::min<size_t>(r.firstRow.size(), dib.GetStride()));
        EXPECT_EQ(std::vector<BYTE>(r.firstRow.begin(), r.firstRow.begin() + got.size()), got);
        // The whole stride is compared, so the padding bytes must agree between the rows too.
        EXPECT_EQ(std::memcmp(dib.PixelAddress(0, 1), pRow, dib.GetStride()), 0) << "every row alike";
    }
}

TEST(DibTest, CreateTakesTheDcsDepthAndRefusesWithoutDcOrSize)
{
    HDC hdcScreen = GetDC(nullptr);
    CDIB dib;
    // Neither a missing DC nor a zero width creates anything, and the object still answers as an
    // empty one afterwards.
    EXPECT_EQ(dib.Create(4, 3, nullptr), 0);
    EXPECT_EQ(dib.Create(0, 3, hdcScreen), 0);
    EXPECT_EQ(dib.GetWidth(), 0);
    EXPECT_EQ(dib.GetBitmap(), nullptr);
    ASSERT_EQ(dib.Create(5, 3, hdcScreen), 1);
    // The depth comes from the screen DC, so this test expects a 32-bit desktop. Five pixels of
    // four bytes give the stride of 20 with no padding.
    EXPECT_EQ(dib.GetDepth(), 32);
    EXPECT_EQ(dib.GetStride(), 20u);
    dib.Fill(RGB(9, 8, 7));
    EXPECT_EQ(PixAt(dib.GetBitmap(), 4, 2), RGB(9, 8, 7)) << "GDI sees the pixels written";
    // A failed second creation leaves nothing of the first.
    EXPECT_EQ(dib.Create(-1, 3, hdcScreen), 0);
    EXPECT_EQ(dib.GetWidth(), 0);
    EXPECT_EQ(dib.Bits(), nullptr);

    // A monochrome memory DC makes a 1-bit section of black and white.
    HDC hdcMono = CreateCompatibleDC(hdcScreen);
    // The selected bitmap gives the DC its depth of 1. Its size of 8 by 8 differs from the 9 by 2
    // asked for below, so a size taken from the DC would be noticed.
    HBITMAP hMono = CreateBitmap(8, 8, 1, 1, nullptr);
    HGDIOBJ hOld = SelectObject(hdcMono, hMono);
    ASSERT_EQ(dib.Create(9, 2, hdcMono), 1);
    EXPECT_EQ(dib.GetDepth(), 1);
    EXPECT_EQ(dib.GetColorCount(), 2u);
    const RGBQUAD& white = dib.Info().bmiColors[1];
    // The sum reaches 765 just when all three channels are 255.
    EXPECT_EQ(white.rgbRed + white.rgbGreen + white.rgbBlue, 3 * 255);
    // The old bitmap goes back first because GDI does not delete a bitmap that is still selected
    // into a DC.
    SelectObject(hdcMono, hOld);
    DeleteObject(hMono);
    DeleteDC(hdcMono);
    ReleaseDC(nullptr, hdcScreen);
}

TEST(DibTest, CreateFromBitmapInfoChecksTheHeaderAndThePixels)
{
    CDIB dib;
    const struct {
        const char* name;
        int nBits, cx, cy;
        DWORD cbHeader;
    } refused[] = {
        {"depth 2", 2, 4, 4, 40}, {"depth 15", 15, 4, 4, 40}, {"core header", 8, 4, 4, sizeof(BITMAPCOREHEADER)},
        {"width 0", 8, 0, 4, 40}, {"height 0", 8, 4, 0, 40},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        DIBINFOBLOCK info = Header(r.nBits, r.cx, r.cy);
        // Header writes the full header size of 40, so the size under test has to be put in after
        // it.
        info.bmiHeader.biSize = r.cbHeader;
        EXPECT_EQ(dib.CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), nullptr, 0, nullptr), 0);
        EXPECT_EQ(dib.Bits(), nullptr);
    }

    // Too many colours: the depth's maximum is used.
    DIBINFOBLOCK info = Header(4, 3, 2);
    // Four bits can address 16 colours, so a claimed 40 is cut to 16 and the creation still
    // succeeds.
    info.bmiHeader.biClrUsed = 40;
    ASSERT_EQ(dib.CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), nullptr, 0, nullptr), 1);
    EXPECT_EQ(dib.GetColorCount(), 16u);

    // Bit fields: the masks are taken instead of a colour table.
    info = Header(16, 2, 2, true);
    ASSERT_EQ(dib.CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), nullptr, 0, nullptr), 1);
    EXPECT_EQ(std::memcmp(dib.Info().bmiColors, kMask565, sizeof kMask565), 0);
    // The masks occupy the colour slots but are not counted as colours.
    EXPECT_EQ(dib.GetColorCount(), 0u);

    // Pixels are copied when they cover every row; a short buffer is refused.
    info = Header(8, 3, 2);
    // Three 8-bit pixels take a stride of 4, so the fourth byte of each row is padding and two
    // rows need 8 bytes.
    const std::vector<BYTE> pixels = {1, 2, 3, 0, 4, 5, 6, 0};
    // The missing byte is mere padding, yet 7 bytes are refused: the size is measured in whole
    // strides. The failure also drops the bitmap created just before.
    EXPECT_EQ(dib.CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), pixels.data(), pixels.size() - 1,
                                       nullptr),
              0);
    EXPECT_EQ(dib.Bits(), nullptr);
    ASSERT_EQ(dib.CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), pixels.data(), pixels.size(), nullptr),
              1);
    EXPECT_EQ(dib.GetPixel(0, 1), kDibIndex + 1) << "the first stored row is the bottom one";
    EXPECT_EQ(dib.GetPixel(2, 0), kDibIndex + 6);
}

// A source and a target of one depth filled with distinct values, for copy cases.
TEST(DibTest, BltToClipsAndCopiesEqualDepths)
{
    const struct {
        const char* name;
        int xDst, yDst, cx, cy, xSrc, ySrc;
        // A copy that clipping leaves empty still answers 1; 0 is kept for a source or target
        // without pixels, as checked after the loop.
        int answer;
        // Target pixel (x, y) expected to hold source pixel (sx, sy), or -1 to keep the target's.
        int x, y, sx, sy;
    } rows[] = {
        {"plain copy", 1, 1, 2, 2, 0, 0, 1, 2, 2, 1, 1},
        {"negative source x moves the target right", 0, 0, 3, 1, -2, 0, 1, 2, 0, 0, 0},
        {"negative source x shortens the copy", 0, 0, 3, 1, -2, 0, 1, 1, 0, -1, -1},
        {"negative target origin moves the source", -1, -1, 3, 3, 0, 0, 1, 0, 0, 1, 1},
        {"size cut to the target", 3, 3, 9, 9, 0, 0, 1, 3, 3, 0, 0},
        {"empty copy", 0, 0, 0, 3, 0, 0, 1, 0, 0, -1, -1},
        {"outside the source", 0, 0, 3, 3, 4, 0, 1, 0, 0, -1, -1},
    };
    for (int nBits : {8, 32}) {
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(nBits));
            CDIB src;
            CDIB dst;
            ASSERT_TRUE(Make(&src, nBits, 4, 4));
            ASSERT_TRUE(Make(&dst, nBits, 4, 4));
            // The values run from 1 to 52, all different and none 0, so a wrong source pixel or an
            // unwanted copy onto the black target shows up.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    src.SetPixelRaw(x, y, DWORD(16 * y + x + 1));
            dst.Fill(nBits == 8 ? kDibIndex + 0 : RGB(0, 0, 0));
            EXPECT_EQ(src.BltTo(&dst, r.xDst, r.yDst, r.cx, r.cy, r.xSrc, r.ySrc, kDibNoColor), r.answer);
            // The mask removes the index marker, so an untouched pixel reads as 0 at both depths.
            if (r.sx < 0)
                EXPECT_EQ(dst.GetPixel(r.x, r.y) & 0xFFFFFF, 0u) << "the target keeps its pixel";
            else
                EXPECT_EQ(dst.GetPixel(r.x, r.y), src.GetPixel(r.sx, r.sy));
        }
    }
    CDIB empty;
    CDIB dst;
    ASSERT_TRUE(Make(&dst, 8, 2, 2));
    EXPECT_EQ(empty.BltTo(&dst, 0, 0, 1, 1, 0, 0, kDibNoColor), 0) << "a source without pixels";
    EXPECT_EQ(dst.BltTo(&empty, 0, 0, 1, 1, 0, 0, kDibNoColor), 0) << "a target without pixels";
}

TEST(DibTest, FourBitCopiesShiftNibblesAndKeepTheEndHalves)
{
    const struct {
        const char* name;
        // Two pixels share a byte, so equal parity allows whole bytes to be moved while unequal
        // parity needs a shift by one nibble. With source 123456, xSrc 1, xDst 2 and width 3, the
        // indices 2, 3, 4 land at x 2 to 4 and give ff234f.
        int xDst, xSrc, cx;
        const char* expected;   // the target's 6 indices as hex digits
    } rows[] = {
        {"same parity", 1, 1, 3, "f234ff"},
        {"source odd, target even", 2, 1, 3, "ff234f"},
        {"source even, target odd", 1, 2, 4, "f3456f"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CDIB src;
        CDIB dst;
        ASSERT_TRUE(Make(&src, 4, 6, 1));
        ASSERT_TRUE(Make(&dst, 4, 6, 1));
        // The source uses indices 1 to 6, so an f in the result marks a pixel that was not
        // written.
        for (int x = 0; x < 6; ++x)
            src.SetPixelRaw(x, 0, DWORD(x + 1));
        dst.Fill(kDibIndex + 15);
        ASSERT_EQ(src.BltTo(&dst, r.xDst, 0, r.cx, 1, r.xSrc, 0, kDibNoColor), 1);
        std::string got;
        for (int x = 0; x < 6; ++x)
            got += "0123456789abcdef"[dst.GetPixel(x, 0) & 0xF];
        EXPECT_EQ(got, r.expected);
    }
}

TEST(DibTest, TransparentCopiesLeaveTheKeyOutAndReplace)
{
    const struct {
        const char* name;
        int nBits;
        // An RGB key is not looked up in an indexed bitmap. The grey ramp has RGB(1, 1, 1) at
        // index 1, yet the key becomes 127, the value FillDefault writes at 8 bits; at 4 bits it
        // becomes 6 in the same way.
        DWORD key;          // transparent colour value
        DWORD keyRaw;       // the raw pixel it stands for
        DWORD otherRaw;     // a pixel that is copied
    } rows[] = {
        {"8 bits, index key", 8, kDibIndex + 3, 3, 9},
        {"8 bits, RGB key falls back to index 127", 8, RGB(1, 1, 1), 127, 9},
        {"4 bits, RGB key falls back to index 6", 4, RGB(1, 1, 1), 6, 9},
        {"16 bits, raw key", 16, kDibRaw16 + 0x1111, 0x1111, 0x2222},
        {"32 bits, RGB key", 32, RGB(5, 6, 7), StoredRgb(RGB(5, 6, 7)), StoredRgb(RGB(1, 2, 3))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CDIB src;
        CDIB dst;
        ASSERT_TRUE(Make(&src, r.nBits, 2, 1));
        ASSERT_TRUE(Make(&dst, r.nBits, 2, 1));
        src.SetPixelRaw(0, 0, r.keyRaw);
        src.SetPixelRaw(1, 0, r.otherRaw);
        // The raw value 1 is neither the key nor the copied pixel in these cases, so both a kept
        // and a replaced pixel can be recognised.
        dst.SetPixelRaw(0, 0, 1);
        dst.SetPixelRaw(1, 0, 1);
        const DWORD before = dst.GetPixel(0, 0);
        ASSERT_EQ(src.BltTo(&dst, 0, 0, 2, 1, 0, 0, r.key), 1);
        EXPECT_EQ(dst.GetPixel(0, 0), before) << "the key pixel is left out";
        EXPECT_EQ(dst.GetPixel(1, 0), src.GetPixel(1, 0));
    }

    // A black background: black arrives as white in transparent copies, plain copies keep it.
    HDC hdc = CreateCompatibleDC(nullptr);
    SetBkColor(hdc, RGB(0, 0, 0));
    CDIB src;
    CDIB dst;
    ASSERT_TRUE(Make(&src, 32, 2, 1));
    ASSERT_TRUE(Make(&dst, 32, 2, 1));
    // The answer is also remembered in the source bitmap. BltTo is given no DC, so this call must
    // come before the copies for the replacement to take place.
    EXPECT_TRUE(src.CheckWhiteBackground(hdc));
    src.Fill(RGB(0, 0, 0));
    src.SetPixelRaw(1, 0, StoredRgb(RGB(5, 6, 7)));
    dst.Fill(RGB(9, 9, 9));
    // Pixel 0 is black and not the key, so it arrives as white; pixel 1 equals the key, so the
    // target's grey stays.
    ASSERT_EQ(src.BltTo(&dst, 0, 0, 2, 1, 0, 0, RGB(5, 6, 7)), 1);
    EXPECT_EQ(dst.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dst.GetPixel(1, 0), RGB(9, 9, 9));
    // The replacement is still switched on here, but a copy without a key leaves black as it is.
    ASSERT_EQ(src.BltTo(&dst, 0, 0, 1, 1, 0, 0, kDibNoColor), 1);
    EXPECT_EQ(dst.GetPixel(0, 0), RGB(0, 0, 0));
    SetBkColor(hdc, RGB(255, 255, 255));
    // Checking again with a white background switches the replacement off.
    EXPECT_FALSE(src.CheckWhiteBackground(hdc));
    EXPECT_FALSE(src.ReplaceOn());
    DeleteDC(hdc);
}

TEST(DibTest, CopiesBetweenDepthsConvertFirst)
{
    // An 8-bit grey source into a 32-bit target, the grey 40 left out.
    CDIB src;
    CDIB dst;
    ASSERT_TRUE(Make(&src, 8, 3, 1));
    ASSERT_TRUE(Make(&dst, 32, 3, 1));
    src.SetPixelRaw(0, 0, 200);
    src.SetPixelRaw(1, 0, 40);
    src.SetPixelRaw(2, 0, 10);
    dst.Fill(RGB(1, 2, 3));
    // The key is an index while the target holds colours, so it has to pass through the source's
    // colour table as well: index 40 becomes RGB(40, 40, 40) and is matched after the conversion.
    ASSERT_EQ(src.BltTo(&dst, 0, 0, 3, 1, 0, 0, kDibIndex + 40), 1);
    EXPECT_EQ(dst.GetPixel(0, 0), RGB(200, 200, 200));
    EXPECT_EQ(dst.GetPixel(1, 0), RGB(1, 2, 3)) << "the converted key is left out";
    EXPECT_EQ(dst.GetPixel(2, 0), RGB(10, 10, 10));
    EXPECT_EQ(src.GetDepth(), 8) << "the source keeps its own depth";

    // 32 bits into a 4-bit target: pure colours land on their standard indices.
    CDIB four;
    ASSERT_TRUE(Make(&four, 4, 3, 1));
    four.Fill(kDibIndex + 0);
    dst.Fill(RGB(255, 0, 0));
    // The former target now acts as the source. The copy starts at x 1, so x 0 has to keep index
    // 0, and red becomes index 9 of the target's table.
    ASSERT_EQ(dst.BltTo(&four, 1, 0, 2, 1, 0, 0, kDibNoColor), 1);
    EXPECT_EQ(four.GetPixel(0, 0), kDibIndex + 0);
    EXPECT_EQ(four.GetPixel(1, 0), kDibIndex + 9);
}

TEST(DibTest, SixteenBitPixelsAndNearestPixels)
{
    CDIB d555;
    CDIB d565;
    ASSERT_TRUE(Make(&d555, 16, 1, 1));
    ASSERT_TRUE(Make(&d565, 16, 1, 1, true));
    // A value marked as raw passes through unchanged, whatever the format of the bitmap.
    EXPECT_EQ(d555.ToPixel16(kDibRaw16 + 0xABCD), 0xABCD);
    // Without masks the format is 5-5-5. Full green shows the difference best: 31 << 5 = 0x03E0
    // there, but 63 << 5 = 0x07E0 with six green bits.
    EXPECT_EQ(d555.ToPixel16(RGB(255, 0, 0)), 0x7C00);
    EXPECT_EQ(d565.ToPixel16(RGB(255, 0, 0)), 0xF800);
    EXPECT_EQ(d565.ToPixel16(RGB(0, 255, 0)), 0x07E0);
    EXPECT_EQ(d555.ToPixel16(RGB(0, 255, 0)), 0x03E0);
    EXPECT_EQ(d565.ToPixel16(RGB(255, 255, 255)), 0xFFFF);

    CDIB four;
    ASSERT_TRUE(Make(&four, 4, 1, 1));
    EXPECT_EQ(CDIB::NearestPixel(RGB(255, 0, 0), 4, &four), 9u);
    // Unlike Fill, this searches the colour table: (0, 120, 130) is 8 and 2 away from entry 6, (0,
    // 128, 128). The depth is an argument of its own, and an index passes through even when that
    // depth is not the bitmap's.
    EXPECT_EQ(CDIB::NearestPixel(RGB(0, 120, 130), 4, &four), 6u);
    EXPECT_EQ(CDIB::NearestPixel(kDibIndex + 12, 8, &four), 12u);
    EXPECT_EQ(CDIB::NearestPixel(RGB(255, 0, 0), 16, &d565), 0xF800u);
    // At 24 and 32 bits no bitmap is needed, and the answer is a COLORREF with red in the low
    // byte, not the blue-first value SetPixelRaw takes. A depth that is not handled gives 0xFFFF.
    EXPECT_EQ(CDIB::NearestPixel(RGB(1, 2, 3), 24, nullptr), RGB(1, 2, 3));
    EXPECT_EQ(CDIB::NearestPixel(RGB(1, 2, 3), 32, nullptr), RGB(1, 2, 3)) << "32 bits: the value itself";
    EXPECT_EQ(CDIB::NearestPixel(RGB(1, 2, 3), 2, nullptr), 0xFFFFu);

    HPALETTE hPal = four.MakePalette();
    ASSERT_NE(hPal, nullptr);
    PALETTEENTRY e{};
    // Without a buffer, GetPaletteEntries answers the number of entries; 16 shows that the whole
    // 4-bit table went into the palette. The caller owns the palette and deletes it below.
    EXPECT_EQ(GetPaletteEntries(hPal, 0, 0, nullptr), 16u);
    ASSERT_EQ(GetPaletteEntries(hPal, 13, 1, &e), 1u);
    EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), RGB(255, 0, 255));
    DeleteObject(hPal);
}

TEST(DibTest, DrawingOntoAMemoryDc)
{
    DibDc dc(6, 2);
    // This DC's pixels are written as 0xRRGGBB, the reverse of a COLORREF, so 0x0000FF is blue
    // here.
    dc.Fill(0x0000FF);
    CDIB dib;
    ASSERT_TRUE(Make(&dib, 32, 3, 1));
    dib.SetPixelRaw(0, 0, StoredRgb(RGB(255, 0, 0)));
    dib.SetPixelRaw(1, 0, StoredRgb(RGB(0, 255, 0)));
    dib.SetPixelRaw(2, 0, StoredRgb(RGB(255, 0, 0)));
    // The transparent red leaves the DC's blue.
    dib.DrawPart(dc.hdc, 0, 0, 9, 9, 0, 0, RGB(255, 0, 0));
    // GDI may hold drawing calls back in a batch, so they are flushed before the pixels are read.
    GdiFlush();
    EXPECT_EQ(dc.At(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(dc.At(1, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(dc.At(2, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(dc.At(3, 0) & 0xFFFFFF, 0x0000FFu) << "the part is cut to the bitmap";
    // Without a key every pixel arrives; a negative source origin draws nothing.
    dib.DrawPart(dc.hdc, 3, 1, 3, 1, -1, 0, kDibNoColor);
    dib.DrawPart(dc.hdc, 3, 1, 3, 1, 0, 0, kDibNoColor);
    GdiFlush();
    EXPECT_EQ(dc.At(3, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(dc.At(4, 1) & 0xFFFFFF, 0x00FF00u);

    // An 8-bit bitmap draws through its colour table.
    CDIB grey;
    ASSERT_TRUE(Make(&grey, 8, 2, 1));
    grey.SetPixelRaw(0, 0, 0x80);
    grey.SetPixelRaw(1, 0, 0x20);
    // The two grey pixels cover x 0 and 1 of row 1, which leaves the red and green pixels at x 3
    // and 4 for the copy back below.
    grey.Draw(dc.hdc, 0, 1);
    GdiFlush();
    EXPECT_EQ(dc.At(0, 1) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(dc.At(1, 1) & 0xFFFFFF, 0x202020u);

    // CopyFromDC takes the DC's pixels back.
    CDIB back;
    ASSERT_TRUE(Make(&back, 32, 2, 1));
    ASSERT_EQ(back.CopyFromDC(dc.hdc, 3, 1, 2, 1, 0, 0), 1);
    // The same pixel read as 0xFF0000 from the DC comes back as a COLORREF, so red is in the low
    // byte again.
    EXPECT_EQ(back.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(back.GetPixel(1, 0), RGB(0, 255, 0));
}

TEST(DibTest, TheGraphicsDisplayIsSetUpOnTheDesktopAndLeftWithoutADc)
{
    CGIWINDISPLAY display;
    // Page units and orientation start at values other than the expected ones, so the test proves
    // they are set and not merely left alone.
    display.SetPageUnits(7);
    display.SetOrientation(3);
    // Recording has to be on before the set-up runs, or the order of its calls could not be
    // checked.
    display.SetRecording(true);
    DspInitGraphicsDisplay(&display);
    EXPECT_EQ(display.PageUnits(), 1);
    EXPECT_EQ(display.Orientation(), 0);
    EXPECT_EQ(display.CallLog(), (std::vector<std::string>{"Initialize", "DCSet"}));
    // The set-up sets a DC, as the log shows, but the display must not keep one afterwards.
    EXPECT_EQ(display.DC(), nullptr);
    EXPECT_FALSE(display.UsesPalette()) << "the application has no palette";
}

}  // namespace
