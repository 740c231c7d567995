// quickfont_test.cpp: QuickFont and QuickFontEx: the validator's rules, the face and size codes
// they write, the font packet's uses, and the colour and attributes they hand on.
#include "core/envsettings.h"
#include "objects/language.h"
#include "support/fakeproofwell.h"
#include "cmdnumbers.h"
#include "core/cmdtables.h"
#include "core/settings.h"
#include "core/tokdispatch.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/fontlists.h"
#include "commands/seams.h"
#include "engine/instest.h"
#include "support/seamcalls.h"
#include "format/codestep.h"
#include "format/fonts/fontadd.h"
#include "format/fontseams.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/wds/wds.h"
#include "valtest.h"

#include <algorithm>
#include <vector>

int CmdQuickFontValidate(CQMToken* pToken);
int CmdQuickFont(CQMToken* pToken);

namespace {

const WCHAR16 kFace[] = {'S', 'e', 'r', 'i', 'f', 0};
const std::vector<LONG> kAllAppearance = {7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(QuickFontValidate, Rules)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TESTCELL> cells;
        int nExpected;
    };
    std::vector<TESTCELL> fourteen = {CQ(kFace), CH(200)};
    while (fourteen.size() < 14)
        fourteen.push_back(CI(7));
    std::vector<TESTCELL> fifteen = fourteen;
    fifteen.push_back(CI(8));
    const ROW rows[] = {
        {"one parameter", kCmdQuickFont, {CQ(kFace)}, 1},
        {"face and size", kCmdQuickFont, {CQ(kFace), CH(200)}, 0},
        {"face not a text", kCmdQuickFont, {CI(3), CH(200)}, 1},
        {"size not numeric", kCmdQuickFont, {CQ(kFace), CI(200)}, 1},
        {"size a text", kCmdQuickFont, {CQ(kFace), CQ(kFace)}, 1},
        {"fourteen for QuickFont", kCmdQuickFont, fourteen, 0},
        {"fifteen for QuickFont", kCmdQuickFont, fifteen, 1},
        {"fifteen for QuickFontEx", kCmdQuickFontEx, fifteen, 0},
        {"attributes only", kCmdQuickFont, {CQ(kFace), CH(200), CI(8), CI(9)}, 0},
        {"one colour cell", kCmdQuickFont, {CQ(kFace), CH(200), CC(1)}, 1},
        {"two colour cells", kCmdQuickFont, {CQ(kFace), CH(200), CC(1), CI(8), CC(2)}, 1},
        {"a whole colour", kCmdQuickFont, {CQ(kFace), CH(200), CC(1), CC(2), CC(3)}, 0},
        {"four colour cells", kCmdQuickFont, {CQ(kFace), CH(200), CC(1), CC(2), CC(3), CC(4)}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(row.wNumber);
        ASSERT_EQ(tok.SetParamCount(UINT(row.cells.size())), 1);
        // FillToken takes a list; fill cell by cell through one-cell tokens of the same kind.
        for (UINT i = 0; i < row.cells.size(); ++i) {
            CQMToken one(row.wNumber);
            FillToken(one, {row.cells[i]});
            tok.CopyParams(i, one, 0, 1, 0);
        }
        EXPECT_EQ(CmdQuickFontValidate(&tok), row.nExpected);
    }
}

class QuickFont : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        Reset();
        Make({Ch("ab"), Ch("cd")}, 1);
        ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, g_eng.pfx.pArea), 1);
        m_cur = g_eng.curFont;
        m_cur2 = g_eng.curFont2;
        g_eng.curFont.wSize = 480;    // the fonts in effect of the two scripts
        g_eng.curFont2.wSize = 720;
    }
    void TearDown() override
    {
        g_eng.curFont = m_cur;
        g_eng.curFont2 = m_cur2;
        EngFontListsFree(&g_eng.pfx.fonts);
        Reset();
        InsTest::TearDown();
    }
    static void Reset()
    {
        g_fntSeams = {};
        g_appEnvSettings.fSelectWords = 0;
        g_lngHooks.pfnCharPair = nullptr;
        g_eng.bSelHold = 0;
        g_eng.bSelHold2 = 0;
        g_eng.cRefreshHold = 0;
        g_bAppCountryId = 0;
        EngSeamCallsClear();
    }
    static int Run(WORD wNumber, std::initializer_list<TESTCELL> cells)
    {
        CQMToken tok(wNumber);
        FillToken(tok, cells);
        return CmdQuickFont(&tok);
    }
    // The font codes (face and size, of either script) in the text, in text order.
    std::vector<BYTES> FontCodes()
    {
        const BYTES text = Text();
        std::vector<BYTES> codes;
        for (size_t i = 0; i < text.size();) {
            VARCODEVIEW v{};
            if (text[i] == kGroupFontCodes && EngVarCodeParse(&text[i], text.size() - i, &v)) {
                if (v.bSubgroup == 0x1A || v.bSubgroup == 0x1B || v.bSubgroup == 0x4E || v.bSubgroup == 0x4F)
                    codes.emplace_back(text.begin() + i, text.begin() + i + v.cbTotal);
                i += v.cbTotal;
                continue;
            }
            ++i;
        }
        return codes;
    }
    // The font code of that subgroup in the text, parsed; it must be there exactly once.
    VARCODEVIEW Code(BYTE bSubgroup)
    {
        m_codes = FontCodes();
        VARCODEVIEW found{};
        int cFound = 0;
        for (const BYTES& c : m_codes) {
            VARCODEVIEW v{};
            if (EngVarCodeParse(c.data(), c.size(), &v) && v.bSubgroup == bSubgroup) {
                found = v;
                ++cFound;
            }
        }
        EXPECT_EQ(cFound, 1) << "font codes of subgroup " << int(bSubgroup);
        return found;
    }
    // The data of the colour codes (0xD4/0x18) in the text, in text order.
    std::vector<BYTES> ColourCodes()
    {
        const BYTES text = Text();
        std::vector<BYTES> colours;
        for (size_t i = 0; i < text.size();) {
            VARCODEVIEW v{};
            if (text[i] == kGroupFontCodes && EngVarCodeParse(&text[i], text.size() - i, &v)) {
                if (v.bSubgroup == 0x18)
                    colours.emplace_back(v.pData, v.pData + v.cbData);
                i += v.cbTotal;
                continue;
            }
            ++i;
        }
        return colours;
    }
    static constexpr BYTE kGroupFontCodes = 0xD4;
    ENGCURFONT m_cur{};
    ENGCURFONT m_cur2{};
    size_t m_cbOnBefore = 0;      // the bytes of the on codes AttrsOn put before the text
    std::vector<BYTES> m_codes;   // keeps the bytes the views of Code point into
    static WORD DataWord(const VARCODEVIEW& v, UINT i) { return WdsGetU16(v.pData + 2 * i); }
    static WORD Id(const VARCODEVIEW& v) { return WdsGetU16(v.pIds); }
    // The attributes of the on (0x0059) or off (0x005A) codes in the text, in text order.
    std::vector<LONG> AttrValues(WORD wNumber)
    {
        const BYTE bLead = wNumber == 0x0059 ? kCodeAttrOn : kCodeAttrOff;
        const BYTES text = Text();
        std::vector<LONG> values;
        for (size_t i = m_cbOnBefore; i < text.size();) {
            VARCODEVIEW v{};
            if (text[i] >= 0xD0 && text[i] < kCodeExtChar && EngVarCodeParse(&text[i], text.size() - i, &v)) {
                i += v.cbTotal;
                continue;
            }
            if ((text[i] == kCodeAttrOn || text[i] == kCodeAttrOff) && i + 2 < text.size() && text[i + 2] == text[i]) {
                if (text[i] == bLead)
                    values.push_back(text[i + 1] & 0x3F);
                i += 3;
                continue;
            }
            ++i;
        }
        return values;
    }
    // The text "ab" "cd" with the attributes of the list switched on before it and the cursor
    // between the two pieces, the formatter's mask there holding them.
    void AttrsOn(const std::vector<LONG>& attrs)
    {
        BYTES text;
        for (LONG n : attrs) {
            const BYTES on = F(kCodeAttrOn, {BYTE(n)});
            text.insert(text.end(), on.begin(), on.end());
        }
        m_cbOnBefore = text.size();
        const DWORD dwCursor = DWORD(text.size() + 2);
        text.insert(text.end(), {'a', 'b', 'c', 'd'});
        MakeTextWith(text, 0);
        // A new text starts with no attribute counted: what an earlier text left on is not on here.
        EngClearAttributeCounts(g_eng.doc);
        g_fmt.wAttrMask = 0;
        // Nor a colour: the text is in the default colour (a colour an earlier row put in force
        // would make the row's own colour code redundant).
        std::fill(std::begin(g_fmt.settings.abTextColor), std::end(g_fmt.settings.abTextColor), BYTE(0));
        while (EngTextCursorOffset() < dwCursor && FmtCodeAdvance() != 0) {
        }
        for (LONG n : attrs)
            g_fmt.wAttrMask |= WORD(1u << n);
    }
};

