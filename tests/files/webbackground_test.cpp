// webbackground_test.cpp: the page's background image: GIF files built byte by byte, the page
// colour written into the transparent entries of a temporary copy only, damaged files read
// within their bounds, and the cache that loads a bitmap once per name and colour.
#include "files/webbackground.h"

#include "engine/seamlog.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"
#include "support/seamcalls.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using BGBYTES = std::vector<BYTE>;

// A GIF file: header, logical screen with a global table of 8 entries (entry i is i, 10 + i,
// 20 + i), then the blocks the test adds, then the trailer.
struct BgGif {
    // The methods append here and return the builder itself, so a file is written as one chain and
    // the order of the calls is the order of its bytes.
    BGBYTES b;
    explicit BgGif(const char* pszVersion = "89a", bool bGlobal = true)
    {
        // The flags byte 0x82 announces a global table of 2^(2+1) = 8 entries. The header with its
        // screen descriptor takes 13 bytes and the table 24, so entry i lies at 13 + 3 * i and the
        // first block after the table starts at 37. The offsets in the tests rest on this layout.
        Text("GIF").Text(pszVersion).Word(2).Word(2).Byte(bGlobal ? 0x82 : 0x00).Byte(0).Byte(0);
        if (bGlobal)
            for (BYTE i = 0; i < 8; ++i)
                Byte(i).Byte(BYTE(10 + i)).Byte(BYTE(20 + i));
    }
    BgGif& Byte(BYTE v) { b.push_back(v); return *this; }
    // Low byte first, the order of both GIF and BMP; the BMP builder below reuses this method.
    BgGif& Word(WORD v) { return Byte(BYTE(v)).Byte(BYTE(v >> 8)); }
    BgGif& Text(const char* psz) { for (; *psz != 0; ++psz) Byte(BYTE(*psz)); return *this; }
    // A graphic control extension: transparency flag and index.
    BgGif& Control(bool bTransparent, BYTE bIndex)
    {
        // The extension takes 8 bytes: its flags stand at offset 3 and the colour index at offset
        // 6. Right after the global table that puts the flags at 37 + 3 = 40.
        return Byte(0x21).Byte(0xF9).Byte(4).Byte(bTransparent ? 1 : 0).Word(0).Byte(bIndex).Byte(0);
    }
    // A 2 x 2 image of colour index 5 (3-bit codes: clear, four literals, end), with a local
    // table of 4 entries when asked.
    BgGif& Image(bool bLocal = false)
    {
        // Flags 0x81 announce a local table of 2^(1+1) = 4 entries, which lies between this
        // descriptor and the image data. Its colours start at 100, so they can't be mistaken for
        // global ones.
        Byte(0x2C).Word(0).Word(0).Word(2).Word(2).Byte(bLocal ? 0x81 : 0x00);
        if (bLocal)
            for (BYTE i = 0; i < 4; ++i)
                Byte(BYTE(100 + i)).Byte(BYTE(110 + i)).Byte(BYTE(120 + i));
        // Minimum code size 3, then a sub-block of 3 bytes and the empty block that ends the data.
        // Clear is 8 and end is 9, and each code takes 4 bits with the low half of a byte first: 8
        // and 5 give 0x58, 5 and 5 give 0x55, 5 and 9 give 0x95.
        return Byte(3).Byte(3).Byte(0x58).Byte(0x55).Byte(0x95).Byte(0);
    }
    BgGif& Trailer() { return Byte(0x3B); }
};

