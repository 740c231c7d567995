// textdraw_test.cpp: the text-drawing object over a fixed-metric test face: relative sizes,
// the superscript baseline, push and pop, alignment, runs split where a fallback font takes a
// character, and a string that fails at a character no font has.
#include "boxes/textdraw/textdraw.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/vgx/gidevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RUN {
    WORD wHandle;
    LONG x, y;
    std::vector<WCHAR16> chars;
    std::vector<LONG> widths;
};

int RecordRun(TEXTDRAW* pTd, WORD wHandle, LONG x, LONG y, const WCHAR16* pRun, int cch, const CTFMMATRIX&,
              const LONG* pWidths)
{
    auto* runs = static_cast<std::vector<RUN>*>(pTd->pOutput->pUser);
    runs->push_back(RUN{wHandle, x, y, std::vector<WCHAR16>(pRun, pRun + cch), std::vector<LONG>(pWidths, pWidths + cch)});
    return 0;
}

OFTFontDescriptor Desc(const char* pszFace)
{
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, pszFace, kOftFaceChars);
    d.fSize = 200;
    d.nSizeUnits = kOftSizeUnitsQMU;
    return d;
}

class TextDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        OFTTESTFACE f;
        f.strName = "QM TextDraw Face";
        f.nUnitsPerEm = 1000;
        f.nAscent = 800;
        f.nDescent = 200;
        f.nAdvance = 500;
        f.advances = {{WCHAR16('W'), 1000}};
        f.sets = {0};
        OftRegisterTestFace(f);
        m_output = TEXTDRAWOUTPUT{nullptr, RecordRun, &m_runs};
        m_dev.SetRecording(true);
        TextDrawInit(&m_td, &m_doc, &m_dev, &m_output);
        m_td.wSize = m_td.wSize2 = 1000;
        ASSERT_EQ(TextDrawSetFace(&m_td, Desc("QM TextDraw Face")), 0);
    }
    void TearDown() override { g_fTextDrawFrameFails = false; }
    std::u16string Str(const char* p)
    {
        std::u16string s;
        for (; *p != 0; ++p)
            s.push_back(char16_t(BYTE(*p)));
        return s;
    }

    COFTDocument m_doc{nullptr, nullptr};
    CGIBASE m_dev{kGiDisplayDevice};
    std::vector<RUN> m_runs;
    TEXTDRAWOUTPUT m_output{};
    TEXTDRAW m_td;
};

TEST_F(TextDraw, RelativeSizesScaleTheFont)
{
    struct {
        WORD attrs;
        WORD size;
    } cases[] = {{0, 1000},         {kTdExtraLarge, 2000}, {kTdVeryLarge, 1500}, {kTdLarge, 1200}, {kTdSmall, 800},
                 {kTdFine, 600},    {kTdSuperscript, 600}, {kTdSubscript, 600},  {kTdExtraLarge | kTdFine, 2000},
                 {kTdExtraLarge | kTdSmall | kTdSubscript, 2000}};
    for (const auto& c : cases) {
        ASSERT_EQ(TextDrawSetAttributes(&m_td, c.attrs), 0);
        ENGFONTRECORD rec;
        ASSERT_EQ(TextDrawGetMetrics(&m_td, &rec), 0);
        EXPECT_EQ(rec.wSize, c.size) << c.attrs;
        // The face's 800/200 split at that size.
        EXPECT_EQ(rec.wAscent, c.size * 8 / 10) << c.attrs;
        LONG w = 0;
        ASSERT_EQ(TextDrawCharWidth(&m_td, WCHAR16('a'), &w), 0);
        EXPECT_EQ(w, c.size / 2) << c.attrs;
    }
}

TEST_F(TextDraw, SuperscriptRaisesTheBaselineBySevenEighthsOfTheNormalHeight)
{
    // Normal height 1000 (ascent 800 + descent 200): 7 x (1000 / 8) = 875.
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdSuperscript), 0);
    EXPECT_EQ(m_td.wNormalHeight, 1000);
    LONG x = 0;
    const std::u16string s = Str("ab");
    ASSERT_EQ(TextDrawString(&m_td, &x, 5000 << 16, reinterpret_cast<const WCHAR16*>(s.c_str()), 0), 0);
    ASSERT_EQ(m_runs.size(), 1u);
    EXPECT_EQ(m_runs[0].y, 5000 - 875);
    EXPECT_EQ(x, (300 + 300) << 16) << "60 % of 1000, half an em each";
}

