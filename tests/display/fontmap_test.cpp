// fontmap_test.cpp: the character set of each code page and a graphics font mapped to a code
// page: the page's widths made resident and the record's code page, an unknown page refused.
#include "display/fontmap.h"

#include "platform/maker/qstr/charset.h"
#include "platform/maker/qstr/convert.h"

#include <gtest/gtest.h>

namespace {

TEST(DspCodePageCharSet, EachPageStandsForTheSetOfItsLetters)
{
    struct {
        UINT uCodePage;
        int nSet;
    } cases[] = {
        {1250, 1}, {1252, 1}, {1254, 1}, {1257, 1}, {1258, 1}, {1251, 10}, {1253, 8}, {1255, 9}, {1256, 13},
        {932, kCsFirstDoubleByteSet}, {949, kCsKoreanSet}, {936, kCsSimplifiedSet}, {950, kCsTraditionalSet},
        // No set stands for these: Thai has none, UTF-8 and the OEM pages are no one set.
        {874, -1}, {65001, -1}, {437, -1}, {0, -1}, {0xFFFF, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DspCodePageCharSet(c.uCodePage), c.nSet) << c.uCodePage;
}

class FontMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        OFTTESTFACE f;
        f.strName = "QM Font Map Face";
        f.sets = {0, 1, 8, 10};
        OftRegisterTestFace(f);
        m_ctx.pDoc = &m_doc;
        OFTFontDescriptor d{};
        Q6azTowzN(d.szFace, "QM Font Map Face", kOftFaceChars);
        d.fSize = 240;
        d.nSizeUnits = kOftSizeUnitsQMU;
        const WORD wFace = EngFontRegisterFace(&m_ctx, d);
        ASSERT_EQ(EngFontSelectFace(&m_ctx, wFace, 240, &m_wHandle), 0);
    }
    WORD CodePage() { return EngFontLock(&m_ctx, m_wHandle)->wCodePage; }

    COFTDocument m_doc{nullptr, nullptr};
    ENGFONTCTX m_ctx;
    WORD m_wHandle = kEngNoFont;
};

TEST_F(FontMap, AKnownPageMapsTheFontAndAnUnknownOneLeavesIt)
{
    ASSERT_EQ(CodePage(), 0);
    struct {
        WORD wCodePage;
        int result;
        WORD after;
    } cases[] = {{1251, 0, 1251}, {874, 1, 1251}, {1253, 0, 1253}, {65001, 1, 1253}, {1252, 0, 1252}};
    for (const auto& c : cases) {
        EXPECT_EQ(DspFontMapCodePage(&m_ctx, m_wHandle, c.wCodePage), c.result) << c.wCodePage;
        EXPECT_EQ(CodePage(), c.after) << c.wCodePage;
    }
    EXPECT_EQ(DspFontMapCodePage(&m_ctx, kEngNoFont, 1251), 1) << "no such font";
    EXPECT_EQ(DspFontMapCodePage(&m_ctx, WORD(m_wHandle + 1), 1251), 1);
}

TEST_F(FontMap, MappingMakesThePagesWidthsResident)
{
    // Set 10 (the Cyrillic of 1251): its widths are there before the first Cyrillic character.
    ENGGFXFONT* f = m_ctx.fonts[m_wHandle].get();
    EXPECT_EQ(f->widths[10], nullptr);
    ASSERT_EQ(DspFontMapCodePage(&m_ctx, m_wHandle, 1251), 0);
    ASSERT_NE(f->widths[10], nullptr);
    LONG w = 0;
    ASSERT_EQ(EngFontCharWidth(&m_ctx, m_wHandle, WCHAR16(0x0A00 | 16), &w), 0);
    EXPECT_EQ(w, 120) << "half an em of 240, from the resident table";
}

}  // namespace
