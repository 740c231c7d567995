// The code-description table and the description driver: lookups, names, the steps that hide,
// fall back and shape a code, the escapes of wide characters, and the reader moving past codes.
#include "codes/codedesc.h"
#include "codes/rvcdesc.h"
#include "codes/rvcinternal.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "codes/rvctestcodes.h"
#include "engine/breaks.h"
#include "engine/codelayer.h"
#include "engine/codes.h"
#include "tables/tblcreate.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The rows as they are stored, before any lookup sorts the table.
const RVCDESC kStoredRows[] = {
#include "codes/codedesc.tbl"
};

class CodeDescTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_rvc;
        g_rvc = RVCSTATE{};
        m_wSelection = g_eng.doc.wSelection;
        g_eng.doc.wSelection = 0;
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(RvcLoadCodeWords());
    }
    void TearDown() override
    {
        g_rvc = m_saved;
        g_eng.doc.wSelection = m_wSelection;
        RvcFreeCodeWords();
        WresReset();
    }
    RVCSTATE m_saved{};
    WORD m_wSelection = 0;
};

TEST_F(CodeDescTest, TheTableHoldsEveryGroupWithUniqueKeysStoredOutOfOrder)
{
    ASSERT_EQ(std::size(kStoredRows), size_t(kRvcCodeDescRows));
    std::map<int, int> counts;
    std::set<WORD> keys;
    for (const RVCDESC& row : kStoredRows) {
        keys.insert(row.wKey);
        ++counts[(row.wKey >> 8) == 0xFF ? 0xFF : (row.wKey & 0xFF)];
    }
    EXPECT_EQ(keys.size(), size_t(kRvcCodeDescRows)) << "keys are unique";
    const std::map<int, int> expected = {
        {0xFF, 81}, {0xD0, 32}, {0xD1, 32}, {0xD2, 4}, {0xD3, 26}, {0xD4, 97}, {0xD5, 9},
        {0xD6, 7}, {0xD7, 2}, {0xD8, 10}, {0xD9, 11}, {0xDA, 11}, {0xDB, 10}, {0xDC, 10},
        {0xDD, 12}, {0xDE, 84}, {0xDF, 4}, {0xE1, 19}, {0xF2, 16}, {0xF3, 16}};
    EXPECT_EQ(counts, expected);
    EXPECT_FALSE(std::is_sorted(std::begin(kStoredRows), std::end(kStoredRows),
                                [](const RVCDESC& a, const RVCDESC& b) { return a.wKey < b.wKey; }));
}

TEST_F(CodeDescTest, EveryStoredKeyIsFoundAndAbsentKeysAreNot)
{
    for (const RVCDESC& row : kStoredRows) {
        const int i = RvcFindCodeDesc(row.wKey);
        ASSERT_GE(i, 0) << std::hex << row.wKey;
        EXPECT_EQ(RvcCodeDescTable[i].wKey, row.wKey);
        EXPECT_EQ(RvcCodeDescTable[i].wName, row.wName);
    }
    // Below the first key, between keys, past the last key.
    for (WORD w : {WORD(0x0000), WORD(0x01D5), WORD(0x2FDE), WORD(0xFFFF), WORD(0xFF98)})
        EXPECT_EQ(RvcFindCodeDesc(w), -1) << std::hex << w;
}

