// Tests of texture fills on a screen device bound to a DIB section: textures of each depth tiled
// from the pixel origin and clipped to the shape, masked textures, fill bitmaps stretched over
// the shape, picture pixels through the picture palette, the textures refused, and how a
// texture and the set's other fills replace each other.
#include "platform/maker/vgx/gidevice.h"

#include "platform/maker/vgx/gibitmap.h"

#include "support/pixels.h"

#include "platform/win/wingdix.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Colours are 0x00RRGGBB. Grey is the background and no fill uses it, so a grey pixel is one that
// nothing painted.
constexpr uint32_t kTexGrey = 0x808080;
constexpr uint32_t kTexRed = 0xFF0000, kTexBlue = 0x0000FF, kTexYellow = 0xFFFF00, kTexCyan = 0x00FFFF;

// Rows of 24-bit pixels (blue, green, red), each padded to 32 bits, from 0x00RRGGBB colours.
std::vector<BYTE> TexRows24(const std::vector<std::vector<uint32_t>>& rows)
{
    std::vector<BYTE> out;
    for (const auto& row : rows) {
        // Where this row begins in the output; the padding below is measured from here, not from
        // the start of the buffer.
        const size_t start = out.size();
        for (uint32_t c : row)
            out.insert(out.end(), {BYTE(c), BYTE(c >> 8), BYTE(c >> 16)});
        // Three pixels take 9 bytes and are padded with zeros to 12; two pixels take 6 and are
        // padded to 8.
        out.resize(start + giBitmapQueryByteWidth(LONG(row.size()), 24), 0);
    }
    return out;
}

// A bitmap of cx x cy pixels at bpp bits over bits, with its palette when given.
GIBITMAP TexBitmap(LONG cx, LONG cy, BYTE bpp, const BYTE* bits, const BYTE* pPalette = nullptr, WORD cPalette = 0)
{
    // The result only points at the caller's pixels and palette, so both must outlive its use.
    // cPalette counts colours of three bytes, not bytes. Fields not set here, such as the mask and
    // the compression, keep the defaults of GIBITMAP.
    GIBITMAP b;
    b.cx = cx;
    b.cy = cy;
    b.bBitsPerPixel = bpp;
    b.pBits = bits;
    b.pPalette = pPalette;
    b.cPalette = cPalette;
    return b;
}

// The shared surface: a display device drawing into a 100 x 100 pixel memory DC whose pixels can
// be read back. Tests set a texture on the shape fill set, draw a shape, then compare pixels with
// what the tile should give there.
class GiTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dc.Fill(kTexGrey);
        m_dev.DCSet(m_dc.hdc);
        // Green is in none of the textures, so a green pixel later on means that the shape was
        // filled with the plain colour.
        ASSERT_EQ(m_dev.ColorSetRgbt(0, 255, 0, 0, 1, kGiSlotShapeFill, 0), 0);   // the plain fill: green
    }
    uint32_t At(int x, int y)
    {
        // GDI may hold drawing calls back in a batch, so it is flushed before the DIB section's
        // memory is read. The mask then drops the top byte, which is not part of the colour.
        GdiFlush();
        return m_dc.At(x, y) & 0xFFFFFF;
    }
    // Pixels of rc (right and bottom exclusive) whose colour is not want(x, y).
    int Wrong(const RECT& rc, const std::function<uint32_t(int, int)>& want)
    {
        // One flush is enough for the whole rectangle, as nothing is drawn while the pixels are
        // counted.
        GdiFlush();
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += (m_dc.At(x, y) & 0xFFFFFF) != want(x, y) ? 1 : 0;
        return n;
    }
    // Gives the address of the set's texture, or null when it has none. Tests compare addresses to
    // tell that the set kept the very same object and not an equal one. The set owns it, so the
    // pointer must not be kept past the texture's life.
    const GITEXTURE* Texture() const { return m_dev.Attrs().aSet[kGiSlotShapeFill].pTexture.get(); }
    CGIWINDISPLAY m_dev;
    DibDc m_dc{100, 100};
};

