// tblstruct_test.cpp: a cell's items rewritten from its record, column widths widened and
// narrowed, columns that joins covered dropped, the column definitions written back, cell contents
// cleared, the key-index flag walk, and the ways TableDeleteTable turns a table back into text.
#include "tabletest.h"

#include "../support/seamcalls.h"
#include "cmdnumbers.h"
#include "format/breaks/tblstate.h"
#include "engine/liststep.h"
#include "display/lines/dsptables.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspcolumns.h"
#include "core/keyblock.h"
#include "core/token.h"
#include "engine/docflags.h"
#include "engine/keyindex.h"
#include "engine/textstore.h"
#include "format/handlers/codeattrs.h"
#include "platform/maker/wds/wds.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tblcolumns.h"
#include "tables/tblstruct.h"

#include "support/codetext.h"

#include <functional>
#include <string>

namespace {

BYTES TsCat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// A long cell start with no break data and the items given.
BYTES TsLongCell(const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, 0x0A, 0, d);
}
BYTES LongRow(const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, 0x0B, 0, d);
}

class TableStruct : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
    }
    // "ab", a hard return, the table's codes, then "z".
    void Table(const BYTES& body, int cColumns = 2, WORD wWidth = 2000)
    {
        Begin({Ch("ab"), B(0xCC), Head(cColumns, wWidth), body, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // The characters of the text between the hard return and the final "z", codes written as
    // <XX> (a variable-length code as <group/subgroup>). The soft breaks the formatter puts in
    // as it lays the text out (0xB9, 0xBC: before a tab with no tab stop on the line, as this
    // fixture's lines have none) are no part of what a command wrote, and are left out.
    std::string Shown() const
    {
        constexpr BYTE kSoftBreakB9 = 0xB9, kSoftBreakBC = 0xBC;
        const BYTES t = Text();
        if (t.size() < 4)
            return {};
        return TestCodeText(t.data() + 3, t.size() - 4, {kSoftBreakB9, kSoftBreakBC});
    }
    static FMTCODEATTRS CellItems(int iRow, int iColumn)
    {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        FMTCODEATTRS a{};
        EXPECT_TRUE(FmtReadCodeAttrs(&a));
        return a;
    }
    static bool Has(const FMTCODEATTRS& a, BYTE bTag) { return FmtFindCodeAttr(a, bTag) != nullptr; }
    static std::vector<WORD> ColumnWidthsInCodes(const BYTES& t)
    {
        std::vector<WORD> v;
        for (size_t i = 0; i < t.size();) {
            VARCODEVIEW c{};
            if (t[i] >= 0xD0 && t[i] <= 0xEF && EngVarCodeParse(t.data() + i, t.size() - i, &c)) {
                if (c.bGroup == 0xD4 && c.bSubgroup == 0x2C)
                    v.push_back(WdsGetU16(c.pData + 1));
                i += c.cbTotal;
            } else {
                ++i;
            }
        }
        return v;
    }
};

// ---- Cell items -------------------------------------------------------------------------------

TEST_F(TableStruct, CellItemsThatReturnToTheirDefaultsAreRemoved)
{
    // Cell (0, 1) spans two rows and has a fill, a line colour and two line ids.
    Table(TsCat({B(0xC5), Ch("a"),
               TsLongCell({0x85, 1, 2, 0x85, 0x86, 1, 2, 3, 40, 0, 0, 0, 0xFF, 0x86, 0x87, 9, 9, 9, 50, 0x87}), Ch("b"),
               B(0xC5), Ch("c"), B(0xC6), Ch("d")}));
    struct ROW {
        const char* name;
        void (*pfnSet)(TBLCELL*);
        std::vector<BYTE> present, absent;
        std::vector<WORD> ids;
    } rows[] = {
        {"spans back to 1: no span item", [](TBLCELL*) {}, {}, {0x85, 0x86, 0x87}, {}},
        {"colours of shade 255: no colour items", [](TBLCELL* p) { p->rowSpan = 2; }, {0x85}, {0x86, 0x87}, {}},
        {"a colour that is set", [](TBLCELL* p) { p->fillBack = {5, 5, 5, 10}; }, {0x86}, {0x85, 0x87}, {}},
        {"inherited sides write no id",
         [](TBLCELL* p) { p->ids = {11, 12, 13, 14, 15, 0}; p->inherit = 0x01 | 0x04 | 0x10; }, {}, {0x85}, {0, 12, 0, 14}},
        {"a locked cell", [](TBLCELL* p) { p->flags = 0x80; }, {0x84}, {0x85}, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        TBLCELL cell{};
        r.pfnSet(&cell);
        EXPECT_EQ(TblWriteCellItems(cell, kTblItemsAll, 0, 0, 0, nullptr), 0);
        const FMTCODEATTRS a = CellItems(0, 1);
        for (BYTE b : r.present)
            EXPECT_TRUE(Has(a, b)) << std::hex << int(b);
        for (BYTE b : r.absent)
            EXPECT_FALSE(Has(a, b)) << std::hex << int(b);
        EXPECT_EQ(a.ids, r.ids);
        EXPECT_EQ(TblCurrentColumn(), 1) << "the cell is still its own";
    }
}

TEST_F(TableStruct, CellContentAndTheSpanOnlyWrite)
{
    Table(TsCat({B(0xC5), Ch("a"), B(0xC6), Ch("b")}));
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TBLCELL cell{};
    cell.heldValue = 0.0;   // a held zero is a value too
    (void)TblWriteCellItems(cell, kTblItemsAll, 0, 0, kTblContentValue, nullptr);
    EXPECT_TRUE(Has(CellItems(0, 1), 0x89));
    const BYTE abFormula[] = {30, 1, 2};
    (void)TblWriteCellItems(cell, kTblItemsContent, 0, 0, 3, abFormula);
    const FMTCODEATTRS a = CellItems(0, 1);
    ASSERT_TRUE(Has(a, 0x81));
    EXPECT_EQ(FmtFindCodeAttr(a, 0x81)->bytes, (BYTES{0x81, 11, 0, 3, 0, 30, 1, 2, 11, 0, 0x81}));
    (void)TblWriteCellItems(cell, kTblItemsContent, 0, 0, kTblContentRemove, nullptr);
    EXPECT_FALSE(Has(CellItems(0, 1), 0x81));
    EXPECT_FALSE(Has(CellItems(0, 1), 0x89));
    (void)TblWriteCellItems(cell, kTblItemsSpans, 2, 1, 0, nullptr);
    const FMTCODEATTRS spans = CellItems(0, 1);
    ASSERT_TRUE(Has(spans, 0x85));
    EXPECT_EQ(FmtFindCodeAttr(spans, 0x85)->bytes, (BYTES{0x85, 2, 1, 0x85}));
}

// The calculation write touches the content, value and error items alone, reads back what it
// wrote, leaves the text unchanged when the code already says the same, and removes what the
// record no longer has.
TEST_F(TableStruct, TheCalculationItemsAreWrittenAloneAndOnlyWhereTheyDiffer)
{
    Table(TsCat({B(0xC5), Ch("a"), B(0xC6), Ch("b")}));
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TBLCELL lined{};
    lined.lineFlags = 0x01;
    (void)TblWriteCellItems(lined, kTblItemsAll, 0, 0, 0, nullptr);
    TBLCELL calc{};
    calc.content = {30, 1, 2};
    calc.hasValue = true;
    calc.heldValue = 2.5;
    calc.calcError = 7;
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    (void)TblWriteCellItems(calc, kTblItemsCalc, 0, 0, kTblContentNone, nullptr);
    const FMTCODEATTRS a = CellItems(0, 1);
    EXPECT_TRUE(Has(a, 0x8B)) << "the other items stay";
    ASSERT_TRUE(Has(a, 0x81));
    EXPECT_EQ(FmtFindCodeAttr(a, 0x81)->bytes, (BYTES{0x81, 11, 0, 3, 0, 30, 1, 2, 11, 0, 0x81}));
    ASSERT_TRUE(Has(a, 0x8C));
    EXPECT_EQ(FmtFindCodeAttr(a, 0x8C)->bytes, (BYTES{0x8C, 7, 0, 0x8C}));
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TBLCELL back{};
    ASSERT_TRUE(TblReadCellRecord(&back));
    EXPECT_EQ(back.content, calc.content);
    EXPECT_TRUE(back.hasValue);
    EXPECT_EQ(back.heldValue, 2.5);
    EXPECT_EQ(back.calcError, 7);
    EXPECT_EQ(back.lineFlags, 0x01);
    // The same again changes nothing.
    const DWORD cbText = EngTextLength();
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    (void)TblWriteCellItems(calc, kTblItemsCalc, 0, 0, kTblContentNone, nullptr);
    EXPECT_EQ(EngTextLength(), cbText);
    // None of them left: all three go, the line flags stay.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    (void)TblWriteCellItems(TBLCELL{}, kTblItemsCalc, 0, 0, kTblContentNone, nullptr);
    const FMTCODEATTRS none = CellItems(0, 1);
    for (BYTE b : {BYTE(0x81), BYTE(0x89), BYTE(0x8C)})
        EXPECT_FALSE(Has(none, b)) << std::hex << int(b);
    EXPECT_TRUE(Has(none, 0x8B));
}

// ---- Column widths ----------------------------------------------------------------------------

TEST_F(TableStruct, WideningTakesFreeRoomThenTheNonFixedColumnsToTheRight)
{
    struct ROW {
        const char* name;
        WORD wTextWidth;
        std::vector<std::pair<BYTE, WORD>> columns;   // width flags, width
        int iColumn;
        WORD wAmount;
        std::vector<WORD> want;
    } rows[] = {
        {"400 free, 200 from the right", 7800, {{0, 1000}, {1, 2000}, {0, 3000}, {0, 1400}}, 0, 600, {1600, 2000, 3000, 1200}},
        {"equal givers share with the remainder first", 2000, {{0, 1000}, {0, 500}, {0, 500}}, 0, 301, {1301, 349, 350}},
        {"fixed columns never give, none below 1", 108, {{0, 100}, {1, 5}, {0, 3}}, 0, 50, {102, 5, 1}},
        {"nothing to the right of the last column", 3000, {{0, 1000}, {0, 2000}}, 1, 500, {1000, 2000}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.pageBodyLeft = 1200;
        g_fmt.pageBodyRight = WORD(1200 + r.wTextWidth);
        g_fmt.cTableColumns = int(r.columns.size());
        for (size_t i = 0; i < r.columns.size(); ++i) {
            g_fmtTbl.columnDefs[i] = TBLCOLUMN{};
            g_fmtTbl.columnDefs[i].widthFlags = r.columns[i].first;
            g_fmtTbl.columnDefs[i].width = r.columns[i].second;
        }
        (void)TblWidenColumn(r.iColumn, r.wAmount);
        std::vector<WORD> got;
        for (size_t i = 0; i < r.columns.size(); ++i)
            got.push_back(g_fmtTbl.columnDefs[i].width);
        EXPECT_EQ(got, r.want);
    }
}

TEST_F(TableStruct, NarrowingStopsAtOneAndLeavesOddWidthsAlone)
{
    struct ROW {
        WORD wWidth, wAmount, wWant;
    } rows[] = {{100, 150, 1}, {100, 40, 60}, {1, 10, 1}, {0, 10, 0}, {40000, 10, 40000}, {32768, 8, 32760}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wWidth);
        g_fmt.cTableColumns = 1;
        g_fmtTbl.columnDefs[0].width = r.wWidth;
        TblNarrowColumn(0, r.wAmount);
        EXPECT_EQ(g_fmtTbl.columnDefs[0].width, r.wWant);
    }
    EXPECT_EQ(TblWidthsClose(100, 112), 0);
    EXPECT_EQ(TblWidthsClose(100, 113), 1);
    EXPECT_EQ(TblWidthsClose(100, 87), -1);
}

TEST_F(TableStruct, TheColumnCodesTakeTheResolvedWidths)
{
    Table(TsCat({B(0xC5), Ch("a"), B(0xC6), Ch("b")}), 2, 1000);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    const DWORD dwAt = Cursor();
    g_fmtTbl.columnDefs[0].width = 1500;
    TblWriteColumnDefs();
    EXPECT_EQ(ColumnWidthsInCodes(Text()), (std::vector<WORD>{1500, 1000}));
    EXPECT_EQ(Cursor(), dwAt) << "the insertion point returns";
    // Writing the same widths again leaves the text as it is.
    const BYTES once = Text();
    g_eng.doc.bModified = 0;
    TblWriteColumnDefs();
    EXPECT_EQ(Text(), once);
    EXPECT_EQ(g_eng.doc.bModified, 0);
}

TEST_F(TableStruct, AColumnEveryRowJoinedOverIsDroppedAndItsWidthGoesLeft)
{
    // Three columns; in both rows the first cell spans the first two.
    Table(TsCat({LongRow({0x85, 2, 1, 0x85}), Ch("a"), B(0xC6), Ch("b"), LongRow({0x85, 2, 1, 0x85}), Ch("c"), B(0xC6),
               Ch("d")}),
          3, 1000);
    EngSeamCallsClear();
    TblDropCoveredRowsCols(0, 0, 1, 2);
    EXPECT_EQ(ColumnWidthsInCodes(Text()), (std::vector<WORD>{2000, 1000}));
    EXPECT_EQ(g_fmt.cTableColumns, 2);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(Has(CellItems(r, 0), 0x85)) << "the join is one column now";
    }
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(TblCurrentRow(), 1) << "every row has a cell of its own: both rows stay";
}

TEST_F(TableStruct, TheRightEdgeFollowsThePositionKind)
{
    // A table of 4 inches between limits 6.5 inches apart.
    g_fmt.colLimitLeft = 1200;
    g_fmt.colLimitRight = 1200 + 7800;
    g_fmt.cTableColumns = 2;
    g_fmtTbl.columnDefs[0].width = 2400;
    g_fmtTbl.columnDefs[1].width = 2400;
    g_fmtTbl.tablePos = 600;
    g_fmt.bViewFlags = 0;
    struct ROW {
        BYTE bKind;
        LONG lWant;
    } rows[] = {{0, 1200 + 4800}, {2, 9000 - 1500}, {4, 1200 + 600 + 4800}, {1, 9000}, {3, 9000}, {9, 9000}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(int(r.bKind));
        g_fmtTbl.tableAlign = r.bKind;
        EXPECT_EQ(TblRightEdge(), r.lWant);
    }
    // Without free room, and in the web view, a right-aligned table ends at its own width.
    g_fmtTbl.tableAlign = 1;
    g_fmt.bViewFlags = 0x01;
    EXPECT_EQ(TblRightEdge(), 1200 + 4800);
    g_fmt.bViewFlags = 0;
    g_fmtTbl.columnDefs[1].width = 6000;
    EXPECT_EQ(TblRightEdge(), 1200 + 8400);
    g_fmtTbl.tableAlign = 2;
    EXPECT_EQ(TblRightEdge(), 1200 + 8400);
}

// A table that started in another text column: an absolute position counts from the left edge of
// the column its first row stands in; in the column it started in, or without columns, the offset
// is 0.
TEST_F(TableStruct, AnAbsolutePositionCountsFromTheColumnTheTableStartedIn)
{
    Table(TsCat({B(0xC5), Ch("a"), B(0xC6), Ch("b")}), 2, 1000);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    DSPTABLE* pTable = FmtCurrentTable();
    ASSERT_NE(pTable, nullptr);
    DAMLIST* pLists = g_eng.doc.aLists;
    const DWORD iRow = pTable->firstRow;
    EXPECT_EQ(TblColumnOffset(), 0) << "without columns";
    static_cast<DSPCOLUMN*>(EngListSeek(&pLists[kDspListColumns], 0))->left = 1200;
    static_cast<DSPCOLUMN*>(EngListSeek(&pLists[kDspListColumns], 1))->left = 5400;   // current
    static_cast<DSPROW*>(EngListSeek(&pLists[kDspListRows], iRow))->columnIndex = 0;
    const int iColumnSaved = g_fmt.iColumn;
    g_fmt.iColumn = 2;
    EXPECT_EQ(TblColumnOffset(), 1200 - 5400) << "the table started in the first column";
    g_fmtTbl.tableAlign = 4;
    g_fmtTbl.tablePos = 600;
    g_fmt.colLimitLeft = 5400;
    g_fmt.cTableColumns = 2;
    EXPECT_EQ(TblRightEdge(), 1200 + 600 + 2000);
    static_cast<DSPROW*>(EngListSeek(&pLists[kDspListRows], iRow))->columnIndex = 1;
    EXPECT_EQ(TblColumnOffset(), 0) << "in the column it started in";
    g_fmt.iColumn = iColumnSaved;
}

// ---- Clearing a cell, the key index -----------------------------------------------------------

TEST_F(TableStruct, ClearingACellLeavesItsNeighbours)
{
    Table(TsCat({B(0xC5), Ch("one"), B(0xC6), Ch("two"), B(0xCC), Ch("2"), B(0xC5), Ch("three"), B(0xC6), Ch("four")}));
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TblClearCellContents();
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 1);
    const std::string s = Shown();
    EXPECT_NE(s.find("one"), std::string::npos);
    EXPECT_EQ(s.find("two"), std::string::npos);
    EXPECT_NE(s.find("three"), std::string::npos);
    EXPECT_NE(s.find("four"), std::string::npos);
}

// A cell of several lines (a soft line end where its text wrapped, hard returns) is read and
// cleared whole, up to the next cell's start and no further; a run of line ends reads as one
// space between the lines' texts, none after the last; the reading leaves the insertion point
// where it stood.
TEST_F(TableStruct, AManyLineCellIsReadAndClearedToItsEnd)
{
    const struct {
        const char* name;
        BYTES lineEnds;
        BYTES trailing;   // what ends the cell's text before the next cell
    } rows[] = {
        {"a soft line end", B(0xCF), {}},
        {"a hard return, which stays", B(0xCC), {}},
        {"two hard returns, which stay", TsCat({B(0xCC), B(0xCC)}), {}},
        {"a hard return after the last line", B(0xCC), B(0xCC)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(TsCat({B(0xC5), Ch("one"), B(0xC6), Ch("two"), r.lineEnds, Ch("lines"), r.trailing, B(0xC5), Ch("three"),
                   B(0xC6), Ch("four")}));
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        const DWORD dwAt = EngTextCursorOffset();
        EXPECT_EQ(TblReadCellText(100), u"two lines") << "the whole cell read";
        EXPECT_EQ(EngTextCursorOffset(), dwAt) << "the reading moved nothing";
        EXPECT_EQ(TblReadCellText(5), u"two l") << "no more than asked for";
        ASSERT_EQ(TblGotoCell(1, 0), 0);
        EXPECT_EQ(TblReadCellText(100), u"three") << "the next cell read alone";
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        TblClearCellContents();
        EXPECT_EQ(TblReadCellText(100), u"");
        ASSERT_EQ(TblGotoCell(1, 0), 0);
        EXPECT_EQ(TblReadCellText(100), u"three") << "the next cell keeps its text";
        const std::string s = Shown();
        EXPECT_EQ(s.find("lines"), std::string::npos);
        EXPECT_NE(s.find("one"), std::string::npos);
        EXPECT_NE(s.find("four"), std::string::npos);
    }
}

TEST_F(TableStruct, TheFlagWalkCoversTheBoxOnly)
{
    for (WORD w : {5, 6, 7}) {
        BYTE ab[14] = {};
        KeyPutWord(ab, 0x0201);
        KeyPutWord(ab + 6, w);
        KeyPutWord(ab + kKeyEntryLengthAt, 14);
        KeyPutWord(ab + kKeyEntryFlagsAt, 0x0800);
        ASSERT_EQ(EngKeyIndexInsert(ab), 0);
    }
    const WORD awLow[4] = {0x0201, 0, 0, 5}, awHigh[4] = {0x0201, 0, 0, 6};
    TblFlagKeyRange(awLow, awHigh, 0x0100);
    for (WORD w : {5, 6, 7}) {
        SCOPED_TRACE(w);
        KEYRESULT r{};
        r.awKey[0] = 0x0201;
        r.awKey[3] = w;
        ASSERT_EQ(EngKeyIndexSeek(&r), 0);
        ASSERT_EQ(r.bStatus, kKeyFound);
        const WORD wFlags = KeyGetWord(r.pBlock + r.offEntry + kKeyEntryFlagsAt);
        EXPECT_EQ(wFlags, w == 7 ? 0x0800 : 0x0100);
    }
}

// ---- TableDeleteTable -------------------------------------------------------------------------

class DeleteTable : public TableStruct {
protected:
    // The characters of a shown text outside its codes.
    static std::string Plain(const std::string& shown)
    {
        std::string s;
        bool fCode = false;
        for (const char ch : shown) {
            if (ch == '<' || ch == '>')
                fCode = ch == '<';
            else if (!fCode)
                s += ch;
        }
        return s;
    }
    void Two()
    {
        Table(TsCat({B(0xC5), Ch("a1"), B(0xC6), Ch("b1"), B(0xC5), Ch("a2"), B(0xC6), Ch("b2")}));
        ASSERT_EQ(TblGotoCell(1, 1), 0);
    }
    static int Delete(LONG lMode, const char16_t* pwzDelimiter = nullptr)
    {
        CQMToken t(0x0323);
        (void)t.SetParamCount(pwzDelimiter != nullptr ? 2 : 1);
        (void)t.SetParamInteger(0, lMode);
        if (pwzDelimiter != nullptr)
            (void)t.SetParamString(1, reinterpret_cast<LPCWSTR16>(pwzDelimiter));
        return TableDeleteTable(&t);
    }
    // Three columns; the first cell of the first row spans the first two.
    void FirstCellJoined()
    {
        Table(TsCat({LongRow({0x85, 2, 1, 0x85}), Ch("a"), B(0xC6), Ch("b"), B(0xC5), Ch("c"), B(0xC6), Ch("d"),
                   B(0xC6), Ch("e")}),
              3, 1000);
    }
    // Three columns; the last cell of the first row spans the last two.
    void LastCellJoined()
    {
        Table(TsCat({B(0xC5), Ch("a"), TsLongCell({0x85, 2, 1, 0x85}), Ch("b"), B(0xC5), Ch("c"), B(0xC6), Ch("d"),
                   B(0xC6), Ch("e")}),
              3, 1000);
    }
    // Three columns; the first two cells of both rows joined: the second row's first code is
    // the covered position, as wide as the join.
    void BlockJoined()
    {
        Table(TsCat({LongRow({0x85, 2, 2, 0x85}), Ch("a"), B(0xC6), Ch("b"), LongRow({0x85, 0x82, 1, 0x85}), B(0xC6),
                   Ch("d")}),
              3, 1000);
    }
    // A conversion: the mode, the delimiter, the text it leaves.
    struct CONVERSION {
        const char* name;
        LONG lMode;
        const char16_t* pwzDelimiter;
        std::string want;
    };
    // Each conversion of the table that make writes.
    void ExpectConversions(const std::function<void()>& make, std::initializer_list<CONVERSION> rows)
    {
        for (const CONVERSION& r : rows) {
            SCOPED_TRACE(r.name);
            make();
            EXPECT_EQ(Delete(r.lMode, r.pwzDelimiter), 0);
            EXPECT_EQ(Shown(), r.want);
            EXPECT_FALSE(TblInTable());
            // The command lays out the text it leaves: the next text starts with display lists
            // of its own, not on the records of this one's lines.
            TearDown();
            SetUp();
        }
    }
};

TEST_F(DeleteTable, TheTableBecomesText)
{
    ExpectConversions([this] { Two(); },
                      {
                          {"commas", 2, u",", "a1,b1<CC>a2,b2<CC>"},
                          {"with one parameter the tab", 2, nullptr, "a1<E0/11>b1<CC>a2<E0/11>b2<CC>"},
                          {"a character without a code is the tab", 2, u"\u4e00", "a1<E0/11>b1<CC>a2<E0/11>b2<CC>"},
                          {"the tab character is the tab code", 2, u"\t", "a1<E0/11>b1<CC>a2<E0/11>b2<CC>"},
                          {"a line feed puts each cell on a line of its own", 2, u"\n", "a1<CC>b1<CC>a2<CC>b2<CC>"},
                          {"a carriage return likewise", 2, u"\r", "a1<CC>b1<CC>a2<CC>b2<CC>"},
                          {"merge data", 3, nullptr, "a1<DE/0A>b1<DE/0A><DE/0D>a2<DE/0A>b2<DE/0A><DE/0D>"},
                          {"merge data with field names", 4, nullptr, "<DE/4E>a1;b1;<DE/4F>a2<DE/0A>b2<DE/0A><DE/0D>"},
                          {"the whole table", 0, nullptr, ""},
                      });
}

TEST_F(DeleteTable, AJoinedCellGivesItsContentOnceAndEmptyFieldsForThePositionsItCovers)
{
    ExpectConversions([this] { FirstCellJoined(); },
                      {
                          {"commas", 2, u",", "a,,b<CC>c,d,e<CC>"},
                          {"tabs", 2, nullptr, "a<E0/11><E0/11>b<CC>c<E0/11>d<E0/11>e<CC>"},
                          {"merge data", 3, nullptr, "a<DE/0A><DE/0A>b<DE/0A><DE/0D>c<DE/0A>d<DE/0A>e<DE/0A><DE/0D>"},
                          {"merge data with field names", 4, nullptr, "<DE/4E>a;;b;<DE/4F>c<DE/0A>d<DE/0A>e<DE/0A><DE/0D>"},
                      });
    // A join at a row's end leaves the row's last fields empty.
    ExpectConversions([this] { LastCellJoined(); },
                      {
                          {"commas, the join last", 2, u",", "a,b,<CC>c,d,e<CC>"},
                          {"merge data, the join last", 3, nullptr, "a<DE/0A>b<DE/0A><DE/0A><DE/0D>c<DE/0A>d<DE/0A>e<DE/0A><DE/0D>"},
                      });
    // A join over rows gives the rows below it empty fields where it covers them.
    ExpectConversions([this] { BlockJoined(); }, {{"commas, the join over two rows", 2, u",", "a,,b<CC>,,d<CC>"}});
}

TEST_F(DeleteTable, TheCommandReachesItsHandlerThroughTheDispatcher)
{
    Two();
    EXPECT_EQ(TokSendIntegers(kCmdTableDeleteTable, {2}), 0);
    EXPECT_EQ(Shown(), "a1<E0/11>b1<CC>a2<E0/11>b2<CC>");
}

TEST_F(DeleteTable, ContentsOnlyKeepTheStructure)
{
    Two();
    EngSeamCallsClear();
    const BYTES before = Text();
    EXPECT_EQ(Delete(1), 0);
    EXPECT_EQ(Plain(Shown()), "") << "the texts go";
    EXPECT_EQ(TblGotoCell(1, 1), 0);
    EXPECT_EQ(TblCurrentRow(), 1) << "every cell code stays";
    EXPECT_EQ(TblCurrentColumn(), 1);
    (void)TblGotoCell(0, 0);
    EXPECT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    // A document not shown on the screen clears the contents whatever was asked.
    Two();
    g_eng.pDocCur = &g_eng.doc;
    g_eng.doc.bDocFlags &= BYTE(~kEngDocFlagCreated);
    ASSERT_TRUE(EngIsDocFlagClear());
    EngSeamCallsClear();
    EXPECT_EQ(Delete(0), 0);
    EXPECT_EQ(Plain(Shown()), "");
    EXPECT_TRUE(TblInTable());
    g_eng.doc.bDocFlags |= kEngDocFlagCreated;
    EXPECT_TRUE(EngIsDocFlagSet());
    EXPECT_FALSE(EngIsDocFlagClear());
    g_eng.pDocCur = nullptr;
    EXPECT_FALSE(EngIsDocFlagSet());
    EXPECT_FALSE(EngIsDocFlagClear());
}

}  // namespace