TEST_F(CodeDescTest, TheFontRowCarriesItsNameFormatterAndEditCommand)
{
    const int i = RvcFindCodeDesc(0x1AD4);
    ASSERT_GE(i, 0);
    EXPECT_EQ(RvcCodeDescTable[i].wName, 6156);
    EXPECT_EQ(RvcCodeDescFormatter(i), kRvcFmtF1);
    EXPECT_EQ(RvcCodeDescFlags(i), DWORD(kCmdFontDlg));
    EXPECT_EQ(RvcCodeDescEditsByKey(i), 0);
    // A code-key row edits through its own key; the route's own entries take theirs.
    struct ROW { WORD wKey; DWORD dwEdit; } rows[] = {
        {0x0ED1, 0x0ED1}, {0x16D3, 0x16D3}, {0xFFE0, 0x801F}, {0x00D6, 0x00CF},
        {0x05D6, 0x00D4}, {0x48D4, 0x8B00}, {0x19D1, 0x8B06}};
    for (const ROW& row : rows) {
        const int iRow = RvcFindCodeDesc(row.wKey);
        ASSERT_GE(iRow, 0) << std::hex << row.wKey;
        EXPECT_EQ(RvcCodeDescFlags(iRow), row.dwEdit) << std::hex << row.wKey;
    }
    EXPECT_EQ(RvcCodeDescFlags(-1), 0xFFFFu);
    EXPECT_EQ(RvcCodeDescEditsByKey(-1), 0);
    EXPECT_EQ(RvcCodeDescEditsByKey(RvcFindCodeDesc(0x00D6)), 1);
}

TEST_F(CodeDescTest, NamesLoadWithTheMergePrefixOrTheUnknownText)
{
    char sz[kRvcNameBufferSize];
    RvcLoadCodeName(0xDE, RvcFindCodeDesc(0x00DE), sz);
    EXPECT_EQ(std::string(sz), RvcTestWord(23) + WresLoadText(kWresModuleLanguage, 6200));
    RvcLoadCodeName(0xD4, -1, sz);
    EXPECT_EQ(std::string(sz), WresLoadText(kWresModuleLanguage, kStrRvcUnknownCode));
    // A row of its own with name 0 shows the unknown text.
    RvcLoadCodeName(0x88, RvcFindCodeDesc(0xFF88), sz);
    EXPECT_EQ(std::string(sz), WresLoadText(kWresModuleLanguage, kStrRvcUnknownCode));
}

std::string Name(WORD wKey)
{
    char sz[kRvcNameBufferSize];
    RvcLoadCodeName(BYTE(wKey & 0xFF), RvcFindCodeDesc(wKey), sz);
    std::string s(sz);
    return s.substr(0, s.find('~'));
}

