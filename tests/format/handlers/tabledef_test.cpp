// tabledef_test.cpp: the table definition code forward and back: the table it opens, its saved
// area, the bound of its format block and the dissolving of a table inside a table.
#include "codes/styletree.h"
#include "format/handlers/handlertest.h"

#include "engine/breaks.h"
#include "format/breaks/linemeasure.h"
#include "engine/codes.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/tablecolseams.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "docwnd/webtable.h"
#include "engine/listtable.h"
#include "engine/pfxcache.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/handlercode.h"
#include "engine/fmtgroupstate.h"
#include "platform/maker/wds/wds.h"
#include "format/handlers/tabledef.h"
#include "format/interp/interp.h"
#include "tables/altfill.h"
#include "tables/breaktests.h"
#include "tables/tablerecord.h"

#include "engine/pfxcontext.h"
#include "reference/namedsearch.h"

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr WORD kDef = 0x2AD4;
constexpr WORD kColumnsCode = 0x2BD4;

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
    // Tab stops every 100 units: the cell codes a dissolved table leaves are laid out as tabs,
    // and each finds a stop to move to.
    static void TabStopsEverywhere()
    {
        g_fmt.fmtMode |= kFmtModeKeepParaLimits;   // the fixture's page has no width: keep a line's
        g_fmt.wParaLeft = g_fmt.wLimitLeft = 0;    // room set here
        g_fmt.wParaRight = g_fmt.wLimitRight = 9600;
        g_fmt.tabRelative = 1;
        for (UINT i = 0; i < g_fmt.tabStops.size(); ++i) {
            g_fmt.tabStops[i] = SHORT(100 * (i + 1));
            g_fmt.tabKinds[i] = 0;
        }
    }
    // The text with the formatter area the layout gave each alignment code (group 0xE0) taken
    // out again, as the codes stand when they are written.
    BYTES TextWithoutAlignAreas() const
    {
        const BYTES t = Text();
        BYTES v;
        for (size_t i = 0; i < t.size();) {
            if (t[i] == 0xE0 && i + 4 <= t.size()) {
                const size_t cb = t[i + 2] | (t[i + 3] << 8);
                const BYTES bare = EngVarCodeMake(VARCODEDEF{0xE0, t[i + 1], BYTE(t[i + 4] & ~0x40)});
                v.insert(v.end(), bare.begin(), bare.end());
                i += cb > 0 ? cb : 1;
                continue;
            }
            v.push_back(t[i++]);
        }
        return v;
    }
    static void Clean()
    {
        g_eng.doc.bTableState = 0;
        FmtTableStateReset();
        g_tblLayout = TBLLAYOUT{};
        g_fmt.cTableColumns = 0;
        g_fmt.iCellColumn = g_fmt.iCellRow = -1;
        g_fmt.wOpenStyle = 0;
    }
    // A definition of cColumns columns (column i: flag byte i + 1, width 100 x (i + 1)): flags 5,
    // alignment 2, position 0x1234, bytes 1-4, then the optional fields and skew block given.
    static BYTES Def(UINT cColumns, BYTES optional = {}, std::vector<WORD> ids = {})
    {
        BYTES d = {0x05, 0x02, 0x34, 0x12, 1, 2, 3, 4};
        const UINT cb = cColumns * kTblColumnSavedSize;
        d.push_back(BYTE(cb));
        d.push_back(BYTE(cb >> 8));
        for (UINT i = 0; i < cColumns; ++i) {
            BYTES col(kTblColumnSavedSize, 0);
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
    // A definition (flags 5, alignment 2, position 0x1234, bytes 1-4) with this format block and
    // the optional fields after it.
    static BYTES DefWithBlock(const BYTES& block, const BYTES& optional, std::vector<WORD> ids)
    {
        BYTES d = {0x05, 0x02, 0x34, 0x12, 1, 2, 3, 4, BYTE(block.size()), BYTE(block.size() >> 8)};
        d.insert(d.end(), block.begin(), block.end());
        d.insert(d.end(), optional.begin(), optional.end());
        VARCODEDEF def{BYTE(kDef), BYTE(kDef >> 8), BYTE(kVarFlagHasIds)};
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
        g_fmtTbl.columnDefs[0].widthFlags = 0x66;
        g_fmtTbl.columnDefs[0].attr = 0x1357;
        g_fmtTbl.columnDefs[6].storedWidth = 0x0777;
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
};

TEST_F(TableDefinition, ADefinitionOpensItsTableAndSavesThePreviousOne)
{
    Previous();
    MakeAt({Def(3, Skew(0, 30), {0x11, 0x12, 0x13, 0x14, 0x15, 0x16}), Ch("a")});
    EngSeamCallsClear();
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);

    // The variable part is the format block, not columns: these bytes (presence 0x6401, then
    // fill parts of size 0) hold no border part and no fill a cell could take.
    EXPECT_TRUE(g_tblLayout.borderPart.empty());
    TBLFILLVALUE fill;
    EXPECT_FALSE(TblFirstFill(&fill));
    EXPECT_FALSE(TblSecondFill(&fill));
    EXPECT_EQ(g_tblLayout.rowWords[0], 0xFFFF);
    EXPECT_EQ(g_tblLayout.bSettings, 9);
    EXPECT_EQ(g_tblLayout.startOffset, 0u);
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

    // The saved area keeps the previous table: its seven columns, not the code's three.
    const BYTES s = Saved();
    ASSERT_EQ(s.size(), 7u * 19 + 45);
    EXPECT_EQ(FmtGetWord(&s[0]), 7);
    EXPECT_EQ(FmtGetWord(&s[2]), 3);
    EXPECT_EQ(s[6], 1) << "the previous alignment";
    EXPECT_EQ(FmtGetWord(&s[7]), 0x0505);
    EXPECT_EQ(s[13], 0x66) << "column 0's width flags as they were";
    EXPECT_EQ(FmtGetWord(&s[13 + 7]), 0x1357) << "its attribute word";
    EXPECT_EQ(FmtGetWord(&s[13 + 6 * 19 + 17]), 0x0777) << "the last column's stored width";
    EXPECT_EQ(FmtGetWord(&s[13 + 7 * 19]), 0x77) << "the previous packet ids";
    EXPECT_EQ(FmtGetWord(&s[13 + 7 * 19 + 10]), 0x78);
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
        EXPECT_NEAR(g_tblLayout.tanFirst, r.dFirst, 1e-12);
        EXPECT_NEAR(g_tblLayout.tanSecond, r.dSecond, 1e-12);
        if (r.dFirst == 1.0) {
            EXPECT_EQ(g_tblLayout.tanFirst, 1.0) << "exactly";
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
    EXPECT_EQ(g_eng.doc.bTableState & kEngTableIn, 0) << "no table is opened";

    // With the style code before the cursor the definition stays for the step to read again.
    const BYTES style = W(0x04DD);
    MakeAt({style, Def(2), Ch("a")}, 1);
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({style, Def(2), Ch("a")}));
    EXPECT_EQ(Cursor(), DWORD(style.size()));
}

// A definition's format block is read whole while it lies inside the code's data, however long:
// its border part and that part's line styles are the table's, and the fields after the block
// are read past it. A block whose length runs one byte past the data is passed over, nothing read.
TEST_F(TableDefinition, AFormatBlockIsBoundByTheCodeNotByAColumnCount)
{
    // The block as 65 saved columns would fill it: the shortest a column count of 64 refused.
    constexpr UINT kColumnsBlock = 65 * kTblColumnSavedSize;
    struct ROW { const char* name; UINT cbPart; bool fPastData; };
    const ROW rows[] = {
        {"a short block", 40, false},
        {"a block one byte short of 65 columns", kColumnsBlock - 3, false},
        {"a block the size of 65 columns", kColumnsBlock - 2, false},
        {"a block three times that", 3 * kColumnsBlock, false},
        {"a length one byte past the data", kColumnsBlock - 2, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Clean();
        // The border part: its size word, the line group changed, sides 0 and 1 named (two
        // line styles, in slots 6 and 7), the rest of its bytes its own.
        BYTES part(r.cbPart, 0);
        FmtPutWord(part.data(), WORD(r.cbPart - 2));
        FmtPutWord(part.data() + 2, kBdChangeLines);
        part[4] = part[5] = 0x03;
        part.back() = 0x5A;
        BYTES block = {0x00, 0x80};   // presence: the border part
        block.insert(block.end(), part.begin(), part.end());
        const BYTES code = DefWithBlock(block, Skew(0, 30), {0x11, 0x12, 0x13, 0, 0, 0x21, 0x22});
        MakeAt({code, Ch("a")});
        const FMTHCODE c = Code();
        if (r.fPastData)   // the length reaches one byte past the data's end
            FmtPutWord(c.pData + 8, WORD(c.cbData - 10 + 1));

        EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
        if (!r.fPastData) {
            EXPECT_EQ(g_tblLayout.borderPart, part) << "the whole border part is the table's";
            EXPECT_EQ(g_tblLayout.borderLineIds, (std::vector<WORD>{0x21, 0x22}));
            EXPECT_EQ(g_tblLayout.bSettings, 9) << "the fields after the block";
            EXPECT_EQ(g_fmtTbl.packetIds[0], 0x11);
            EXPECT_EQ(Saved().size(), 45u) << "the table is opened: its saved area made";
            EXPECT_NE(g_eng.doc.bTableState & kEngTableIn, 0);
        } else {
            EXPECT_TRUE(g_tblLayout.borderPart.empty());
            EXPECT_TRUE(Saved().empty()) << "the definition is passed over";
            EXPECT_EQ(g_eng.doc.bTableState & kEngTableIn, 0);
        }
    }
}

TEST_F(TableDefinition, ADamagedColumnBlockIsNotRead)
{
    BYTES code = Def(2);
    MakeAt({code, Ch("a")});
    // The block's length word claims more than the data holds.
    const FMTHCODE c = Code();
    FmtPutWord(c.pData + 8, WORD(c.cbData));
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_eng.doc.bTableState & kEngTableIn, 0) << "no table is opened";
    EXPECT_TRUE(Saved().empty());
}

TEST_F(TableDefinition, SteppingBackRestoresThePreviousTable)
{
    Previous();
    MakeAt({Def(2, {}, {0x21, 0x22}), Ch("a")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    ASSERT_NE(g_fmtTbl.tableAlign, 1);
    g_fmt.wParaLeft = g_fmt.wLimitRight = 999;
    // The new table's columns are decoded over the previous ones.
    g_fmtTbl.columnDefs[0] = TBLCOLUMN{};
    g_fmtTbl.columnDefs[6] = TBLCOLUMN{};
    g_fmt.cTableColumns = 2;

    EXPECT_EQ(FmtTableDefinitionBack(nullptr), 0);
    EXPECT_EQ(g_fmt.cTableColumns, 7);
    EXPECT_EQ(g_fmt.iCellColumn, 3);
    EXPECT_EQ(g_fmtTbl.tableAlign, 1);
    EXPECT_EQ(g_fmtTbl.tablePos, 0x0505);
    EXPECT_EQ(g_fmtTbl.packetIds, (std::array<WORD, 6>{0x77, 0, 0, 0, 0, 0x78}));
    EXPECT_EQ(std::tie(g_fmtTbl.columnDefs[0].widthFlags, g_fmtTbl.columnDefs[0].attr),
              std::make_tuple(BYTE(0x66), WORD(0x1357)));
    EXPECT_EQ(g_fmtTbl.columnDefs[6].storedWidth, 0x0777);
    EXPECT_EQ(g_fmt.wParaLeft, 11);
    EXPECT_EQ(g_fmt.wLimitRight, 44);

    // A replay takes the code's values without touching the saved area.
    const BYTES saved = Saved();
    EXPECT_EQ(FmtApplyTableDefinition(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtTbl.tableAlign, 2);
    EXPECT_EQ(Saved(), saved);

    // A saved area whose count word does not match its size is not taken.
    FmtPutWord(Code().pSaved, 6);
    g_fmt.cTableColumns = 2;
    EXPECT_EQ(FmtTableDefinitionBack(nullptr), 0);
    EXPECT_EQ(g_fmt.cTableColumns, 2);
    EXPECT_EQ(g_fmtTbl.tableAlign, 2);
}

TEST_F(TableDefinition, ADefinitionInsideATableDissolvesTheInnerTable)
{
    const BYTE bCell = TableBreakByte(0x10);
    const BYTE bEnd = TableBreakByte(0x70);
    ASSERT_NE(bCell, 0);
    ASSERT_NE(bEnd, 0);
    g_eng.doc.bTableState = kEngTableIn;
    TabStopsEverywhere();
    const BYTES cellCode = EngVarCodeMake(VARCODEDEF{0xE0, 0x18, 0});

    MakeAt({Ch("x"), Def(2), W(kColumnsCode), Ch("a"), B(bCell), Ch("b"), B(bEnd), Ch("z")}, 1);
    const LONG lOuterTable = g_fmt.lTablePos;
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(TextWithoutAlignAreas(), Txt({Ch("x"), Ch("a"), cellCode, Ch("b"), Ch("z")}));
    EXPECT_EQ(Cursor(), 1u) << "the cursor returns to where the walk began";
    EXPECT_EQ(g_fmt.lTablePos, lOuterTable) << "the inner table is not opened";

    // A definition too short to hold its column block is passed over, the table left alone.
    MakeAt({W(kDef), Ch("a"), B(bCell), B(bEnd)});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Text(), Txt({W(kDef), Ch("a"), B(bCell), B(bEnd)}));

    // Without an end code the walk runs to the end of the text.
    MakeAt({Def(2), Ch("a"), B(bCell), Ch("b")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(TextWithoutAlignAreas(), Txt({Ch("a"), cellCode, Ch("b")}));
}

TEST_F(TableDefinition, AnInnerTableDissolvedDuringAnEditLeavesNothingKeptForUndo)
{
    // While an edit's undo step is open, a deletion keeps what it takes in a bracketed run; the
    // walk's deletions are the formatter's own and take the codes out for good.
    const BYTE bCell = TableBreakByte(0x10);
    const BYTE bEnd = TableBreakByte(0x70);
    g_eng.doc.bTableState = kEngTableIn;
    TabStopsEverywhere();
    const BYTES cellCode = EngVarCodeMake(VARCODEDEF{0xE0, 0x18, 0});
    const WORD wSerial = g_eng.doc.wSerial, wOpen = g_eng.doc.wOpenSerial;
    g_eng.doc.wSerial = 3;
    g_eng.doc.wOpenSerial = 2;
    MakeAt({Ch("x"), Def(2), W(kColumnsCode), Ch("a"), B(bCell), Ch("b"), B(bEnd), Ch("z")}, 1);
    const int iResult = FmtApplyTableDefinition(0, nullptr, nullptr);
    const BYTES text = TextWithoutAlignAreas();
    g_eng.doc.wSerial = wSerial;
    g_eng.doc.wOpenSerial = wOpen;
    EXPECT_EQ(iResult, ActInterpretNext);
    EXPECT_EQ(text, Txt({Ch("x"), Ch("a"), cellCode, Ch("b"), Ch("z")}));
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE(kCodeBracket)), 0) << "no deletion bracket is written";
}

TEST_F(TableDefinition, TheFirstInnerRowBreakGoesAndLaterOnesBecomeHardReturns)
{
    // Row ends are cell ends too: they must not turn into cell codes.
    const BYTE bCell = TableBreakByte(0x10);
    const BYTE bRow = TableBreakByte(0x30);
    const BYTE bEnd = TableBreakByte(0x70);
    ASSERT_NE(bRow, 0);
    g_eng.doc.bTableState = kEngTableIn;
    Page()->bodyBottom = 12000;   // a body the lines fit in: no page ends, no page balancing
    TabStopsEverywhere();
    const BYTES cellCode = EngVarCodeMake(VARCODEDEF{0xE0, 0x18, 0});
    MakeAt({Def(1), Ch("a"), B(bCell), Ch("b"), B(bRow), Ch("c"), W(0x0BD0), Ch("d"), B(bEnd), Ch("z")});
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActInterpretNext);
    const BYTES text = TextWithoutAlignAreas();
    EXPECT_EQ(BYTES(text.begin(), text.begin() + 2 + ptrdiff_t(cellCode.size())), Txt({Ch("a"), cellCode, Ch("b")}))
        << "the first row end goes";
    EXPECT_EQ(std::count(text.begin(), text.end(), BYTE('c')), 1);
    const auto itC = std::find(text.begin(), text.end(), BYTE('c'));
    const auto itD = std::find(text.begin(), text.end(), BYTE('d'));
    ASSERT_LT(itC, itD);
    EXPECT_EQ(BYTES(itC + 1, itD), B(kCodeHardReturn)) << "the second row end becomes a hard return";
    EXPECT_EQ(std::count(text.begin(), text.end(), bRow), 0);
    EXPECT_EQ(std::count(text.begin(), text.end(), bEnd), 0) << "the end code goes";
    EXPECT_EQ(text.back(), BYTE('z'));
    EXPECT_EQ(Cursor(), 0u);
}

}  // namespace

namespace {

// A prefix area of its own for a test, the engine's put back at the end.
struct TESTAREA {
    TESTAREA() : pSaved(g_eng.pfx.pArea), pArea(newPrefixArea()) { g_eng.pfx.pArea = pArea; }
    ~TESTAREA()
    {
        g_eng.pfx.pArea = pSaved;
        freePrefixArea(pArea);
    }
    TESTAREA(const TESTAREA&) = delete;
    TESTAREA& operator=(const TESTAREA&) = delete;
    PFXAREA* pSaved;
    PFXAREA* pArea;
};

// The table style packet (type 'i') among the ids past the five border packets: taken in use and
// opened as the current style while styles are tracked, and closed again at the table's end;
// otherwise it is still the table's style (kept in the prefix and the code), only not opened.
TEST_F(TableDefinition, TheStylePacketIsOpenedWhileStylesAreTrackedAndKeptWhileNot)
{
    const TESTAREA area;
    PFXAREA* pArea = area.pArea;
    ASSERT_NE(pArea, nullptr);
    const WORD wOther = WORD(newPrefix(pArea, 0x20, 0, 4));
    const WORD wStyle = WORD(newPrefix(pArea, kPfxTypeTableStyle, 0, 4));
    const std::vector<WORD> ids = {0x11, 0, 0, 0, 0, wOther, wStyle};
    FMTSTATE& f = g_fmt;
    f.openStyles.clear();

    f.bStyleTrack = kFmtStyleTracking;
    g_styTree = STYTREESTATE{};
    g_styTree.bFlags = kStyTreeTracking;
    STYLETREE* pSavedTree = g_eng.pfx.pStyleTree;
    g_eng.pfx.pStyleTree = StyTreeCreate();
    MakeAt({Def(1, {}, ids), Ch("a")});
    EngSeamCallsClear();
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_tblLayout.stylePacket, wStyle);
    ASSERT_NE(g_styTree.pCurrent, nullptr);
    EXPECT_EQ(g_styTree.pCurrent->wId, wStyle) << "the style's node is current";
    StyTreeFree(g_eng.pfx.pStyleTree);
    g_eng.pfx.pStyleTree = pSavedTree;
    g_styTree = STYTREESTATE{};
    EXPECT_TRUE(Called("EngTakePacketInUse"));
    ASSERT_EQ(f.openStyles.size(), 1u);
    EXPECT_EQ(f.openStyles.back().wStyle, wStyle);
    EXPECT_EQ(f.openStyles.back().bFlags, kFmtStyleTracking) << "the tracking it was opened under";
    f.lTablePos = 0;
    (void)FmtTableEndTransition();
    EXPECT_TRUE(f.openStyles.empty()) << "the table's end closes its style";

    f.bStyleTrack = 0;
    MakeAt({Def(1, {}, ids), Ch("a")});
    EngSeamCallsClear();
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_tblLayout.stylePacket, wStyle) << "the table keeps its style";
    EXPECT_TRUE(f.openStyles.empty()) << "not opened while styles are not tracked";
    EXPECT_FALSE(Called("EngTakePacketInUse"));
    EXPECT_EQ(getPrefixType(pArea, wStyle), kPfxTypeTableStyle) << "the style packet stays";
    EXPECT_EQ(getPrefixType(pArea, wOther), 0x20);
    FMTHCODE c{};
    ASSERT_TRUE(FmtHandlerCode(&c));
    ASSERT_EQ(c.nIds, 7u);
    EXPECT_EQ(FmtGetWord(c.pIds + 12), wStyle) << "and its id in the code";
    EXPECT_EQ(FmtGetWord(c.pIds + 10), wOther);

    f.bStyleTrack = 0;
}