// Files handed to Open or Keep are closed in TearDown, so a test may stop at a failed ASSERT
// without leaving them open.
class WebBackgroundTest : public ::testing::Test {
protected:
    // The log of seam calls is global; clearing it here lets Resolves() count from 0 in each test.
    void SetUp() override { EngSeamCallsClear(); }
    void TearDown() override
    {
        for (WFILE* p : m_open)
            wclose(p);
    }
    std::string Write(const std::string& strName, const BGBYTES& bytes)
    {
        const std::string strPath = TestHome() + "/" + strName;
        // The stream is a temporary that ends with this statement, so the bytes are flushed and
        // the file is closed before the path is handed out.
        std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return strPath;
    }
    WFILE* Open(const std::string& strPath)
    {
        WFILE* p = WioFileOpen(strPath.c_str(), 1);
        if (p != nullptr)
            m_open.push_back(p);
        return p;
    }
    // Takes over a file that the tested code made. A null passes through unrecorded, because for
    // some sources the test expects no copy at all.
    WFILE* Keep(WFILE* p)
    {
        if (p != nullptr)
            m_open.push_back(p);
        return p;
    }
    static BGBYTES Bytes(WFILE* p)
    {
        BGBYTES b(size_t(wfsize(p)));
        // The file may stand at any position when it comes in, so the read starts from the
        // beginning again.
        wseek(p, 0, 0);
        if (!b.empty())
            (void)wread(p, b.data(), DWORD(b.size()));
        return b;
    }
    static BGBYTES FileBytes(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        return BGBYTES(std::istreambuf_iterator<char>(in), {});
    }
    static int Resolves()
    {
        // One logged GfxResolveImageFile call stands for one real load, which is how the cache
        // test tells a kept bitmap from a reloaded one.
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == "GfxResolveImageFile" ? 1 : 0;
        return n;
    }
    // A 24-bit BMP of 2 x 2 pixels of one colour.
    static BGBYTES Bmp(BYTE r, BYTE g, BYTE bl)
    {
        // The builder serves as a plain byte writer here, so the GIF header its constructor wrote
        // is dropped first.
        BgGif x("", false);
        x.b.clear();
        x.Text("BM");
        // File size 70 = 14 bytes of file header + 40 of info header + 16 of pixels; the pixels
        // start at 54. Each 32-bit field is written as a low and a high word.
        x.Word(70).Word(0).Word(0).Word(0).Word(54).Word(0);
        x.Word(40).Word(0).Word(2).Word(0).Word(2).Word(0).Word(1).Word(24);
        for (int i = 0; i < 12; ++i)   // compression, image size, resolutions, colour counts
            x.Word(0);
        // Pixels are stored blue first, and a row of 2 * 3 = 6 bytes is padded with two zeros to a
        // multiple of 4.
        for (int row = 0; row < 2; ++row)
            x.Byte(bl).Byte(g).Byte(r).Byte(bl).Byte(g).Byte(r).Byte(0).Byte(0);
        return x.b;
    }
    std::vector<WFILE*> m_open;
};

TEST_F(WebBackgroundTest, TheTransparentEntryOfTheCopyTakesThePageColourAndTheFileStaysAsItWas)
{
    const BGBYTES source = BgGif().Control(true, 5).Image().Trailer().b;
    const std::string strPath = Write("t89.gif", source);
    WFILE* pSource = Open(strPath);
    ASSERT_NE(pSource, nullptr);
    // A COLORREF keeps blue in its third byte, so 0x00FF0000 is pure blue and goes into the table
    // as 00 00 FF.
    WFILE* pCopy = Keep(WebGifTransparentCopy(pSource, 0x00FF0000));
    ASSERT_NE(pCopy, nullptr);
    const BGBYTES copy = Bytes(pCopy);
    ASSERT_EQ(copy.size(), source.size());
    // Entry 5 of the global table: 13 + 5 * 3 = 28 up to 30.
    EXPECT_EQ(BGBYTES(copy.begin() + 13 + 15, copy.begin() + 13 + 18), (BGBYTES{0x00, 0x00, 0xFF}));
    BGBYTES expected = source;
    expected[28] = 0x00;
    expected[29] = 0x00;
    expected[30] = 0xFF;
    expected[37 + 3] = 0x00;   // the control extension's transparency flag, cleared
    EXPECT_EQ(copy, expected) << "nothing else changes";
    // Read from disk through a separate stream, so a write to the source file itself would show
    // here.
    EXPECT_EQ(FileBytes(strPath), source);
    EXPECT_EQ(wtell(pSource), 0) << "the source is rewound";
}

