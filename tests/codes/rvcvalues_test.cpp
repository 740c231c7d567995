// The value formatters: percentages, measures, fixed-point numbers, choices, colours, fonts and
// tab sets, each read from a code in memory in the detail mode.
#include "codes/rvcinternal.h"
#include "dialogs/21/pointsize.h"
#include "buildpaths.h"
#include "codes/rvctestcodes.h"
#include "dialogs/21/measuretext.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "support/actualfonts.h"
#include "files/htmlelement.h"
#include "platform/maker/qstr/convert.h"
#include "format/fonts/cursorstate.h"
#include "format/fmtstate.h"
#include "format/handlers/pagecodes.h"

#include <cstring>

namespace {

constexpr int kUnitDoc = 5;   // document units: the measure's text is the routine's own

class RvcValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_rvc;
        g_rvc = RVCSTATE{};
        g_rvc.fDetail = TRUE;
        g_nRvcMeasureUnit = kUnitDoc;
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(RvcLoadCodeWords());
    }
    void TearDown() override
    {
        g_rvc = m_saved;
        g_nRvcMeasureUnit = -1;
        RvcFreeCodeWords();
        WresReset();
    }
    RVCSTATE m_saved{};
};

// A fixed-length code of the size the code-size table gives its lead byte.
BYTES FixedCode(BYTE bLead, const BYTES& data)
{
    BYTES code(CrbctSize(bLead), 0);
    code.front() = bLead;
    code.back() = bLead;
    std::copy(data.begin(), data.end(), code.begin() + 1);
    return code;
}
std::string Word(int n) { return RvcTestWord(n); }
std::string Meas(long l) { return DlgFormatMeasure(LONG(l), kUnitDoc); }
// The name of a code's row and its part k.

