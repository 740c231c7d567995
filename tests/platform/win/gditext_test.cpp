// gditext_test.cpp: fonts and text: the common Windows faces measure as their Liberation
// stand-ins, text lands inside its extent whatever the alignment, and the height, width,
// escapement and background rules of LOGFONT and the DC hold.
#include "platform/win/sysinfo.h"
#include "platform/win/fontmatch.h"
#include "platform/win/rect.h"
#include "platform/win/wingdi.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The file fontconfig holds for a family, asked for directly (not through our matching).
std::string FileOfFamily(const char* pszFamily)
{
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pszFamily));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* found = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    std::string strFile;
    FcChar8* psz = nullptr;
    if (found != nullptr && FcPatternGetString(found, FC_FILE, 0, &psz) == FcResultMatch)
        strFile = reinterpret_cast<const char*>(psz);
    if (found != nullptr)
        FcPatternDestroy(found);
    return strFile;
}

// The width of a text at a pixel em size, from FreeType's unhinted advances rounded per glyph.
long FreeTypeWidth(const std::string& strFile, int ppem, const char* psz)
{
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    if (FT_New_Face(lib, strFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return -1;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));
    long w = 0;
    for (const char* p = psz; *p; ++p) {
        FT_Load_Char(face, static_cast<unsigned char>(*p), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        w += std::lround(face->glyph->advance.x / 64.0);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return w;
}

// A memory DC over a white 32-bit top-down DIB section.
struct TextDc : ::testing::Test {
    static constexpr int kCx = 240, kCy = 120;
    DibDc dib{kCx, kCy};
    HDC hdc = dib.hdc;
    uint32_t* bits = dib.bits;
    void SetUp() override
    {
        ASSERT_NE(bits, nullptr);
        Clear();
    }
    void Clear() { std::fill(bits, bits + kCx * kCy, 0x00FFFFFFu); }
    static bool Dark(uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128; }
    // The box of all pixels that differ from white; empty when none do.
    RECT InkBox() const
    {
        RECT rc{kCx, kCy, 0, 0};
        for (int y = 0; y < kCy; ++y)
            for (int x = 0; x < kCx; ++x)
                if ((bits[y * kCx + x] & 0xFFFFFF) != 0xFFFFFF) {
                    rc.left = std::min<LONG>(rc.left, x);
                    rc.top = std::min<LONG>(rc.top, y);
                    rc.right = std::max<LONG>(rc.right, x + 1);
                    rc.bottom = std::max<LONG>(rc.bottom, y + 1);
                }
        return rc;
    }
    long CountDark(const RECT& rc) const
    {
        long n = 0;
        for (LONG y = std::max<LONG>(rc.top, 0); y < std::min<LONG>(rc.bottom, kCy); ++y)
            for (LONG x = std::max<LONG>(rc.left, 0); x < std::min<LONG>(rc.right, kCx); ++x)
                n += Dark(bits[y * kCx + x]);
        return n;
    }
    HFONT Select(const char* pszFace, LONG lHeight, LONG lEscapement = 0, LONG lWeight = FW_NORMAL)
    {
        LOGFONTA lf{};
        lf.lfHeight = lHeight;
        lf.lfEscapement = lEscapement;
        lf.lfWeight = lWeight;
        std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
        HFONT hf = CreateFontIndirectA(&lf);
        SelectObject(hdc, hf);
        return hf;
    }
};

TEST(FontMatch, CommonWindowsFacesGoToTheirLiberationStandIns)
{
    struct Row {
        const char* face;
        const char* family;
    } rows[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"arial", "Liberation Sans"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.face);
        EXPECT_EQ(FontMatchFamily(row.face, FW_NORMAL, false), row.family);
    }
}

TEST_F(TextDc, TimesNewRomanMeasuresAsLiberationSerifGlyphs)
{
    const std::string strFile = FileOfFamily("Liberation Serif");
    ASSERT_FALSE(strFile.empty());
    struct Row {
        const char* text;
        int ppem;
    } rows[] = {{"Hello, World", 20}, {"Quillmark types fast", 13}, {"W", 37}, {"iiiiii", 11}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        HFONT hf = Select("Times New Roman", -row.ppem);
        SIZE sz{};
        ASSERT_TRUE(GetTextExtentPoint32A(hdc, row.text, static_cast<int>(std::strlen(row.text)), &sz));
        EXPECT_EQ(sz.cx, FreeTypeWidth(strFile, row.ppem, row.text));
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
        EXPECT_EQ(sz.cy, tm.tmHeight);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, row.ppem);  // negative height: the em
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        DeleteObject(hf);
    }
}