TEST_F(GiTextureTest, ATextureOfEachDepthIsTiledFromThePixelOriginInsideTheShapeOnly)
{
    const uint32_t c24[2][3] = {{kTexRed, kTexBlue, kTexYellow}, {kTexCyan, 0x123456, 0xABCDEF}};
    const std::vector<BYTE> rows24 = TexRows24({{c24[0][0], c24[0][1], c24[0][2]}, {c24[1][0], c24[1][1], c24[1][2]}});
    // Red, green, blue triples in the order of c24 read row by row, so that indices 0 to 5 give
    // the same picture as the 24-bit rows.
    const BYTE palette[6 * 3] = {255, 0, 0, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF};
    // Three indices and one padding byte a row; a reader that forgot the padding would start the
    // second row one pixel early.
    const BYTE rows8[8] = {0, 1, 2, 0, 3, 4, 5, 0};
    const BYTE rows1[8] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};   // 2 x 2: index 1 where x + y is odd
    // Bytes run blue, green, red, unused: 0x56, 0x34, 0x12, 0 is the colour 0x123456. Four bytes a
    // pixel need no row padding.
    const BYTE rows32[16] = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0xFF, 0xFF, 0, 0x56, 0x34, 0x12, 0};
    // In PackBits a count of -7 repeats the next byte 1 + 7 = 8 times. One run thus covers both
    // rows of four pixels, across the row boundary.
    const BYTE packed[2] = {BYTE(-7), 5};   // 4 x 2 at 8 bits, every pixel index 5
    struct Row {
        const char* name;
        GIBITMAP bmp;
        std::function<uint32_t(int, int)> colour;   // of the texture pixel (x, y) of the tile
        LONG cx, cy;
    };
    GIBITMAP packedBmp = TexBitmap(4, 2, 8, packed, palette, 6);
    packedBmp.bCompression = kGiCompressPackBits;
    // The packed length cannot be worked out from the size and depth, so it has to be given.
    packedBmp.cbBits = 2;
    const Row rows[] = {
        {"24 bits, 3 x 2", TexBitmap(3, 2, 24, rows24.data()), [&](int x, int y) { return c24[y][x]; }, 3, 2},
        {"8 bits through its palette", TexBitmap(3, 2, 8, rows8, palette, 6), [&](int x, int y) { return c24[y][x]; }, 3, 2},
        {"1 bit without a palette: black and white", TexBitmap(2, 2, 1, rows1),
         [](int x, int y) { return (x + y) % 2 == 1 ? 0xFFFFFFu : 0u; }, 2, 2},
        {"32 bits, 2 x 2", TexBitmap(2, 2, 32, rows32),
         [&](int x, int y) { return (y == 0 ? std::vector<uint32_t>{kTexRed, kTexBlue} : std::vector<uint32_t>{kTexYellow, 0x123456})[size_t(x)]; },
         2, 2},
        {"PackBits rows are expanded", packedBmp, [](int, int) { return 0xABCDEFu; }, 4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Wiped for each row of the table, or the pixels of the texture before could pass for this
        // one's.
        m_dc.Fill(kTexGrey);
        ASSERT_EQ(m_dev.TextureSet(kGiSlotShapeFill, 0, &r.bmp, 0), 0);
        // The slanted side lies on x + y = 80. The square checked below ends at (39, 39), where
        // the sum is 78, so all of it is inside, while (60, 60) is well outside.
        const POINT tri[3] = {{10, 10}, {70, 10}, {10, 70}};
        ASSERT_EQ(m_dev.Polyline(kGiShapeFill, tri, 3), 0);
        // The tile is counted from pixel (0, 0) and not from the shape's corner. With the 3 x 2
        // tile, (12, 12) is tile pixel (0, 0), red; counted from (10, 10) it would be (2, 0),
        // yellow.
        EXPECT_EQ(Wrong(RECT{12, 12, 40, 40}, [&](int x, int y) { return r.colour(x % r.cx, y % r.cy); }), 0)
            << "every pixel well inside shows the tile's pixel at its place from the origin";
        EXPECT_EQ(At(60, 60), kTexGrey) << "nothing outside the shape";
        EXPECT_EQ(At(5, 5), kTexGrey);
    }
}

