// fontcmds_test.cpp: Font, FontSize and the second-font switch: the face and size codes they
// insert on each channel, the attribute-edit context, and commands without parameters.
#include "format/fonts/fontcmds.h"
#include "format/fonts/actualfont.h"
#include "format/handlers/fmtutil.h"
#include "format/fonts/initialfont.h"
#include "display/driver/redrawflags.h"

#include "core/token.h"
#include "engine/attreditseams.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/instest.h"
#include "engine/seamlog.h"
#include "format/docfonts.h"
#include "format/fontseams.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const WCHAR16 kFontCmdFace[] = {'S', 'e', 'r', 'i', 'f', 0};

class FontCommands : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        Reset();
        Make({Ch("ab"), Ch("cd")}, 1);
    }
    void TearDown() override
    {
        Reset();
        InsTest::TearDown();
    }
    static void Reset()
    {
        g_fntSeams = {};
        g_fntCmd = FNTCMDSTATE{};
        g_engAttrEditSeams = ENGATTREDITSEAMS{};
        EngSeamCallsClear();
    }
    // The font-change codes of the text, parsed, in text order.
    std::vector<VARCODEVIEW> FontCodes()
    {
        m_text = Text();
        std::vector<VARCODEVIEW> codes;
        for (size_t i = 0; i < m_text.size();) {
            VARCODEVIEW v{};
            if (m_text[i] == 0xD4 && EngVarCodeParse(&m_text[i], m_text.size() - i, &v)) {
                codes.push_back(v);
                i += v.cbTotal;
                continue;
            }
            ++i;
        }
        return codes;
    }
    static WORD DataWord(const VARCODEVIEW& v, UINT i) { return WdsGetU16(v.pData + 2 * i); }
    static int RunSize(LONG lMeasure)
    {
        CQMToken tok(0x00C0);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamMeasure(0, lMeasure);
        return FontSize(&tok);
    }
    static int RunFont()
    {
        CQMToken tok(0x00BF);
        (void)tok.SetParamCount(2);
        (void)tok.SetParamString(0, kFontCmdFace);
        (void)tok.SetParamInteger(1, 2048);
        return FntFont(&tok);
    }
    BYTES m_text;
};

TEST_F(FontCommands, FontSizeInsertsARoundedSizeOnTheChannel)
{
    EXPECT_EQ(FntSizeFromMeasure(166), 500);
    EXPECT_EQ(FntSizeFromMeasure(200), 600);
    ASSERT_EQ(RunSize(166), 0);
    std::vector<VARCODEVIEW> codes = FontCodes();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].bSubgroup, kFntSubSize);
    ASSERT_GE(codes[0].cbData, 6u);
    EXPECT_EQ(DataWord(codes[0], 0), 500);
    EXPECT_EQ(DataWord(codes[0], 1), 0xFFFF);

    CQMToken on(0x034A);
    (void)on.SetParamCount(1);
    (void)on.SetParamInteger(0, 1);
    EXPECT_EQ(FntSetSecondFontMode(&on), 1);
    Make({Ch("ab")}, 1);
    ASSERT_EQ(RunSize(200), 0);
    codes = FontCodes();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].bSubgroup, kFntSubSize2) << "the second font's size";
    (void)on.SetParamInteger(0, 2);
    EXPECT_EQ(FntSetSecondFontMode(&on), 0) << "only 1 selects the second font";
}

TEST_F(FontCommands, NothingWithoutParametersOrInAnAttributeEdit)
{
    CQMToken empty(0x00C0);
    EXPECT_EQ(FontSize(&empty), 0);
    CQMToken emptyFont(0x00BF);
    EXPECT_EQ(FntFont(&emptyFont), 0);
    g_engAttrEditSeams.fOpen = TRUE;
    EXPECT_EQ(RunSize(166), 0);
    EXPECT_TRUE(FontCodes().empty());
    EXPECT_EQ(Text(), Txt({Ch("abcd")}));
}

TEST_F(FontCommands, FontInsertsTheFaceCodeOfTheChannel)
{
    ASSERT_EQ(RunFont(), 0);
    ASSERT_EQ(g_fntSeams.calls.size(), 1u);
    const WORD wId = g_fntSeams.calls[0].wId;
    ASSERT_NE(wId, 0);
    EXPECT_EQ(g_fntSeams.calls[0].strFace, u"Serif");
    std::vector<VARCODEVIEW> codes = FontCodes();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].bSubgroup, kFntSubFace);
    ASSERT_EQ(codes[0].nIds, 1u);
    EXPECT_EQ(WdsGetU16(codes[0].pIds), wId);
    EXPECT_EQ(DataWord(codes[0], 0), 0);
    EXPECT_EQ(DataWord(codes[0], 1), 0xFFFF);

    g_fntCmd.secondFontMode = 1;
    Make({Ch("ab")}, 1);
    ASSERT_EQ(RunFont(), 0);
    codes = FontCodes();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].bSubgroup, kFntSubFace2);
}