TEST_F(TextDc, ExtTextOutDrawsDarkPixelsInsideTheExtentOnly)
{
    HFONT hf = Select("Times New Roman", -20);
    SetBkMode(hdc, TRANSPARENT);
    struct Row {
        const char* name;
        UINT align;
        int x, y;
    } rows[] = {
        {"top left", TA_TOP | TA_LEFT, 10, 20},
        {"baseline", TA_BASELINE | TA_LEFT, 10, 60},
        {"bottom right", TA_BOTTOM | TA_RIGHT, 230, 110},
        {"top centre", TA_TOP | TA_CENTER, 120, 5},
    };
    const char* psz = "Hello, World";
    SIZE sz{};
    ASSERT_TRUE(GetTextExtentPoint32A(hdc, psz, 12, &sz));
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        SetTextAlign(hdc, row.align);
        ASSERT_TRUE(ExtTextOutA(hdc, row.x, row.y, 0, nullptr, psz, 12, nullptr));
        RECT ext{row.x, row.y, row.x + sz.cx, row.y + sz.cy};
        if ((row.align & TA_CENTER) == TA_CENTER)
            OffsetRect(&ext, -sz.cx / 2, 0);
        else if (row.align & TA_RIGHT)
            OffsetRect(&ext, -sz.cx, 0);
        if ((row.align & TA_BASELINE) == TA_BASELINE)
            OffsetRect(&ext, 0, -tm.tmAscent);
        else if (row.align & TA_BOTTOM)
            OffsetRect(&ext, 0, -sz.cy);
        const long nAll = CountDark(RECT{0, 0, kCx, kCy});
        EXPECT_GT(nAll, 40);
        EXPECT_EQ(CountDark(ext), nAll);
        // The ink fills most of the extent's width: it was not drawn somewhere small.
        const RECT ink = InkBox();
        EXPECT_GT(ink.right - ink.left, sz.cx * 8 / 10);
    }
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
}

TEST_F(TextDc, DisabledStateTextIsEmbossedInTheHighlightAndShadowColours)
{
    HFONT hf = Select("Times New Roman", -20);
    // On a black ground: the ink of the text drawn normally, then of the disabled state.
    const char* psz = "Send";
    auto inkOnBlack = [&](UINT uState, long* pnBright, long* pnShadow) {
        std::fill(bits, bits + kCx * kCy, 0x00000000u);
        SetTextColor(hdc, RGB(255, 255, 255));
        EXPECT_TRUE(DrawStateA(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(psz), 0, 10, 10, 0, 0, DST_TEXT | uState));
        auto level = [](uint32_t p) { return int(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; };
        const int nShadowLevel = level(GetSysColor(COLOR_BTNSHADOW));
        RECT rc{kCx, kCy, 0, 0};
        for (int y = 0; y < kCy; ++y)
            for (int x = 0; x < kCx; ++x) {
                const int v = level(bits[y * kCx + x]);
                if (v == 0)
                    continue;
                rc = RECT{std::min<LONG>(rc.left, x), std::min<LONG>(rc.top, y), std::max<LONG>(rc.right, x + 1),
                          std::max<LONG>(rc.bottom, y + 1)};
                *pnBright += v > 235;
                *pnShadow += std::abs(v - nShadowLevel) < 8;
            }
        return rc;
    };
    long nBright = 0, nShadow = 0, nIgnored = 0;
    const RECT normal = inkOnBlack(DSS_NORMAL, &nIgnored, &nIgnored);
    const RECT disabled = inkOnBlack(DSS_DISABLED, &nBright, &nShadow);
    EXPECT_GT(nBright, 5) << "the highlight copy shows beside the shadow";
    EXPECT_GT(nShadow, 20) << "the shadow copy";
    // The highlight copy lies one pixel down and right of the copy in place.
    EXPECT_EQ(disabled.left, normal.left);
    EXPECT_EQ(disabled.top, normal.top);
    EXPECT_EQ(disabled.right, normal.right + 1);
    EXPECT_EQ(disabled.bottom, normal.bottom + 1);
    // The normal state draws in the text colour; a kind other than text is refused.
    Clear();
    SetTextColor(hdc, RGB(0, 0, 0));
    ASSERT_TRUE(DrawStateA(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(psz), 4, 10, 10, 0, 0, DST_TEXT | DSS_NORMAL));
    EXPECT_GT(CountDark(RECT{0, 0, kCx, kCy}), 20);
    EXPECT_FALSE(DrawStateA(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(psz), 4, 10, 10, 0, 0, 0x0003 | DSS_NORMAL));
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
}

TEST_F(TextDc, OpaqueBackgroundFillsTheCellAndClipRectangleCuts)
{
    HFONT hf = Select("Arial", -16);
    SIZE sz{};
    GetTextExtentPoint32A(hdc, "Mim", 3, &sz);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(0, 200, 0));
    SetTextColor(hdc, RGB(0, 0, 0));
    ASSERT_TRUE(TextOutA(hdc, 5, 5, "Mim", 3));
    EXPECT_EQ(InkBox().left, 5);
    EXPECT_EQ(InkBox().top, 5);
    EXPECT_EQ(InkBox().right, 5 + sz.cx);
    EXPECT_EQ(InkBox().bottom, 5 + sz.cy);

    Clear();
    SetBkMode(hdc, TRANSPARENT);
    RECT rcClip{5, 5, 15, 40};
    ASSERT_TRUE(ExtTextOutA(hdc, 5, 5, ETO_CLIPPED, &rcClip, "Mim", 3, nullptr));
    EXPECT_LE(InkBox().right, 15);
    EXPECT_GT(CountDark(rcClip), 5);

    // ETO_OPAQUE fills its rectangle even where there is no text.
    Clear();
    RECT rcOpaque{100, 50, 140, 90};
    ASSERT_TRUE(ExtTextOutA(hdc, 100, 50, ETO_OPAQUE, &rcOpaque, "", 0, nullptr));
    EXPECT_EQ(bits[89 * kCx + 139] & 0xFFFFFF, 0x00C800u);
    EXPECT_EQ(bits[90 * kCx + 139] & 0xFFFFFF, 0xFFFFFFu);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
}

