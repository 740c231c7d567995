// oft_test.cpp: the font library over the Liberation and DejaVu faces: matching, metrics and
// widths at a device's resolution, maps, variants, the substitute chain, display fonts,
// conversions and embedded faces.
#include "oftenv.h"

#include "platform/maker/qstr/charset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Opens fonts through COFTDocument and compares names, styles, metrics, widths and glyph maps with
// numbers worked out for 12 points. In the first fixture OftTestDesc builds a request,
// GetActualFont turns it into a font, and Qmfm or Widths reads the result back. The second fixture
// leaves DejaVu out of the configuration, so the face has to come in through a stream function;
// faces also go out again through a sink function. Both fixtures select their configuration before
// a document is used. The last test registers a made-up face whose widths are exact.
constexpr BYTE kBoldCode = 176;

class OftFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OftTestUseConfig().bReady)
            GTEST_SKIP() << "Liberation or DejaVu fonts are not installed";
    }
    // nSize is in 1/3600 inch: the default 600 is a sixth of an inch, 12 points, or 200 units at
    // 1200 to the inch. Equal arguments give the same pointer, and each such call counts as one
    // more use of the font.
    CActualFont* Open(const char* pszFace, int nSize = 600, BYTE bWeight = 0, bool bItalic = false)
    {
        return doc.GetActualFont(OftTestDesc(pszFace, nSize, bWeight, bItalic), 0);
    }
    QMFM Qmfm(CActualFont* p)
    {
        QMFM q{};
        // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns
        // a value.
        EXPECT_TRUE(doc.GetFontMetrics(p, nullptr, &q, 0));
        return q;
    }
    std::vector<int> Widths(CActualFont* p)
    {
        // Room for the largest answer first, then cut to the count the call returns, which is 256
        // for Times New Roman.
        std::vector<int> w(kOftMaxWidths);
        w.resize(static_cast<size_t>(doc.GetFontWidths(p, w.data(), kOftMaxWidths)));
        return w;
    }
    // gtest builds a new fixture object for each test, so a document starts without fonts and a
    // changed resolution does not reach the next test.
    COFTDocument doc{nullptr, nullptr};   // 1200 dots per inch until associated
};

TEST_F(OftFonts, WindowsFacesOpenTheirLiberationFilesInTheirStyles)
{
    struct ROW { const char* name; const char* face; BYTE weight; bool italic; const char* family; const char* style; };
    // Weight 0 asks for normal, yet a style in the face name still counts: "Arial Bold" with
    // weight 0 gives Bold. DejaVu Serif calls its upright face Book, so the style is compared with
    // the face's own word.
    const ROW rows[] = {
        {"serif", "Times New Roman", 0, false, "Liberation Serif", "Regular"},
        {"sans bold", "Arial", kBoldCode, false, "Liberation Sans", "Bold"},
        {"mono italic", "Courier New", 0, true, "Liberation Mono", "Italic"},
        {"serif bold italic", "Times New Roman", kBoldCode, true, "Liberation Serif", "Bold Italic"},
        {"style in the name", "Arial Bold", 0, false, "Liberation Sans", "Bold"},
        {"installed name", "DejaVu Serif", 0, false, "DejaVu Serif", "Book"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CActualFont* p = Open(r.face, 600, r.weight, r.italic);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Family(), r.family);
        EXPECT_STREQ(Qmfm(p).szStyle, r.style);
    }
}

TEST_F(OftFonts, UnknownNameHasNoActualFontButABestFit)
{
    const OFTFontDescriptor d = OftTestDesc("Quillmark No Such Face");
    // The exact lookup answers null for a name that leads to no installed face, while the best fit
    // settles for some installed font. Callers that must draw something need the second.
    EXPECT_EQ(doc.GetActualFont(d, 0), nullptr);
    CActualFont* p = doc.GetBestFitFont(d);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Family().empty());
}

