// pictures_test.cpp: the picture conversions of the conversion service: round trips between
// BMP, GIF and JPEG files, what the export and graphic options put into the files (checked with
// giflib and libjpeg themselves), bitmaps of every depth and row order, damaged inputs, the
// export-options block, WutlReadDib, and the GIF icons of the resource file.
#include "buildpaths.h"
#include "platform/filetest.h"
#include "platform/maker/wcvt/expopts.h"
#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/wutldib.h"
#include "platform/win/resource.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace {

// A picture of cx x cy pixels whose colour is picked by pixel.
template <typename F>
WCVTPICTURE PicMake(int cx, int cy, F colourAt)
{
    // Pixels are stored row by row from the top, so (x, y) is at y * cx + x. The colours are
    // 0xAARRGGBB, as the tests below expect them back.
    WCVTPICTURE pic;
    pic.cx = cx;
    pic.cy = cy;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pic.pixels.push_back(colourAt(x, y));
    return pic;
}

// Four colours in quarters: a palette picture.
WCVTPICTURE PicQuarters(int cx = 12, int cy = 10)
{
    return PicMake(cx, cy, [&](int x, int y) -> DWORD {
        static constexpr DWORD kColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
        // The column adds 1 and the row adds 2: top left is red, top right green, bottom left
        // blue, bottom right white. In the 12 x 10 picture (6, 5) gives 1 + 2 = 3, white.
        return kColours[(x < cx / 2 ? 0 : 1) + (y < cy / 2 ? 0 : 2)];
    });
}

std::string PicBytes(const WCVTPICTURE& pic, int nFormat, const WCVTWRITEOPTIONS& options = {})
{
    std::vector<BYTE> out;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing. A
    // failure is recorded and the bytes are still returned.
    EXPECT_EQ(WcvtWritePicture(pic, nFormat, options, &out), 0);
    return std::string(out.begin(), out.end());
}

int PicRead(const std::string& bytes, WCVTPICTURE* pPic)
{
    return WcvtReadPicture(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), pPic);
}

// The conversion of one file into another with the information block given.
int PicConvert(const std::string& strFrom, int nFrom, const std::string& strTo, int nTo, CVTINFO* pInfo = nullptr)
{
    return WcvtConvertFile(strFrom.c_str(), nFrom, strTo.c_str(), nTo, 0, pInfo);
}

// A GIF file as giflib reads it, for checks that do not go through the reader under test.
struct GIFREAD {
    // The defaults stand for a file that could not be read; -1 means that no colour is
    // transparent.
    bool fOk = false;
    bool fInterlaced = false;
    int iTransparent = -1;
    int cx = 0;
    int cy = 0;
    int cColours = 0;
};

// The read callback of giflib: hands over bytes from the front of the string and removes them.
// Near the end it returns fewer than asked for, which giflib takes as a failed read.
int PicGifInput(GifFileType* pGif, GifByteType* p, int cb)
{
    auto* pBytes = static_cast<std::string*>(pGif->UserData);
    const int n = std::min<int>(cb, int(pBytes->size()));
    std::memcpy(p, pBytes->data(), size_t(n));
    pBytes->erase(0, size_t(n));
    return n;
}

// Takes its own copy of the bytes, because the callback eats them up as giflib reads.
GIFREAD PicGifRead(std::string bytes)
{
    GIFREAD r;
    int nError = 0;
    GifFileType* pGif = DGifOpen(&bytes, PicGifInput, &nError);
    if (pGif == nullptr)
        return r;
    // DGifSlurp reads the whole file and fills SavedImages, so the picture's fields may be looked
    // at only after it has succeeded.
    if (DGifSlurp(pGif) == GIF_OK && pGif->ImageCount >= 1) {
        r.fOk = true;
        r.cx = pGif->SWidth;
        r.cy = pGif->SHeight;
        r.fInterlaced = pGif->SavedImages[0].ImageDesc.Interlace;
        r.cColours = pGif->SColorMap != nullptr ? pGif->SColorMap->ColorCount : 0;
        GraphicsControlBlock gcb{};
        // Fails when the picture has no graphics control extension, and iTransparent then stays
        // -1.
        if (DGifSavedExtensionToGCB(pGif, 0, &gcb) == GIF_OK)
            r.iTransparent = gcb.TransparentColor;
    }
    DGifCloseFile(pGif, &nError);
    return r;
}

