// fontcmds_test.cpp: Font, FontSize and the second-font switch: the face and size codes they
// insert on each channel, the attribute-edit context, and commands without parameters.
#include "format/fonts/fontcmds.h"
#include "format/fonts/actualfont.h"
#include "format/handlers/fmtutil.h"
#include "format/fonts/initialfont.h"
#include "engine/enghooks.h"
#include "engine/redrawflags.h"

#include "boxes/fontpacket.h"
#include "commands/editqueries.h"
#include "core/token.h"
#include "engine/attreditseams.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/instest.h"
#include "support/seamcalls.h"
#include "format/fonts/fontadd.h"
#include "format/docfonts.h"
#include "format/fontseams.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <vector>

namespace {

const WCHAR16 kFontCmdFace[] = {'S', 'e', 'r', 'i', 'f', 0};
const WCHAR16 kFontCmdOther[] = {'M', 'o', 'n', 'o', 0};

class FontCommands : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        Reset();
        Make({Ch("ab"), Ch("cd")}, 1);
        ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, g_eng.pfx.pArea), 1);
    }
    void TearDown() override
    {
        EngFontListsFree(&g_eng.pfx.fonts);
        Reset();
        InsTest::TearDown();
    }
    using PACKET = FNTTESTPACKET;
    static PACKET ReadPacket(WORD wId) { return FntTestReadPacket(wId); }
    // The packet the one face code of the text names.
    WORD FacePacket()
    {
        const std::vector<VARCODEVIEW> codes = FontCodes();
        return codes.size() == 1 && codes[0].nIds == 1 ? WdsGetU16(codes[0].pIds) : 0xFFFF;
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
    // Font (Serif, Family 2048, then the byte values given).
    static int RunFont(std::vector<LONG> bytes = {})
    {
        CQMToken tok(0x00BF);
        (void)tok.SetParamCount(UINT(2 + bytes.size()));
        (void)tok.SetParamString(0, kFontCmdFace);
        (void)tok.SetParamInteger(1, 2048);
        for (size_t i = 0; i < bytes.size(); ++i)
            (void)tok.SetParamInteger(UINT(2 + i), bytes[i]);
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
    ASSERT_EQ(codes[0].cbData, 8u);
    EXPECT_EQ(DataWord(codes[0], 0), 500);
    EXPECT_EQ(DataWord(codes[0], 2), 0xFFFF) << "no actual font until formatted";
    ASSERT_EQ(codes[0].nIds, 1u);
    EXPECT_EQ(WdsGetU16(codes[0].pIds), 0) << "a size keeps the face in force";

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

// Without a selection the size change stands at the cursor and the cursor after it, so the text
// typed next takes the new size (left in front, typing put the text before the change).
TEST_F(FontCommands, TheCursorStandsAfterTheChangeSoTypedTextFollowsIt)
{
    Make({Ch("abcd")}, 2);
    ASSERT_EQ(RunSize(400), 0);
    const std::vector<VARCODEVIEW> codes = FontCodes();
    ASSERT_EQ(codes.size(), 1u);
    const size_t at = size_t(std::find(m_text.begin(), m_text.end(), BYTE(0xD4)) - m_text.begin());
    ASSERT_LT(at, m_text.size());
    EXPECT_EQ(EngTextCursorOffset(), DWORD(at + codes[0].cbTotal)) << "the cursor follows the code";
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

TEST_F(FontCommands, FontInsertsTheFaceCodeOfItsOwnPacket)
{
    ASSERT_EQ(RunFont({1, 96}), 0);
    std::vector<VARCODEVIEW> codes = FontCodes();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].bSubgroup, kFntSubFace);
    ASSERT_EQ(codes[0].nIds, 1u);
    const WORD wId = WdsGetU16(codes[0].pIds);
    EXPECT_EQ(DataWord(codes[0], 0), 0);
    EXPECT_EQ(DataWord(codes[0], 2), 0xFFFF);
    // The packet names the face and carries the values as far as they were given.
    const PACKET pk = ReadPacket(wId);
    ASSERT_TRUE(pk.fRead);
    EXPECT_EQ(pk.strFace, u"Serif");
    EXPECT_EQ(WdsGetU16(pk.entry.abHeader + 10), 2048) << "Family";
    EXPECT_EQ(pk.entry.abHeader[12], 1) << "Attributes: italic";
    EXPECT_EQ(pk.entry.abHeader[13], 96) << "Weight";
    EXPECT_EQ(pk.entry.abHeader[14], 0) << "Width was not given";
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wId), 1) << "the code's use is the packet's only one";
    EXPECT_EQ(EdtFindFontIndex(wId), 0) << "the font is listed under its packet";

    // The same font again reuses the packet: each code holds one use.
    ASSERT_EQ(RunFont({1, 96}), 0);
    codes = FontCodes();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(WdsGetU16(codes[1].pIds), wId);
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wId), 2);

    // Another weight is another font and another packet.
    ASSERT_EQ(RunFont({1, 128}), 0);
    codes = FontCodes();
    ASSERT_EQ(codes.size(), 3u);
    std::set<WORD> ids;
    for (const VARCODEVIEW& v : codes)
        ids.insert(WdsGetU16(v.pIds));
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wId), 2);

    g_fntCmd.secondFontMode = 1;
    Make({Ch("ab")}, 1);
    ASSERT_EQ(RunFont(), 0);
    codes = FontCodes();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].bSubgroup, kFntSubFace2);
}