TEST_F(QuickFont, FaceAndSizeCodes)
{
    g_appEnvSettings.fSelectWords = 1;   // the word at the cursor is selected: the command opens its bracket
    g_lngHooks.pfnCharPair = TestSentenceClasses;
    ASSERT_EQ(Run(kCmdQuickFont, {CQ(kFace), CH(200)}), 0);
    ASSERT_EQ(FontCodes().size(), 2u);

    const VARCODEVIEW face = Code(0x1A);
    EXPECT_EQ(face.bGroup, 0xD4);
    EXPECT_EQ(face.bSubgroup, 0x1A);
    EXPECT_EQ(face.bFlags, 0x80) << "a selection was started";
    ASSERT_EQ(face.nIds, 1u);
    ASSERT_EQ(face.cbData, 8u);
    EXPECT_EQ(DataWord(face, 0), 0);
    EXPECT_EQ(DataWord(face, 2), 0xFFFF);
    const WORD wId = Id(face);
    const FNTTESTPACKET pk = FntTestReadPacket(wId);
    ASSERT_TRUE(pk.fRead);
    EXPECT_EQ(pk.strFace, u"Serif") << "the packet of the face";
    for (UINT i = 10; i < kEngFontHeaderValues; ++i)
        EXPECT_EQ(pk.entry.abHeader[i], 0) << "the face alone: no value at byte " << i;
    EXPECT_EQ(getPrefixCount(m_pArea, wId), 1) << "the code's use is the packet's only one";
    const WORD wIds[] = {wId};
    const BYTE abData[] = {0, 0, 0, 0, 0xFF, 0xFF, 0, 0};
    EXPECT_EQ(face.cbTotal, EngVarCodeSize({0xD4, 0x1A, 0x80, wIds, 1, abData, 8}));

    const VARCODEVIEW size = Code(0x1B);
    EXPECT_EQ(size.bSubgroup, 0x1B);
    EXPECT_EQ(size.bFlags, 0x80);
    ASSERT_EQ(size.nIds, 1u);
    EXPECT_EQ(Id(size), 0);
    ASSERT_EQ(size.cbData, 8u);
    EXPECT_EQ(DataWord(size, 0), 600) << "(200 + 1) x 3 = 603, down to a multiple of 5";
    EXPECT_EQ(DataWord(size, 2), 0xFFFF) << "no actual font until formatted";
    EXPECT_EQ(DataWord(size, 3), 480) << "the script's current size";

    EXPECT_EQ(g_eng.selBracket.cDepth, 0) << "the started bracket is closed";
}