// The first luminance quantisation step and the density of a JPEG file, as libjpeg reads them.
struct JPEGREAD {
    bool fOk = false;
    int nFirstStep = 0;
    int nDensityUnit = 0;
    int nXDensity = 0;
};

// mgr must stay the first member: the error handler gets a pointer to it and casts that back to
// the whole structure to find jump.
struct PICJPEGERROR {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

JPEGREAD PicJpegRead(const std::string& bytes)
{
    JPEGREAD r;
    jpeg_decompress_struct info{};
    PICJPEGERROR error{};
    info.err = jpeg_std_error(&error.mgr);
    // The default handler of libjpeg ends the process, and its replacement may not return, so it
    // jumps back to the setjmp below.
    error.mgr.error_exit = [](j_common_ptr p) { std::longjmp(reinterpret_cast<PICJPEGERROR*>(p->err)->jump, 1); };
    // setjmp gives 0 when first passed and 1 when the handler jumps here. It must come before the
    // first libjpeg call that can fail.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return JPEGREAD{};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    (void)jpeg_read_header(&info, TRUE);
    // Reading the header has already loaded the tables and the density, so no pixel needs to be
    // decoded.
    if (info.quant_tbl_ptrs[0] != nullptr) {
        r.fOk = true;
        r.nFirstStep = info.quant_tbl_ptrs[0]->quantval[0];
        r.nDensityUnit = info.density_unit;
        r.nXDensity = info.X_density;
    }
    jpeg_destroy_decompress(&info);
    return r;
}

// The largest difference of one channel between two colours.
int PicChannelDistance(DWORD a, DWORD b)
{
    int d = 0;
    // Blue, green and red are compared, alpha is not. For 0xFF102030 and 0xFF122A30 the
    // differences are 0, 10 and 2, so the result is 10.
    for (int shift = 0; shift < 24; shift += 8)
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

// A bitmap file's pixel rows turned over and its height negated: the same picture top-down.
std::string PicTopDown(const std::string& bmp)
{
    const auto le32 = [&](size_t i) {
        return DWORD(BYTE(bmp[i])) | DWORD(BYTE(bmp[i + 1])) << 8 | DWORD(BYTE(bmp[i + 2])) << 16 |
               DWORD(BYTE(bmp[i + 3])) << 24;
    };
    // The file header keeps the offset of the rows at byte 10, and the info header keeps the
    // height at byte 22.
    const size_t off = le32(10);
    const int cy = int(le32(22));
    // The row length, padding included, comes from what follows the headers. This needs a positive
    // height and no bytes after the last row.
    const size_t cbRow = (bmp.size() - off) / size_t(cy);
    std::string out = bmp.substr(0, off);
    // The last row stored is the top one, so copying from the end backwards puts the top row
    // first.
    for (int y = cy - 1; y >= 0; --y)
        out += bmp.substr(off + size_t(y) * cbRow, cbRow);
    // A negative height marks rows stored top-down. A height of 5 becomes the bytes FB FF FF FF.
    const DWORD neg = DWORD(-cy);
    for (int i = 0; i < 4; ++i)
        out[22 + size_t(i)] = char(BYTE(neg >> (8 * i)));
    return out;
}

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service keeps the graphic option record from one call to the next. It is cleared
        // before and after each test, or one test's quality or interlace would show up in
        // another's files.
        WcvtReset();
        m_strDir = TestFolder();
    }
    void TearDown() override { WcvtReset(); }
    std::string Path(const char* pszName) const { return m_strDir + "/" + pszName; }
    std::string m_strDir;
};

TEST_F(PicturesTest, BitmapToGifAndBackKeepsEveryPixel)
{
    // Four colours fit into a GIF palette, so no pixel may change on the way.
    const WCVTPICTURE pic = PicQuarters();
    TestWriteFile(Path("a.bmp"), PicBytes(pic, kWcvtBmp));
    ASSERT_EQ(WcvtDetectFileFormat(Path("a.bmp").c_str()), kWcvtBmp);
    ASSERT_EQ(PicConvert(Path("a.bmp"), kWcvtBmp, Path("a.gif"), kWcvtGif), 0);
    EXPECT_EQ(WcvtDetectFileFormat(Path("a.gif").c_str()), kWcvtGif);
    const GIFREAD gif = PicGifRead(TestReadFile(Path("a.gif")));
    ASSERT_TRUE(gif.fOk);
    EXPECT_EQ(gif.cx, 12);
    EXPECT_EQ(gif.cy, 10);
    EXPECT_FALSE(gif.fInterlaced);
    EXPECT_EQ(gif.iTransparent, -1);

    WCVTPICTURE back;
    ASSERT_EQ(PicRead(TestReadFile(Path("a.gif")), &back), 0);
    EXPECT_EQ(back.cx, pic.cx);
    EXPECT_EQ(back.cy, pic.cy);
    EXPECT_EQ(back.pixels, pic.pixels);
    // A GIF is reported with 8 bits even when it has only four colours.
    EXPECT_EQ(back.nBitCount, 8);

    // And back again to a bitmap, through the "any picture" source code.
    ASSERT_EQ(PicConvert(Path("a.gif"), kWcvtAnyPicture, Path("b.bmp"), kWcvtBmp), 0);
    ASSERT_EQ(PicRead(TestReadFile(Path("b.bmp")), &back), 0);
    EXPECT_EQ(back.pixels, pic.pixels);
}

