// fontcodes_test.cpp: face and size codes of the two font channels, forward and back, on a
// document with its font lists.
#include "engine/doctest.h"

#include "engine/codes.h"
#include "engine/fontlists.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontadd.h"
#include "format/handlers/fontcodes.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "reference/fontcode.h"

#include <vector>

namespace {

class FontCodes : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_NE(Create(), nullptr);
        FONTENTRY entry{};
        ASSERT_TRUE(FntTestListFace("Courier New", &entry, &m_iMono));
        m_wMonoPacket = entry.wPacketId;
        m_iFirst = g_eng.curFont.iEntry;
        m_wFirstSize = g_eng.curFont.wSize;
        ASSERT_NE(m_iFirst, m_iMono);
    }
    void TearDown() override
    {
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
    // Puts a code after the cursor.
    static void Put(BYTE bSubgroup, std::vector<BYTE> data)
    {
        VARCODEDEF def{0xD4, bSubgroup, 0};
        def.pData = data.data();
        def.cbData = UINT(data.size());
        const std::vector<BYTE> code = EngVarCodeMake(def);
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
    }
    static std::vector<BYTE> SizeData(WORD wSize, WORD wPacket)
    {
        return {0x80, 1, 0, 0, BYTE(wSize), BYTE(wSize >> 8), 0xFF, 0xFF, BYTE(wPacket), BYTE(wPacket >> 8)};
    }
    static std::vector<BYTE> FaceData(WORD wPacket)
    {
        return {0x80, 1, BYTE(wPacket), BYTE(wPacket >> 8), 0, 0, 0xFF, 0xFF};
    }
    static FMTHCODE Code()
    {
        FMTHCODE c{};
        EXPECT_TRUE(FmtHandlerCode(&c));
        return c;
    }
    WORD m_iMono = 0;
    WORD m_wMonoPacket = 0;
    WORD m_iFirst = 0;
    WORD m_wFirstSize = 0;
};

TEST_F(FontCodes, ASizeCodeMakesTheFontCurrentAndStepsBack)
{
    const WORD wFirstFont = g_eng.curFont.wFontId;
    Put(0x1B, SizeData(720, m_wMonoPacket));
    const DWORD cChars = g_fmt.docCharCount;
    EXPECT_EQ(FmtFontSizeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.curFont.iEntry, m_iMono);
    EXPECT_EQ(g_eng.curFont.wSize, 720);
    EXPECT_EQ(g_fmt.docCharCount, cChars + 1);
    FMTHCODE c = Code();
    EXPECT_EQ(FmtGetWord(c.pData + 6), g_eng.curFont.wFontId) << "the actual font is written into the code";
    ASSERT_GE(c.cbSaved, kFmtFontSaved);
    EXPECT_EQ(FmtGetWord(c.pSaved), m_iFirst);
    EXPECT_EQ(FmtGetWord(c.pSaved + 6), m_wFirstSize);
    EXPECT_EQ(FmtGetWord(c.pSaved + 8), wFirstFont);
    // Replaying finds the same actual font again.
    const WORD wMonoFont = g_eng.curFont.wFontId;
    EXPECT_EQ(FmtFontSizeCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.curFont.wFontId, wMonoFont);
    g_eng.doc.bFmtFlags |= kEngFmtLineChanged;
    EXPECT_EQ(FmtFontCodeBack(kFmtFontMain), 0);
    g_eng.doc.bFmtFlags = 0;
    EXPECT_EQ(g_eng.curFont.iEntry, m_iFirst);
    EXPECT_EQ(g_eng.curFont.wSize, m_wFirstSize);
    EXPECT_EQ(g_eng.curFont.wFontId, wFirstFont);
}

TEST_F(FontCodes, AFaceCodeKeepsTheSizeAndARedundantOneIsDeleted)
{
    FONTENTRY first{};
    ASSERT_TRUE(DAMcopy(g_eng.pfx.fonts.apLists[0], m_iFirst, &first));
    Put(0x1A, FaceData(first.wPacketId));
    EXPECT_EQ(FmtApplyFontCode(0, nullptr, nullptr), ActDelete) << "the font in force";
    Put(0x1A, FaceData(m_wMonoPacket));
    EXPECT_EQ(FmtApplyFontCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.curFont.iEntry, m_iMono);
    EXPECT_EQ(g_eng.curFont.wSize, m_wFirstSize);
}

TEST_F(FontCodes, TheSecondChannelHasItsOwnFont)
{
    const ENGCURFONT main = g_eng.curFont;
    Put(0x4F, SizeData(480, m_wMonoPacket));
    EXPECT_EQ(FmtFont2SizeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.curFont2.iEntry, m_iMono);
    EXPECT_EQ(g_eng.curFont2.wSize, 480);
    EXPECT_EQ(g_eng.curFont.iEntry, main.iEntry) << "the main font stays";
    EXPECT_EQ(g_eng.curFont.wSize, main.wSize);
    // An unknown packet changes nothing.
    Put(0x4E, FaceData(0x7FFF));
    EXPECT_EQ(FmtFont2FaceCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.curFont2.iEntry, m_iMono);
}

} // namespace
