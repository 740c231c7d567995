// breakdata_test.cpp: the break lookups, the stored break group, the sub-code stream, storing a
// break code in place and walking its break data forward.
#include "linetest.h"
#include "format/breaks/linemeasure.h"

#include "engine/breaks.h"
#include "engine/codes.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tblstate.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct SeamNames {
    static std::vector<std::string> Get()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            v.emplace_back(c.pszName);
        return v;
    }
};

// A break group of index k carrying break data n and the further bytes tail.
BYTES Group(UINT k, const BYTES& brk, const BYTES& tail = {})
{
    return FmtBreakGroupMake(k, brk.data(), UINT(brk.size()), tail.data(), UINT(tail.size()));
}

}  // namespace

TEST(BreakCodes, IndexLookupFollowsTheColumnState)
{
    struct Row {
        const char* name;
        WORD iColumn;
        BYTE bColumnMode;
        BYTE bKind, bFlags;
        int result;
        UINT k;
    };
    const Row rows[] = {
        {"no columns, soft page end", 0, 0, 0, 0x04, 0, 3},
        {"no columns, the column bit finds nothing", 0, 0, 0, 0x05, 3, 0},
        {"newspaper, page break loses its column bit", 1, 0, 1, 0x0A, 0, 9},
        {"newspaper, soft end of column and page", 1, 0, 0, 0x05, 0, 3},
        {"parallel, column bit masked", 1, 0x02, 1, 0x04, 0, 6},
        {"subgroup 0 is found first for kind 5", 0, 0, 5, 0x00, 0, 0},
        {"inserted column break", 2, 0, 3, 0x02, 0, 26},
        {"no kind 4 exists", 0, 0, 4, 0x00, 3, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStateReset();
        g_fmt.iColumn = r.iColumn;
        g_fmt.bColumnMode = r.bColumnMode;
        UINT k = 99;
        BYTE bCode = 0;
        ASSERT_EQ(FmtBreakIndexOf(r.bKind, r.bFlags, &k, &bCode), r.result);
        if (r.result == 0) {
            EXPECT_EQ(k, r.k);
            EXPECT_EQ(bCode, BYTE(0xD0 - r.k));
        }
    }
    FmtStateReset();
}

TEST(BreakCodes, EveryIndexIsFoundFromItsOwnKindAndFlags)
{
    // With newspaper columns every entry is found at or before itself with its own kind; the
    // last, a page break with a column break, is looked up without its column bit and so only
    // ever stays as it is.
    FmtStateReset();
    g_fmt.iColumn = 1;
    for (UINT k = 0; k < kEngBreakCount; ++k) {
        SCOPED_TRACE(k);
        UINT kFound = 99;
        BYTE bCode = 0;
        BYTE bFlags = EngBreakFlags(k);
        if (k == kEngBreakCount - 1) {
            EXPECT_EQ(FmtBreakIndexOf(EngBreakKind(k), bFlags, &kFound, &bCode), 3);
            continue;
        }
        ASSERT_EQ(FmtBreakIndexOf(EngBreakKind(k), bFlags, &kFound, &bCode), 0);
        EXPECT_LE(kFound, k);
        EXPECT_EQ(EngBreakKind(kFound), EngBreakKind(k));
    }
    FmtStateReset();
}

TEST(BreakCodes, ShortestGroupAndSubcodeSizes)
{
    EXPECT_EQ(Group(2, {0x20}), (BYTES{0xD0, 2, 0x0D, 0, 0, 3, 0, 1, 0, 0x20, 0x0D, 0, 0xD0}));
    EXPECT_TRUE(Group(35, {0x20}).empty());
    EXPECT_EQ(FmtSubcodeSize(0x20), 1u);
    EXPECT_EQ(FmtSubcodeSize(0x22), 12u);
    EXPECT_EQ(FmtSubcodeSize(0x09), kFmtSubSizeStored);
    EXPECT_EQ(FmtSubcodeSize(0x30), kFmtSubSizeStored);
}

TEST(BreakCodes, ColumnBlockSubcodeReadsFromEitherEnd)
{
    BYTES data;
    const BYTES block{1, 2, 3, 4, 5};
    ASSERT_TRUE(FmtSubcodeAppendBlock(data, block.data(), UINT(block.size())));
    ASSERT_EQ(data.size(), block.size() + 8);
    EXPECT_EQ(data, (BYTES{0x09, 13, 0, 5, 0, 1, 2, 3, 4, 5, 13, 0, 0x09}));
    // A sub-code of the wrong size, or of a size the stream cannot hold, is left out.
    EXPECT_FALSE(FmtSubcodeAppend(data, 0x02, block.data(), 4));
    const BYTES huge(0xFFF8, 0xAB);
    EXPECT_FALSE(FmtSubcodeAppendBlock(data, huge.data(), UINT(huge.size())));
    EXPECT_EQ(data.size(), block.size() + 8);
}

TEST(BreakCodes, TheStreamNeverPassesTheSizeWords)
{
    // Large blocks until the stream is full: the terminator always still fits, and the group
    // can be built.
    BYTES data;
    const BYTES block(20000, 0x11);
    int n = 0;
    while (FmtSubcodeAppendBlock(data, block.data(), UINT(block.size())))
        ++n;
    EXPECT_EQ(n, 3);
    const BYTES small(8000, 0x22);
    while (FmtSubcodeAppendBlock(data, small.data(), UINT(small.size())))
        ++n;
    ASSERT_TRUE(FmtSubcodeAppend(data, kFmtSubEnd, nullptr, 0));
    EXPECT_LE(data.size(), FmtBreakDataMax());
    const BYTES g = Group(4, data);
    ASSERT_FALSE(g.empty());
    EXPECT_LE(g.size(), 0xFFFFu);
}

class BreakStore : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        g_fmt.wColLeft = g_fmt.wParaLeft = 300;
        g_fmt.wColRight = g_fmt.wParaRight = 9900;
    }
    BYTES Text() const { return TextOf(m_pText); }
};

