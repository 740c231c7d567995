// numbering_test.cpp: the numbering codes (token in, whole code out), the page-number position
// and line-numbering codes with their state functions, and the numbering queries.
#include "engine/instest.h"

#include "commands/celltest.h"

#include "boxes/edit/lookup.h"
#include "support/shorttextpackets.h"
#include "commands/numbering.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "format/handlers/structstate.h"

#include <string>
#include <vector>

namespace {

// The page-number position code's data: position, then (with the appearance) font, size,
// colours and attributes; a trailing byte for positions 9 and 10.
BYTES PagePosData(BYTE bPosition, BYTE bAppearance, WORD wFont, WORD wSize, DWORD dwAttrs, BYTES rgbs, int nTrail = -1)
{
    // The layout is positional. Bytes 3 and 4 are the font, 5 and 6 the size, both low byte first;
    // byte 7 is the position and bytes 12 to 15 the attribute word. A size of 300 (0x012C) is
    // therefore 0x2C, 0x01.
    BYTES v{0, 0, bAppearance, BYTE(wFont), BYTE(wFont >> 8), BYTE(wSize), BYTE(wSize >> 8), bPosition, 0xFF, 0xFF, 0, 0,
            BYTE(dwAttrs), BYTE(dwAttrs >> 8), BYTE(dwAttrs >> 16), BYTE(dwAttrs >> 24)};
    // The expected rows pass four colour bytes, so they take offsets 16 to 19 and the data is 22
    // bytes long before any trailing byte.
    v.insert(v.end(), rgbs.begin(), rgbs.end());
    v.push_back(0);
    v.push_back(0);
    // The default of -1 means that no trailing byte belongs to the code. Zero would be appended
    // like any other value.
    if (nTrail >= 0)
        v.push_back(BYTE(nTrail));
    return v;
}

// A display code as the engine inserts it: with flags 0x03 it is followed by its closing partner.
BYTES Display(WORD wCode, const BYTES& data)
{
    BYTES v = W(wCode, 3, data);
    // The closing partner is one subgroup up, since the subgroup is the high byte: 0x04DA closes
    // with 0x05DA. It carries no data.
    const BYTES end = W(WORD(wCode + 0x100), 3);
    v.insert(v.end(), end.begin(), end.end());
    return v;
}

// Some tests leave a saved insertion mark and font lists in the global engine state. The fixture
// owns both and gives them back in TearDown, so a test that stops early at an ASSERT leaves
// nothing behind for the next one.
class Numbering : public InsBytesTest {
protected:
    void TearDown() override
    {
        // kEngMarkNone stands for no mark, so only a mark that was really saved is freed. The
        // handle is then reset so that no later code can use or free it again.
        if (g_eng.doc.hSavedInsertMark != kEngMarkNone)
            EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
        // The lists were created over m_pArea, so they are released while the base fixture is
        // still set up.
        if (m_bFonts)
            EngFontListsFree(&g_eng.pfx.fonts);
        InsBytesTest::TearDown();
    }
    // Calls the command function directly, without the executor. Bad parameters are therefore not
    // turned away first, and the return value is the command's own.
    static int Run(WORD wNumber, const std::vector<TCELL>& cells, int (*pfn)(CQMToken*))
    {
        CQMToken tok(wNumber);
        FillTokenCells(tok, cells);
        return pfn(&tok);
    }
    static int State(const std::vector<TCELL>& cells, int (*pfn)(CQMToken*))
    {
        // Both state functions are run with this one number, the line-numbering one too, so the
        // rows differ only in their cells.
        CQMToken tok(0x0067);
        FillTokenCells(tok, cells);
        return pfn(&tok);
    }
    void UseFonts()
    {
        // A failed ASSERT leaves only this helper, not the test. The flag below then stays false
        // and TearDown does not free lists that were never created.
        ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, m_pArea), 1);
        m_bFonts = true;
    }
    // The mark goes into a single global handle that TearDown frees. Call this once per test, as a
    // second call would overwrite the first handle.
    void SaveInsertionPoint() { g_eng.doc.hSavedInsertMark = EngMarkSave(); }
    bool m_bFonts = false;
};