TEST_F(GiTextureTest, ATextureFillRecordedInAMetafilePlaysBackTheSame)
{
    const std::vector<BYTE> rows = TexRows24({{kTexRed, kTexBlue}});
    const GIBITMAP bmp = TexBitmap(2, 1, 24, rows.data());
    // A null name keeps the metafile in memory.
    const HDC hdcMeta = CreateMetaFileA(nullptr);
    ASSERT_NE(hdcMeta, nullptr);
    // A second device does the recording, since the fixture's own is bound to the bitmap. Nothing
    // reaches the bitmap until the metafile is played.
    CGIWINDISPLAY recorder;
    recorder.DCSet(hdcMeta);
    ASSERT_EQ(recorder.TextureSet(kGiSlotShapeFill, 0, &bmp, 0), 0);
    const POINT tri[3] = {{10, 10}, {70, 10}, {10, 70}};
    ASSERT_EQ(recorder.Polyline(kGiShapeFill, tri, 3), 0);
    // Closing ends the recording and gives the handle that can be played; the metafile DC is gone
    // after this.
    const HMETAFILE hmf = CloseMetaFile(hdcMeta);
    ASSERT_NE(hmf, nullptr);
    ASSERT_TRUE(PlayMetaFile(m_dc.hdc, hmf));
    DeleteMetaFile(hmf);
    // The tile is one row high, so the colour depends on x alone.
    EXPECT_EQ(Wrong(RECT{12, 12, 40, 40}, [](int x, int) { return x % 2 == 0 ? kTexRed : kTexBlue; }), 0);
    EXPECT_EQ(At(60, 60), kTexGrey) << "the clip to the shape is recorded too";
}

TEST_F(GiTextureTest, AMaskedTexturePaintsOnlyThePixelsItsMaskSets)
{
    const std::vector<BYTE> rows = TexRows24({{kTexRed, kTexBlue}, {kTexYellow, kTexCyan}});
    // The leftmost pixel is the highest bit, and mask rows are padded to 32 bits like pixel rows.
    const BYTE mask[8] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};   // (0, 0) and (1, 1)
    GIBITMAP bmp = TexBitmap(2, 2, 24, rows.data());
    bmp.pMask = mask;
    ASSERT_EQ(m_dev.TextureSetMasked(kGiSlotShapeFill, 0, 0, 0, &bmp), 0);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 40, 40), 0);
    EXPECT_EQ(Wrong(RECT{10, 10, 40, 40},
                    [](int x, int y) {
                        // Where x and y differ in parity the tile pixel is (1, 0) or (0, 1), whose
                        // mask bits are clear. Blue and yellow must therefore never show.
                        if (x % 2 != y % 2)
                            return kTexGrey;
                        // With equal parity the pixel is (0, 0), red, or (1, 1), cyan.
                        return x % 2 == 0 ? kTexRed : kTexCyan;
                    }),
              0)
        << "the mask's clear pixels keep what was under them";
    // Without a mask the masked form refuses the texture and the set keeps the one it had.
    const GITEXTURE* pBefore = Texture();
    // The same bitmap with only its mask taken away, so the refusal can have no other cause.
    GIBITMAP noMask = bmp;
    noMask.pMask = nullptr;
    EXPECT_EQ(m_dev.TextureSetMasked(kGiSlotShapeFill, 0, 0, 0, &noMask), kGiErrArgument);
    EXPECT_EQ(Texture(), pBefore);
    // The plain form ignores a mask: every pixel painted.
    ASSERT_EQ(m_dev.TextureSet(kGiSlotShapeFill, 0, &bmp, 0), 0);
    m_dc.Fill(kTexGrey);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 40, 40), 0);
    // (11, 10) falls on tile pixel (1, 0). Its mask bit is clear, so blue appears here only when
    // the mask is not looked at.
    EXPECT_EQ(At(11, 10), kTexBlue);
}