// Flag 0x01 of the table engine's record: a page with a header area, columns off or in the
// set's last column.
TEST_F(TableDefinition, TheRecordFlagsAHeaderPage)
{
    ASSERT_EQ(EngDamEnsureBlock(&g_eng.doc.aLists[kDspListPages]), 1);
    auto* pPage = static_cast<DSPPAGE*>(static_cast<void*>(g_eng.doc.aLists[kDspListPages].pCurrent));
    struct ROW { const char* name; WORD headerA; WORD column, columns; BYTE want; };
    const ROW rows[] = {
        {"a header, no columns", 3, 0, 0, 0x01},
        {"a header, the last column", 3, 2, 2, 0x01},
        {"a header, an earlier column", 3, 1, 2, 0x00},
        {"no header", kDpAreaNone, 0, 0, 0x00},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::fill(std::begin(pPage->areaIds), std::end(pPage->areaIds), kDpAreaNone);
        pPage->areaIds[kDpAreaHeaderA] = r.headerA;
        g_fmt.iColumn = r.column;
        g_fmt.cColumns = r.columns;
        MakeAt({Def(1), Ch("a")});
        EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(g_tblLayout.flags & 0x01, r.want);
        Clean();
    }
    g_fmt.iColumn = 0;
    g_fmt.cColumns = 0;
}

}  // namespace

