// tabledef_test.cpp: the table definition code forward and back: the table it opens, its saved
// area, the refusal of too many columns and the dissolving of a table inside a table.
#include "format/handlers/handlertest.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/tabledef.h"
#include "format/interp/interp.h"
#include "tables/breaktests.h"
#include "tables/delseams.h"
#include "tables/tablerecord.h"
#include "tables/tblseams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr WORD kDef = 0x2AD4;
constexpr WORD kColumnsCode = 0x2BD4;
// The table-end stand-in answers 0 for one code word the test names: after the row breaks this
// character stands for the inner table's end code.
constexpr BYTE kEndMark = '#';

class TableDefinition : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        Clean();
    }
    void TearDown() override
    {
        Clean();
        HandlerTest::TearDown();
    }
    static void Clean()
    {
        g_eng.doc.bTableState = 0;
        FmtTableStateReset();
        g_tblRecord = TBLRECORD{};
        g_fmt.cTableColumns = 0;
        g_fmt.iCellColumn = g_fmt.iCellRow = -1;
        g_wTblTableEndCode = 0;
        g_tblDelSeams.iRowBreakAnswer = 1;
        g_fmt.wOpenStyle = 0;
    }
    // A definition of cColumns columns (column i: flag byte i + 1, width 100 x (i + 1)): flags 5,
    // alignment 2, position 0x1234, bytes 1-4, then the optional fields and skew block given.
    static BYTES Def(UINT cColumns, BYTES optional = {}, std::vector<WORD> ids = {})
    {
        BYTES d = {0x05, 0x02, 0x34, 0x12, 1, 2, 3, 4};
        const UINT cb = cColumns * kTblColRecSaved;
        d.push_back(BYTE(cb));
        d.push_back(BYTE(cb >> 8));
        for (UINT i = 0; i < cColumns; ++i) {
            BYTES col(kTblColRecSaved, 0);
            col[0] = BYTE(i + 1);
            col[1] = BYTE(100 * (i + 1));
            col[2] = BYTE((100 * (i + 1)) >> 8);
            d.insert(d.end(), col.begin(), col.end());
        }
        d.insert(d.end(), optional.begin(), optional.end());
        VARCODEDEF def{BYTE(kDef), BYTE(kDef >> 8), BYTE(ids.empty() ? 0 : kVarFlagHasIds)};
        def.pIds = ids.data();
        def.nIds = UINT(ids.size());
        def.pData = d.data();
        def.cbData = UINT(d.size());
        return EngVarCodeMake(def);
    }
    // The optional fields (byte, two words, byte) and the skew block with these angles.
    static BYTES Skew(WORD wFirst, WORD wSecond)
    {
        return {9, 0, 0, 0, 0, 0, BYTE(wFirst), BYTE(wFirst >> 8), BYTE(wSecond), BYTE(wSecond >> 8), 0, 0, 0};
    }
    // The table values before the definition: 7 columns, column 3, right-aligned, packet 0x77,
    // column 0 with flag byte 0x66, and the line geometry 11, 22, 33, 44.
    static void Previous()
    {
        g_fmt.cTableColumns = 7;
        g_fmt.iCellColumn = 3;
        g_fmtTbl.tableAlign = 1;
        g_fmtTbl.tablePos = 0x0505;
        g_fmtTbl.packetIds = {0x77, 0, 0, 0, 0, 0x78};
        g_tblRecord.columns[0].flags = 0x66;
        g_tblRecord.columns[0].attr = 0x1357;
        g_fmt.wParaLeft = 11;
        g_fmt.wParaRight = 22;
        g_fmt.wLimitLeft = 33;
        g_fmt.wLimitRight = 44;
    }
    static bool Called(const char* pszName)
    {
        for (const auto& c : EngSeamCalls()) {
            if (std::string(c.pszName) == pszName)
                return true;
        }
        return false;
    }
    // The first single-byte break whose table flags (0x70) are bFlag.
    static BYTE BreakWith(BYTE bFlag)
    {
        for (UINT b = 0xAE; b <= 0xCF; ++b) {
            const UINT i = EngBreakIndex(WORD(b));
            if (i != kEngNoBreak && (EngBreakFlags(i) & kEngBreakTable) == bFlag)
                return BYTE(b);
        }
        return 0;
    }
};