TEST_F(GiTextureTest, AFillBitmapIsStretchedOverEachShapeAndPicturePixelsTakeThePicturePalette)
{
    // BitmapSet: a 2 x 2 bitmap of 24 bits (depth code 6) over the whole of each shape.
    const std::vector<BYTE> rows = TexRows24({{kTexRed, kTexBlue}, {kTexYellow, kTexCyan}});
    ASSERT_EQ(m_dev.BitmapSet(3, 9, 0x10000, 2, 2, 6, 0, rows.data(), 0, kGiSlotShapeFill), 0);
    ASSERT_NE(Texture(), nullptr);
    // fFit marks a texture stretched over the shape, as against one repeated from the origin.
    EXPECT_TRUE(Texture()->fFit);
    // Two shapes of different sizes, because the stretch is worked out again for each of them and
    // not once when the bitmap is set.
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 49, 49), 0);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 61, 61, 70, 70), 0);
    // Points near the four corners of both rectangles. The first has its middle near 29.5, so (12,
    // 12) lies in the red quarter and (47, 47) in the cyan one; the second has its middle near
    // 65.5.
    const struct {
        int x, y;
        uint32_t colour;
    } at[] = {{12, 12, kTexRed}, {47, 12, kTexBlue}, {12, 47, kTexYellow}, {47, 47, kTexCyan},
              {62, 62, kTexRed}, {69, 62, kTexBlue}, {62, 69, kTexYellow}, {69, 69, kTexCyan}};
    for (const auto& a : at)
        EXPECT_EQ(At(a.x, a.y), a.colour) << a.x << ", " << a.y;
    EXPECT_EQ(At(55, 55), kTexGrey);
    // TextureCreateAndSet: 8-bit indices (depth code 4) in the picture palette's colours, tiled.
    const BYTE rgbt[8] = {255, 0, 0, 0, 0, 0, 255, 0};
    // The indices below bring no colours of their own: 0 is looked up here as red and 1 as blue.
    // Each entry takes four bytes.
    ASSERT_EQ(m_dev.ColorSetPaletteRgbt(0, rgbt, 2), 0);
    const BYTE indices[4] = {0, 1, 1, 0};
    ASSERT_EQ(m_dev.TextureCreateAndSet(2, 7, 4, 1, 4, 0, indices, nullptr, kGiSlotShapeFill), 0);
    EXPECT_FALSE(Texture()->fFit);
    m_dc.Fill(kTexGrey);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 40, 40), 0);
    // The indices 0, 1, 1, 0 repeat every four pixels: x = 12 is red, 13 and 14 are blue, 15 is
    // red again.
    EXPECT_EQ(Wrong(RECT{10, 10, 40, 40}, [](int x, int) { return x % 4 == 0 || x % 4 == 3 ? kTexRed : kTexBlue; }), 0);
    // No pixels: the texture goes and the shape fills plain again.
    ASSERT_EQ(m_dev.BitmapSet(3, 0, 0, 0, 0, 4, 0, nullptr, 0, kGiSlotShapeFill), 0);
    EXPECT_EQ(Texture(), nullptr);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 40, 40), 0);
    // The green from SetUp was still there under the textures and shows once they are gone.
    EXPECT_EQ(At(20, 20), 0x00FF00u);
}