TEST_F(FontCommands, FamilyIsReadOnlyFromANumberAndAFontWithoutAListFallsBack)
{
    CQMToken tok(0x00BF);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamString(0, kFontCmdFace);
    (void)tok.SetParamString(1, kFontCmdFace);
    ASSERT_EQ(FntFont(&tok), 0);
    const PACKET pk = ReadPacket(FacePacket());
    ASSERT_TRUE(pk.fRead);
    EXPECT_EQ(WdsGetU16(pk.entry.abHeader + 10), 0) << "a text in the Family place is no family";

    // No font list to find or list the font in: the code names the font in force and no new
    // packet is made or given up.
    Make({Ch("ab")}, 1);
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    g_eng.pfx.fonts.apLists[0] = nullptr;
    const DWORD dwBefore = getPrefix(g_eng.pfx.pArea, kEngFontPacketType, 0);
    const int nResult = RunFont();
    g_eng.pfx.fonts.apLists[0] = pList;
    ASSERT_EQ(nResult, 0);
    EXPECT_EQ(FacePacket(), 0) << "no font in force";
    EXPECT_EQ(getPrefix(g_eng.pfx.pArea, kEngFontPacketType, 0), dwBefore);
}

TEST_F(FontCommands, FontInAnAttributeEditReplacesTheRecordsPacket)
{
    // The record holds the only use of a packet of another font.
    CQMToken other(0x00BF);
    (void)other.SetParamCount(1);
    (void)other.SetParamString(0, kFontCmdOther);
    const WORD wOld = BoxFontPacketFromParams(&other, 1, 600, 0, 0);
    ASSERT_NE(wOld, 0);
    g_engAttrEditSeams.fOpen = TRUE;
    g_engAttrEditSeams.record.wFontPacket = wOld;
    ASSERT_EQ(RunFont(), 0);
    const WORD wNew = g_engAttrEditSeams.record.wFontPacket;
    EXPECT_NE(wNew, wOld);
    EXPECT_EQ(ReadPacket(wNew).strFace, u"Serif");
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wNew), 1) << "the record holds the command's use";
    EXPECT_FALSE(ReadPacket(wOld).fRead) << "the old packet went with its last use";
    EXPECT_TRUE(FontCodes().empty()) << "nothing goes into the text";

    // The same font again: the record keeps one use of its packet.
    ASSERT_EQ(RunFont(), 0);
    EXPECT_EQ(g_engAttrEditSeams.record.wFontPacket, wNew);
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, wNew), 1);
    // A font that cannot be listed gives the record the font in force, with a use of its own.
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    g_eng.pfx.fonts.apLists[0] = nullptr;
    const int nResult = RunFont();
    g_eng.pfx.fonts.apLists[0] = pList;
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(g_engAttrEditSeams.record.wFontPacket, 0) << "no font in force here";
    EXPECT_FALSE(ReadPacket(wNew).fRead) << "the record's use of the earlier packet went";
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
    // The boxes holding formatted text are told once.
    static int s_cBoxesTold;
    s_cBoxesTold = 0;
    void (*pfnSaved)() = g_engHooks.pfnFormattedBoxesChanged;
    g_engHooks.pfnFormattedBoxesChanged = [] { ++s_cBoxesTold; };
    EXPECT_EQ(DocInitialFont(&tok), 0);
    g_engHooks.pfnFormattedBoxesChanged = pfnSaved;
    EXPECT_EQ(s_cBoxesTold, 1);
    const DWORD dwRef = getPrefix(g_eng.pfx.pArea, kEngInitialFontPacket, 0);
    ASSERT_NE(dwRef, 0u);
    BYTE ab[6] = {};
    ASSERT_EQ(readPrefixData(g_eng.pfx.pArea, dwRef, 0, ab, 6), 6);
    EXPECT_EQ(WdsGetU16(ab), 1);
    const PACKET pk = ReadPacket(WdsGetU16(ab + 2));
    ASSERT_TRUE(pk.fRead);
    EXPECT_EQ(pk.strFace, u"Serif");
    for (UINT i = 10; i < kEngFontHeaderValues; ++i)
        EXPECT_EQ(pk.entry.abHeader[i], 0) << "Family and every later value 0, byte " << i;
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, WdsGetU16(ab + 2)), 1) << "the initial-font packet's use";
    EXPECT_EQ(WdsGetU16(ab + 4), 720);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole) << "a whole redraw keeps the repositioning";
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(DocInitialFontTest, NothingChangesWithoutAPacket)
{
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    g_eng.pfx.fonts.apLists[0] = nullptr;   // the font cannot be listed
    CQMToken tok(0x00C1);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamString(0, kFontCmdFace);
    (void)tok.SetParamMeasure(1, 240);
    g_eng.redraw.flags = kRedrawOneLine;
    const int nResult = DocInitialFont(&tok);
    g_eng.pfx.fonts.apLists[0] = pList;
    EXPECT_EQ(nResult, 0);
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
    ASSERT_GE(codes[1].cbData, 8u);
    EXPECT_EQ(DataWord(codes[1], 0), 720);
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