TEST_F(TableDefinition, ADefinitionOpensItsTableAndSavesThePreviousOne)
{
    Previous();
    MakeAt({Def(3, Skew(0, 30), {0x11, 0x12, 0x13, 0x14, 0x15, 0x16}), Ch("a")});
    EngSeamCallsClear();
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);

    EXPECT_EQ(g_tblRecord.cColumns, 3u);
    EXPECT_EQ(g_tblRecord.columns[2].flags, 3);
    EXPECT_EQ(g_tblRecord.columns[2].awSize[0], 300);
    EXPECT_EQ(g_tblRecord.rowWords[0], 0xFFFF);
    EXPECT_EQ(g_tblRecord.optByte1, 9);
    EXPECT_EQ(g_tblRecord.startOffset, 0u);
    EXPECT_EQ(g_fmtTbl.tableFlags, 5);
    EXPECT_EQ(g_fmtTbl.tableAlign, 2);
    EXPECT_EQ(g_fmtTbl.tablePos, 0x1234);
    EXPECT_EQ(g_fmtTbl.tableBytes[3], 4);
    EXPECT_EQ(g_fmtTbl.packetIds, (std::array<WORD, 6>{0x11, 0x12, 0x13, 0x14, 0x15, 0}))
        << "five ids from the code, the sixth cleared";
    EXPECT_EQ(g_fmt.cTableColumns, 0);
    EXPECT_EQ(g_fmt.iCellColumn, -1);
    EXPECT_TRUE(Called("TblPrepareRecord"));
    EXPECT_TRUE(Called("FmtColumnStateOn"));

    const BYTES s = Saved();
    ASSERT_EQ(s.size(), 3u * 19 + 45);
    EXPECT_EQ(FmtGetWord(&s[0]), 7);
    EXPECT_EQ(FmtGetWord(&s[2]), 3);
    EXPECT_EQ(s[6], 1) << "the previous alignment";
    EXPECT_EQ(FmtGetWord(&s[7]), 0x0505);
    EXPECT_EQ(s[13], 0x66) << "column 0's flag byte as it was";
    EXPECT_EQ(FmtGetWord(&s[13 + 17]), 0x1357);
    EXPECT_EQ(FmtGetWord(&s[13 + 3 * 19]), 0x77) << "the previous packet ids";
    EXPECT_EQ(FmtGetWord(&s[13 + 3 * 19 + 10]), 0x78);
    const size_t iGeo = s.size() - 8;
    EXPECT_EQ(BYTES(s.begin() + ptrdiff_t(iGeo), s.end()), (BYTES{11, 0, 22, 0, 33, 0, 44, 0}));
}