TEST_F(RvcValuesTest, EachFormatterWritesWhatItsCodeHolds)
{
    struct ROW {
        const char* name;
        BYTES code;
        std::string strText;
    } rows[] = {
        {"N1 rounds 128 to half", RvcTestVarCode(0xD3, 0x02, {128}), TextName(6138) + Word(7) + "50%"},
        {"N1 shows 255 as whole", RvcTestVarCode(0xD3, 0x02, {255}), TextName(6138) + Word(7) + "100%"},
        {"M3 relative and negative", RvcTestVarCode(0xD4, 0x04, {0, 0xF6, 0xFF}),
         TextName(5882) + Word(7) + "-" + Meas(10) + " " + Word(21)},
        {"M3 absolute", RvcTestVarCode(0xD4, 0x04, {1, 0x2C, 0x01}), TextName(5882) + Word(7) + Meas(300) + " " + Word(22)},
        {"M2 signed", RvcTestVarCode(0xD3, 0x07, {0x00, 0x80}), TextName(5828) + Word(7) + "-" + Meas(0x8000)},
        {"M1 a margin", RvcTestVarCode(0xD1, 0x00, {0xB0, 0x04}), TextName(5754) + Word(7) + Meas(1200)},
        {"M5 a half", RvcTestVarCode(0xD3, 0x01, {0x00, 0x80, 1, 0}), TextName(5826) + Word(7) + "1.5"},
        {"M5 a twentieth keeps its leading zero", RvcTestVarCode(0xD3, 0x01, {0x33, 0x0D, 2, 0}), TextName(5826) + Word(7) + "2.05"},
        {"M5 a whole fraction carries", RvcTestVarCode(0xD3, 0x01, {0xFF, 0xFF, 1, 0}), TextName(5826) + Word(7) + "2.0"},
        {"M4 auto then a second measure", RvcTestVarCode(0xD3, 0x00, {0, 0, 0x58, 0x02}),
         TextName(5824) + Word(7) + TextPart(5824, 1) + Word(9) + Meas(600)},
        {"S1 on", RvcTestVarCode(0xD1, 0x04, {1}), TextName(5774) + Word(7) + Word(1)},
        {"S2 no", RvcTestVarCode(0xD4, 0x02, {0}), TextName(5878) + Word(7) + Word(4)},
        {"C2 picks a word", RvcTestVarCode(0xD3, 0x05, {3}), TextName(6142) + Word(7) + Word(17)},
        {"C2 picks a part", RvcTestVarCode(0xD3, 0x05, {4}), TextName(6142) + Word(7) + TextPart(6142, 2)},
        {"C2 other values take part 3", RvcTestVarCode(0xD3, 0x05, {9}), TextName(6142) + Word(7) + TextPart(6142, 3)},
        {"C6 by value", RvcTestVarCode(0xD3, 0x13, {0}), TextName(5842) + Word(7) + TextPart(5842, 2)},
        {"N8 one by one is off", RvcTestVarCode(0xD1, 0x14, {1, 1}), TextName(5782) + Word(7) + Word(2)},
        {"N8 a pair", RvcTestVarCode(0xD1, 0x14, {2, 3}), TextName(5782) + Word(7) + "2" + Word(8) + "3"},
        {"N10 halves", RvcTestVarCode(0xD3, 0x1A, {7, 0}), TextName(6068) + Word(7) + "3"},
        {"N9 zero is off", RvcTestVarCode(0xD1, 0x1C, {0, 0}), TextName(6070) + Word(7) + Word(2)},
        {"K1 has no separator", RvcTestVarCode(0xDE, 0x03, {}), Word(23) + TextName(6204) + Word(26)},
        {"R1 the ninth named colour", RvcTestVarCode(0xD4, 0x18, {255, 127, 0}), TextName(6154) + Word(7) + TextPart(6410, 11)},
        {"R1 a colour by numbers", RvcTestVarCode(0xD4, 0x18, {1, 2, 3}),
         TextName(6154) + Word(7) + TextPart(6410, 0) + "1" + Word(9) + TextPart(6410, 1) + "2" + Word(9) + TextPart(6410, 2) + "3"},
        {"R3 byte 10 at 255 adds nothing", RvcTestVarCode(0xD4, 0x63, {1, 2, 3, 255}), TextName(6390)},
        {"R2 the colour right after the code byte", FixedCode(0xFB, {0, 0, 255}), TextName(6388) + Word(7) + TextPart(6410, 7)},
        {"F1 the word 0xFFFF at offset 12 is no font", RvcTestVarCode(0xD4, 0x1A, {0, 0, 0, 0, 0, 0xFF, 0xFF, 1, 0}),
         TextName(6156) + Word(7) + Word(15)},
        {"F2 a font number that names no font", RvcTestVarCode(0xD4, 0x1B, {0, 0, 0, 0x58, 0x02, 0, 0, 0xFF, 0x7F, 0, 0}),
         TextName(6158) + Word(7) + Word(15)},
        {"X2 a small kind names a part of the code's name", RvcTestVarCode(0xD4, 0x5C, {}),
         TextName(6392) + Word(7) + TextPart(6392, 1) + TextPart(6392, 3)},
        {"X2 a larger kind names its own text", RvcTestVarCode(0xD4, 0x5E, {16, 0}),
         TextName(6392) + Word(7) + TextName(3043)},
        {"X2 a kind of neither kind adds nothing", RvcTestVarCode(0xD4, 0x5E, {14, 0}), TextName(6392)},
        {"X4 each bit adds its parts", RvcTestVarCode(0xD1, 0x02, {0x05, 0}),
         TextName(5770) + Word(7) + TextPart(5770, 1) + Word(9) + TextPart(5770, 3) + " " + TextPart(5770, 6)},
        {"X5 the position byte at 17", RvcTestVarCode(0xD1, 0x03, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}),
         TextName(5772) + Word(7) + Word(18) + " " + Word(29)},
        {"X24 drop cap options", RvcTestVarCode(0xD3, 0x19, {0x0D}),
         TextName(6060) + Word(7) + TextPart(6060, 1) + Word(8) + " " + TextPart(6060, 5)},
        {"X23 a negative distance", RvcTestVarCode(0xD4, 0x49, {1, 0x01, 3, 0xF6, 0xFF}),
         TextName(6066) + Word(7) + TextPart(6066, 1) + Word(8) + TextPart(6066, 3) + Word(8) + TextPart(6066, 6) +
             Meas(10) + Word(8) + "3" + Word(10)},
        {"X3 columns stop once the text reaches 70 characters",
         RvcTestVarCode(0xD2, 0x02, {1, 0, 0, 0, 0, 2, 0xB0, 0x04, 1, 0x2C, 0x01, 1, 0, 0, 0, 0, 0, 0}),
         TextName(5820) + Word(7) + TextPart(5820, 1) + TextPart(5820, 2) + Word(9) + TextPart(5820, 5) + Word(7) + "2" +
             Word(9) + TextPart(5820, 6) + Word(5) + Meas(1200) + Word(6) + Word(9) + TextPart(5820, 7) + Word(5) +
             Meas(300) + Word(6) + Word(11)},
        {"M7 a paper size and its name", RvcTestVarCode(0xD1, 0x11, {0, 0, 0, 0xE0, 0x2E, 0x50, 0x28, 0, 0, 0, 'A', 0, 'b', 0}),
         TextName(5816) + Word(7) + Meas(10320) + TextPart(5816, 1) + Meas(12000) + Word(7) + "Ab"},
        {"X6 a character of the single-byte set", RvcTestVarCode(0xD4, 0x00, {'.', 0, 4}), TextName(5874) + Word(7) + "." + Word(8) + "4"},
        {"X6 a wide character names set and number", RvcTestVarCode(0xD4, 0x00, {0x41, 0x02, 4}),
         TextName(5874) + Word(7) + std::string("\x01\x41\x02") + Word(7) + "2" + Word(9) + "65" + Word(8) + "4"},
        {"X8 in the detail mode names set and number", {0xF0, 0x41, 0x02, 0xF0},
         std::string("\x01\x41\x02") + Word(7) + "2" + Word(9) + "65"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const RVCTESTRESULT r = RvcTestDescribe(row.code);
        EXPECT_EQ(r.strText, row.strText);
        EXPECT_EQ(r.cbMoved, row.code.size());
    }
}