TEST_F(CodeDescTest, TheDriverHidesFallsBackAndShapesCodes)
{
    struct ROW {
        const char* name;
        BYTES code;
        DWORD dwResult;        // kRvcResultHidden, kRvcResultChar, or the row key's row << 16 | flags
        WORD wRowKey;          // the row expected (0 when the result is fixed)
        WORD wFlags;
        std::string strText;
    } rows[] = {
        {"a character", {'A'}, kRvcResultChar, 0, 0, "A"},
        {"the hard space", {0x80}, kRvcResultChar, 0, 0, " "},
        {"a skip code", {0x88}, kRvcResultHidden, 0, 0, ""},
        {"an unknown byte", {0x98}, kRvcResultHidden, 0, 0, ""},
        {"the selection end without a selection", RvcTestVarCode(0xD4, 0x17, {}), kRvcResultHidden, 0, 0, ""},
        {"an unknown subgroup", RvcTestVarCode(0xD4, 0x70, {}), kRvcResultHidden, 0, 0, ""},
        {"a hidden row", RvcTestVarCode(0xD4, 0x11, {}), 0, 0x11D4, 0x0002, ""},
        {"an odd D5 subgroup takes D5/00 without the end mark", RvcTestVarCode(0xD5, 0x01, {}), 0, 0x00D5, 0, Name(0x00D5)},
        {"DE/31 takes DE/30 as the end half", RvcTestVarCode(0xDE, 0x31, {}), 0, 0x30DE, 0x0180, Name(0x30DE)},
        {"an odd D2 subgroup has no fallback", RvcTestVarCode(0xD2, 0x05, {}), kRvcResultHidden, 0, 0, ""},
        {"byte 4 low bits 6 give the end shape", RvcTestVarCode(0xD3, 0x10, {}, 0x06), 0, 0x10D3, 0x0080, Name(0x10D3)},
        {"byte 4 low bits 7 give the start shape", RvcTestVarCode(0xD3, 0x10, {}, 0x07), 0, 0x10D3, 0x0040, Name(0x10D3)},
        {"byte 4 bit 0x40 marks it automatic", RvcTestVarCode(0xD3, 0x10, {}, 0x40), 0, 0x10D3, 0,
         RvcTestWord(25) + RvcTestWord(7) + Name(0x10D3)},
        {"an automatic attribute", {0xF2, 0x80, 0x00}, 0, 0x00F2, 0x0040, RvcTestWord(25) + RvcTestWord(7) + Name(0x00F2)},
        {"an attribute end", {0xF3, 0x01, 0x00}, 0, 0x01F3, 0x0080, Name(0x01F3)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const RVCTESTRESULT r = RvcTestDescribe(row.code);
        DWORD dwExpected = row.dwResult;
        if (row.wRowKey != 0)
            dwExpected = DWORD(RvcFindCodeDesc(row.wRowKey)) << 16 | row.wFlags;
        if (row.wFlags & kRvcShowHidden)
            dwExpected = 0xFFFF0000 | row.wFlags;
        EXPECT_EQ(r.dwResult, dwExpected) << std::hex << r.dwResult;
        EXPECT_EQ(r.strText, row.strText);
        EXPECT_EQ(r.cbMoved, row.code.size()) << "the position ends after the code";
    }
}

TEST_F(CodeDescTest, AnAttributeCodeIsNamedForTheBitItSetsInTheAttributeWord)
{
    // The subgroup of 0xF2/0xF3 is the bit number of the engine's attribute word (the formatter
    // sets 1 << n, bold is bit 12): the name must be that attribute's.
    const struct {
        BYTE bBit;
        UINT uText;
    } rows[] = {{0, 6108}, {1, 6110}, {4, 6116}, {5, 6104}, {8, 6088}, {11, 6092}, {12, 6086}, {13, 6102},
                {14, 6090}, {15, 6098}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bBit);
        const std::string strName = WresLoadText(kWresModuleLanguage, row.uText);
        EXPECT_EQ(RvcTestDescribe({0xF2, row.bBit, 0xF2}).strText, strName);
        EXPECT_EQ(RvcTestDescribe({0xF3, row.bBit, 0xF3}).strText, strName);
    }
}

TEST_F(CodeDescTest, ABreakCodeIsNamedForWhatTheEngineBreaksAtIt)
{
    // The break codes' names follow the engine's break table: a table cell, row or end is named
    // "Table", a page end "Page", a column break or end "Column", a hard break "Hard", a break the
    // formatter inserted "Inserted"; Enter's code is the hard return, the new page's
    // the hard page, a table's cell, row and end codes its own.
    auto fnHas = [](const std::string& s, const char* psz) { return s.find(psz) != std::string::npos; };
    for (UINT i = 1; i <= 28; ++i) {
        SCOPED_TRACE(i);
        const BYTE bKind = EngBreakKind(i);
        const BYTE bFlags = EngBreakFlags(i);
        const std::string strName = Name(WORD(0xFF00 | (kEngBreakGroup - i)));
        EXPECT_EQ(Name(WORD(i << 8 | kEngBreakGroup)), strName) << "the long form names the same break";
        const bool bTable = (bFlags & kEngBreakTable) != 0;
        EXPECT_EQ(fnHas(strName, "Table"), bTable) << strName;
        EXPECT_EQ(fnHas(strName, "Page"), (bFlags & (kEngBreakPageEnd | kEngBreakHardPage)) != 0) << strName;
        // A page end ends its column too: the name says "Column" for a column break or a column
        // end that is no page end.
        const bool bColumn = (bFlags & 0x02) != 0 || ((bFlags & 0x01) != 0 && (bFlags & kEngBreakPageEnd) == 0);
        EXPECT_EQ(fnHas(strName, "Column"), bColumn) << strName;
        if (!bTable) {
            EXPECT_EQ(fnHas(strName, "Hard"), (bKind & 0x01) != 0) << strName;
        }
        EXPECT_EQ(fnHas(strName, "Inserted"), (bKind & 0x02) != 0) << strName;
    }
    EXPECT_EQ(Name(0xFF00 | kCodeHardReturn), "Hard Return");
    EXPECT_EQ(Name(0xFF00 | kEngHardPage), "Hard Page");
    EXPECT_EQ(Name(0xFF00 | kTblCellStart), "Table Cell");
    EXPECT_EQ(Name(0xFF00 | kTblRowStart), "Table Row");
    EXPECT_EQ(Name(0xFF00 | kTblTableEnd), "Table Off");
}