TEST_F(GiTextureTest, TexturesTheInterfaceCannotTakeAreRefusedAndTheSetKeepsItsOwn)
{
    const std::vector<BYTE> red = TexRows24({{kTexRed}});
    const GIBITMAP good = TexBitmap(1, 1, 24, red.data());
    const BYTE bits[16] = {};
    // A count that asks for eight copies of a byte, with the data ending before that byte.
    const BYTE damaged[1] = {BYTE(-7)};
    struct Row {
        const char* name;
        std::function<int(CGIBASE&)> call;
        int nResult;
    };
    const auto bmp = [&](LONG cx, LONG cy, BYTE bpp) { return TexBitmap(cx, cy, bpp, bits); };
    // What can be seen from the arguments gives kGiErrArgument; only packed data that fails while
    // being expanded gives kGiErrBadData. The size in the first entry is just over the limit: half
    // of it plus 1, times 2.
    const Row rows[] = {
        {"too many pixels", [&](CGIBASE& d) { GIBITMAP b = bmp(kGiTextureMaxPixels / 2 + 1, 2, 1); return d.TextureSet(0, 0, &b, 0); },
         kGiErrArgument},
        {"a negative size", [&](CGIBASE& d) { GIBITMAP b = bmp(-2, 2, 8); return d.TextureSet(0, 0, &b, 0); }, kGiErrArgument},
        {"a depth without rows", [&](CGIBASE& d) { GIBITMAP b = bmp(2, 2, 16); return d.TextureSet(0, 0, &b, 0); }, kGiErrArgument},
        {"pixels missing", [&](CGIBASE& d) { GIBITMAP b = bmp(2, 2, 8); b.pBits = nullptr; return d.TextureSet(0, 0, &b, 0); },
         kGiErrArgument},
        {"damaged PackBits",
         [&](CGIBASE& d) {
             GIBITMAP b = bmp(4, 2, 8);
             b.bCompression = kGiCompressPackBits;
             b.pBits = damaged;
             b.cbBits = 1;
             return d.TextureSet(0, 0, &b, 0);
         },
         kGiErrBadData},
        {"masked without a mask", [&](CGIBASE& d) { GIBITMAP b = bmp(2, 2, 8); return d.TextureSetMasked(0, 0, 0, 0, &b); },
         kGiErrArgument},
        {"a set out of range", [&](CGIBASE& d) { return d.TextureSet(kGiSlots, 0, &good, 0); }, kGiErrArgument},
        {"a picture depth code without rows (2)",
         [&](CGIBASE& d) { return d.TextureCreateAndSet(0, 1, 2, 2, 2, 0, bits, nullptr, 0); }, kGiErrArgument},
        {"compressed picture pixels", [&](CGIBASE& d) { return d.BitmapSet(3, 1, 0, 2, 2, 4, 1, bits, 0, 0); },
         kGiErrArgument},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each entry starts from a texture known to be in place, so that keeping it can be told
        // from never having had one.
        ASSERT_EQ(m_dev.TextureSet(kGiSlotShapeFill, 0, &good, 0), 0);
        const GITEXTURE* pBefore = Texture();
        EXPECT_EQ(r.call(m_dev), r.nResult);
        // The same address: a refused call must not drop the old texture before it has checked the
        // new one.
        EXPECT_EQ(Texture(), pBefore);
    }
    // A zero size is no texture: the set's goes, and the shape fills plain.
    const struct {
        const char* name;
        LONG cx, cy;
    } empty[] = {{"no width", 0, 3}, {"no height", 3, 0}};
    for (const auto& e : empty) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(m_dev.TextureSet(kGiSlotShapeFill, 0, &good, 0), 0);
        GIBITMAP b = bmp(e.cx, e.cy, 8);
        // Unlike a negative size, a zero size succeeds, and its effect is to take the texture
        // away.
        EXPECT_EQ(m_dev.TextureSet(kGiSlotShapeFill, 0, &b, 0), 0);
        EXPECT_EQ(Texture(), nullptr);
        m_dc.Fill(kTexGrey);
        ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 20, 20), 0);
        EXPECT_EQ(At(15, 15), 0x00FF00u);
    }
}