// The margin codes are named for the margin they move: the page codes 0xD1/0x00 and 0x01 set the
// top and bottom margins, the line codes 0xD2/0x00 and 0x01 the left and right ones (the page
// codes were named "Left Margin" and "Right Margin", the line codes "Left Column Margin" and
// "Right Column Margin").
TEST_F(RvcValuesTest, TheMarginCodesAreNamedForTheMarginTheyMove)
{
    const struct {
        BYTE bGroup, bSub;
        const char* pszName;
    } rows[] = {
        {0xD1, 0x00, "Top Margin"},
        {0xD1, 0x01, "Bottom Margin"},
        {0xD2, 0x00, "Left Margin"},
        {0xD2, 0x01, "Right Margin"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        const RVCTESTRESULT r = RvcTestDescribe(RvcTestVarCode(row.bGroup, row.bSub, {0xB0, 0x04}));
        EXPECT_EQ(r.strText, std::string(row.pszName) + Word(7) + Meas(1200));
    }
    // The page codes' settings, as the formatter takes them.
    EXPECT_EQ(FmtPageMarginField(0x00), &g_fmt.settings.wMarginTop);
    EXPECT_EQ(FmtPageMarginField(0x01), &g_fmt.settings.wMarginBottom);
}

// The alignment words read as the codes mean them: a justification's centre and right, and the
// four binding edges (the same words serve every position formatter).
TEST_F(RvcValuesTest, AlignmentWordsNameWhatTheCodeDoes)
{
    const struct {
        BYTE bGroup, bSub, bValue;
        const char* pszEnd;
    } rows[] = {
        {0xD3, 0x05, 0, ": Left"},   {0xD3, 0x05, 2, ": Center"}, {0xD3, 0x05, 3, ": Right"},
        {0xD1, 0x0F, 0, ": Left"},   {0xD1, 0x0F, 1, ": Right"},  {0xD1, 0x0F, 2, ": Top"},
        {0xD1, 0x0F, 3, ": Bottom"},
    };
    for (const auto& r : rows) {
        const std::string s = RvcTestDescribe(RvcTestVarCode(r.bGroup, r.bSub, {r.bValue, 0, 0})).strText;
        SCOPED_TRACE(s);
        ASSERT_GE(s.size(), std::strlen(r.pszEnd));
        EXPECT_EQ(s.substr(s.size() - std::strlen(r.pszEnd)), r.pszEnd);
    }
}

TEST_F(RvcValuesTest, AFieldOutsideTheCodeDescribesNothingMore)
{
    // M3 reads a byte at 7 and a word at 8: a code with one data byte has no room for the word.
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xD4, 0x04, {0})).strText, TextName(5882));
    // X1 claims more stops than the code holds: the stops inside it are written, then nothing.
    const BYTES code = RvcTestVarCode(0xD3, 0x04, {0, 0, 0, 9, 0, 0x58, 0x02});
    EXPECT_EQ(RvcTestDescribe(code).strText, TextName(5653) + Word(7) + Word(22) + Word(7) + Meas(600) + TextPart(5653, 1));
}