TEST_F(QuickFont, NoSelectionAndAlternateScript)
{
    struct ROW {
        const char* name;
        WORD wCountry;
        BOOL fAlt;
        BYTE bFaceSub;
        BYTE bSizeSub;
        WORD wCurSize;
    };
    const ROW rows[] = {
        {"ordinary", 0, FALSE, 0x1A, 0x1B, 480},
        {"alternate face, default country", 0, TRUE, 0x1A, 0x1B, 480},
        {"country without alternate face", 81, FALSE, 0x1A, 0x1B, 480},
        {"alternate script", 81, TRUE, 0x4E, 0x4F, 720},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab"), Ch("cd")}, 1);
        g_bAppCountryId = BYTE(row.wCountry);
        g_fntSeams.fAlternateFace = row.fAlt;
        EngSeamCallsClear();
        g_eng.selBracket.cDepth = 1;   // a bracket of the caller's stays open
        ASSERT_EQ(Run(kCmdQuickFont, {CQ(kFace), CH(1200)}), 0);
        ASSERT_EQ(FontCodes().size(), 2u);
        EXPECT_EQ(Code(row.bFaceSub).bFlags, 0x87) << "nothing was selected";
        const VARCODEVIEW size = Code(row.bSizeSub);
        EXPECT_EQ(DataWord(size, 0), 3600);
        EXPECT_EQ(DataWord(size, 3), row.wCurSize);
        EXPECT_EQ(g_eng.selBracket.cDepth, 1) << "no bracket of its own to close";
    }
}