TEST_F(PicturesTest, TrueColourIsQuantisedTo256Colours)
{
    // 64 x 64 pixels of 4,096 colours.
    const WCVTPICTURE pic = PicMake(64, 64, [](int x, int y) {
        // x sets red and y sets green in steps of 4, so no two of the 4,096 pixels share a colour
        // and the palette has to be worked out.
        return 0xFF000000 | DWORD(x * 4) << 16 | DWORD(y * 4) << 8 | DWORD((x + y) * 2);
    });
    TestWriteFile(Path("c.bmp"), PicBytes(pic, kWcvtBmp));
    ASSERT_EQ(PicConvert(Path("c.bmp"), kWcvtBmp, Path("c.gif"), kWcvtGif), 0);
    const GIFREAD gif = PicGifRead(TestReadFile(Path("c.gif")));
    ASSERT_TRUE(gif.fOk);
    EXPECT_LE(gif.cColours, 256);
    WCVTPICTURE back;
    ASSERT_EQ(PicRead(TestReadFile(Path("c.gif")), &back), 0);
    ASSERT_EQ(back.pixels.size(), pic.pixels.size());
    std::set<DWORD> colours(back.pixels.begin(), back.pixels.end());
    EXPECT_LE(colours.size(), 256u);
    EXPECT_GT(colours.size(), 64u);   // a median cut, not a handful of colours
    // Every pixel near its colour, and most of them close.
    int nWorst = 0;
    long lSum = 0;
    for (size_t i = 0; i < pic.pixels.size(); ++i) {
        const int d = PicChannelDistance(pic.pixels[i], back.pixels[i]);
        nWorst = std::max(nWorst, d);
        lSum += d;
    }
    // The bounds are on the worst channel of a pixel: no pixel may be more than 64 off.
    EXPECT_LE(nWorst, 64);
    // The division drops the remainder, so with 4,096 pixels a sum of up to 69,631 still counts as
    // 16.
    EXPECT_LE(lSum / long(pic.pixels.size()), 16);
}

TEST_F(PicturesTest, GifExportOptionsReachTheFile)
{
    TestWriteFile(Path("q.bmp"), PicBytes(PicQuarters(), kWcvtBmp));
    // Red (0x00RRGGBB) transparent, rows interlaced.
    const Omfd_CVT::GIFExportOptions options(12, 10, 96, true, true, 0xFF0000);
    CVTINFO info;
    // Must come before any options are added: it writes the first word, without which a block is
    // refused.
    WcvtInitInfo(&info);
    ASSERT_TRUE(WcvtAddExportOptions(&info, &options));
    ASSERT_EQ(PicConvert(Path("q.bmp"), kWcvtBmp, Path("q.gif"), kWcvtGif, &info), 0);
    const std::string bytes = TestReadFile(Path("q.gif"));
    // Transparency needs the 89a form of the format; 87a has no extension to hold it.
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    const GIFREAD gif = PicGifRead(bytes);
    ASSERT_TRUE(gif.fOk);
    EXPECT_TRUE(gif.fInterlaced);
    EXPECT_GE(gif.iTransparent, 0);

    // Read back: the red quarter is transparent, the rest as it was, rows in their places.
    WCVTPICTURE back;
    ASSERT_EQ(PicRead(bytes, &back), 0);
    const WCVTPICTURE pic = PicQuarters();
    // Transparent pixels come back as 0, with their red gone as well as their alpha. Comparing
    // place by place also shows that the interlaced rows were put back in order.
    for (size_t i = 0; i < pic.pixels.size(); ++i)
        EXPECT_EQ(back.pixels[i], pic.pixels[i] == 0xFFFF0000 ? 0u : pic.pixels[i]) << "pixel " << i;

    // Without the options the same conversion is neither.
    ASSERT_TRUE(WcvtRemoveExportOptions(&info, &options));
    ASSERT_EQ(PicConvert(Path("q.bmp"), kWcvtBmp, Path("r.gif"), kWcvtGif, &info), 0);
    const GIFREAD plain = PicGifRead(TestReadFile(Path("r.gif")));
    EXPECT_FALSE(plain.fInterlaced);
    EXPECT_EQ(plain.iTransparent, -1);
}