TEST_F(RvcValuesTest, TabSetsListStopsRunsAndStopAtTheLimit)
{
    // Relative to a margin at 1200: a left stop at 1800 (+600), a right stop at 600 (-600), then a
    // run of two stops 300 apart after it (900 and 1200), each with the right stop's kind.
    BYTES code = RvcTestVarCode(0xD3, 0x04, {1, 0xB0, 0x04, 3, 0, 0x08, 0x07, 2, 0x58, 0x02, 0x82, 0x2C, 0x01});
    EXPECT_EQ(RvcTestDescribe(code).strText,
              TextName(5653) + Word(7) + Word(21) + Word(7) + "+" + Meas(600) + TextPart(5653, 1) + Word(9) + "-" + Meas(600) + TextPart(5653, 2) +
                  Word(9) + "-" + Meas(300) + TextPart(5653, 2) + Word(9) +
                  Meas(0) + TextPart(5653, 2));
    // Two groups: the run is written as its spacing.
    code = RvcTestVarCode(0xD3, 0x04, {0, 0, 0, 2, 0, 0x58, 0x02, 0x85, 0xB0, 0x04});
    EXPECT_EQ(RvcTestDescribe(code).strText,
              TextName(5653) + Word(7) + Word(22) + Word(7) + Meas(600) + TextPart(5653, 1) + Word(9) + TextPart(5653, 6) + Meas(1200));
    // Many stops: the list ends with the ellipsis once it passes 100 characters.
    BYTES data = {0, 0, 0, 60};
    for (int i = 0; i < 60; ++i) {
        data.push_back(0);
        data.push_back(BYTE((i * 120 + 1200) & 0xFF));
        data.push_back(BYTE((i * 120 + 1200) >> 8));
    }
    const std::string s = RvcTestDescribe(RvcTestVarCode(0xD3, 0x04, data)).strText;
    EXPECT_EQ(s.substr(s.size() - Word(11).size()), Word(11));
    EXPECT_LT(s.size(), 140u);
    EXPECT_GT(s.size(), 100u);
}

TEST_F(RvcValuesTest, TemplatesFillTheirPartsAndWords)
{
    // Subgroup 0x10 chooses the template of text 5661; 0x02 writes the ellipsis first.
    std::string strTemplate = WresLoadText(kWresModuleLanguage, 5661);
    std::string expected;
    for (char ch : strTemplate) {
        if (ch == 1)
            expected += TextName(5655);
        else if (ch >= 2 && ch <= 9)
            expected += TextPart(5655, ch - 1);
        else
            expected += ch;
    }
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xE0, 0x10, {})).strText, expected);
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xE0, 0x12, {})).strText, Word(11) + expected);
}