TEST_F(GiTextureTest, ATextureAndTheSetsOtherFillsReplaceEachOtherAndTheStackKeepsIt)
{
    const std::vector<BYTE> rows = TexRows24({{kTexRed}});
    const GIBITMAP tex = TexBitmap(1, 1, 24, rows.data());
    // Channels here are 16 bits wide, so 0xFFFF is full blue. With a single stop the gradient
    // paints one flat colour that a pixel check can name.
    const WORD blue[4] = {0, 0, 0xFFFF, 0};
    GIGRADIENT grad;
    grad.bKind = 1;
    grad.cStops = 1;
    grad.pColours = blue;
    // A reference to the live set, not a copy: each check below sees the state after the latest
    // call, including a push or a pop.
    const GIATTRSET& set = m_dev.Attrs().aSet[kGiSlotShapeFill];
    // The texture clears the pattern, the gradient and the transparency.
    ASSERT_EQ(m_dev.QMG2PatternSet(4, kGiSlotShapeFill), 0);
    // A transparency other than 0, so that the 0 expected after TextureSet shows that it was
    // cleared.
    ASSERT_EQ(m_dev.ColorSetTran(kGiSlotShapeFill, 0, 0xFFFF), 0);
    ASSERT_EQ(m_dev.TextureSet(kGiSlotShapeFill, 0, &tex, 0), 0);
    EXPECT_FALSE(set.fPattern);
    EXPECT_EQ(set.wTran, 0);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 20, 20), 0);
    EXPECT_EQ(At(15, 15), kTexRed);
    // Pushed, replaced by a gradient, popped: the texture is back.
    ASSERT_EQ(m_dev.AttrsPush(), 0);
    ASSERT_EQ(m_dev.ColorSetGradient(kGiSlotShapeFill, &grad), 0);
    // The set has let go of the texture here while the pushed attributes still hold it; that is
    // why the pop can bring it back.
    EXPECT_EQ(set.pTexture, nullptr);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 20, 20), 0);
    EXPECT_EQ(At(15, 15), kTexBlue);
    ASSERT_EQ(m_dev.AttrsPop(), 0);
    ASSERT_EQ(m_dev.RectSqr(kGiShapeFill, 10, 10, 20, 20), 0);
    EXPECT_EQ(At(15, 15), kTexRed);
    // Turning a gradient or a pattern off leaves the texture; setting a pattern replaces it.
    ASSERT_EQ(m_dev.ColorSetGradient(kGiSlotShapeFill, nullptr), 0);
    // Null turns off a fill that is not in force at this point. The call must leave the texture
    // alone and not clear the whole fill.
    ASSERT_EQ(m_dev.PatternSet(kGiSlotShapeFill, nullptr), 0);
    EXPECT_NE(set.pTexture, nullptr);
    ASSERT_EQ(m_dev.QMG2PatternSet(7, kGiSlotShapeFill), 0);
    EXPECT_EQ(set.pTexture, nullptr);
}

}  // namespace