TEST_F(PicturesTest, JpegQualityAndDensityReachTheFile)
{
    const WCVTPICTURE pic = PicMake(40, 30, [](int x, int y) { return 0xFF000000 | DWORD(x * 6) << 16 | DWORD(y * 8); });
    TestWriteFile(Path("p.bmp"), PicBytes(pic, kWcvtBmp));
    struct ROW {
        int nCompression;
        int nFirstStep;   // libjpeg's first luminance step at quality 100 - compression
    } rows[] = {{0, 1}, {50, 16}, {80, 40}};
    // The standard luminance table starts with 16. Quality 100 scales it down to the least step,
    // 1; quality 50 leaves it at 16; quality 20 scales it by 2.5, which gives 40.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nCompression);
        const Omfd_CVT::JPGExportOptions options(40, 30, 96, row.nCompression);
        CVTINFO info;
        WcvtInitInfo(&info);
        ASSERT_TRUE(WcvtAddExportOptions(&info, &options));
        ASSERT_EQ(PicConvert(Path("p.bmp"), kWcvtBmp, Path("p.jpg"), kWcvtJpeg, &info), 0);
        const std::string bytes = TestReadFile(Path("p.jpg"));
        EXPECT_EQ(WcvtDetectFileFormat(Path("p.jpg").c_str()), kWcvtJpeg);
        const JPEGREAD jpeg = PicJpegRead(bytes);
        ASSERT_TRUE(jpeg.fOk);
        EXPECT_EQ(jpeg.nFirstStep, row.nFirstStep);
        // Unit 1 means that the density counts dots per inch.
        EXPECT_EQ(jpeg.nDensityUnit, 1);
        EXPECT_EQ(jpeg.nXDensity, 96);
        WCVTPICTURE back;
        ASSERT_EQ(PicRead(bytes, &back), 0);
        EXPECT_EQ(back.cx, 40);
        EXPECT_EQ(back.cy, 30);
    }
    // Without export options the graphic option record's quality (byte 26) holds.
    BYTE record[33] = {33, 0};
    // The flags are a 32-bit number at bytes 2 to 5, lowest byte first, so these two bytes make
    // 0x122.
    record[2] = 0x22, record[3] = 0x01;
    record[26] = 50;
    ASSERT_TRUE(WshxCVTSetGraphicOptions(record));
    ASSERT_EQ(PicConvert(Path("p.bmp"), kWcvtBmp, Path("q.jpg"), kWcvtJpeg), 0);
    // Compression 50 in the export options and quality 50 here are the same setting, hence the
    // same first step of 16.
    EXPECT_EQ(PicJpegRead(TestReadFile(Path("q.jpg"))).nFirstStep, 16);
}