// The tab and alignment codes the keys write read as what they are in the pane: the kind of stop,
// a hard tab marked, a soft one (bit 0x01) not.
TEST_F(RvcValuesTest, TabAndAlignmentCodesNameTheirKind)
{
    const struct {
        BYTE bSub;
        const char* psz;
    } kRows[] = {
        {0x11, "Left Tab"}, {0x10, "Hd Left Tab"}, {0x00, "Back Tab"}, {0x30, "Indent"},
        {0x38, "Left/Right Indent"}, {0x40, "Center"}, {0x51, "Center Tab"}, {0x80, "Flush Right"},
        {0x91, "Right Tab"}, {0xD0, "Hd Decimal Tab"},
    };
    for (const auto& r : kRows)
        EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xE0, r.bSub, {})).strText, r.psz) << int(r.bSub);
}


// A font code over a real actual font and a font packet of the document.
class RvcFontTest : public RvcValuesTest {
protected:
    void SetUp() override
    {
        RvcValuesTest::SetUp();
        m_pSavedArea = g_eng.pfx.context.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.context.pArea = m_pArea;
        g_eng.fontSel.curFontDoc = &m_doc;
        ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, m_pArea), 1);
        OFTFontDescriptor d{};
        Q6azTowzN(d.szFace, "Liberation Serif", kOftFaceChars);
        d.fSize = 200;
        d.nSizeUnits = kOftSizeUnitsQMU;
        d.desc[kOftDescWeight] = OftCodeFromWeight(400);
        ASSERT_TRUE(TestMakeCurrentActualFont(m_doc, d, &m_wFont));
    }
    void TearDown() override
    {
        g_eng.curFont = ENGCURFONT{};
        EngFontListsFree(&g_eng.pfx.fonts);
        g_eng.fontSel.curFontDoc = nullptr;
        g_eng.pfx.context.pArea = m_pSavedArea;
        freePrefixArea(m_pArea);
        RvcValuesTest::TearDown();
    }
    // A font packet storing the face name.
    WORD FontPacket(const std::u16string& strFace)
    {
        BYTES b(24, 0);
        for (char16_t ch : strFace) {
            b.push_back(BYTE(ch & 0xFF));
            b.push_back(BYTE(ch >> 8));
        }
        b.push_back(0);
        b.push_back(0);
        const WORD cbNames = WORD(b.size() - 24);
        b[22] = BYTE(cbNames & 0xFF);
        b[23] = BYTE(cbNames >> 8);
        const DWORD dwId = newPrefix(m_pArea, 85, 0, LONG(b.size()));
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return WORD(dwId);
    }
    // A font code naming the packet, with the actual font's number at offset 14.
    BYTES FontCode(WORD wPacket) const
    {
        return RvcTestVarCode(0xD4, 0x1A, {0, 0, 0, 0, BYTE(m_wFont & 0xFF), BYTE(m_wFont >> 8)}, 0, {wPacket});
    }
    COFTDocument m_doc{nullptr, nullptr};
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
    WORD m_wFont = 0xFFFF;
};

TEST_F(RvcFontTest, TheFontAskedForFollowsWhenTheDocumentStoresAnother)
{
    std::u16string strFace, strStyle;
    (void)DspGetFontFaceNames(m_wFont, &strFace, &strStyle);
    ASSERT_EQ(strFace, u"Liberation Serif");
    const std::string strName = TextName(6156) + Word(7) + "Liberation Serif";
    struct ROW {
        const char* name;
        std::u16string strStored;
        std::string strText;
    } rows[] = {
        {"another face asked for", u"Garamond", strName + " " + Word(5) + "Garamond" + Word(6)},
        {"a stored name that begins with the face", u"Liberation Serif Regular", strName},
        {"no stored name", u"", strName},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcTestDescribe(FontCode(FontPacket(row.strStored))).strText, row.strText);
    }
    // Outside the detail mode the face alone.
    g_rvc.fDetail = FALSE;
    EXPECT_EQ(RvcTestDescribe(FontCode(FontPacket(u"Garamond"))).strText, strName);
    // A packet that is no font packet stores nothing.
    g_rvc.fDetail = TRUE;
    const DWORD dwOther = newPrefix(m_pArea, 1, 0, 40);
    EXPECT_EQ(RvcTestDescribe(FontCode(WORD(dwOther))).strText, strName);
}