// Descriptors come from document files: codes outside their ranges count as normal, and a face
// name is read to its 128th character at most.
TEST_F(OftFonts, DamagedDescriptorsFallBackToNormal)
{
    OFTFontDescriptor d = OftTestDesc("Times New Roman");
    // Both codes must read as normal, or the style would not be Regular, and the negative size
    // must give way to 12 points: 12 / 72 inch times 1200 is 200 units.
    d.desc[kOftDescWeight] = 255;
    d.desc[kOftDescWidth] = 250;
    d.fSize = -5;
    CActualFont* p = doc.GetActualFont(d, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(Qmfm(p).szStyle, "Regular");
    OFTMETRICS m{};
    ASSERT_TRUE(doc.GetFontMetrics(p, &m, nullptr, 0));
    EXPECT_EQ(m.nSize, 200) << "a size that is no size asks for 12 points";
    OFTFontDescriptor unterminated{};
    // No terminating zero in the whole array, so the reader has to stop by count.
    std::fill(std::begin(unterminated.szFace), std::end(unterminated.szFace), static_cast<WCHAR16>('x'));
    EXPECT_EQ(doc.GetActualFont(unterminated, 0), nullptr);
    EXPECT_NE(doc.GetBestFitFont(unterminated), nullptr);
}

TEST_F(OftFonts, EqualRequestsShareOneFontUntilTheLastDelete)
{
    CActualFont* a = Open("Times New Roman");
    CActualFont* b = Open("Times New Roman");
    EXPECT_EQ(a, b);
    EXPECT_NE(Open("Times New Roman", 720), a);
    const int n = doc.FontCount();
    // The font has two uses, from a and b. The first delete gives one back and leaves the font, so
    // the pointer is still valid for the second; that one takes the last use, and neither a nor b
    // may be used afterwards.
    doc.DeleteActualFont(a);
    EXPECT_EQ(doc.FontCount(), n);
    doc.DeleteActualFont(a);
    EXPECT_EQ(doc.FontCount(), n - 1);
    doc.DeleteAllDocumentFonts();
    EXPECT_EQ(doc.FontCount(), 0);
}

TEST_F(OftFonts, TimesMeasuresFromItsFileAtThePrinterResolution)
{
    CActualFont* p = Open("Times New Roman");
    ASSERT_NE(p, nullptr);
    OFTMETRICS m{};
    QMFM q{};
    // With 200 units to the em, a measure is its font units times 200 / 2048, rounded. A digit is
    // half an em, 1024 units, and gives 100; the space is a quarter, 512 units, and gives 50.
    ASSERT_TRUE(doc.GetFontMetrics(p, &m, &q, 0));
    EXPECT_EQ(m.nUnitsPerEm, 2048);
    EXPECT_EQ(m.nSize, 200);
    EXPECT_EQ(m.nAscent, 178);
    EXPECT_EQ(m.nDescent, 43);
    EXPECT_EQ(m.nExternalLeading, 8);
    EXPECT_EQ(m.nCapHeight, 131);
    EXPECT_EQ(q.bFlags & (kQmfmProportional | kQmfmFixedPitch), kQmfmProportional);
    const std::vector<int> w = Widths(p);
    ASSERT_EQ(w.size(), 256u);
    EXPECT_EQ(w[' '], 50);
    EXPECT_EQ(w['0'], 100);
    EXPECT_EQ(w['M'], 178);
    EXPECT_EQ(w['a'], 89);
    // The italic a is 100 wide against 89 upright, so the italic face's own widths are in use.
    EXPECT_EQ(Widths(Open("Times New Roman", 600, 0, true))['a'], 100);
}

TEST_F(OftFonts, CourierIsFixedPitchWithEveryCharacterAlike)
{
    CActualFont* p = Open("Courier New");
    ASSERT_NE(p, nullptr);
    const QMFM q = Qmfm(p);
    EXPECT_EQ(q.bFlags & (kQmfmProportional | kQmfmFixedPitch), kQmfmFixedPitch);
    const std::vector<int> w = Widths(p);
    // The space, a narrow i, a wide W and an accented letter from the upper half share one
    // advance, 0.6 of the 200-unit em.
    for (int c : {0x20, 0x30, 0x4D, 0x69, 0x57, 0xE9})
        EXPECT_EQ(w[static_cast<size_t>(c)], 120) << c;
}

TEST_F(OftFonts, AHalfResolutionDeviceHalvesTheUnitsThatConvertBack)
{
    // Set before the first Open, so that the font is measured at 600 dots per inch: the em is 100
    // units, the space 25 and the digit 50.
    doc.AssociateResolution(600, 600);
    CActualFont* p = Open("Times New Roman");
    const std::vector<int> w = Widths(p);
    EXPECT_EQ(w[' '], 25);
    EXPECT_EQ(w['0'], 50);
    OFTConvert cv;
    cv.Initialize(&doc, p);
    // 25 device units at 600 to the inch are 25 * 1200 / 600 = 50, and 300 become 600 in the same
    // way. ToVertPels goes to screen pixels instead: 1200 units are one inch, 96 pixels.
    EXPECT_EQ(cv.ToHorzQMUs(w[' ']), 50);
    EXPECT_EQ(cv.ToVertQMUs(300), 600);
    EXPECT_EQ(cv.ToVertPels(1200), 96);
    EXPECT_NE(cv.DeviceType(), 2);
}

TEST_F(OftFonts, UnshownCodesTakeTheDefaultGlyphAndMapToNoCharacter)
{
    CActualFont* p = Open("Times New Roman");
    const std::vector<int> w = Widths(p);
    // Entry c tells which character code c shows, with the character in the low byte and its set
    // in the next. 'A' is 0x41, less 0x20 makes 0x21 in set 0.
    DWORD map[256];
    const DWORD h = doc.GetFontMap(p, map);
    EXPECT_NE(h >> 16, 0xFFFFu);
    EXPECT_EQ(map[0x01], kOftMapNone);
    EXPECT_EQ(w[0x01], w[0x00]);             // both the default glyph
    EXPECT_EQ(map[0x81], kOftMapNone);       // the code page leaves 0x81 empty
    EXPECT_EQ(map['A'], 0x21u);              // set 0 numbers from 32
    const WCHAR16 eAcute = OFcharUnicodeToQM6x(0xE9);
    EXPECT_EQ(map[0xE9], static_cast<DWORD>((eAcute & 0xFF) | (eAcute & 0xFF00)));
    const WCHAR16 euro = OFcharUnicodeToQM6x(0x20AC);
    EXPECT_EQ(map[0x80], static_cast<DWORD>((euro & 0xFF) | (euro & 0xFF00)));
    DWORD map2[256];
    // The map depends on the face and not on the size: doubling the size gives the same returned
    // value and the same 256 entries.
    EXPECT_EQ(doc.GetFontMap(Open("Times New Roman", 1200), map2), h);
    EXPECT_EQ(std::memcmp(map, map2, sizeof(map)), 0);
}

TEST_F(OftFonts, VariantsByKind)
{
    CActualFont* base = Open("Times New Roman");
    ASSERT_NE(base, nullptr);
    // Builds a variant request with the kind in b[0], the code in b[1], the set in b[2] and the
    // orientation in b[21]. Each call starts from base, so one change is not added to another.
    auto ask = [&](BYTE kind, BYTE code, BYTE set = 0, int orient = 0) {
        QMFMAFC r{};
        r.b[0] = kind;
        r.b[1] = code;
        r.b[2] = set;
        r.b[21] = static_cast<BYTE>(orient);
        return doc.GetAFCFont(base, r);
    };
    EXPECT_STREQ(Qmfm(ask(kAfcLookAttr, kAfcItalic)).szStyle, "Italic");
    EXPECT_STREQ(Qmfm(ask(kAfcLookAttr, kAfcBold)).szStyle, "Bold");
    for (BYTE code : {kAfcOutline, kAfcShadow, kAfcRedline, kAfcDblUnderline, kAfcStrikeout, kAfcUnderline}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ask(kAfcLookAttr, code), base);   // no distinct font
    }
    struct SIZE { BYTE code; int size; };
    // Sizes are shares of the base's 200: fine and superscript 60 % (120), small and small caps 80
    // % (160), large 120 % (240), very large 150 % (300), extra large 200 % (400).
    for (const SIZE s : {SIZE{kAfcFine, 120}, SIZE{kAfcSmall, 160}, SIZE{kAfcLarge, 240}, SIZE{kAfcVeryLarge, 300},
                         SIZE{kAfcExtraLarge, 400}, SIZE{kAfcSuperscript, 120}, SIZE{kAfcSmallCaps, 160}}) {
        SCOPED_TRACE(s.code);
        OFTMETRICS m{};
        ASSERT_TRUE(doc.GetFontMetrics(ask(kAfcSizeAttr, s.code), &m, nullptr, 0));
        EXPECT_EQ(m.nSize, s.size);
    }
    // Set 7 (mathematics): code c shows character c of the set.
    CActualFont* math = ask(kAfcSet, 0, 7);
    DWORD map[256];
    doc.GetFontMap(math, map);
    const int nShown = static_cast<int>(std::count_if(std::begin(map), std::end(map), [](DWORD e) { return e != kOftMapNone; }));
    // The loop below passes over unmapped codes and would also succeed on an empty map, so a lower
    // bound comes first.
    EXPECT_GT(nShown, 100);
    for (int c = 0; c < 256; ++c) {
        if (map[c] != kOftMapNone) {
            // Code 0x41, if shown, must be 0x0741: the code is kept unchanged, without the shift
            // by 32 that set 0 has.
            EXPECT_EQ(map[c], static_cast<DWORD>(c | 0x0700)) << c;
        }
    }
    // Orientation: another font with the same widths.
    CActualFont* turned = ask(kAfcOrient, 0, 0, 2);
    EXPECT_NE(turned, base);
    EXPECT_EQ(Widths(turned), Widths(base));
    // No installed face covers the Japanese script: the font itself.
    EXPECT_EQ(ask(kAfcScript, 0, 36), base);
}