TEST_F(BreakStore, HardReturnStaysOrGainsItsIndent)
{
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
    FmtStoreBreakCode(kEngBreakKindHard, 0, 4);
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xCC), Ch("cd")}));
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    EXPECT_EQ(SeamNames::Get(), (std::vector<std::string>{"FmtPageNumberStep"}));

    // A temporary indent is carried as sub-code 0x02 with the four limits.
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
    g_fmt.indentKind = 1;
    g_fmt.wLimitLeft = 0x0102;
    g_fmt.wLimitRight = 0x0304;
    g_fmt.limitLeft2 = 0x0506;
    g_fmt.limitRight2 = 0x0708;
    FmtStoreBreakCode(kEngBreakKindHard, 0, 4);
    const BYTES sub02{0x02, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0x02};
    BYTES brk = sub02;
    brk.push_back(0x20);
    EXPECT_EQ(Text(), Txt({Ch("ab"), Group(4, brk), Ch("cd")}));
    EXPECT_EQ(Cursor(), 2u);
}

TEST_F(BreakStore, SubcodesFollowTheFlags)
{
    // A page end carries the vertical position first, and the paragraph limits when they differ
    // from the column's; the page record is closed on the way.
    Make({Ch("ab"), B(0xCA), Ch("cd")}, 2);
    auto* pPage = static_cast<DSPPAGE*>(EngListSeek(&g_eng.doc.aLists[kDspListPages], 0));
    pPage->bodyOffset = 0x1000;
    g_fmt.vPos = 0x1234;
    g_fmt.vPos2 = 0x0056;
    g_fmt.vCount = 7;
    g_fmt.wParaLeft = 600;
    g_fmt.wLimitLeft = 600;
    g_fmt.wLimitRight = 9900;
    FmtStoreBreakCode(kEngBreakKindHard, 0x04, 6);
    BYTES brk{0x01, 0x34, 0x12, 0x56, 0x00, 7, 0, 0x01};
    brk.insert(brk.end(), {0x16, 0x58, 0x02, 0xAC, 0x26, 0x58, 0x02, 0xAC, 0x26, 0x16, 0x20});
    EXPECT_EQ(Text(), Txt({Ch("ab"), Group(6, brk), Ch("cd")}));
    EXPECT_EQ(SeamNames::Get(), (std::vector<std::string>{"FmtPageNumberStep"}));
    pPage = static_cast<DSPPAGE*>(EngListSeek(&g_eng.doc.aLists[kDspListPages], 0));
    EXPECT_EQ(pPage->extentHeight, 0x1234 + FmtLineHeight() - 0x1000) << "the page's depth below its body top";
    EXPECT_NE(pPage->pageFlags & kDpNotesAtBottom, 0);
}