TEST_F(Numbering, EachCommandInsertsItsWholeCode)
{
    const BYTES z{0};
    // In the set commands' codes a count word comes before the values, and each value is stored
    // low byte first: three values give 3, 0, and 0x1234 gives 0x34, 0x12.
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<TCELL> cells;
        BYTES code;
    } rows[] = {
        {"PageNumber without a value stores count 0", 0x0076, {}, W(0x02D8, 0, {0, 0})},
        {"PageNumber with three values", 0x0076, {{'u', 5}, {'u', 0x1234}, {'u', 7}},
         W(0x02D8, 0, {3, 0, 5, 0, 0x34, 0x12, 7, 0})},
        {"LineNumberSet is kind 9", 0x007B, {{'u', 12}}, W(0x09D8, 0, {1, 0, 12, 0})},
        {"set the footnote number", 0x0272, {{'u', 9}}, W(0x07D8, 0, {1, 0, 9, 0})},
        {"PageNumberIncrement", 0x0068, {}, W(0x02DB, 0, z)},
        {"VolumeNumberDecrement", 0x0072, {}, W(0x05DC, 0, z)},
        {"FootnoteNumberDecrement", 0x0074, {}, W(0x07DC, 0, z)},
        {"PageNumberDisplay is subgroup 4", 0x0082, {}, Display(0x04DA, z)},
        {"ChapterNumberDisplay is subgroup 8", 0x0084, {}, Display(0x08DA, z)},
        {"EndnoteNumberDisplay is subgroup 16", 0x0088, {}, Display(0x10DA, z)},
        {"TotalPagesDisplay is subgroup 20", 0x03C4, {}, Display(0x14DA, z)},
        {"PageNumberMethod upper Roman", 0x007C, {{'i', 4}}, W(0x02D9, 0, {0, 4})},
        {"LineNumberingMethod without a method", 0x0081, {}, W(0x09D9, 0, {0, 0})},
        {"TotalPagesMethod", 0x03C3, {{'i', 1}}, W(0x0AD9, 0, {0, 1})},
        {"PageNumberDisplayFormat", 0x0066, {}, Display(0x40D4, {})},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The text is built afresh for each row, so codes from earlier rows cannot pile up. With
        // the cursor at 0 the new code lands in front of "ab".
        Make({Ch("ab")}, 0);
        EXPECT_EQ(Run(row.wNumber, row.cells, EdtNumberingCommand), 0);
        ExpectText({row.code, Ch("ab")});
    }
    Make({Ch("ab")}, 0);
    // A number outside the family must answer -93 and leave the text as it was.
    EXPECT_EQ(Run(0x0089, {}, EdtNumberingCommand), -93) << "not a numbering command";
    ExpectText({Ch("ab")});
}

TEST_F(Numbering, PageNumberPositionMapsThePositionAndReadsTheAppearanceOnlyWhenAsked)
{
    const BYTES noColours{0, 0, 0, 0};
    // A '-' cell is a parameter that was not given. In the appearance row, size 100 is stored as
    // 300, and attributes 0 and 3 set bits 0 and 3, which makes 0x09. When the first attribute is
    // unset the word is 0, even though a 3 follows.
    struct ROW {
        const char* name;
        std::vector<TCELL> cells;
        BYTES data;
    } rows[] = {
        {"position 10 is 8 and a trailing 10", {{'i', 10}, {'i', 0}}, PagePosData(8, 0, 0, 0, 0, noColours, 10)},
        {"position 9 is 4 and a trailing 9", {{'i', 9}, {'i', 0}}, PagePosData(4, 0, 0, 0, 0, noColours, 9)},
        {"position 7 has no trailing byte", {{'i', 7}, {'i', 0}}, PagePosData(7, 0, 0, 0, 0, noColours)},
        {"Default 0 ignores every later parameter",
         {{'i', 2}, {'i', 0}, {'s', 0, u"Serif"}, {'x', 200}, {'e', 9}, {'e', 9}, {'e', 9}, {'e', 9}, {'i', 3}},
         PagePosData(2, 0, 0, 0, 0, noColours)},
        {"the appearance: size times 3, colours, attribute bits",
         {{'i', 6}, {'i', 1}, {'-'}, {'x', 100}, {'e', 1}, {'e', 2}, {'e', 3}, {'e', 4}, {'i', 0}, {'i', 3}},
         PagePosData(6, 1, 0, 300, 0x09, {1, 2, 3, 4})},
        {"an unset first attribute clears the word",
         {{'i', 6}, {'i', 1}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'i', 3}},
         PagePosData(6, 1, 0, 0, 0, noColours)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        EXPECT_EQ(Run(0x0067, row.cells, EdtPageNumberPosition), 0);
        ExpectText({VI(0x03D1, {0}, row.data), Ch("ab")});
    }
}