TEST_F(OftFonts, AFaceRequestTakesTheFamilysFaceOfThatPostureAndWeight)
{
    CActualFont* base = Open("Times New Roman");
    ASSERT_NE(base, nullptr);
    // Unlike the attribute requests above, posture, weight and width travel together in one
    // record, so the answer has to satisfy them at once.
    auto ask = [&](BYTE attributes, BYTE weight, BYTE width) {
        QMFMAFC r{};
        r.b[0] = kAfcFace;
        r.b[kAfcFaceAttributes] = attributes;
        r.b[kAfcFaceWeight] = weight;
        r.b[kAfcFaceWidth] = width;
        return doc.GetAFCFont(base, r);
    };
    struct ROW { const char* name; BYTE attributes, weight; const char* style; };
    const ROW rows[] = {
        {"italic", kOftDescAttrItalic, 0, "Italic"},
        {"bold (weight code 176)", 0, 176, "Bold"},
        {"bold italic", kOftDescAttrItalic, 200, "Bold Italic"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CActualFont* p = ask(r.attributes, r.weight, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p, base);
        EXPECT_STREQ(Qmfm(p).szStyle, r.style);
        EXPECT_STREQ(Qmfm(p).szFace, Qmfm(base).szFace) << "the same family";
    }
    EXPECT_EQ(ask(0, 0, 0), base) << "the font's own posture, weight and width: the same font";
    // 128 and 100 resolve to the same face as the zeros above, and a request for what the font
    // already is returns base itself.
    EXPECT_EQ(ask(0, 128, 100), base) << "middle codes are normal";
}

TEST_F(OftFonts, SubstituteChainGoesToDejaVuAndEnds)
{
    CActualFont* p = Open("Times New Roman");
    // Liberation Serif cannot show the for-all sign, so the chain has to go on to another face.
    // The check against 0xFFFF makes sure that the sign has a code at all, or the lookup would
    // prove nothing.
    const WCHAR16 forAll = OFcharUnicodeToQM6x(0x2200);
    ASSERT_NE(forAll, 0xFFFF);
    CActualFont* s = doc.GetSubstituteFont(p, forAll);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Family(), "DejaVu Serif");
    const std::vector<int> w = Widths(s);
    EXPECT_GT(w['a'], 0);
    const WCHAR16 kana = OFcharUnicodeToQM6x(0xFF76);   // half-width katakana: no installed face
    ASSERT_NE(kana, 0xFFFF);
    EXPECT_EQ(doc.GetSubstituteFont(p, kana), nullptr);
}