TEST_F(BreakStore, GroupsShrinkOrKeepWhatFollows)
{
    const BYTES sub02{0x02, 1, 0, 2, 0, 3, 0, 4, 0, 0x02, 0x20};
    struct Row {
        const char* name;
        BYTES before;
        UINT index;
        BYTES after;
    };
    // A group with ids.
    const WORD ids[] = {0x0042};
    const BYTE brkEnd[] = {0x20};
    const BYTES withIds = FmtBreakGroupMake(1, sub02.data(), UINT(sub02.size()), nullptr, 0, true, ids, 1);
    const BYTES withIdsAfter = FmtBreakGroupMake(2, brkEnd, 1, nullptr, 0, true, ids, 1);
    const Row rows[] = {
        {"only the terminator over subgroup 2", Group(2, {0x20}), 2, B(0xCE)},
        {"only the terminator over a group with data", Group(4, sub02), 5, B(0xCB)},
        {"a group with ids is kept", withIds, 2, withIdsAfter},
        {"the line-break command's group gets the terminator", Group(20, {}, {0x8D}), 21,
         Group(21, {0x20}, {0x8D})},
        {"sub-codes after the break data stay", Group(20, sub02, {0x8D}), 20, Group(20, {0x20}, {0x8D})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.before.empty());
        Make({Ch("ab"), r.before, Ch("cd")}, 2);
        ASSERT_EQ(FmtStoreBreakData(r.index, brkEnd, 1), 0);
        EXPECT_EQ(Text(), Txt({Ch("ab"), r.after, Ch("cd")}));
    }
    // The line-break group keeps its mark where the engine finds it.
    Make({Ch("ab"), Group(20, {}, {0x8D}), Ch("cd")}, 2);
    ASSERT_EQ(FmtStoreBreakData(20, sub02.data(), UINT(sub02.size())), 0);
    EXPECT_EQ(EngVarCodeHasSubcode8D(), 1);
    EXPECT_EQ(Text(), Txt({Ch("ab"), Group(20, sub02, {0x8D}), Ch("cd")}));
    // No break after the cursor: nothing changes.
    Make({Ch("abcd")}, 2);
    EXPECT_EQ(FmtStoreBreakData(4, brkEnd, 1), 1);
    EXPECT_EQ(Text(), Txt({Ch("abcd")}));
}

struct Row2 {
    const char* name;
    BYTES brk;
};

class BreakWalk : public BreakStore {
protected:
    // Walks the group after the cursor; the line was begun when the line list moved on.
    int Walk(BYTE bKind = 0, BYTE bFlags = 0)
    {
        EngSeamCallsClear();
        m_iLineBefore = List(kDspListLines)->iCurrent;
        return FmtWalkBreakDataForward(bKind, bFlags, 0);
    }
    int LinesBegun() const { return int(List(kDspListLines)->iCurrent - m_iLineBefore); }
    DWORD m_iLineBefore = 0;
};