TEST_F(QuickFont, ExtraValueGoesToTheFontPacket)
{
    AttrsOn(kAllAppearance);   // the off codes go in only where the attributes are on
    ASSERT_EQ(Run(kCmdQuickFontEx, {CQ(kFace), CH(200), CI(8), CI(9), CI(10), CI(44)}), 0);
    const FNTTESTPACKET pk = FntTestReadPacket(Id(Code(0x1A)));
    ASSERT_TRUE(pk.fRead);
    EXPECT_EQ(pk.strFace, u"Serif");
    EXPECT_EQ(pk.entry.abHeader[kOftDescType], 44) << "cell 5 is the packet's parameter 6, its Type";
    // Cell 5 is no attribute: 8, 9 and 10 are on, everything else from 7 to 15 off.
    EXPECT_EQ(AttrValues(0x005A), (std::vector<LONG>{7, 11, 12, 13, 14, 15}));

    // QuickFont reads an integer cell 5 as an attribute; QuickFontEx with another kind of cell
    // there builds the packet from the face alone.
    struct ROW {
        const char* name;
        WORD wNumber;
        TESTCELL cell5;
        std::vector<LONG> on;
    };
    const ROW rows[] = {
        {"QuickFont", kCmdQuickFont, CI(11), {8, 9, 10, 11}},
        {"QuickFontEx, a 16-bit cell 5", kCmdQuickFontEx, CU(44), {8, 9, 10}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        AttrsOn({});
        ASSERT_EQ(Run(row.wNumber, {CQ(kFace), CH(200), CI(8), CI(9), CI(10), row.cell5}), 0);
        for (const BYTES& c : FontCodes()) {
            VARCODEVIEW v{};
            ASSERT_TRUE(EngVarCodeParse(c.data(), c.size(), &v));
            if (v.bSubgroup == 0x1A) {
                EXPECT_EQ(FntTestReadPacket(Id(v)).strFace, u"Serif") << "every face code names the face's packet";
            }
        }
        EXPECT_EQ(AttrValues(0x0059), row.on);
    }
}

TEST_F(QuickFont, AttributesAndColour)
{
    struct ROW {
        const char* name;
        WORD wCurrent;                   // attributes on at the cursor
        std::vector<TESTCELL> extra;     // cells after face and size
        std::vector<LONG> on;
        std::vector<LONG> off;
        std::vector<BYTE> colour;        // empty: no TextColor
    };
    const ROW rows[] = {
        {"face and size only", 0, {}, {}, {7, 8, 9, 10, 11, 12, 13, 14, 15}, {}},
        {"one attribute off before", 0, {CI(9)}, {9}, {7, 8, 10, 11, 12, 13, 14, 15}, {}},
        {"already on: neither sent nor cleared", WORD(1u << 9), {CI(9), CI(12)}, {12},
         {7, 8, 10, 11, 13, 14, 15}, {}},
        {"named twice: sent once", 0, {CI(9), CE(9)}, {9}, {7, 8, 10, 11, 12, 13, 14, 15}, {}},
        {"values outside 7 to 15 are ignored", 0, {CI(3), CI(16), CI(39), CI(-1)}, {},
         {7, 8, 9, 10, 11, 12, 13, 14, 15}, {}},
        {"colour after an attribute", 0, {CI(8), CC(10), CC(20), CC(30)}, {8},
         {7, 9, 10, 11, 12, 13, 14, 15}, {10, 20, 30}},
        {"everything named and on", 0xFF80,
         {CI(7), CI(8), CI(9), CI(10), CI(11), CI(12), CI(13), CI(14), CI(15)}, {}, {}, {}},
    };
    // Each row runs twice: over plain text, where only the on codes can go in, and over text
    // with every appearance attribute on, where only the off codes can.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool bAllOn : {false, true}) {
            g_eng.wAttributes = row.wCurrent;
            AttrsOn(bAllOn ? kAllAppearance : std::vector<LONG>{});
            CQMToken tok(kCmdQuickFont);
            ASSERT_EQ(tok.SetParamCount(UINT(2 + row.extra.size())), 1);
            CQMToken head(kCmdQuickFont);
            FillToken(head, {CQ(kFace), CH(200)});
            tok.CopyParams(0, head, 0, 2, 0);
            for (UINT i = 0; i < row.extra.size(); ++i) {
                CQMToken one(kCmdQuickFont);
                FillToken(one, {row.extra[i]});
                tok.CopyParams(2 + i, one, 0, 1, 0);
            }
            ASSERT_EQ(CmdQuickFont(&tok), 0);
            if (bAllOn)
                EXPECT_EQ(AttrValues(0x005A), row.off);
            else
                EXPECT_EQ(AttrValues(0x0059), row.on);
            // The colour goes in as TextColor's own code, red, green and blue.
            SCOPED_TRACE(bAllOn ? "over attributes on" : "over plain text");
            EXPECT_EQ(ColourCodes(), row.colour.empty() ? std::vector<BYTES>{} : std::vector<BYTES>{row.colour});
            EXPECT_EQ(g_eng.fApplyAtCursor, 0) << "the flag drops after the call";
        }
    }
}