TEST_F(OftFonts, DisplayFontsAdvanceInWholeScreenPixels)
{
    CActualFont* p = Open("Times New Roman");
    CActualFont* d = doc.GetDisplayFont(p);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsDisplay());
    // 12 points at 96 pixels to the inch are 16 pixels to the em, and the digit's half em is 8.
    EXPECT_EQ(Widths(d)['0'], 8);
    OFTMETRICS m{};
    ASSERT_TRUE(doc.GetFontMetrics(d, &m, nullptr, 0));
    EXPECT_EQ(m.nEmPixels, 16);
}

TEST_F(OftFonts, ZoomedFontsScaleTheirPixelsAndAreSharedUntilGivenBack)
{
    CActualFont* p = Open("Times New Roman");
    CActualFont* d = doc.GetDisplayFont(p);
    ASSERT_NE(d, nullptr);
    const int n = doc.FontCount();
    EXPECT_EQ(doc.GetZoomedFont(d, 100, 0), d) << "nothing changes: the same font";
    EXPECT_EQ(doc.GetZoomedFont(d, 0, 3600), d) << "zoom 0 is 100, a full turn no turn";
    EXPECT_EQ(doc.FontCount(), n);
    EXPECT_EQ(doc.GetZoomedFont(p, 100, 0), d) << "a printer font is zoomed as its display font";

    CActualFont* z = doc.GetZoomedFont(d, 200, 0);
    ASSERT_NE(z, d);
    EXPECT_TRUE(z->IsDisplay());
    EXPECT_EQ(z->Zoom(), 200);
    OFTMETRICS m{};
    ASSERT_TRUE(doc.GetFontMetrics(z, &m, nullptr, 0));
    EXPECT_EQ(m.nEmPixels, 32) << "16 pixels to the em at 100 %";
    EXPECT_EQ(Widths(z)['0'], 16);
    ASSERT_TRUE(doc.GetFontMetrics(doc.GetZoomedFont(d, 50, 0), &m, nullptr, 0));
    EXPECT_EQ(m.nEmPixels, 8);

    // The angle is in tenths of a degree and wraps at 3600, so 900 + 3600 is a quarter turn. The
    // zoom refers to the unzoomed display font: 200 asked of z stays 200 and is not doubled again,
    // which is why the same request made of d finds r.
    CActualFont* r = doc.GetZoomedFont(z, 200, 900 + 3600);
    ASSERT_NE(r, z);
    EXPECT_EQ(r->Angle(), 900);
    EXPECT_EQ(doc.GetZoomedFont(d, 200, 900), r) << "equal requests share one font";
    EXPECT_EQ(doc.GetZoomedFont(nullptr, 200, 0), nullptr);

    // By now r has two uses, asked for once from z and once from d, and z has one. The second
    // delete of r removes it and the delete of z removes z, hence nAll - 2; the 50 % font stays.
    const int nAll = doc.FontCount();
    doc.DeleteZoomedFont(r);
    EXPECT_EQ(doc.FontCount(), nAll) << "one use of two given back";
    doc.DeleteZoomedFont(r);
    doc.DeleteZoomedFont(z);
    EXPECT_EQ(doc.FontCount(), nAll - 2);
}