TEST_F(PicturesTest, TheGraphicOptionRecordSetsDepthAndInterlace)
{
    TestWriteFile(Path("q.bmp"), PicBytes(PicQuarters(), kWcvtBmp));
    // Made before any record is set, so the GIF that all the rows start from has no options
    // applied.
    ASSERT_EQ(PicConvert(Path("q.bmp"), kWcvtBmp, Path("q.gif"), kWcvtGif), 0);

    BYTE record[33] = {};
    record[0] = 33;
    struct ROW {
        const char* name;
        DWORD dwFlags;   // ORed with 0x122, as the publishing code sends it
        int nValue;
        int nBits;       // of the bitmap made from the GIF
        DWORD cUsed;
    } rows[] = {
        {"no flags: 24 bits", 0, 0, 24, 0},
        {"0x200 keeps the GIF's 8 bits and its colours", 0x200, 0, 8, 4},
        {"0x1000 with 4 asks for 4 bits", 0x1000, 4, 4, 4},
        {"0x1000 with 1 asks for 1 bit", 0x1000, 1, 1, 2},
        {"0x1000 with a depth no bitmap has is left alone", 0x1000, 7, 24, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const DWORD dw = row.dwFlags | 0x122;
        for (int i = 0; i < 4; ++i)
            record[2 + i] = BYTE(dw >> (8 * i));
        record[26] = 100;
        // Byte 29 holds the depth asked for. It counts only with flag 0x1000, and then only when a
        // bitmap can have that depth.
        record[29] = BYTE(row.nValue);
        ASSERT_TRUE(WshxCVTSetGraphicOptions(record));
        ASSERT_EQ(PicConvert(Path("q.gif"), kWcvtGif, Path("d.bmp"), kWcvtBmp), 0);
        BITMAPINFOHEADER* pDib = WutlReadDib(Path("d.bmp").c_str());
        ASSERT_NE(pDib, nullptr);
        EXPECT_EQ(pDib->biBitCount, row.nBits);
        // The number of colours really in the table: 4 at 8 and at 4 bits, though there is room
        // for more, 2 at 1 bit, and none at 24 bits, where there is no table.
        EXPECT_EQ(pDib->biClrUsed, row.cUsed);
        EXPECT_EQ(pDib->biWidth, 12);
        EXPECT_EQ(pDib->biHeight, 10);
        // WutlReadDib hands the block to its caller, who must free it with this call.
        WutlFreeDib(pDib);
    }
    // 0x2000: a GIF target is interlaced.
    const DWORD dw = 0x2122;
    for (int i = 0; i < 4; ++i)
        record[2 + i] = BYTE(dw >> (8 * i));
    ASSERT_TRUE(WshxCVTSetGraphicOptions(record));
    ASSERT_EQ(PicConvert(Path("q.bmp"), kWcvtBmp, Path("i.gif"), kWcvtGif), 0);
    EXPECT_TRUE(PicGifRead(TestReadFile(Path("i.gif"))).fInterlaced);
    // A record whose first word is not 33 changes nothing.
    record[0] = 34;
    EXPECT_FALSE(WshxCVTSetGraphicOptions(record));
    EXPECT_FALSE(WshxCVTSetGraphicOptions(nullptr));
    ASSERT_EQ(PicConvert(Path("q.bmp"), kWcvtBmp, Path("j.gif"), kWcvtGif), 0);
    // Still interlaced: a refused record does not displace the one accepted before it.
    EXPECT_TRUE(PicGifRead(TestReadFile(Path("j.gif"))).fInterlaced);
    // WcvtReset forgets the record.
    WcvtReset();
    ASSERT_EQ(PicConvert(Path("q.bmp"), kWcvtBmp, Path("k.gif"), kWcvtGif), 0);
    EXPECT_FALSE(PicGifRead(TestReadFile(Path("k.gif"))).fInterlaced);
}

TEST_F(PicturesTest, BitmapsOfEveryDepthAndRowOrderRead)
{
    // A 1-bit bitmap can hold only two colours, so it gets a picture of its own. Nine pixels a row
    // leave padding at the depths below 32: 2 bytes grow to 4 at 1 bit, 5 to 8 at 4 bits, 9 to 12
    // at 8 bits and 27 to 28 at 24 bits.
    const WCVTPICTURE two = PicMake(9, 5, [](int x, int y) { return (x + y) % 2 != 0 ? 0xFFFFFFFF : 0xFF000000; });
    const WCVTPICTURE quarters = PicQuarters(9, 5);
    const WCVTPICTURE colour = PicMake(9, 5, [](int x, int y) { return 0xFF000000 | DWORD(x * 20) << 16 | DWORD(y * 40) << 8 | 7; });
    struct ROW {
        int nBits;
        const WCVTPICTURE* pPic;
    } rows[] = {{1, &two}, {4, &quarters}, {8, &quarters}, {24, &colour}, {32, &colour}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nBits);
        WCVTWRITEOPTIONS options;
        options.nBmpBits = row.nBits;
        const std::string bottomUp = PicBytes(*row.pPic, kWcvtBmp, options);
        // The same picture in both row orders; the reader must give its rows from the top in
        // either case.
        for (const std::string& bytes : {bottomUp, PicTopDown(bottomUp)}) {
            WCVTPICTURE back;
            ASSERT_EQ(PicRead(bytes, &back), 0);
            EXPECT_EQ(back.nBitCount, row.nBits);
            EXPECT_EQ(back.pixels, row.pPic->pixels);
        }
    }
    // The core header: 16-bit sides and three-byte colours. 2 x 2, one bit, rows bottom-up:
    // the bottom row black white, the top row white black.
    std::string core("BM", 2);
    // The rows start at byte 32: 14 of the file header, 12 of the core header and 2 colours of 3
    // bytes. This header has no field for the number of colours, so that follows from the depth.
    const BYTE rest[] = {0x26, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0,   // size, reserved, offset 32
                         12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 1, 0,          // header: 2 x 2, 1 plane, 1 bit
                         0, 0, 0, 0xFF, 0xFF, 0xFF,                     // black, white
                         0x40, 0, 0, 0, 0x80, 0, 0, 0};                 // rows: 01, 10
    core.append(reinterpret_cast<const char*>(rest), sizeof rest);
    WCVTPICTURE back;
    ASSERT_EQ(PicRead(core, &back), 0);
    // The second stored row, 10, is the top one, so the result starts white, black and then goes
    // on black, white, each with full alpha.
    EXPECT_EQ(back.pixels, (std::vector<DWORD>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}));
}