TEST_F(TextDc, WidthArraysAndUpdateCpPlaceCharacters)
{
    HFONT hf = Select("Courier New", -20);
    SetBkMode(hdc, TRANSPARENT);
    // Two characters 100 pixels apart: ink in two groups with a wide gap.
    const INT dx[] = {100, 0};
    ASSERT_TRUE(ExtTextOutA(hdc, 10, 10, 0, nullptr, "II", 2, dx));
    EXPECT_GT(CountDark(RECT{10, 0, 40, kCy}), 0);
    EXPECT_EQ(CountDark(RECT{40, 0, 110, kCy}), 0);
    EXPECT_GT(CountDark(RECT{110, 0, 140, kCy}), 0);

    SIZE sz{};
    GetTextExtentPoint32A(hdc, "abc", 3, &sz);
    SetTextAlign(hdc, TA_UPDATECP);
    MoveToEx(hdc, 7, 50, nullptr);
    ASSERT_TRUE(TextOutA(hdc, 0, 0, "abc", 3));
    POINT pt{};
    GetCurrentPositionEx(hdc, &pt);
    EXPECT_EQ(pt.x, 7 + sz.cx);
    EXPECT_EQ(pt.y, 50);
    int w[3] = {};
    ASSERT_TRUE(GetCharWidth32A(hdc, 'a', 'c', w));
    EXPECT_EQ(w[0] + w[1] + w[2], sz.cx);
    EXPECT_EQ(w[0], w[2]);  // a fixed-pitch face
    // Character extra adds to every character of the extent.
    SetTextCharacterExtra(hdc, 4);
    SIZE szExtra{};
    GetTextExtentPoint32A(hdc, "abc", 3, &szExtra);
    EXPECT_EQ(szExtra.cx, sz.cx + 3 * 4);
    SetTextCharacterExtra(hdc, 0);
    // GetTextExtentExPoint says how many characters fit and where each one ends.
    int nFit = 0;
    int ends[3] = {};
    SIZE szEx{};
    ASSERT_TRUE(GetTextExtentExPointA(hdc, "abc", 3, w[0] + w[1], &nFit, ends, &szEx));
    EXPECT_EQ(nFit, 2);
    EXPECT_EQ(ends[1], w[0] + w[1]);
    EXPECT_EQ(ends[2], sz.cx);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
}