TEST_F(Numbering, AppearanceFieldsNotGivenKeepTheCodeInForce)
{
    // The code in force has a size, an attribute and four colours that all differ from zero, so a
    // field that is wrongly cleared shows up in the comparison.
    const BYTES before = VI(0x03D1, {0}, PagePosData(1, 1, 0, 360, 0x04, {10, 20, 30, 40}));
    Make({before, Ch("ab")}, 1);
    // Only the position, the request for the appearance and the first colour are given. Font and
    // size are unset and the rest are missing altogether; both ways of leaving a field out keep
    // the earlier value.
    EXPECT_EQ(Run(0x0067, {{'i', 3}, {'i', 1}, {'-'}, {'-'}, {'e', 99}}, EdtPageNumberPosition), 0);
    // The new code takes the place of the one right before it.
    ExpectText({VI(0x03D1, {0}, PagePosData(3, 1, 0, 360, 0x04, {99, 20, 30, 40})), Ch("ab")});
}

TEST_F(Numbering, AFaceNameIsAFontPacketAndAFoundOneGainsAUse)
{
    // Face names are resolved through the font lists, so these have to exist before the first
    // command runs.
    UseFonts();
    Make({Ch("ab")}, 0);
    ASSERT_EQ(Run(0x0067, {{'i', 1}, {'i', 1}, {'s', 0, u"Mono"}}, EdtPageNumberPosition), 0);
    bool fFound = true;
    // Looking the face up in lower case must reach the packet that the command made for "Mono".
    const WORD wFont = EdtFontPacketForFace(reinterpret_cast<LPCWSTR16>(u"mono"), &fFound);
    ASSERT_NE(wFont, 0);
    EXPECT_TRUE(fFound) << "names compare without regard to case";
    // The count is read after the lookup, so whatever the lookup does to it is already included
    // when the second command is measured.
    const LONG lUses = getPrefixCount(m_pArea, wFont);
    WCHAR16 wz[16] = {};
    EdtFontPacketFace(wFont, wz, 16);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wz)), u"Mono");

    Make({Ch("ab")}, 0);
    ASSERT_EQ(Run(0x0067, {{'i', 1}, {'i', 1}, {'s', 0, u"Mono"}}, EdtPageNumberPosition), 0);
    EXPECT_EQ(getPrefixCount(m_pArea, wFont), lUses + 1) << "the found font gains the new code's use";
    // The font record is asked for behind the inserted code, where that code is in force.
    GoTo(DWORD(Text().size()));
    const FONTENTRY* pRecord = EdtPageNumberFontRecord();
    ASSERT_NE(pRecord, nullptr) << "the dialog's font record";
    EXPECT_EQ(pRecord->wPacketId, wFont);
    EXPECT_EQ(EdtLineNumberFontRecord(), nullptr) << "no line-numbering font";
    // The font's packet identifier appears twice: in the code's identifier list and again in the
    // data's font bytes.
    ExpectText({VI(0x03D1, {wFont}, PagePosData(1, 1, wFont, 0, 0, {0, 0, 0, 0})), Ch("ab")});
}