TEST_F(FontCommands, FontInAnAttributeEditReplacesTheRecordsPacket)
{
    g_engAttrEditSeams.fOpen = TRUE;
    g_engAttrEditSeams.record.wFontPacket = 0;
    ASSERT_EQ(RunFont(), 0);
    ASSERT_EQ(g_fntSeams.calls.size(), 1u);
    EXPECT_EQ(g_engAttrEditSeams.record.wFontPacket, g_fntSeams.calls[0].wId);
    EXPECT_TRUE(FontCodes().empty()) << "nothing goes into the text";
}

}  // namespace

// DocInitialFont: the packet builder's parameters and the rewritten initial-font packet.
namespace {

class DocInitialFontTest : public FontCommands {};

TEST_F(DocInitialFontTest, NameAndSizeLeaveEveryOtherValueZeroAndRewriteThePacket)
{
    CQMToken tok(0x00C1);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamString(0, kFontCmdFace);
    (void)tok.SetParamMeasure(1, 240);
    g_eng.redraw.flags = kRedrawReposition | kRedrawOneLine;
    EXPECT_EQ(DocInitialFont(&tok), 0);
    ASSERT_EQ(g_fntSeams.calls.size(), 1u);
    const FNTPACKETCALL& call = g_fntSeams.calls[0];
    EXPECT_EQ(call.strFace, u"Serif");
    EXPECT_EQ(call.values, std::vector<LONG>(7, 0)) << "Family and every later value 0";
    EXPECT_EQ(call.nSize, 720);
    const DWORD dwRef = getPrefix(g_eng.pfx.pArea, kEngInitialFontPacket, 0);
    ASSERT_NE(dwRef, 0u);
    BYTE ab[6] = {};
    ASSERT_EQ(readPrefixData(g_eng.pfx.pArea, dwRef, 0, ab, 6), 6);
    EXPECT_EQ(WdsGetU16(ab), 1);
    EXPECT_EQ(WdsGetU16(ab + 2), call.wId);
    EXPECT_EQ(WdsGetU16(ab + 4), 720);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole) << "a whole redraw keeps the repositioning";
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(DocInitialFontTest, NothingChangesWithoutAPacket)
{
    g_fntSeams.fMakeFails = TRUE;
    CQMToken tok(0x00C1);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamString(0, kFontCmdFace);
    (void)tok.SetParamMeasure(1, 240);
    g_eng.redraw.flags = kRedrawOneLine;
    EXPECT_EQ(DocInitialFont(&tok), 0);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawOneLine);
    EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kEngInitialFontPacket, 0), 0u);
}

}  // namespace

// The default codes name the document's initial fonts, the second channel's only in a document
// that has one, and close a highlight open at the insertion point.
namespace {

using DefaultCodes = FontCommands;

TEST_F(DefaultCodes, TheInitialFontsFaceAndSizeThenTheSecondChannelsAndTheHighlight)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    EXPECT_EQ(FmtInsertDefaultCodes(), 1) << "no initial font: nothing";
    EXPECT_EQ(Text(), Txt({Ch("abcd")}));

    const WORD wMain = WORD(newPrefix(pArea, '0', 0, 2));
    ASSERT_NE(FntWriteInitialFontPacket(pArea, kEngInitialFontPacket, ENGFONTREF{1, wMain, 720}, TRUE), 0u);
    ASSERT_EQ(FmtInsertDefaultCodes(), 0);
    std::vector<VARCODEVIEW> codes = FontCodes();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].bSubgroup, kFntSubFace);
    ASSERT_EQ(codes[0].nIds, 1u);
    EXPECT_EQ(WdsGetU16(codes[0].pIds), wMain);
    EXPECT_EQ(codes[1].bSubgroup, kFntSubSize);
    ASSERT_GE(codes[1].cbData, 6u);
    EXPECT_EQ(DataWord(codes[1], 0), 720);
    EXPECT_EQ(DataWord(codes[1], 2), wMain);
    EXPECT_EQ(Text().back(), 'd');

    const WORD wSecond = WORD(newPrefix(pArea, '0', 0, 2));
    ASSERT_NE(FntWriteInitialFontPacket(pArea, kFntSecondFontPacket, ENGFONTREF{1, wSecond, 600}, TRUE), 0u);
    g_eng.doc.highlightOn = 1;
    const BYTE abColor[4] = {10, 20, 30, 90};
    std::copy(std::begin(abColor), std::end(abColor), g_eng.doc.highlightOpenColor);
    Make({Ch("ab")}, 1);
    ASSERT_EQ(FmtInsertDefaultCodes(), 0);
    codes = FontCodes();
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[2].bSubgroup, kFntSubFace2);
    EXPECT_EQ(WdsGetU16(codes[2].pIds), wSecond);
    EXPECT_EQ(codes[3].bSubgroup, kFntSubSize2);
    EXPECT_EQ(DataWord(codes[3], 0), 600);
    const BYTES text = Text();
    const BYTES closing{0xFC, 10, 20, 30, 90, 0xFC};
    EXPECT_NE(std::search(text.begin(), text.end(), closing.begin(), closing.end()), text.end())
        << "the highlight closes with its colour";
    g_eng.doc.highlightOn = 0;
}

}  // namespace