// Under a world transform that draws the logical units smaller (a page of 1/1200 inch units at
// a tenth of that), a width array places each character at the transformed sum of the widths
// before it: the rounding of one width never carries into the next, so a long run ends where
// its widths add up to. Each row: the logical width of every character and their number.
TEST_F(TextDc, WidthArraysUnderAShrinkingTransformPlaceEachCharacterAtItsSum)
{
    struct ROW {
        INT dx;
        int count;
    };
    const ROW rows[] = {{85, 12}, {84, 12}, {76, 15}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.dx);
        SetGraphicsMode(hdc, GM_ADVANCED);
        const XFORM xf{0.1f, 0, 0, 0.1f, 0, 0};
        ASSERT_TRUE(SetWorldTransform(hdc, &xf));
        HFONT hf = Select("Courier New", -160);
        SetBkMode(hdc, TRANSPARENT);
        const int iLast = r.count - 1;
        // The last character alone at the sum of the widths before it.
        Clear();
        ASSERT_TRUE(ExtTextOutW(hdc, 100, 600, 0, nullptr, u"I", 1, nullptr));
        const RECT alone = InkBox();
        Clear();
        const std::u16string str(size_t(r.count), u'I');
        const std::vector<INT> dx(size_t(r.count), r.dx);
        ASSERT_TRUE(ExtTextOutW(hdc, 100 - iLast * r.dx, 600, 0, nullptr, str.c_str(), UINT(r.count), dx.data()));
        const RECT run = InkBox();
        EXPECT_NEAR(run.right, alone.right, 1) << "the last character stands at the sum of the widths";
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        DeleteObject(hf);
        ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
        SetGraphicsMode(hdc, GM_COMPATIBLE);
    }
}

TEST_F(TextDc, PositiveHeightIsTheCellAndEscapementTurnsTheText)
{
    HFONT hf = Select("Arial", 30);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
    EXPECT_NEAR(tm.tmHeight, 30, 1);
    EXPECT_GT(tm.tmInternalLeading, 0);
    char szFace[LF_FACESIZE] = {};
    EXPECT_GT(GetTextFaceA(hdc, LF_FACESIZE, szFace), 0);
    EXPECT_STREQ(szFace, "Arial");
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);

    // At 90 degrees the text runs upwards from its start point.
    hf = Select("Arial", -20, 900);
    SIZE sz{};
    GetTextExtentPoint32A(hdc, "Wide text", 9, &sz);
    SetBkMode(hdc, TRANSPARENT);
    SetTextAlign(hdc, TA_BASELINE | TA_LEFT);
    ASSERT_TRUE(TextOutA(hdc, 60, 110, "Wide text", 9));
    const RECT ink = InkBox();
    EXPECT_GT(ink.bottom - ink.top, sz.cx * 8 / 10);
    EXPECT_LT(ink.right - ink.left, sz.cy + 2);
    EXPECT_LE(ink.bottom, 111);
    EXPECT_LE(ink.right, 61 + 2);  // ascenders stand left of the baseline when turned
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
}

// Fonts and faces are shared between DCs; threads drawing at once must each get the text that
// one thread alone would draw.
TEST(TextThreads, TwoThreadsDrawTheSameTextAlike)
{
    auto draw = [](std::vector<uint32_t>* pOut) {
        HDC hdc = CreateCompatibleDC(nullptr);
        HBITMAP hbm = CreateBitmap(120, 30, 1, 32, nullptr);
        HGDIOBJ hOld = SelectObject(hdc, hbm);
        LOGFONTA lf{};
        std::strcpy(lf.lfFaceName, "Times New Roman");
        for (int i = 0; i < 20; ++i) {
            lf.lfHeight = -(10 + i % 7);  // a new size each time, so faces are set up again
            HFONT hf = CreateFontIndirectA(&lf);
            HGDIOBJ hOldFont = SelectObject(hdc, hf);
            PatBlt(hdc, 0, 0, 120, 30, WHITENESS);
            TextOutA(hdc, 2, 2, "Threads agree", 13);
            SelectObject(hdc, hOldFont);
            DeleteObject(hf);
        }
        pOut->resize(120 * 30);
        GetBitmapBits(hbm, 120 * 30 * 4, pOut->data());
        SelectObject(hdc, hOld);
        DeleteObject(hbm);
        DeleteDC(hdc);
    };
    std::vector<uint32_t> alone, a, b;
    draw(&alone);
    std::thread t1(draw, &a);
    std::thread t2(draw, &b);
    t1.join();
    t2.join();
    EXPECT_EQ(a, alone);
    EXPECT_EQ(b, alone);
}

TEST_F(TextDc, AbcWidthsAddUpToTheAdvance)
{
    HFONT hf = Select("Times New Roman", -24, 0, FW_BOLD);
    ABC abc[4] = {};
    ASSERT_TRUE(GetCharABCWidthsA(hdc, 'f', 'i', abc));
    int w[4] = {};
    ASSERT_TRUE(GetCharWidth32A(hdc, 'f', 'i', w));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(abc[i].abcA + static_cast<int>(abc[i].abcB) + abc[i].abcC, w[i]);
        EXPECT_GT(abc[i].abcB, 0u);
    }
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
}

}  // namespace