TEST_F(PicturesTest, PngIsReadWithItsTransparency)
{
    // Written by libpng itself: 3 x 2 pixels, the middle column transparent.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255,
                                  0, 255, 0, 255, 0, 0, 0, 0, 9, 9, 9, 255};
    png_image image{};
    // The simplified interface of libpng refuses an image whose version field is not set.
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t cb = 0;
    // Without a buffer the call only works out the size and leaves it in cb; the second call then
    // writes into a string of that size.
    ASSERT_NE(png_image_write_to_memory(&image, nullptr, &cb, 0, rgba, 0, nullptr), 0);
    std::string png(cb, '\0');
    ASSERT_NE(png_image_write_to_memory(&image, png.data(), &cb, 0, rgba, 0, nullptr), 0);
    png.resize(cb);
    TestWriteFile(Path("t.png"), png);
    ASSERT_EQ(WcvtDetectFileFormat(Path("t.png").c_str()), kWcvtPng);
    WCVTPICTURE back;
    ASSERT_EQ(PicRead(png, &back), 0);
    // A fully transparent pixel becomes 0, the same form in which the GIF reader gives it.
    EXPECT_EQ(back.pixels, (std::vector<DWORD>{0xFFFF0000, 0, 0xFF0000FF, 0xFF00FF00, 0, 0xFF090909}));
    // To GIF: the transparent pixels stay transparent.
    ASSERT_EQ(PicConvert(Path("t.png"), kWcvtPng, Path("t.gif"), kWcvtGif), 0);
    ASSERT_EQ(PicRead(TestReadFile(Path("t.gif")), &back), 0);
    // Four opaque colours and one transparent entry fit into the palette, so nothing is lost here.
    EXPECT_EQ(back.pixels, (std::vector<DWORD>{0xFFFF0000, 0, 0xFF0000FF, 0xFF00FF00, 0, 0xFF090909}));
    // To JPEG: over white (its brightness; JPEG shares colour between neighbours).
    ASSERT_EQ(PicConvert(Path("t.png"), kWcvtPng, Path("t.jpg"), kWcvtJpeg), 0);
    ASSERT_EQ(PicRead(TestReadFile(Path("t.jpg")), &back), 0);
    // Pixel 1 is the transparent one in the top row, between red and blue. JPEG has no alpha, so
    // it must come out opaque.
    const DWORD px = back.pixels[1];
    EXPECT_EQ(px >> 24, 0xFFu);
    // The usual weights for brightness. The limit is 220 and not 255 because the loss of the
    // format lets the red and blue neighbours bleed in.
    EXPECT_GE(0.299 * ((px >> 16) & 0xFF) + 0.587 * ((px >> 8) & 0xFF) + 0.114 * (px & 0xFF), 220.0);
}