TEST_F(OftFonts, WindowsMetricsOfStylesAndPitch)
{
    struct ROW { const char* name; const char* face; BYTE weight; bool italic; LONG lfWeight; BYTE lfItalic; BYTE pitch; };
    // lfPitchAndFamily keeps the pitch in the low bits and the family in the high ones:
    // VARIABLE_PITCH 2 with FF_ROMAN 0x10 is 0x12, and FIXED_PITCH 1 with FF_MODERN 0x30 is 0x31.
    const ROW rows[] = {
        {"italic", "Times New Roman", 0, true, 400, 1, VARIABLE_PITCH | FF_ROMAN},
        {"bold", "Arial", kBoldCode, false, 700, 0, VARIABLE_PITCH | FF_SWISS},
        {"courier", "Courier New", 0, false, 400, 0, FIXED_PITCH | FF_MODERN},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        LOGFONTA lf{};
        TEXTMETRICA tm{};
        ASSERT_TRUE(doc.GetWindowsFontMetrics(Open(r.face, 600, r.weight, r.italic), &lf, &tm));
        EXPECT_EQ(lf.lfWeight, r.lfWeight);
        EXPECT_EQ(lf.lfItalic, r.lfItalic);
        EXPECT_EQ(lf.lfPitchAndFamily, r.pitch);
        EXPECT_EQ(lf.lfCharSet, 0);
        EXPECT_EQ(tm.tmItalic, r.lfItalic);
    }
}