// A size code shows the size asked for and, only when the font's size differs from it by more
// than one point (50 units), the size used in brackets.
TEST_F(RvcFontTest, ASizeCodeShowsTheSizeUsedOnlyWhenItDiffersByMoreThanAPoint)
{
    constexpr WORD kAsked = 600;   // 12 points in 1/50 point
    auto SizeCode = [&](WORD wUsed) {
        return RvcTestVarCode(0xD4, 0x1B, {0, 0, 0, BYTE(kAsked & 0xFF), BYTE(kAsked >> 8), 0, 0, BYTE(m_wFont & 0xFF),
                                           BYTE(m_wFont >> 8), BYTE(wUsed & 0xFF), BYTE(wUsed >> 8)});
    };
    const std::string strLead = TextName(6158) + Word(7) + DlgFormatPointSize(kAsked);
    auto Used = [](WORD w) { return " " + Word(5) + DlgFormatPointSize(w) + Word(6) + " "; };
    struct ROW {
        const char* name;
        WORD wUsed;
        std::string strText;
    } rows[] = {
        {"the size asked for", kAsked, strLead + TextPart(6158, 1)},
        {"one point larger", kAsked + 50, strLead + TextPart(6158, 1)},
        {"more than a point larger", kAsked + 51, strLead + Used(kAsked + 51) + TextPart(6158, 1)},
        {"one point smaller", kAsked - 50, strLead + TextPart(6158, 1)},
        {"more than a point smaller", kAsked - 51, strLead + Used(kAsked - 51) + TextPart(6158, 1)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcTestDescribe(SizeCode(row.wUsed)).strText, row.strText);
    }
}

// An input element's code names its type from its attribute packet.
TEST_F(RvcValuesTest, AnInputElementNamesItsTypeFromItsAttributes)
{
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    PFXAREA* pSavedDoc = g_eng.pfx.pArea;
    PFXAREA* pSavedContext = g_eng.pfx.context.pArea;
    g_eng.pfx.pArea = pArea;
    g_eng.pfx.context.pArea = pArea;
    auto fnPacket = [&](DWORD dwType) {
        CHTMLElement element;
        element.Init(kWebElemInput, 0);
        element.AddValue(kWebAttrInputType, std::make_unique<CHTMLDataEnum>(dwType, 514));
        const WEBBYTES bytes = element.SerializeAttributes();
        const DWORD dwId = newPrefix(pArea, kWebPacketAttributes, kWebPacketFlags, LONG(bytes.size()));
        EXPECT_EQ(writePrefixData(pArea, dwId, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        return WORD(dwId);
    };
    const std::string strKind = WresLoadText(kWresModuleLanguage, 3094);
    auto fnPart = [&](int k) {
        std::string s = strKind;
        for (int i = 0; i < k; ++i)
            s = s.substr(s.find('~') + 1);
        return s.substr(0, s.find('~'));
    };
    const std::string strLead = TextName(6392) + Word(7) + fnPart(0);
    struct ROW {
        const char* name;
        DWORD dwType;
        int nPart;   // 0: nothing after the kind
    } rows[] = {
        {"text", 1, 1}, {"password", 2, 5}, {"check box", 3, 2}, {"radio", 4, 3},
        {"submit", 5, 6}, {"reset", 6, 7}, {"hidden", 8, 4}, {"no such type", 7, 0},
    };
    const BYTES kind = {195, 0};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const WORD wPacket = fnPacket(row.dwType);
        const std::string strWant = row.nPart == 0 ? strLead : strLead + Word(5) + fnPart(row.nPart) + Word(6);
        // The first listed packet, or the second when two are listed.
        EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xD4, 0x5E, kind, 0, {wPacket})).strText, strWant);
        EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xD4, 0x5E, kind, 0, {1, wPacket})).strText, strWant);
    }
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xD4, 0x5E, kind)).strText, strLead) << "no packet listed";
    g_eng.pfx.pArea = pSavedDoc;
    g_eng.pfx.context.pArea = pSavedContext;
    freePrefixArea(pArea);
}

} // namespace