TEST_F(QuickFont, SelectionKeepsTheCursorFlagOffAndNoPacketFails)
{
    g_appEnvSettings.fSelectWords = 1;   // the word at the cursor is selected: the command opens its bracket
    g_lngHooks.pfnCharPair = TestSentenceClasses;
    ASSERT_EQ(Run(kCmdQuickFont, {CQ(kFace), CH(200), CI(8)}), 0);
    EXPECT_EQ(AttrValues(0x0059), (std::vector<LONG>{8}));

    // Without a packet nothing is written and the bracket still closes.
    Make({Ch("ab"), Ch("cd")}, 1);
    DAMLIST* pList = g_eng.pfx.fonts.apLists[0];
    g_eng.pfx.fonts.apLists[0] = nullptr;   // the font cannot be listed
    EngSeamCallsClear();
    const int nResult = Run(kCmdQuickFont, {CQ(kFace), CH(200), CI(8)});
    g_eng.pfx.fonts.apLists[0] = pList;
    EXPECT_EQ(nResult, kTokFailed);
    EXPECT_TRUE(FontCodes().empty());
    EXPECT_TRUE(AttrValues(0x0059).empty());
    EXPECT_TRUE(AttrValues(0x005A).empty());
    EXPECT_EQ(g_eng.selBracket.cDepth, 0) << "the bracket still closes";
}

}  // namespace

namespace {

TEST(QuickFontTable, BothCommandsRunTheHandlerAfterTheValidator)
{
    for (WORD wNumber : {kCmdQuickFont, kCmdQuickFontEx}) {
        SCOPED_TRACE(wNumber);
        const CMDENTRY& entry = g_cmdEntries[wNumber];
        EXPECT_EQ(entry.pfnHandler, &CmdQuickFont);
        EXPECT_EQ(entry.pfnValidator, &CmdQuickFontValidate);
    }
}

}  // namespace