TEST_F(Numbering, LineNumberingWritesTwentyNineBytesAndKeepsAbsentOptions)
{
    // Eight parameters: no appearance.
    Make({Ch("ab")}, 0);
    EXPECT_EQ(Run(0x00AB, {{'i', 1}, {'i', 0}, {'i', 1}, {'i', 0}, {'i', 1}, {'m', 600}, {'u', 5}, {'e', 2}}, EdtLineNumbering), 0);
    // The flags are in byte 7. The measure 600 is 0x0258 and follows as 0x58, 0x02, then come the
    // number 5 as a word and the enumeration 2.
    const BYTES data{0, 0, 0, 0, 0, 0, 0, 0x85, 0x58, 0x02, 5, 0, 2, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const BYTES code = VI(0x12D3, {0}, data);
    ExpectText({code, Ch("ab")});

    // After it, only State off: the other bits and values stay; with the appearance asked.
    Make({code, Ch("ab")}, 1);
    EXPECT_EQ(Run(0x00AB, {{'i', 0}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'i', 1}, {'-'}, {'x', 10}, {'e', 7}},
                  EdtLineNumbering), 0);
    // The expected data starts from the old code: clearing State turns 0x85 into 0x84, size 10 is
    // stored as 30, and byte 21 takes the first colour.
    BYTES after = data;
    after[7] = 0x84;
    after[2] = 1;
    after[5] = 30;
    after[21] = 7;
    ExpectText({VI(0x12D3, {0}, after), Ch("ab")});
}

TEST_F(Numbering, StateFunctionsNameTheFirstBadParameter)
{
    struct ROW {
        const char* name;
        bool fLine;
        std::vector<TCELL> cells;
        // The answer is the one-based place of the first parameter that is not acceptable, and 0
        // when all are. A plain integer where the fifth cell must be an enumeration answers 5.
        int iAnswer;
    } rows[] = {
        {"position: one parameter", false, {{'i', 1}}, 1},
        {"position: a text Default", false, {{'i', 1}, {'s', 0, u"x"}}, 2},
        {"position: a number as the font", false, {{'i', 1}, {'i', 1}, {'i', 3}}, 3},
        {"position: a colour that is no enumeration", false, {{'i', 1}, {'i', 1}, {'-'}, {'x', 10}, {'i', 4}}, 5},
        {"position: attribute 16", false, {{'i', 1}, {'i', 1}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'i', 2}, {'i', 16}}, 10},
        {"position: an unset attribute is allowed", false, {{'i', 1}, {'i', 1}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}}, 0},
        {"line: no parameters", true, {}, 1},
        {"line: State 2", true, {{'i', 2}}, 1},
        {"line: Default 2", true, {{'i', 1}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'i', 2}}, 9},
        {"line: first number not 16-bit", true, {{'i', 1}, {'-'}, {'-'}, {'-'}, {'-'}, {'-'}, {'i', 3}}, 7},
        {"line: a good one", true, {{'i', 1}, {'i', 0}, {'-'}, {'-'}, {'i', 1}, {'m', 10}, {'u', 1}, {'e', 1}}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(State(row.cells, row.fLine ? EdtLineNumberingState : EdtPageNumberPositionState), row.iAnswer);
    }
}

TEST_F(Numbering, TheExecutorRefusesABadPositionAndRunsAGoodOne)
{
    Make({Ch("ab")}, 0);
    CQMToken bad(0x0067);
    FillTokenCells(bad, {{'i', 1}});
    // One parameter is too few for the position command, so the executor stops before the command
    // and the text stays unchanged.
    EXPECT_EQ(TokExecProductCommand(&bad), kExecBadParams);
    ExpectText({Ch("ab")});
    CQMToken good(0x0082);
    EXPECT_EQ(TokExecProductCommand(&good), kExecDone);
    ExpectText({Display(0x04DA, {0}), Ch("ab")});
}