TEST_F(BreakWalk, ForwardRoutinesRunInOrderAndTheTerminatorBeginsTheLine)
{
    // The second word sub-code twice: the later one stands. 0x0D has no forward routine.
    const BYTES brk{0x8C, 1, 0, 0x8C, 0x0D, 9, 0, 0x0D, 0x8B, 7, 0x8B, 0x8C, 2, 0, 0x8C, 0x20};
    Make({Ch("ab"), Group(4, brk), Ch("cd")}, 2);
    FmtTableStateReset();
    EXPECT_EQ(Walk(), 0);
    EXPECT_EQ(g_fmtTbl.cellWord2, 2);
    EXPECT_EQ(g_fmtTbl.cellFlagByte, 7);
    EXPECT_EQ(LinesBegun(), 1);
    EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(BreakWalk, DamagedDataBeginsTheLineAndAsksForAReformat)
{
    const Row2 rows[] = {
        {"no terminator", {0x80, 1, 2, 3, 0x80}},
        {"a size past the data", {0x80, 1, 2, 0x20}},
        {"a closing type byte that does not match", {0x80, 1, 2, 3, 0x81, 0x20}},
        {"a stored size too small", {0x09, 4, 0, 0, 0, 4, 0, 0x09, 0x20}},
        {"a stored size past the data", {0x09, 0x40, 0, 0x20}},
        {"empty data", {}},
    };
    for (const Row2& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), Group(4, r.brk), Ch("cd")}, 2);
        EXPECT_EQ(Walk(), 1);
        EXPECT_EQ(LinesBegun(), 1);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    }
}

// The state a line end saves in its break data comes back when the break is stepped back over:
// the walk runs the sub-codes from the last to the first.
TEST_F(BreakWalk, StepBackGivesBackWhatTheLineEndSaved)
{
    FMTSTATE& f = g_fmt;
    f.vPos = 3000;
    f.vPos2 = 1800;
    f.vCount = 9;
    f.indentKind = 2;
    f.wParaLeft = 600;
    f.wParaRight = 9000;
    f.wLimitLeft = 900;
    f.wLimitRight = 8000;
    f.limitLeft2 = 700;
    f.limitRight2 = 8800;
    f.rowSpaceAbove = 120;
    f.iCellRow = 4;
    f.iColumn = 2;
    f.cColumns = 2;
    FmtPageStateReset();
    g_fmtPg.pageNumberByte = 0x01;
    g_fmtPg.pageNumberValue = 17;
    f.bPendingPage = 0x05;
    g_fmtPg.pageSuppress = 0x01;
    f.settings.bProtect = 0x03;
    f.iCellColumn = -1;
    f.cTableColumns = 3;
    const FMTSTATE saved = f;
    // A table end that ends a page (k 19): every family of the flags writes its sub-codes.
    const BYTE bKind = kEngBreakKindHard, bFlags = 0x75;
    const BYTES brk = FmtBuildBreakData(bKind, bFlags);
    EXPECT_EQ(TypesOf(brk), (std::vector<BYTE>{0x01, 0x02, 0x0A, 0x0D, 0x0F, 0x11, 0x12, 0x13, 0x16, 0x1E,
                                               0x1F, 0x20}));
    EXPECT_EQ(f.iCellColumn, 2) << "a row end with no cell open takes the row's last cell";

    // The next line changes all of it; stepping back over the break gives it back.
    Make({Ch("ab"), Group(19, brk), Ch("cd")}, 2);
    f.vPos = f.vPos2 = f.vCount = 1;
    f.indentKind = 0;
    f.wParaLeft = f.wParaRight = f.wLimitLeft = f.wLimitRight = f.limitLeft2 = f.limitRight2 = 5;
    f.rowSpaceAbove = 1;
    f.iCellRow = 0;
    g_fmtPg.pageNumberValue = 0;
    f.bPendingPage = 0;
    g_fmtPg.pageSuppress = 0;
    f.settings.bProtect = 0x01;
    // Two lines: the step back takes the first line's record up again (before the sub-codes
    // restore the vertical position its page step moved).
    static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), 0))->lineNumber = 7;
    EngListSeek(List(kDspListLines), 1);
    f.lineRec.lineNumber = 9;
    const BYTES code = Group(19, brk);
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeParse(code.data(), UINT(code.size()), &v));
    ASSERT_EQ(FmtWalkBreakDataBackward(v, bKind, bFlags, 0x13D0), 0);
    EXPECT_EQ(f.vPos, saved.vPos);
    EXPECT_EQ(f.vPos2, saved.vPos2);
    EXPECT_EQ(f.vCount, saved.vCount);
    EXPECT_EQ(f.indentKind, 2);
    EXPECT_EQ(f.wParaLeft, saved.wParaLeft);
    EXPECT_EQ(f.wParaRight, saved.wParaRight);
    EXPECT_EQ(f.wLimitLeft, saved.wLimitLeft);
    EXPECT_EQ(f.wLimitRight, saved.wLimitRight);
    EXPECT_EQ(f.limitLeft2, saved.limitLeft2);
    EXPECT_EQ(f.limitRight2, saved.limitRight2);
    EXPECT_EQ(f.rowSpaceAbove, saved.rowSpaceAbove);
    EXPECT_EQ(f.iCellRow, saved.iCellRow);
    EXPECT_EQ(f.iCellColumn, -1);
    EXPECT_EQ(g_fmtPg.pageNumberValue, 17);
    EXPECT_EQ(f.bPendingPage, saved.bPendingPage);
    EXPECT_EQ(g_fmtPg.pageSuppress, 0x01);
    FmtPageStateReset();
    EXPECT_EQ(f.settings.bProtect, 0x03);
    EXPECT_EQ(f.lineRec.lineNumber, 7) << "the terminator made the previous line current";
}