TEST_F(OftFonts, DisplayRequestForAMissingFaceGivesAFont)
{
    LOGFONTA lf{};
    lf.lfHeight = 11;
    lf.lfWeight = 400;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Small Fonts");
    TEXTMETRICA tm{};
    // The face is not in the configuration, yet the call has to return a handle and fill tm. The
    // handle belongs to the caller, hence DeleteObject at the end.
    HFONT h = oftCreateDisplayFont(&lf, 255, 0, 17, &tm, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_GT(tm.tmHeight, 0);
    DeleteObject(h);
}

TEST_F(OftFonts, DescriptorOfAFontReopensIt)
{
    CActualFont* p = Open("Arial", 600, kBoldCode, true);
    OFTFontDescriptor d{};
    // The descriptor has to carry face, size, weight and posture well enough to count as an equal
    // request; the pointer comparison then works because equal requests share one font.
    ASSERT_TRUE(doc.GetFontDescriptor(p, &d));
    EXPECT_EQ(doc.GetActualFont(d, 0), p);
}

// A face only the stream can answer: DejaVu's directory is left out of the configuration.
class OftEmbedded : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answer names DejaVu's file even when its directory is left out, so the file can be
        // read here as plain bytes while fontconfig does not list it.
        const OFTTESTENV& env = OftTestUseConfig(/*bWithDejaVu=*/false);
        if (!env.bReady)
            GTEST_SKIP() << "Liberation or DejaVu fonts are not installed";
        std::ifstream in(env.strDejaVuSansFile, std::ios::binary);
        s_bytes.assign(std::istreambuf_iterator<char>(in), {});
        s_offset = 0;
    }
    // The current configuration belongs to the process and not to the fixture, so both directories
    // are put back.
    void TearDown() override { OftTestUseConfig(/*bWithDejaVu=*/true); }

    // Hands out the bytes in pieces of at most 1000, as a packet reader does.
    static int Stream(int nOp, DWORD /*dwPacket*/, BYTE* p, int cb)
    {
        if (nOp == kOftStreamReset) {
            s_offset = 0;
            return 0;
        }
        // The least of what is asked for, 1000 and what is left. 2500 bytes read in large requests
        // come as 1000, 1000, 500 and then 0 for the end, so the loader has to join the pieces.
        const int n = std::min({cb, 1000, static_cast<int>(s_bytes.size() - s_offset)});
        std::memcpy(p, s_bytes.data() + s_offset, static_cast<size_t>(n));
        s_offset += static_cast<size_t>(n);
        return n;
    }
    // Static, because the stream function is a plain function pointer and has no object to work
    // on; SetUp fills the bytes afresh for each test.
    static inline std::vector<char> s_bytes;
    static inline size_t s_offset = 0;
};