TEST_F(Numbering, QueriesReadTheStateAtTheInsertionPoint)
{
    // The attribute word holds two values: 0x00030002 is read back as 2 from the low half and 3
    // from the high half.
    const BYTES pos = VI(0x03D1, {0}, PagePosData(4, 1, 0, 360, 0x00030002, {10, 20, 30, 40}, 9));
    Make({pos, Ch("ab")}, 1);
    // The queries work from the saved mark, so it is set behind the code whose state they should
    // report.
    SaveInsertionPoint();
    int cCells = 0;
    TOKENPARAM* p = EdtPageNumberPositionQuery(0x401C, nullptr, 0, &cCells);
    ASSERT_EQ(cCells, 10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0].GetValue(), 4);
    EXPECT_TRUE(p[2].IsString());
    // The size comes back as stored; it is not divided by the 3 that the command multiplies by.
    EXPECT_EQ(p[3].GetValue(), 360);
    EXPECT_EQ(p[4].GetValue(), 10);
    EXPECT_EQ(p[7].GetValue(), 40);
    EXPECT_EQ(p[8].GetValue(), 2);
    EXPECT_EQ(p[9].GetValue(), 3);
    EngParamArrayFree(p);

    p = EdtLineNumberingQuery(0x403A, nullptr, 0, &cCells);
    ASSERT_EQ(cCells, 16);
    EXPECT_EQ(p[0].GetValue(), 0) << "no line numbering in force";
    EngParamArrayFree(p);

    // The paragraph number method: characters whenever the level byte is 0x60 or more.
    g_fmtStruct.bParaNumber = 0x60;
    p = EdtNumberingQuery(0x404C, nullptr, 0, &cCells);
    ASSERT_EQ(cCells, 1);
    EXPECT_EQ(p[0].GetValue(), 5);
    EngParamArrayFree(p);
    // The format state is global, so the level byte is put back for the tests that follow.
    g_fmtStruct.bParaNumber = 0;

    // An unlisted number: one unset cell.
    p = EdtNumberingQuery(0x4100, nullptr, 0, &cCells);
    ASSERT_EQ(cCells, 1);
    EXPECT_FALSE(p[0].IsSet());
    EngParamArrayFree(p);
}

// The page-number format is the text of the format packet of the insertion point's page record.
TEST_F(Numbering, ThePageNumberFormatQueryReadsThePagesFormatText)
{
    Make({Ch("ab")}, 1);
    SaveInsertionPoint();
    // Copies the text out before freeing the array, so that nothing reads the cell's pointer
    // afterwards.
    const auto ask = []() {
        int cCells = 0;
        TOKENPARAM* p = EdtPageNumberFormatQuery(0x413A, nullptr, 0, &cCells);
        std::u16string s;
        if (p != nullptr && cCells == 1 && p[0].IsString() && p[0].GetPointer() != nullptr)
            for (auto* q = static_cast<const WCHAR16*>(p[0].GetPointer()); *q != 0; ++q)
                s.push_back(char16_t(*q));
        EXPECT_EQ(cCells, 1);
        EngParamArrayFree(p);
        return s;
    };
    EXPECT_EQ(ask(), u"") << "no page laid out";
    DSPPAGE page{};
    page.numberText = 7;
    // The page record is a local variable. The list's pointer is saved here and restored at the
    // end, so it never outlives the record it points to.
    BYTE* pSaved = g_eng.doc.aLists[kDspListPages].pCurrent;
    g_eng.doc.aLists[kDspListPages].pCurrent = reinterpret_cast<BYTE*>(&page);
    CShortTextPackets texts;
    // Characters are stored low byte first, so 0x20, 0xF9 is U+F920. The zero pair ends the text
    // and the Z behind it is not read.
    texts.Set(7, {'P', 0, 0x20, 0xF9, '-', 0, 0, 0, 'Z', 0});
    EXPECT_EQ(ask(), u"P\xF920-") << "up to the first 0";
    // 120 bytes are 60 characters; the limit of 100 bytes leaves 50.
    texts.Set(7, BYTES(2 * 60, 'x'));
    EXPECT_EQ(ask().size(), 50u) << "at most 100 bytes";
    texts.Set(7, {});
    EXPECT_EQ(ask(), u"\xF920") << "an empty text: the page number";
    g_eng.doc.aLists[kDspListPages].pCurrent = pSaved;
}

}  // namespace