TEST_F(TableDefinition, SkewFactorsAreTangentsAndAnUnusableOneMeansNoSkew)
{
    struct ROW { const char* name; BYTES optional; double dFirst; double dSecond; };
    const double d30 = std::tan(30 * std::numbers::pi / 180);
    const ROW rows[] = {
        {"no skew block", {}, 1.0, 1.0},
        {"both angles 0", Skew(0, 0), 1.0, 1.0},
        {"first 60, second 30", Skew(60, 30), d30, d30},
        {"first 90 gives tan 0: no skew", Skew(90, 0), 0.0, 1.0},
        {"second 90 is not finite: no skew", Skew(0, 90), 1.0, 0.0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Clean();
        MakeAt({Def(2, r.optional), Ch("a")});
        EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
        EXPECT_NEAR(g_tblRecord.tanFirst, r.dFirst, 1e-12);
        EXPECT_NEAR(g_tblRecord.tanSecond, r.dSecond, 1e-12);
        if (r.dFirst == 1.0) {
            EXPECT_EQ(g_tblRecord.tanFirst, 1.0) << "exactly";
        }
    }
}

TEST_F(TableDefinition, AnOpenParagraphStyleWithoutItsCodeBeforeDeletesTheDefinition)
{
    g_fmt.wOpenStyle = 5;
    g_fmt.bLineState = 0;
    MakeAt({Def(2), Ch("a")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({Ch("a")}));
    EXPECT_EQ(g_tblRecord.cColumns, 0u);

    // With the style code before the cursor the definition stays for the step to read again.
    const BYTES style = W(0x04DD);
    MakeAt({style, Def(2), Ch("a")}, 1);
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({style, Def(2), Ch("a")}));
    EXPECT_EQ(Cursor(), DWORD(style.size()));
}

TEST_F(TableDefinition, MoreThan64ColumnsIsIgnored)
{
    MakeAt({Def(65), Ch("a")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActIgnore);
    EXPECT_EQ(g_tblRecord.cColumns, 0u);
    EXPECT_TRUE(Saved().empty()) << "no saved area is made";
    MakeAt({Def(64), Ch("a")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Saved().size(), 64u * 19 + 45);
}

TEST_F(TableDefinition, ADamagedColumnBlockIsNotRead)
{
    BYTES code = Def(2);
    MakeAt({code, Ch("a")});
    // The block's length word claims more than the data holds.
    const FMTHCODE c = Code();
    FmtPutWord(c.pData + 8, WORD(c.cbData));
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_tblRecord.cColumns, 0u);
    EXPECT_TRUE(Saved().empty());
}

TEST_F(TableDefinition, SteppingBackRestoresThePreviousTable)
{
    Previous();
    MakeAt({Def(2, {}, {0x21, 0x22}), Ch("a")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    ASSERT_NE(g_fmtTbl.tableAlign, 1);
    g_fmt.wParaLeft = g_fmt.wLimitRight = 999;
    g_tblRecord.columns[0].flags = 0;

    EXPECT_EQ(FmtTableDefinitionBack(nullptr), 0);
    EXPECT_EQ(g_fmt.cTableColumns, 7);
    EXPECT_EQ(g_fmt.iCellColumn, 3);
    EXPECT_EQ(g_fmtTbl.tableAlign, 1);
    EXPECT_EQ(g_fmtTbl.tablePos, 0x0505);
    EXPECT_EQ(g_fmtTbl.packetIds, (std::array<WORD, 6>{0x77, 0, 0, 0, 0, 0x78}));
    EXPECT_EQ(g_tblRecord.columns[0].flags, 0x66);
    EXPECT_EQ(g_fmt.wParaLeft, 11);
    EXPECT_EQ(g_fmt.wLimitRight, 44);

    // A replay takes the code's values without touching the saved area.
    const BYTES saved = Saved();
    EXPECT_EQ(FmtApplyTableDefinition(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtTbl.tableAlign, 2);
    EXPECT_EQ(Saved(), saved);
}

TEST_F(TableDefinition, ADefinitionInsideATableDissolvesTheInnerTable)
{
    const BYTE bCell = BreakWith(0x10);
    const BYTE bEnd = kCodeHardReturn;    // stands for the inner table's end code
    ASSERT_NE(bCell, 0);
    ASSERT_EQ(TblIsNotCellBreak(bCell), 0);
    ASSERT_EQ(TblIsNotCellBreak(WORD('a')), 1);
    g_wTblTableEndCode = bEnd;
    g_eng.doc.bTableState = kEngTableIn;
    const BYTES cellCode = EngVarCodeMake(VARCODEDEF{0xE0, 0x18, 0});

    MakeAt({Ch("x"), Def(2), W(kColumnsCode), Ch("a"), B(bCell), Ch("b"), B(bEnd), Ch("z")}, 1);
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({Ch("x"), Ch("a"), cellCode, Ch("b"), Ch("z")}));
    EXPECT_EQ(Cursor(), 1u) << "the cursor returns to where the walk began";
    EXPECT_EQ(g_tblRecord.cColumns, 0u) << "the inner table is not opened";

    // A definition too short to hold its column block is passed over, the table left alone.
    MakeAt({W(kDef), Ch("a"), B(bCell), B(bEnd)});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Text(), Txt({W(kDef), Ch("a"), B(bCell), B(bEnd)}));

    // Without an end code the walk runs to the end of the text.
    MakeAt({Def(2), Ch("a"), B(bCell), Ch("b")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Text(), Txt({Ch("a"), cellCode, Ch("b")}));
}

TEST_F(TableDefinition, TheFirstInnerRowBreakGoesAndLaterOnesBecomeHardReturns)
{
    // The row-break stand-in calls every code a row break: only breaks follow the definition.
    const BYTE bEnd = kEndMark;
    g_wTblTableEndCode = bEnd;
    g_tblDelSeams.iRowBreakAnswer = 0;
    g_eng.doc.bTableState = kEngTableIn;
    Page()->bodyBottom = 12000;   // a body the lines fit in: no page ends, no page balancing
    MakeAt({Def(1), B(kCodeHardReturn), B(kCodeHardReturn), B(kCodeHardReturn), Ch("#")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActInterpretNext);
    // Stepping over a hard return stores its break data, which may give it its long form: the
    // first one put in stays where it was put.
    const BYTES text = Text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), kCodeHardReturn);
    EXPECT_EQ(std::count(text.begin(), text.end(), bEnd), 0) << "the end code goes";
    EXPECT_EQ(std::count(text.begin(), text.end(), kDef & 0xFF), 0) << "the definition goes";
    EXPECT_EQ(Cursor(), 0u);
}

}  // namespace