TEST_F(BreakWalk, SubcodeConditionsLeaveOutWhatIsDefault)
{
    struct Row {
        const char* name;
        BYTE bKind, bFlags;
        void (*set)(FMTSTATE&);
        std::vector<BYTE> types;
    };
    const Row rows[] = {
        {"a plain hard return carries nothing", 1, 0x00, [](FMTSTATE&) {}, {0x20}},
        {"an inserted end after a soft start that ends a column", 2, 0x01,
         [](FMTSTATE& f) { f.bLineState |= 0x02; }, {0x00, 0x01, 0x20}},
        {"an inserted end without flags is no marked end", 2, 0x00,
         [](FMTSTATE& f) { f.bLineState |= 0x02; }, {0x20}},
        {"a page end with default page state", 1, 0x04, [](FMTSTATE&) {}, {0x01, 0x20}},
        {"a column end outside the last column", 1, 0x01,
         [](FMTSTATE& f) { f.iColumn = 1; f.cColumns = 2; }, {0x01, 0x20}},
        {"the block mark only at a column or page end", 1, 0x10,
         [](FMTSTATE& f) { f.settings.bProtect = 0x02; f.iCellColumn = 0; }, {0x01, 0x20}},
        {"a row end with default spacing and a cell open", 1, 0x30,
         [](FMTSTATE& f) { f.iCellColumn = 1; }, {0x01, 0x20}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStateReset();
        g_fmt.wColLeft = g_fmt.wParaLeft = 300;
        g_fmt.wColRight = g_fmt.wParaRight = 9900;
        r.set(g_fmt);
        EXPECT_EQ(TypesOf(FmtBuildBreakData(r.bKind, r.bFlags)), r.types);
    }
}

// Inside a table, a skewed cell (skew flags 0x19) carries its line limits and shifts (0x22)
// across the break; the cell's own flags do not decide.
TEST_F(BreakWalk, SkewedCellLimitsCrossTheBreak)
{
    DSPCELL* pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    ASSERT_NE(pCell, nullptr);
    pCell->skewFlags = 0x08;
    pCell->cellFlags = 0x01;
    FMTSTATE& f = g_fmt;
    f.lTablePos = 0;
    f.iCellColumn = 0;
    f.wLimitRight = 4000;
    f.lineReserve = 200;
    f.lineLimit = 3800;
    f.lineRec.skewShift = -30;
    f.lineRec.skewShift2 = 40;
    const BYTES brk = FmtBuildBreakData(1, 0);
    EXPECT_EQ(brk, (BYTES{0x22, 0xA0, 0x0F, 0xC8, 0, 0xD8, 0x0E, 0xE2, 0xFF, 40, 0, 0x22, 0x20}));
    f.wLimitRight = f.lineReserve = f.lineLimit = 0;
    f.lineRec.skewShift = f.lineRec.skewShift2 = 0;
    const BYTES code = Group(4, brk);
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeParse(code.data(), UINT(code.size()), &v));
    ASSERT_EQ(FmtWalkBreakDataBackward(v, 1, 0, 0x04D0), 0);
    EXPECT_EQ(f.wLimitRight, 4000);
    EXPECT_EQ(f.lineReserve, 200);
    EXPECT_EQ(f.lineLimit, 3800);
    EXPECT_EQ(f.lineRec.skewShift, -30);
    EXPECT_EQ(f.lineRec.skewShift2, 40);
    pCell->skewFlags = 0x04;
    EXPECT_EQ(FmtBuildBreakData(1, 0), (BYTES{0x20})) << "a cell that is not skewed keeps nothing";
    pCell->skewFlags = 0x01;
    EXPECT_EQ(FmtBuildBreakData(1, 0).size(), 13u) << "a cell of the skewed column keeps them";
}