TEST_F(PicturesTest, DamagedPicturesAreRefusedAndLeaveNoTarget)
{
    const std::string bmp = PicBytes(PicQuarters(), kWcvtBmp);
    const std::string gif = PicBytes(PicQuarters(), kWcvtGif);
    const std::string jpeg = PicBytes(PicQuarters(), kWcvtJpeg);
    // Overwrites bytes in place, so the length and all later offsets stay as they were. Patches
    // with zero bytes are given with their length, since a plain literal would end at the first
    // zero.
    const auto patched = [](std::string s, size_t i, std::string_view bytes) {
        s.replace(i, bytes.size(), bytes);
        return s;
    };
    struct ROW {
        const char* name;
        std::string bytes;
        int nError;
    } rows[] = {
        {"a bitmap cut inside its rows", bmp.substr(0, bmp.size() - 7), kWcvtErrDamaged},
        {"a bitmap whose rows start past its end", patched(bmp, 10, std::string("\xFF\xFF\0\0", 4)), kWcvtErrDamaged},
        {"a bitmap of 100,000 x 100,000 pixels", patched(bmp, 18, std::string("\xA0\x86\x01\0\xA0\x86\x01\0", 8)), kWcvtErrDamaged},
        {"a bitmap of 5 bits a pixel", patched(bmp, 28, std::string("\x05\0", 2)), kWcvtErrDamaged},
        {"a bitmap of zero width", patched(bmp, 18, std::string("\0\0\0\0", 4)), kWcvtErrDamaged},
        {"a run-length bitmap", patched(patched(bmp, 28, std::string("\x08\0", 2)), 30, std::string("\x01\0\0\0", 4)), kWcvtErrCannotConvert},
        {"a header that runs past the file", patched(bmp.substr(0, 40), 14, std::string("\x7C\0\0\0", 4)), kWcvtErrDamaged},
        {"a GIF cut in its picture", gif.substr(0, gif.size() - 6), kWcvtErrDamaged},
        {"a GIF with only its header", gif.substr(0, 13), kWcvtErrDamaged},
        {"a GIF whose picture is wider than the limits", patched(gif, gif.find(',') + 5, std::string("\xFF\xFF", 2)), kWcvtErrDamaged},
        {"a JPEG cut in its header", jpeg.substr(0, 40), kWcvtErrDamaged},
        {"a PNG signature and nothing more", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), kWcvtErrDamaged},
        {"plain text", "not a picture at all", kWcvtErrCannotConvert},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        WCVTPICTURE pic;
        EXPECT_EQ(PicRead(row.bytes, &pic), row.nError);
        // A failed read must not leave part of a picture behind.
        EXPECT_TRUE(pic.pixels.empty());
        TestWriteFile(Path("bad.in"), row.bytes);
        EXPECT_EQ(PicConvert(Path("bad.in"), kWcvtAnyPicture, Path("bad.gif"), kWcvtGif), row.nError);
        // The same error has to come through the conversion of a file, with no target left that
        // could be taken for a result.
        EXPECT_FALSE(std::filesystem::exists(Path("bad.gif")));
    }
    // The program's own vector pictures cannot be drawn here: no converter, with its text.
    TestWriteFile(Path("v.wpg"), bmp);
    // The file holds a good bitmap. It is the source code given by the caller that decides, not
    // the contents.
    EXPECT_EQ(PicConvert(Path("v.wpg"), kWcvtNativeGraphic, Path("v.gif"), kWcvtGif), kWcvtErrCannotConvert);
    char sz[256];
    ASSERT_GT(WcvtQueryErrorString(kWcvtErrCannotConvert, sz, sizeof sz), 0);
    EXPECT_STREQ(sz, "No converter is available for this format.");
    // A picture cannot become PNG or text here.
    EXPECT_EQ(PicConvert(Path("bad.in"), kWcvtBmp, Path("x.png"), kWcvtPng), kWcvtErrCannotConvert);
}