namespace {

// The web view's step: a table with a third border packet but no web-table packet runs
// WebTableProperties once (the test's handler counts and runs the real one) and the code
// then carries the packet's id; its measures become current, with the border packets derived
// from them, position 0 and the insets of a web table.
int g_cWebSent = 0;

int WebTableHandler(CQMToken* pToken)
{
    ++g_cWebSent;
    return VwWebTableProperties(pToken);
}

TEST_F(TableDefinition, AWebTableGetsItsWebPacketOnceAndItsBordersFromIt)
{
    const TESTAREA area;
    PFXAREA* pArea = area.pArea;
    ASSERT_NE(pArea, nullptr);
    const WORD wLine = WORD(newPrefix(pArea, 0x43, 0, 4));
    const WORD wOther = WORD(newPrefix(pArea, 0x20, 0, 4));
    const WORD wBorder = WORD(newPrefix(pArea, 0x5A, 0, 4));
    g_fmt.bViewFlags = 0x01;
    g_cWebSent = 0;
    g_eng.pfx.dwWebTablePacket = 0;
    CTokTestHandler handler(0x03EB, WebTableHandler);

    MakeAt({Def(1, {}, {wLine, wOther, wBorder}), Ch("a")});
    EngSeamCallsClear();
    PfxBindCacheReaders(pArea);
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_cWebSent, 1);
    FMTHCODE c{};
    ASSERT_TRUE(FmtHandlerCode(&c));
    ASSERT_EQ(c.nIds, 6u);
    const WORD wWeb = FmtGetWord(c.pIds + 10);
    EXPECT_EQ(getPrefixType(pArea, wWeb), kWebTablePacketType);
    EXPECT_EQ(FmtGetWord(c.pIds), wLine) << "a line packet stays";
    EXPECT_EQ(FmtGetWord(c.pIds + 2), 0) << "a packet of another type is cleared";
    EXPECT_EQ(FmtGetWord(c.pIds + 4), wBorder);
    EXPECT_EQ(c.cbSaved, FmtTableDefSavedSize(0)) << "the saved area goes with the code";
    const FMTTABLESTATE& t = g_fmtTbl;
    EXPECT_EQ(t.packetIds[5], wWeb);
    EXPECT_EQ(t.webWords[0], 1) << "the table border's width";
    EXPECT_EQ(t.webWords[2], 100);
    EXPECT_EQ(t.webBytes[0], 3) << "a width in percent";
    // The border packet from the widths: the web border style of the table border's width and
    // the cell border's as its depth.
    const std::string webName = "web3dbord1_" + std::to_string(t.webWords[1]);
    const std::u16string webName16(webName.begin(), webName.end());
    const WORD wWebBorder = t.packetIds[1];
    EXPECT_NE(wWebBorder, 0);
    EXPECT_EQ(RefFindNamedPacket(pArea, SHORT(2 * webName16.size()), reinterpret_cast<LPCWSTR16>(webName16.c_str()), 'D'), wWebBorder);
    EXPECT_EQ(t.packetIds[2], 0);
    EXPECT_EQ(t.tablePos, 0);
    EXPECT_EQ(t.webInsetLeft, 1 + 50);
    EXPECT_EQ(t.webInsetTop, 1 + 24);