// A table end writes its cell, row and table sub-codes between the others in the order the
// stream is read back, the table's row total (0x21) among them; stepping back over the break
// gives the cell and row state back.
TEST_F(BreakWalk, TableEndWritesItsSubcodesInReadingOrder)
{
    FMTSTATE& f = g_fmt;
    f.lTablePos = 0;
    f.iCellColumn = 1;
    f.cTableColumns = 3;
    f.iCellRow = 4;
    f.rowSpaceAbove = 120;
    f.justifyKind = 1;
    f.tblCellSpan = 2;
    f.tblRowSpan = 1;
    f.wParaLeft = 600;
    EngListSeek(List(kDspListRows), 0);
    DSPTABLE* pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
    ASSERT_NE(pTable, nullptr);
    pTable->rowNumber = 6;
    const FMTTABLESTATE saved = FillCellState(1);
    const BYTE bKind = kEngBreakKindHard, bFlags = 0x70;
    const BYTES brk = FmtBuildBreakData(bKind, bFlags);
    EXPECT_EQ(TypesOf(brk), (std::vector<BYTE>{0x01, 0x03, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0D, 0x21,
                                               0x0E, 0x06, 0x14, 0x15, 0x16, 0x1D, 0x20}));
    const auto it = std::find(brk.begin(), brk.end(), BYTE(0x21));
    ASSERT_NE(it, brk.end());
    EXPECT_EQ(BYTES(it, it + 4), (BYTES{0x21, 6, 0, 0x21}));
    pTable->rowNumber = 0;
    {
        const std::vector<BYTE> types = TypesOf(FmtBuildBreakData(bKind, bFlags));
        EXPECT_EQ(std::count(types.begin(), types.end(), BYTE(0x21)), 0) << "no row total, no 0x21";
    }

    // The next cell changes all of it; stepping back gives it back.
    Make({Ch("ab"), Group(17, brk), Ch("cd")}, 2);
    FmtTableStateReset();
    f.justifyKind = 0;
    f.tblCellSpan = 1;
    f.rowSpaceAbove = 1;
    f.iCellRow = 0;
    f.cTableRows = 2;   // a later table's
    EngListSeek(List(kDspListLines), 1);
    const BYTES code = Group(17, brk);
    VARCODEVIEW v{};
    ASSERT_TRUE(EngVarCodeParse(code.data(), UINT(code.size()), &v));
    ASSERT_EQ(FmtWalkBreakDataBackward(v, bKind, bFlags, 0x11D0), 0);
    EXPECT_EQ(f.justifyKind, 1);
    EXPECT_EQ(f.tblCellSpan, 2);
    EXPECT_EQ(f.rowSpaceAbove, 120);
    EXPECT_EQ(f.iCellRow, 4);
    EXPECT_EQ(f.cTableRows, 5) << "back in the table: its last row and its row count";
    ExpectCellStateBack(saved, 1);
}