TEST(PicturesExportOptions, TheBlockTakesValidOptionsAndGivesThemBack)
{
    CVTINFO info;
    WcvtInitInfo(&info);
    // A copy of the fresh block, to compare with once every option has been taken out again.
    CVTINFO empty = info;
    EXPECT_EQ(info.ab[0], 397 & 0xFF);
    EXPECT_EQ(info.ab[1], 397 >> 8);

    const Omfd_CVT::JPGExportOptions jpeg(120, 80, 96, 20);
    const Omfd_CVT::GIFExportOptions gif(120, 80, 96, true, true, 0xFF0000);
    struct ROW {
        const char* name;
        const Omfd_CVT::ExportOptions* pOptions;
        bool fValid;
    } rows[] = {
        {"a JPEG", &jpeg, true},
        {"a GIF", &gif, true},
        {"a negative width", new Omfd_CVT::JPGExportOptions(-1, 80, 96, 20), false},
        {"no resolution", new Omfd_CVT::GIFExportOptions(10, 10, 0, false, false, 0), false},
        {"a compression past 100", new Omfd_CVT::JPGExportOptions(10, 10, 96, 101), false},
        {"a colour past 24 bits", new Omfd_CVT::GIFExportOptions(10, 10, 96, false, true, 0x1000000), false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.pOptions->isValid(), row.fValid);
        // Options that are not valid are turned away and leave the block as it was; the comparison
        // with the fresh block below relies on that.
        EXPECT_EQ(WcvtAddExportOptions(&info, row.pOptions), row.fValid ? TRUE : FALSE);
    }
    // Both kinds are in the block; the JPEG's compression at byte 16, the GIF's colour at 33.
    EXPECT_EQ(info.ab[2], 3);
    // The compression is kept as it was given, not turned into a quality.
    EXPECT_EQ(info.ab[16], 20);
    EXPECT_EQ(info.ab[32], 3);   // interlaced and transparent
    // The colour lies lowest byte first from byte 33, so the red of 0xFF0000 is in byte 35.
    EXPECT_EQ(info.ab[35], 0xFF);
    ASSERT_TRUE(WcvtRemoveExportOptions(&info, &jpeg));
    EXPECT_FALSE(WcvtRemoveExportOptions(&info, &jpeg));   // no longer there
    ASSERT_TRUE(WcvtRemoveExportOptions(&info, &gif));
    // Removing has to clear the bytes of the options as well as their marks, or the blocks would
    // still differ.
    EXPECT_EQ(std::memcmp(info.ab, empty.ab, sizeof info.ab), 0);
    // The first two entries point at the local objects above; only those from the third on were
    // made with new.
    for (size_t i = 2; i < std::size(rows); ++i)
        delete rows[i].pOptions;

    // A block without its first word is refused.
    CVTINFO bad{};
    // An all-zero block was never through WcvtInitInfo, so its first word is wrong and both calls
    // refuse it.
    EXPECT_FALSE(WcvtAddExportOptions(&bad, &jpeg));
    EXPECT_FALSE(WcvtRemoveExportOptions(&bad, &jpeg));
    EXPECT_FALSE(WcvtAddExportOptions(nullptr, &jpeg));
    EXPECT_FALSE(WcvtAddExportOptions(&info, nullptr));
}

TEST_F(PicturesTest, ReadDibGivesDepthAndColoursOfABitmapOnly)
{
    WCVTWRITEOPTIONS options;
    options.nBmpBits = 8;
    TestWriteFile(Path("e.bmp"), PicBytes(PicQuarters(), kWcvtBmp, options));
    BITMAPINFOHEADER* pDib = WutlReadDib(Path("e.bmp").c_str());
    ASSERT_NE(pDib, nullptr);
    EXPECT_EQ(pDib->biSize, 40u);
    EXPECT_EQ(pDib->biBitCount, 8);
    // The four colours of the picture, not the 256 that 8 bits could have.
    EXPECT_EQ(pDib->biClrUsed, 4u);
    WutlFreeDib(pDib);
    TestWriteFile(Path("e.gif"), PicBytes(PicQuarters(), kWcvtGif));
    // A good GIF still gives null: this function takes bitmap files and converts nothing.
    EXPECT_EQ(WutlReadDib(Path("e.gif").c_str()), nullptr);
    EXPECT_EQ(WutlReadDib(Path("missing.bmp").c_str()), nullptr);
    // The two headers take 54 bytes, so 60 ends inside the colour table, whose four entries need
    // 16.
    TestWriteFile(Path("cut.bmp"), TestReadFile(Path("e.bmp")).substr(0, 60));
    EXPECT_EQ(WutlReadDib(Path("cut.bmp").c_str()), nullptr);
    // Freeing null is allowed and does nothing, so a caller need not test for it.
    WutlFreeDib(nullptr);
}

TEST(PicturesResources, TheThreeIconsAreGifsOf16By14)
{
    // From here on the resource calls with a null module look into this file, until WresReset.
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    for (const int nIcon : {7327, 7328, 7329}) {
        SCOPED_TRACE(nIcon);
        HRSRC hRes = FindResourceA(nullptr, MAKEINTRESOURCEA(nIcon), "GIF");
        ASSERT_NE(hRes, nullptr);
        const DWORD cb = SizeofResource(nullptr, hRes);
        // The pointer belongs to the resource and is not freed here. The data has no end mark, so
        // the size has to come from SizeofResource.
        const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(WcvtDetectBufferFormat(p, cb, nullptr), kWcvtGif);
        WCVTPICTURE pic;
        ASSERT_EQ(WcvtReadPicture(p, cb, &pic), 0);
        EXPECT_EQ(pic.cx, 16);
        EXPECT_EQ(pic.cy, 14);
    }
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(7326), "GIF"), nullptr);
    // The number exists but under another type: both must match for a resource to be found.
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(7327), "PNG"), nullptr);
    // Takes the resource file out of use again, so that tests run later do not find its icons.
    WresReset();
}

}  // namespace
