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

#include <string>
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
    // A font code: the face's packet listed (a size lists its packet or none), eight data bytes
    // {size or 0, 0, actual font, used size}.
    struct FONTCODE {
        WORD wId;
        std::vector<BYTE> data;
    };
    // Puts a code after the cursor.
    static void Put(BYTE bSubgroup, const FONTCODE& code)
    {
        VARCODEDEF def{0xD4, bSubgroup, 0x80};
        def.pIds = &code.wId;
        def.nIds = 1;
        def.pData = code.data.data();
        def.cbData = UINT(code.data.size());
        const std::vector<BYTE> bytes = EngVarCodeMake(def);
        EngInsertBytes(bytes.data(), DWORD(bytes.size()), 0);
    }
    static FONTCODE SizeData(WORD wSize, WORD wPacket)
    {
        return {wPacket, {BYTE(wSize), BYTE(wSize >> 8), 0, 0, 0xFF, 0xFF, 0, 0}};
    }
    static FONTCODE FaceData(WORD wPacket)
    {
        return {wPacket, {0, 0, 0, 0, 0xFF, 0xFF, 0, 0}};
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
    EXPECT_EQ(FmtGetWord(c.pData + 4), g_eng.curFont.wFontId) << "the actual font is written into the code";
    EXPECT_EQ(FmtGetWord(c.pData + 6), 720) << "and the size it has";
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

TEST_F(FontCodes, ASizeThatListsNoPacketKeepsTheFace)
{
    Put(0x1B, SizeData(960, 0));
    EXPECT_EQ(FmtFontSizeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.curFont.iEntry, m_iFirst) << "no packet named: the face stays";
    EXPECT_EQ(g_eng.curFont.wSize, 960);
    // The same size again asks for what is in force.
    ASSERT_EQ(EngTextMoveForward(Code().cbTotal), 0);
    Put(0x1B, SizeData(960, 0));
    EXPECT_EQ(FmtFontSizeCode(0, nullptr, nullptr), ActDelete);
    // A listed packet changes the face too.
    Put(0x1B, SizeData(960, m_wMonoPacket));
    EXPECT_EQ(FmtFontSizeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.curFont.iEntry, m_iMono);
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

// A change given at the insertion point and met first by a replay (its line was laid out before
// it went in) has no saved area yet: the replay leaves the font in force as it was, so the step
// back over the change finds it so; the change's first layout then keeps it, as the change it
// is, and saves the font it replaces. Replayed with its own font put in force, the step back had
// nothing to put the font before it back with, and the layout after deleted the change as
// repeating the font in force: a heading typed after a size change took the text's size.
struct UNSAVEDCASE {
    const char* pszName;
    BYTE bSubgroup;
    int iChannel;
    bool fFace;
    int (*pfnHandler)(int, BYTE*, BYTE*);
};

class UnsavedFontChange : public FontCodes, public ::testing::WithParamInterface<UNSAVEDCASE> {};

TEST_P(UnsavedFontChange, IsReplayedWithoutEffectAndKeptWhenLaidOut)
{
    const UNSAVEDCASE& k = GetParam();
    const ENGCURFONT& cur = k.iChannel == kFmtFontMain ? g_eng.curFont : g_eng.curFont2;
    const ENGCURFONT before = cur;
    Put(k.bSubgroup, k.fFace ? FaceData(m_wMonoPacket) : SizeData(900, m_wMonoPacket));
    ASSERT_LT(Code().cbSaved, kFmtFontSaved) << "a change never laid out";

    EXPECT_EQ(k.pfnHandler(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(cur.iEntry, before.iEntry) << "the replay puts nothing in force";
    EXPECT_EQ(cur.wSize, before.wSize);
    EXPECT_EQ(FmtFontCodeBack(k.iChannel), 0);
    EXPECT_EQ(cur.iEntry, before.iEntry) << "the font before the change is the one in force";
    EXPECT_EQ(cur.wSize, before.wSize);

    EXPECT_EQ(k.pfnHandler(0, nullptr, nullptr), ActMove) << "laid out, the change is kept";
    EXPECT_EQ(cur.iEntry, m_iMono);
    EXPECT_EQ(cur.wSize, k.fFace ? before.wSize : 900);
    const FMTHCODE c = Code();
    ASSERT_GE(c.cbSaved, kFmtFontSaved);
    EXPECT_EQ(FmtGetWord(c.pSaved), before.iEntry) << "with the font it replaces";
    EXPECT_EQ(FmtGetWord(c.pSaved + 6), before.wSize);
    // Replayed now, it acts, and the step back puts the font before it back.
    EXPECT_EQ(FmtFontCodeBack(k.iChannel), 0);
    EXPECT_EQ(cur.iEntry, before.iEntry);
    EXPECT_EQ(k.pfnHandler(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(cur.iEntry, m_iMono);
}

INSTANTIATE_TEST_SUITE_P(Changes, UnsavedFontChange,
                         ::testing::Values(UNSAVEDCASE{"Size", 0x1B, kFmtFontMain, false, FmtFontSizeCode},
                                           UNSAVEDCASE{"Face", 0x1A, kFmtFontMain, true, FmtApplyFontCode},
                                           UNSAVEDCASE{"SecondSize", 0x4F, kFmtFontSecond, false, FmtFont2SizeCode},
                                           UNSAVEDCASE{"SecondFace", 0x4E, kFmtFontSecond, true, FmtFont2FaceCode}),
                         [](const ::testing::TestParamInfo<UNSAVEDCASE>& i) { return std::string(i.param.pszName); });

} // namespace