TEST_F(CodeDescTest, ExtendedCharactersShowAsCharactersOnlyOutsideTheDetailMode)
{
    const BYTES code = {0xF0, 0x34, 0x12, 0xF0};
    RVCTESTRESULT r = RvcTestDescribe(code);
    EXPECT_EQ(r.dwResult, kRvcResultChar);
    EXPECT_EQ(r.strText, std::string("\x01\x34\x12"));
    g_rvc.fDetail = TRUE;
    r = RvcTestDescribe(code);
    EXPECT_EQ(r.dwResult >> 16, DWORD(RvcFindCodeDesc(0xFFF0)));
    EXPECT_EQ(r.strText, std::string("\x01\x34\x12") + RvcTestWord(7) + "18" + RvcTestWord(9) + "52");
    EXPECT_EQ(r.cbMoved, code.size());
}

TEST_F(CodeDescTest, BracketsEncloseEveryCodeButTheHiddenRange)
{
    g_rvc.fBrackets = TRUE;
    RVCTESTRESULT r = RvcTestDescribe(RvcTestVarCode(0xD3, 0x10, {}));
    EXPECT_EQ(r.strText, RvcTestWord(5) + Name(0x10D3) + RvcTestWord(6));
    r = RvcTestDescribe({0xF1, 0x00, 0x07, 0x00, 0xF1});
    EXPECT_EQ(r.strText.find(RvcTestWord(5)), std::string::npos);
}

TEST_F(CodeDescTest, DetailOnlyFormattersWaitForTheDetailMode)
{
    // D3/02 (a percentage) has display flag 0x0004: its formatter runs only in the detail mode.
    const BYTES code = RvcTestVarCode(0xD3, 0x02, {128});
    EXPECT_EQ(RvcTestDescribe(code).strText, Name(0x02D3));
    g_rvc.fDetail = TRUE;
    EXPECT_EQ(RvcTestDescribe(code).strText, Name(0x02D3) + RvcTestWord(7) + "50%");
    // The detailed form forces the mode for one call and puts it back.
    g_rvc.fDetail = FALSE;
    char sz[kRvcDescBufferSize];
    const BYTE* p = code.data();
    (void)RvcFormatCodeTextDetailed(&p, sz, nullptr);
    EXPECT_EQ(std::string(sz), Name(0x02D3) + RvcTestWord(7) + "50%");
    EXPECT_FALSE(g_rvc.fDetail);
}

TEST_F(CodeDescTest, TheReaderMovesPastEachCodeAndStopsAtTheEnd)
{
    const BYTES text = RvcTestJoin({{'H', 0x80}, RvcTestVarCode(0xD3, 0x02, {255}), {0x88},
                                    RvcTestVarCode(0xD1, 0x00, {0x60, 0x09})});
    CRvcTestText doc(text);
    CODEREADER r;
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    g_rvc.fDetail = TRUE;
    std::vector<std::pair<DWORD, std::string>> seen;
    char sz[kRvcDescBufferSize];
    for (int i = 0; i < 10; ++i) {
        const DWORD dw = RvcFormatCodeText(nullptr, sz, &r);
        seen.emplace_back(dw, sz);
        if (EngReaderOffset(&r) >= text.size())
            break;
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].second, "H");
    EXPECT_EQ(seen[1].first, kRvcResultChar);
    EXPECT_EQ(seen[2].second, Name(0x02D3) + RvcTestWord(7) + "100%");
    EXPECT_EQ(seen[3].first, kRvcResultHidden);
    EXPECT_EQ(seen[4].first >> 16, DWORD(RvcFindCodeDesc(0x00D1)));
    EXPECT_EQ(RvcFormatCodeText(nullptr, sz, &r), kRvcResultHidden) << "the end of the text";
}