TEST_F(TextDraw, AlignmentAndTheRunsOutput)
{
    const std::u16string s = Str("aW");
    for (const auto& [align, x0] : {std::pair<int, LONG>{0, 100}, {1, 100 - 1500}, {2, 100 - 750}}) {
        m_runs.clear();
        LONG x = 100 << 16;
        ASSERT_EQ(TextDrawString(&m_td, &x, 0, reinterpret_cast<const WCHAR16*>(s.c_str()), align), 0);
        ASSERT_EQ(m_runs.size(), 1u);
        EXPECT_EQ(m_runs[0].x, x0) << align;
        EXPECT_EQ(m_runs[0].widths, (std::vector<LONG>{500, 1000}));
    }
    // The text attribute sets are current while a run is drawn, the shape sets after.
    std::vector<std::string> sets;
    for (const std::string& c : m_dev.CallLog())
        if (c.rfind("AttrsSetCur", 0) == 0)
            sets.push_back(c);
    ASSERT_GE(sets.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sets.begin(), sets.begin() + 4),
              (std::vector<std::string>{"AttrsSetCur(0, 1)", "AttrsSetCur(1, 3)", "AttrsSetCur(0, 0)", "AttrsSetCur(1, 2)"}));
    // An empty string draws nothing.
    m_runs.clear();
    LONG x = 0;
    const WCHAR16 empty[] = {0};
    EXPECT_EQ(TextDrawString(&m_td, &x, 0, empty, 0), 0);
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(TextDraw, PushAndPopRestoreTheStateExactly)
{
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdLarge), 0);
    const WORD wHandle = TextDrawGetHandle(&m_td);
    const WORD wFace = m_td.wFace;
    ASSERT_EQ(TextDrawPush(&m_td), 0);
    ASSERT_EQ(TextDrawSetSizes(&m_td, 0x1F8000, 0x2F8000), 0);   // 31.5 and 47.5 round up
    EXPECT_EQ(m_td.wSize, 48);
    EXPECT_EQ(m_td.wSize2, 32);
    ASSERT_EQ(TextDrawSetAttributes(&m_td, kTdSmall), 0);
    EXPECT_NE(TextDrawGetHandle(&m_td), wHandle);
    ASSERT_EQ(TextDrawPop(&m_td), 0);
    EXPECT_EQ(TextDrawGetHandle(&m_td), wHandle);
    EXPECT_EQ(m_td.wFace, wFace);
    EXPECT_EQ(m_td.wAttrs, kTdLarge);
    EXPECT_EQ(m_td.wSize, 1000);
    EXPECT_EQ(m_td.wSize2, 1000);
    ENGFONTRECORD rec;
    ASSERT_EQ(TextDrawGetMetrics(&m_td, &rec), 0);
    EXPECT_EQ(rec.wSize, 1200);
    EXPECT_EQ(TextDrawPop(&m_td), kTdErrNoFrame);
    g_fTextDrawFrameFails = true;
    EXPECT_EQ(TextDrawPush(&m_td), kTdErrNoMemory);
    EXPECT_EQ(TextDrawPop(&m_td), kTdErrNoFrame) << "a failed push saved nothing";
}

TEST_F(TextDraw, AFaceThatCannotBeHadFailsTheSelection)
{
    m_td.wFace = kEngNoFont;
    EXPECT_EQ(TextDrawSelectFont(&m_td), 1);
    EXPECT_EQ(TextDrawGetHandle(&m_td), kEngNoFont);
    ENGFONTRECORD rec;
    EXPECT_EQ(TextDrawGetMetrics(&m_td, &rec), 1);
    LONG x = 0;
    const std::u16string s = Str("a");
    EXPECT_EQ(TextDrawString(&m_td, &x, 0, reinterpret_cast<const WCHAR16*>(s.c_str()), 0), 1);
    EXPECT_TRUE(m_runs.empty());
}

TEST_F(TextDraw, ACharacterNoFontHasFailsTheRestOfTheString)
{
    // 0xFEFE is no character at all: neither the face nor any fallback has it.
    const WCHAR16 s[] = {WCHAR16('a'), WCHAR16('b'), 0xFEFE, WCHAR16('c'), 0};
    LONG x = 0;
    EXPECT_EQ(TextDrawString(&m_td, &x, 0, s, 0), 1);
    EXPECT_TRUE(m_runs.empty()) << "the pending run and the rest are not drawn";
    LONG w = 0;
    EXPECT_EQ(TextDrawCharWidth(&m_td, 0xFEFE, &w), 1);
    EXPECT_EQ(TextDrawStringWidth(&m_td, s, &w), 1);
}

TEST_F(TextDraw, AFallbackFontTakesWhatTheFaceLacksInARunOfItsOwn)
{
    // The test face covers set 0 only; a Greek letter (set 8) comes from an installed face.
    const WCHAR16 alpha = 0x0800 | 1;
    WORD wFallback = kEngNoFont;
    if (EngFontNextFallback(&m_td.fonts, m_td.wHandle, alpha, &wFallback) != 0)
        GTEST_SKIP() << "no installed face has the character";
    const WCHAR16 s[] = {WCHAR16('a'), alpha, WCHAR16('b'), 0};
    LONG x = 0;
    ASSERT_EQ(TextDrawString(&m_td, &x, 0, s, 0), 0);
    ASSERT_EQ(m_runs.size(), 3u);
    EXPECT_EQ(m_runs[0].wHandle, m_runs[2].wHandle);
    EXPECT_NE(m_runs[1].wHandle, m_runs[0].wHandle);
    EXPECT_EQ(m_runs[1].x, 500);
    EXPECT_EQ(m_runs[2].x, 500 + m_runs[1].widths[0]);
    EXPECT_EQ(TextDrawGetHandle(&m_td), m_runs[0].wHandle) << "the start font is current again";
}

}  // namespace