TEST_F(OftEmbedded, StreamedFaceServesOnlyItsDocument)
{
    COFTDocument doc(nullptr, nullptr);
    COFTDocument other(nullptr, nullptr);
    const OFTFontDescriptor d = OftTestDesc("DejaVu Sans");
    // This null shows that no installed face answers. The same request succeeds after the load, so
    // a failed lookup must not be remembered.
    EXPECT_EQ(doc.GetActualFont(d, 0), nullptr);
    COFTLoadEmbeddedFonts loader(nullptr, &Stream, nullptr);
    loader.SetProc(&Stream, 7);
    s_offset = 12345;   // the loader resets the running offset itself
    ASSERT_TRUE(loader.LoadFont(&doc));
    CActualFont* p = doc.GetActualFont(d, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Family(), "DejaVu Sans");
    std::vector<int> w(256);
    EXPECT_EQ(doc.GetFontWidths(p, w.data(), 256), 256);
    EXPECT_GT(w['a'], 0);
    // A streamed face is registered with the document given to LoadFont; the same request to
    // another document still finds nothing.
    EXPECT_EQ(other.GetActualFont(d, 0), nullptr);
}

TEST_F(OftEmbedded, RefusedStreamRegistersNothing)
{
    COFTDocument doc(nullptr, nullptr);
    // Bytes that are no font, then no bytes at all: both loads must fail and leave the document
    // without the face.
    s_bytes.assign(4096, 'x');
    COFTLoadEmbeddedFonts loader(nullptr, &Stream, nullptr);
    loader.SetProc(&Stream, 7);
    EXPECT_FALSE(loader.LoadFont(&doc));
    s_bytes.clear();
    EXPECT_FALSE(loader.LoadFont(&doc));
    EXPECT_EQ(doc.GetActualFont(OftTestDesc("DejaVu Sans"), 0), nullptr);
}

// Collects what an embedding writes: each packet's bytes; a set failure refuses appends.
struct EMBEDSINK {
    std::vector<BYTE> buffer;
    std::vector<std::vector<BYTE>> packets;
    bool fRefuseAppend = false;
};
EMBEDSINK s_sink;
int Sink(int nOp, DWORD /*dwPacket*/, BYTE* p, int cb)
{
    // Append gathers the pieces and write closes them into one packet. The answer 1 tells the
    // writer that the step was done, 0 that it was refused, and other operations get 0.
    if (nOp == kOftStreamAppend) {
        if (s_sink.fRefuseAppend)
            return 0;
        s_sink.buffer.insert(s_sink.buffer.end(), p, p + cb);
        return 1;
    }
    if (nOp == kOftStreamWrite) {
        s_sink.packets.push_back(std::move(s_sink.buffer));
        // A moved-from vector has no specified content, so it is cleared before the next packet
        // starts.
        s_sink.buffer.clear();
        return 1;
    }
    return 0;
}

TEST_F(OftEmbedded, EmbeddedFacesGoOutWholeOnceAndComeBack)
{
    COFTDocument doc(nullptr, nullptr);
    COFTLoadEmbeddedFonts loader(nullptr, &Stream, nullptr);
    loader.SetProc(&Stream, 7);
    ASSERT_TRUE(loader.LoadFont(&doc));
    s_sink = EMBEDSINK{};
    // EmbedFont is given a face by its QMFM record, so the records are first read from opened
    // fonts, one streamed and one installed. The record called missing differs from dejaVu in its
    // face name alone.
    QMFM dejaVu{};
    ASSERT_TRUE(doc.GetFontMetrics(doc.GetActualFont(OftTestDesc("DejaVu Sans"), 0), nullptr, &dejaVu, 0));
    QMFM times{};
    ASSERT_TRUE(doc.GetFontMetrics(doc.GetActualFont(OftTestDesc("Times New Roman"), 0), nullptr, &times, 0));
    QMFM missing = dejaVu;
    std::strcpy(missing.szFace, "No Such Face QM");

    COFTEmbedFonts embed(nullptr, &Sink, &doc);
    EXPECT_TRUE(embed.EmbedFont(dejaVu));
    ASSERT_EQ(s_sink.packets.size(), 1u);
    EXPECT_EQ(s_sink.packets[0], std::vector<BYTE>(s_bytes.begin(), s_bytes.end())) << "the face's bytes whole";
    EXPECT_TRUE(embed.EmbedFont(dejaVu));
    EXPECT_EQ(s_sink.packets.size(), 1u) << "a face goes out once";
    EXPECT_FALSE(embed.EmbedFont(missing));
    EXPECT_TRUE(embed.EmbedFont(times)) << "an installed face goes out from its file";
    ASSERT_EQ(s_sink.packets.size(), 2u);
    // Four calls but two faces: neither the repeated face nor the refused one adds to the count.
    EXPECT_EQ(embed.EmbeddedCount(), 2);

    // What was written loads into another document as the same face.
    COFTDocument other(nullptr, nullptr);
    EXPECT_EQ(other.GetActualFont(OftTestDesc("DejaVu Sans"), 0), nullptr);
    s_bytes.assign(s_sink.packets[0].begin(), s_sink.packets[0].end());
    ASSERT_TRUE(loader.LoadFont(&other));
    CActualFont* p = other.GetActualFont(OftTestDesc("DejaVu Sans"), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Family(), "DejaVu Sans");
}