TEST_F(CodeDescTest, WideCharactersEscapeWithoutZeroBytesAndComeBack)
{
    struct ROW { WCHAR16 wc; std::string strEscaped; } rows[] = {
        {0x1234, std::string("\x01\x34\x12")},
        {0x1200, std::string("\x02\x01\x12")},
        {0x0041, "A"},
        {0xFF01, std::string("\x01\x01\xFF")},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.wc);
        RVCTEXT t;
        RvcAppendWideChar(t, row.wc);
        EXPECT_EQ(t.str, row.strEscaped);
        EXPECT_EQ(t.nChars, 1);
        WCHAR16 aw[4] = {};
        ASSERT_EQ(RvcDescriptionToWide(t.str.c_str(), aw, 4), 1);
        EXPECT_EQ(aw[0], row.wc);
    }
    // Escapes among 8-bit text: each character comes back in its place.
    const std::string s = std::string("a\x02\x01\x07") + "b";
    WCHAR16 aw[8] = {};
    ASSERT_EQ(RvcDescriptionToWide(s.c_str(), aw, 8), 3);
    EXPECT_EQ(aw[0], WCHAR16('a'));
    EXPECT_EQ(aw[1], WCHAR16(0x0700));
    EXPECT_EQ(aw[2], WCHAR16('b'));
    // A cut escape at the end ends the text; the out buffer's size is kept.
    EXPECT_EQ(RvcDescriptionToWide("x\x01\x05", aw, 8), 1);
    EXPECT_EQ(RvcDescriptionToWide("abcdef", aw, 3), 2);
    EXPECT_EQ(aw[2], 0);
}

TEST_F(CodeDescTest, EveryAppendStopsAtTheRoomAndEndsWithTheEllipsis)
{
    RVCTEXT t;
    for (int i = 0; i < 100; ++i)
        RvcAppend(t, "abcd");
    EXPECT_TRUE(t.fFull);
    EXPECT_LE(t.nChars, kRvcDescChars);
    const std::string strCut = RvcTestWord(11);
    ASSERT_GE(t.str.size(), strCut.size());
    EXPECT_EQ(t.str.substr(t.str.size() - strCut.size()), strCut);
    const std::string before = t.str;
    RvcAppend(t, "more");
    EXPECT_EQ(t.str, before) << "nothing is added once full";
    // Escapes count as one character each and are never split.
    RVCTEXT w;
    for (int i = 0; i < 300; ++i)
        RvcAppendWideChar(w, 0x1234);
    EXPECT_LE(w.nChars, kRvcDescChars);
    EXPECT_EQ((w.str.size() - strCut.size()) % 3, 0u);
}

TEST_F(CodeDescTest, EachDescriptionCutsItsOwnName)
{
    RVCNAME outer;
    std::strcpy(outer.sz, "Outer~o1~o2");
    EXPECT_EQ(RvcNextPart(outer), "Outer");
    RVCNAME inner;
    std::strcpy(inner.sz, "Inner~i1");
    EXPECT_EQ(RvcNextPart(inner), "Inner");
    EXPECT_EQ(RvcNextPart(inner), "i1");
    EXPECT_EQ(RvcNextPart(outer), "o1") << "the inner cut does not move the outer one";
    EXPECT_EQ(RvcNextPart(outer), "o2");
    EXPECT_EQ(RvcNextPart(outer), "");
}

} // namespace

namespace {

TEST_F(CodeDescTest, NeitherAPositionNorAReaderDescribesNothing)
{
    char sz[kRvcDescBufferSize] = "stale";
    const BYTE* p = nullptr;
    EXPECT_EQ(RvcFormatCodeText(&p, sz, nullptr), kRvcResultHidden);
    EXPECT_STREQ(sz, "");
    EXPECT_EQ(RvcFormatCodeText(nullptr, sz, nullptr), kRvcResultHidden);
}

} // namespace