    // Formatted again, the code has its packet: the command does not run again, and the web
    // border style made the first time is the one used.
    Clean();
    g_fmt.bViewFlags = 0x01;
    EXPECT_EQ(FmtApplyTableDefinition(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_cWebSent, 1);
    EXPECT_EQ(g_fmtTbl.packetIds[5], wWeb);
    EXPECT_EQ(g_fmtTbl.packetIds[1], wWebBorder);

    // Without a third border packet nothing is made: the default styles are resolved instead.
    Clean();
    g_fmt.bViewFlags = 0x01;
    MakeAt({Def(1, {}, {wLine}), Ch("a")});
    EngSeamCallsClear();
    PfxBindCacheReaders(pArea);
    EXPECT_EQ(FmtApplyTableDefinition(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_cWebSent, 1);
    EXPECT_EQ(g_fmtTbl.packetIds[5], 0);
    const WORD wDefault = RefFindNamedPacket(pArea, -4, nullptr, 'D');
    EXPECT_NE(wDefault, 0) << "the default border style was made";
    EXPECT_EQ(g_fmtTbl.packetIds[1], wDefault);
    PfxBindCacheReaders(nullptr);

    g_fmt.bViewFlags = 0;
    g_eng.pfx.dwWebTablePacket = 0;
}

}  // namespace