TEST_F(OftEmbedded, ARefusedPieceWritesNoPacket)
{
    COFTDocument doc(nullptr, nullptr);
    QMFM times{};
    ASSERT_TRUE(doc.GetFontMetrics(doc.GetActualFont(OftTestDesc("Times New Roman"), 0), nullptr, &times, 0));
    s_sink = EMBEDSINK{};
    s_sink.fRefuseAppend = true;
    COFTEmbedFonts embed(nullptr, &Sink, &doc);
    // The refused append has to reach the caller as false, and no write may follow it, or an
    // incomplete packet would land in the sink.
    EXPECT_FALSE(embed.EmbedFont(times));
    EXPECT_TRUE(s_sink.packets.empty());
    EXPECT_EQ(embed.EmbeddedCount(), 0);
    s_sink.fRefuseAppend = false;
    // If the failed attempt had marked the face as written, this call would answer true without
    // sending a packet, which the last check would catch.
    EXPECT_TRUE(embed.EmbedFont(times)) << "the face was not taken as written";
    EXPECT_EQ(s_sink.packets.size(), 1u);
}

// The fixed-metric test face: exact arithmetic, and the Shift-JIS widths after the 256 codes.
TEST(OftTestFace, RunsThroughTheSameFontCode)
{
    OFTTESTFACE f;
    f.strName = "QM Test Fixed";
    // At 200 device units to an em of 1000 the factor is 0.2: the advance 500 gives 100, 900 for W
    // gives 180 and the double-byte 1000 gives 200.
    f.nUnitsPerEm = 1000;
    f.nAdvance = 500;
    f.advances = {{static_cast<WCHAR16>('W'), 900}};
    f.sets = {0};
    f.bShiftJis = true;
    f.nDbcsAdvance = 1000;
    // The face is registered outside the document, before the lookup that needs it, and is cleared
    // at the end so that other tests do not match it.
    OftRegisterTestFace(f);
    COFTDocument doc(nullptr, nullptr);
    CActualFont* p = doc.GetActualFont(OftTestDesc("QM Test Fixed"), 0);
    ASSERT_NE(p, nullptr);
    std::vector<int> w(kOftMaxWidths);
    ASSERT_EQ(doc.GetFontWidths(p, w.data(), kOftMaxWidths), kOftMaxWidths);
    EXPECT_EQ(w['a'], 100);
    EXPECT_EQ(w['W'], 180);
    // The double-byte widths start at 256; checking the first and the last entry catches a table
    // that stops short.
    EXPECT_EQ(w[256], 200);
    EXPECT_EQ(w[kOftMaxWidths - 1], 200);
    QMFM q{};
    ASSERT_TRUE(doc.GetFontMetrics(p, nullptr, &q, 0));
    EXPECT_EQ(q.bCharSet, 128);
    EXPECT_EQ(q.bFlags2 & 0x01, 0);
    DWORD map[256];
    doc.GetFontMap(p, map);
    EXPECT_EQ(map['!'], 0x01u);
    EXPECT_EQ(map[0xE9], kOftMapNone);   // set 1 is not covered
    OftClearTestFaces();
}

}  // namespace