TEST_F(WebBackgroundTest, OnlyATransparentFrameOfAGif89aGetsTheColourWithinItsTable)
{
    struct Row {
        const char* pszName;
        BGBYTES source;
        bool bCopy;
        // Also -1 where no copy is made; the loop then leaves the row before using it.
        LONG lWritten;   // offset of the three bytes written, -1 none
    };
    // Kept const, so the row that uses it copies it first; the chained calls change the object
    // they are called on.
    const BgGif noGlobal = BgGif("89a", false);
    const Row rows[] = {
        {"GIF87a: no transparency handling", BgGif("87a").Control(true, 5).Image().Trailer().b, false, -1},
        {"no transparency flag", BgGif().Control(false, 5).Image().Trailer().b, false, -1},
        {"a signature in other case", BgGif("89A").Control(true, 1).Image().Trailer().b, true, 13 + 3},
        {"an index past the global table writes nothing", BgGif().Control(true, 9).Image().Trailer().b, true, -1},
        // The local table follows the 9-byte descriptor after its 0x2C.
        {"the local table", BgGif().Control(true, 2).Image(true).Trailer().b, true, 13 + 24 + 8 + 1 + 9 + 6},
        {"an index past the local table writes nothing", BgGif().Control(true, 4).Image(true).Trailer().b, true, -1},
        {"no table at all", BgGif(noGlobal).Control(true, 2).Image().Trailer().b, true, -1},
        {"a comment before the image is skipped", BgGif().Byte(0x21).Byte(0xFE).Byte(2).Byte('h').Byte('i').Byte(0)
                                                      .Control(true, 3).Image().Trailer().b, true, 13 + 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        WFILE* pSource = Open(Write("row.gif", r.source));
        ASSERT_NE(pSource, nullptr);
        WFILE* pCopy = Keep(WebGifTransparentCopy(pSource, RGB(1, 2, 3)));
        // An ASSERT, since the comparison below needs a copy exactly where the row announces one.
        ASSERT_EQ(pCopy != nullptr, r.bCopy);
        if (pCopy == nullptr)
            continue;
        BGBYTES expected = r.source;
        // The flag is cleared in the copy even when no colour could be written, so this applies to
        // the rows with -1 as well. The search by 21 F9 04 finds the extension wherever a
        // preceding comment has moved it.
        for (size_t i = 0; i + 3 < expected.size(); ++i)   // the transparency flag, cleared
            if (expected[i] == 0x21 && expected[i + 1] == 0xF9 && expected[i + 2] == 4)
                expected[i + 3] &= 0xFE;
        if (r.lWritten >= 0) {
            expected[size_t(r.lWritten)] = 1;
            expected[size_t(r.lWritten) + 1] = 2;
            expected[size_t(r.lWritten) + 2] = 3;
        }
        EXPECT_EQ(Bytes(pCopy), expected);
    }
}

TEST_F(WebBackgroundTest, ADamagedGifIsReadWithinTheFile)
{
    // The whole file has 62 bytes: header to 12, table 13 to 36, control extension 37 to 44, image
    // descriptor 45 to 54, image data 55 to 60, trailer 61.
    const BGBYTES whole = BgGif().Control(true, 5).Image().Trailer().b;
    struct Row {
        const char* pszName;
        // 20 ends in the table, 40 just before the extension's flags, and 62 - 4 = 58 leaves one
        // of the three data bytes.
        size_t cb;          // the bytes of the whole file kept
        size_t cFrames;
    };
    const Row rows[] = {
        {"cut inside the global table", 20, 0},
        {"cut inside the control extension", 40, 0},
        {"cut inside the image data", whole.size() - 4, 0},
        {"without its trailer", whole.size() - 1, 1},
        {"whole", whole.size(), 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        WFILE* pFile = Open(Write("cut.gif", BGBYTES(whole.begin(), whole.begin() + LONG(r.cb))));
        ASSERT_NE(pFile, nullptr);
        CGifFile gif(pFile, false);
        // The version comes from the signature, which every cut leaves in place, so it stays 89
        // even where no frame is found.
        EXPECT_EQ(gif.Version(), 89);
        EXPECT_EQ(gif.Frames().size(), r.cFrames);
    }
    // A sub-block length running past the end stops the scan.
    BGBYTES damaged = whole;
    // Offset 62 - 6 = 56 holds the sub-block length 3; as 0xF0 it asks for 240 bytes where 5
    // remain.
    damaged[damaged.size() - 6] = 0xF0;
    WFILE* pFile = Open(Write("long.gif", damaged));
    CGifFile gif(pFile, false);
    EXPECT_TRUE(gif.Frames().empty());
    // Not a GIF at all.
    WFILE* pText = Open(Write("text.gif", BGBYTES{'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    CGifFile notGif(pText, false);
    EXPECT_EQ(notGif.Version(), 0);
    EXPECT_FALSE(notGif.HasTransparency());
}

TEST_F(WebBackgroundTest, TheCacheLoadsOncePerNameAndColourAndRemembersAFailure)
{
    const std::string strBmp = Write("page.bmp", Bmp(10, 20, 30));
    CBackgroundImage image;
    EXPECT_EQ(image.Load(strBmp.c_str(), RGB(1, 1, 1)), 1);
    ASSERT_NE(image.m_hBitmap, nullptr);
    EXPECT_EQ(image.m_cxImage, 2);
    EXPECT_EQ(image.m_cyImage, 2);
    EXPECT_EQ(PixAt(image.m_hBitmap, 1, 1), RGB(10, 20, 30)) << "a BMP is read as it is";
    EXPECT_EQ(Resolves(), 1);
    EXPECT_EQ(image.Load(strBmp.c_str(), RGB(1, 1, 1)), 1);
    EXPECT_EQ(Resolves(), 1) << "the same name and colour: kept";
    EXPECT_EQ(image.Load(strBmp.c_str(), RGB(2, 2, 2)), 1);
    EXPECT_EQ(Resolves(), 2) << "another colour: loaded again";

    const std::string strMissing = TestHome() + "/missing.gif";
    // The failure also drops the bitmap of the previous name, and the size falls back to 1 x 1
    // rather than to the 0 of an empty name.
    EXPECT_EQ(image.Load(strMissing.c_str(), RGB(2, 2, 2)), 0);
    EXPECT_EQ(image.m_hBitmap, nullptr);
    EXPECT_EQ(image.m_cxImage, 1);
    EXPECT_EQ(image.m_cyImage, 1);
    EXPECT_EQ(image.Load(strMissing.c_str(), RGB(2, 2, 2)), 0);
    // Two loads of the BMP and one try of the missing file; the second try is answered from the
    // remembered failure.
    EXPECT_EQ(Resolves(), 3) << "a failed name is not tried again";
    EXPECT_EQ(image.Load("", RGB(2, 2, 2)), 0);
    EXPECT_EQ(image.m_cxImage, 0) << "no name: nothing to load";
    EXPECT_EQ(Resolves(), 3);
}

TEST_F(WebBackgroundTest, AGifBackgroundShowsThePageColourWhereItIsTransparent)
{
    const std::string strGif = Write("clear.gif", BgGif().Control(true, 5).Image().Trailer().b);
    CBackgroundImage image;
    // All four pixels use index 5, the transparent one, so any of them shows the page colour.
    ASSERT_EQ(image.Load(strGif.c_str(), RGB(0, 0, 255)), 1);
    EXPECT_EQ(image.m_cxImage, 2);
    EXPECT_EQ(PixAt(image.m_hBitmap, 0, 0), RGB(0, 0, 255));
    ASSERT_EQ(image.Load(strGif.c_str(), RGB(0, 255, 0)), 1);
    EXPECT_EQ(PixAt(image.m_hBitmap, 1, 1), RGB(0, 255, 0)) << "a new colour makes a new bitmap";
    // Without transparency the entry's own colour shows.
    const std::string strOpaque = Write("opaque.gif", BgGif("87a").Image().Trailer().b);
    ASSERT_EQ(image.Load(strOpaque.c_str(), RGB(0, 0, 255)), 1);
    // Entry 5 as the builder filled it: 5, 10 + 5, 20 + 5.
    EXPECT_EQ(PixAt(image.m_hBitmap, 0, 0), RGB(5, 15, 25));
}

}  // namespace