namespace {

// Line ends and joins of outlines, on the same surface.
class GiLineEndsTest : public GiTextureTest {};

TEST_F(GiLineEndsTest, AnOutlinesEndsAndJoinsAreTheSetsRoundByDefault)
{
    ASSERT_EQ(m_dev.ColorSetRgbt(255, 0, 0, 0, 1, kGiSlotShapeOutline, 0), 0);
    // A pen of 20 reaches 10 pixels to either side of the line; the probes below all count from
    // that.
    ASSERT_EQ(m_dev.PenSetSize(kGiSlotShapeOutline, 20, 20), 0);
    struct Probe {
        int x, y;
        bool fPainted;
    };
    struct Row {
        const char* name;
        BYTE bEnd, bJoin;
        std::vector<Probe> ends;    // round the start of a line from (30, 50) to (70, 50)
        std::vector<Probe> joins;   // round the outer corner of (30, 30), (70, 30), (70, 70)
    };
    // The line starts at (30, 50). A round end is a circle of radius 10: (22, 50) is 8 away and
    // inside, (22, 41) about 12 and outside. A square end reaches back to x = 20, so it covers
    // (22, 41) but not (18, 50). A flat end stops at x = 30, between (27, 50) and (32, 50).
    const Row rows[] = {
        {"round (0)", kGiEndRound, kGiJoinRound, {{22, 50, true}, {22, 41, false}}, {{76, 24, true}, {78, 22, false}}},
        {"square ends, bevelled joins", kGiEndSquare, kGiJoinBevel, {{22, 41, true}, {18, 50, false}},
         {{76, 24, false}, {73, 27, true}}},
        {"flat ends, mitred joins", kGiEndFlat, kGiJoinMiter, {{27, 50, false}, {32, 50, true}}, {{78, 22, true}}},
        {"an arrowhead kind is drawn round", 10, 7, {{22, 50, true}, {22, 41, false}}, {{76, 24, true}, {78, 22, false}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(m_dev.LineSetEnds(kGiSlotShapeOutline, r.bEnd, r.bEnd), 0);
        ASSERT_EQ(m_dev.LineSetJoin(kGiSlotShapeOutline, r.bJoin), 0);
        m_dc.Fill(kTexGrey);
        const POINT line[2] = {{30, 50}, {70, 50}};
        ASSERT_EQ(m_dev.Polyline(kGiShapeOutline, line, 2), 0);
        for (const Probe& p : r.ends)
            EXPECT_EQ(At(p.x, p.y) == kTexRed, p.fPainted) << p.x << ", " << p.y;
        m_dc.Fill(kTexGrey);
        // The outer corner is up and to the right of (70, 30). A round join reaches (76, 24), 8.5
        // away, but not (78, 22), 11.3 away. A bevel cuts along x - y = 50, so (73, 27) is painted
        // and (76, 24) is not. A mitre fills up to (80, 20), which takes in (78, 22).
        const POINT corner[3] = {{30, 30}, {70, 30}, {70, 70}};
        ASSERT_EQ(m_dev.Polyline(kGiShapeOutline, corner, 3), 0);
        for (const Probe& p : r.joins)
            EXPECT_EQ(At(p.x, p.y) == kTexRed, p.fPainted) << p.x << ", " << p.y;
    }
}

}  // namespace

namespace {

// What a BitmapDraw hook saw: the rows it was given and whether they came with a mask.
struct TEXDRAWSEEN {
    std::vector<LONG> rows;
    std::vector<bool> masked;
};
// The hook is a plain function and cannot capture anything, so it leaves its record here. A test
// must empty it before drawing.
TEXDRAWSEEN g_texDrawSeen;
// Draws nothing and reports success, which tells the library that the drawing has been done.
int TexHookBitmapDraw(GIHANDLE, const RECT*, const GIBITMAP* pBitmap, LONG cRows, DWORD)
{
    g_texDrawSeen.rows.push_back(cRows);
    g_texDrawSeen.masked.push_back(pBitmap->pMask != nullptr);
    return kGiOk;
}

class GiMaskedBitmapTest : public GiTextureTest {};

TEST_F(GiMaskedBitmapTest, ABitmapsMaskAndAPicturesTransparentColourLeaveTheirPixelsUnpainted)
{
    // 2 x 1 at 24 bits, red and blue, stretched over (10, 10)-(50, 30).
    const std::vector<BYTE> rows = TexRows24({{kTexRed, kTexBlue}});
    GIBITMAP bmp = TexBitmap(2, 1, 24, rows.data());
    const BYTE onlyRight[4] = {0x40, 0, 0, 0};
    bmp.pMask = onlyRight;
    const RECT rc{10, 10, 50, 30};
    // The right pixel alone has its mask bit set (0x40). Stretched to 40 pixels, the left one
    // covers x from 10 to 30 and the right one the rest, so (20, 20) must stay grey and (40, 20)
    // turn blue.
    ASSERT_EQ(m_dev.BitmapDraw(&rc, &bmp, 1, 0), 0);
    EXPECT_EQ(At(20, 20), kTexGrey) << "its mask bit clear";
    EXPECT_EQ(At(40, 20), kTexBlue);
    // A picture's bitmap: palette index 1 is the transparent colour.
    m_dc.Fill(kTexGrey);
    const BYTE rgbt[8] = {255, 0, 0, 0, 255, 255, 255, 255};
    ASSERT_EQ(m_dev.ColorSetPaletteRgbt(0, rgbt, 2), 0);
    const BYTE indices[4] = {0, 1, 0, 0};
    GIBITMAPOBJ* pObj = nullptr;
    // The transparent colour is passed as a palette entry of four bytes; rgbt + 4 is entry 1,
    // white. The object is the caller's: put it as often as needed, then delete it.
    ASSERT_EQ(m_dev.BitmapCreate(10, 10, 50, 30, 2, 1, 8, 0, indices, rgbt + 4, &pObj), 0);
    ASSERT_EQ(m_dev.BitmapPut(pObj), 0);
    m_dev.BitmapDelete(pObj);
    EXPECT_EQ(At(20, 20), kTexRed);
    EXPECT_EQ(At(40, 20), kTexGrey) << "the transparent colour";
    // Without the transparent colour every pixel is painted.
    ASSERT_EQ(m_dev.BitmapCreate(10, 10, 50, 30, 2, 1, 8, 0, indices, nullptr, &pObj), 0);
    // The surface is not wiped first: (40, 20) is still grey from the put above, so white there
    // can only come from this one.
    ASSERT_EQ(m_dev.BitmapPut(pObj), 0);
    m_dev.BitmapDelete(pObj);
    EXPECT_EQ(At(40, 20), 0xFFFFFFu);
}

TEST_F(GiMaskedBitmapTest, CreatedBitmapsAndTheirStripsGoToABitmapDrawHook)
{
    const int nId = kGiInBitmapDraw;
    // GiInEntry turns the typed function into the general pointer type that the hook table takes;
    // its template argument must be the same id as in nId.
    const GIINFUNC pfn = GiInEntry<kGiInBitmapDraw>(TexHookBitmapDraw);
    ASSERT_EQ(m_dev._InFuncsSet(&nId, &pfn, 1), kGiOk);
    g_texDrawSeen = {};
    const BYTE rgbt[4] = {255, 255, 255, 255};
    ASSERT_EQ(m_dev.ColorSetPaletteRgbt(0, rgbt, 1), 0);
    const std::vector<BYTE> indices(4 * 5, 0);
    GIBITMAPOBJ* pObj = nullptr;
    // Every index is 0 and entry 0 is also the transparent colour, so this bitmap reaches the hook
    // with a mask.
    ASSERT_EQ(m_dev.BitmapCreate(0, 0, 40, 50, 4, 5, 8, 0, indices.data(), rgbt, &pObj), 0);
    ASSERT_EQ(m_dev.BitmapPut(pObj), 0);
    m_dev.BitmapDelete(pObj);
    // Strips of two rows: five rows go out as 2, 2 and 1. No transparent colour is given, so they
    // carry no mask.
    ASSERT_EQ(m_dev.BitmapCreateChunk(0, 0, 40, 50, 4, 5, 2, 8, 0, indices.data(), nullptr), 0);
    // The 5 is the whole bitmap from BitmapPut, the others are the strips in order.
    EXPECT_EQ(g_texDrawSeen.rows, (std::vector<LONG>{5, 2, 2, 1}));
    EXPECT_EQ(g_texDrawSeen.masked, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(At(20, 20), kTexGrey) << "the hook took the drawing: the strips' white is not on the DC";
}

}  // namespace
