// tblrows_test.cpp: the row commands' pending values and their writer into the row starts' items,
// hard row and column breaks, and the table position.
#include "tabletest.h"

#include "core/token.h"
#include "format/handlers/codeattrs.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblrows.h"
#include "tables/fmtcmds.h"

#include <cmath>

namespace {

// Runs the row command handlers on a small table and checks what they leave behind. A handler
// called through Send only fills g_tblPending. The items in a row's start code change when the
// writer runs, either directly through TblApplyPendingRowAttrs or through TblCloseEditGroup, and
// RowItems and Item then read them back. Table builds the document and empties the pending record,
// so it comes before the commands in the tests that look at the text. The height test needs no
// table, because it stops at the pending record.
class RowAttrs : public TableTextTest {
protected:
    // "ab", a hard return, then a table of two columns and cRows rows whose cells hold "rRcC".
    void Table(int cRows, const BYTES& firstRowStart = {0xC5})
    {
        // 0xC5 starts a row together with its first cell, 0xC6 starts the next cell, and 0xBF ends
        // the table.
        std::vector<BYTES> parts{Ch("ab"), B(0xCC), Head(2)};
        for (int r = 0; r < cRows; ++r) {
            // Only row 0 can be given a start code with items; the single byte 0xC5 carries none,
            // so the other rows begin with nothing set.
            parts.push_back(r == 0 ? firstRowStart : B(0xC5));
            parts.push_back(Ch("r" + std::to_string(r) + "c0"));
            parts.push_back(B(0xC6));
            parts.push_back(Ch("r" + std::to_string(r) + "c1"));
        }
        parts.push_back(B(0xBF));
        BYTES all;
        for (const BYTES& b : parts)
            all.insert(all.end(), b.begin(), b.end());
        Begin({all});
        g_eng.doc.wSelection = 0;
        // The pending record is global, so values left by an earlier command would otherwise reach
        // this table at the next write.
        g_tblPending = TBLPENDINGATTRS{};
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // The items of row iRow's start code, and the insertion point back where it was.
    static FMTCODEATTRS RowItems(int iRow)
    {
        // The start code is read from the insertion point, which therefore has to move to column 0
        // of the row; row and column are kept to restore it afterwards.
        const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
        EXPECT_EQ(TblGotoCell(WORD(iRow), 0), 0);
        FMTCODEATTRS a{};
        EXPECT_TRUE(FmtReadCodeAttrs(&a));
        (void)TblGotoCell(wRow, wColumn);
        return a;
    }
    static BYTES Item(const FMTCODEATTRS& a, BYTE bTag)
    {
        // An item's bytes include its tag at both ends. An empty result means that the row has no
        // such item, which is how the tests express a removal.
        const FMTCODEITEM* p = FmtFindCodeAttr(a, bTag);
        return p == nullptr ? BYTES{} : p->bytes;
    }
    static int Send(int (*pfn)(CQMToken*), std::initializer_list<LONG> values, WORD wNumber = 0)
    {
        CQMToken t(wNumber);
        (void)t.SetParamCount(UINT(values.size()));
        UINT i = 0;
        for (LONG v : values)
            (void)t.SetParamInteger(i++, v);
        return pfn(&t);
    }
};

// The cases share one table and build on each other: the first two remove the margins row 0
// started with, and the last two must add the items again. Values are stored low byte first, so 60
// is written as 60, 0.
TEST_F(RowAttrs, MarginsEqualToTheirDefaultsAreWrittenAsRemovals)
{
    // The first row starts with a top margin of 60 and a bottom margin of 30.
    Table(2, V(0xD0, 0x0B, 0, {0, 0, 0x82, 60, 0, 0x82, 0x83, 30, 0, 0x83}));
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        LONG lMargin;
        BYTE bTag;
        BYTES want;
    } rows[] = {
        {"top 100 is the default", TableRowMarginTop, 100, 0x82, {}},
        {"bottom 48 is the default", TableRowMarginBottom, 48, 0x83, {}},
        {"bottom 60", TableRowMarginBottom, 60, 0x83, {0x83, 60, 0, 0x83}},
        {"top 250", TableRowMarginTop, 250, 0x82, {0x82, 250, 0, 0x82}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Send(r.pfn, {r.lMargin}), 0);
        EXPECT_NE(g_tblPending.wRowMask, 0) << "the value waits for the writer";
        // Closing the edit group runs the writer here, where the other tests call it directly.
        TblCloseEditGroup(0x400);
        EXPECT_EQ(g_tblPending.wRowMask, 0) << "the writer clears the pending record";
        EXPECT_EQ(Item(RowItems(0), r.bTag), r.want);
        EXPECT_EQ(TblCurrentRow(), 0) << "the insertion point returns to its cell";
    }
    EXPECT_EQ(Item(RowItems(1), 0x82), BYTES{}) << "other rows are left alone";
}

TEST_F(RowAttrs, TheHeightCommandSetsHeightAndKind)
{
    struct ROW {
        const char* name;
        std::vector<LONG> values;
        bool fMeasure;       // parameter 1 as a measure of half an inch
        BYTE bFlags;
        WORD wHeight;
    } rows[] = {
        {"fixed, half an inch", {1, 0}, true, 0x02, 600},
        {"fixed with a third parameter", {1, 0, 7}, true, 0x00, 0},
        {"kind 2, fixed", {2, 0}, true, 0x12, 600},
        {"automatic kind 2", {0, 0, 2}, false, 0x20, 0},
        {"automatic kind 3", {0, 0, 3}, false, 0x40, 0},
        {"automatic", {0, 900}, false, 0x00, 0},
        {"an unknown kind", {5, 900}, false, 0x00, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Without the reset, the mask or height of the previous case could satisfy this one.
        g_tblPending = TBLPENDINGATTRS{};
        g_tblPending.bRowFlags = 0x0F;   // lines, header and spanning survive; the fixed bit goes
        CQMToken t(0x02EE);
        (void)t.SetParamCount(UINT(r.values.size()));
        for (UINT i = 0; i < r.values.size(); ++i)
            (void)t.SetParamInteger(i, r.values[i]);
        // This comes after the integers because it replaces the 0 that the loop stored as
        // parameter 1.
        if (r.fMeasure)
            (void)t.SetParamMeasure(1, 600);
        EXPECT_EQ(TableRowHeight(&t), 0);
        // The mask is set for automatic heights too: a height of 0 is still a change to be
        // written.
        EXPECT_EQ(g_tblPending.wRowMask, kTblPendRowHeight);
        // 0x0F without the fixed bit 0x02 is 0x0D. For "kind 2, fixed" the result is 0x0D | 0x12 =
        // 0x1F.
        EXPECT_EQ(g_tblPending.bRowFlags, BYTE(0x0D | r.bFlags));
        EXPECT_EQ(g_tblPending.wRowHeight, r.wHeight);
    }
}

TEST_F(RowAttrs, TheWriterPutsFlagsAndHeightIntoTheRowItem)
{
    Table(2);
    CQMToken t(0x02EE);
    (void)t.SetParamCount(2);
    (void)t.SetParamInteger(0, 1);
    (void)t.SetParamMeasure(1, 600);
    ASSERT_EQ(TableRowHeight(&t), 0);
    ASSERT_EQ(Send(TableRowNumberOfLines, {1}), 0);
    TblApplyPendingRowAttrs();
    // Both commands were collected before one write: flags 0x03 are fixed (0x02) plus single line
    // (0x01), and 0x58, 0x02 is 0x0258 = 600.
    EXPECT_EQ(Item(RowItems(0), 0x80), (BYTES{0x80, 0x03, 0x58, 0x02, 0x80}));
    // An automatic height writes no height value; flags of 0 remove the item.
    ASSERT_EQ(Send(TableRowHeight, {0, 0}), 0);
    TblApplyPendingRowAttrs();
    // Only the height was sent this time, yet the single-line bit of the earlier write survives.
    EXPECT_EQ(Item(RowItems(0), 0x80), (BYTES{0x80, 0x01, 0, 0, 0x80}));
    ASSERT_EQ(Send(TableRowNumberOfLines, {0}), 0);
    TblApplyPendingRowAttrs();
    EXPECT_EQ(Item(RowItems(0), 0x80), BYTES{});
    EXPECT_EQ(Text()[Text().size() - 1], 0xBF) << "the table is whole";
}

TEST_F(RowAttrs, AHeaderRowKeepsItsSingleLineFlag)
{
    Table(2, V(0xD0, 0x0B, 0, {0, 0, 0x80, 0x01, 0, 0, 0x80}));
    ASSERT_EQ(Send(TableHeader, {1}), 0);
    TblApplyPendingRowAttrs();
    // The header bit 0x04 joins the 0x01 already in the row: 0x05.
    EXPECT_EQ(Item(RowItems(0), 0x80), (BYTES{0x80, 0x05, 0, 0, 0x80}));
    ASSERT_EQ(Send(TableHeader, {7}), 0);
    TblApplyPendingRowAttrs();
    EXPECT_EQ(Item(RowItems(0), 0x80), (BYTES{0x80, 0x01, 0, 0, 0x80})) << "only the value 1 sets the flag";
}

TEST_F(RowAttrs, ASelectionOfRowsChangesEachRowInOnePass)
{
    Table(5);
    ASSERT_EQ(TblGotoCell(4, 1), 0);
    // A cell selection from row 2 to row 4.
    g_eng.doc.wSelection = 0x0100;
    // The anchor is one end of the selection and the insertion point in row 4 the other; both end
    // rows are included.
    g_fmt.iAnchorRow = 2;
    g_fmt.iAnchorColumn = 0;
    ASSERT_EQ(Send(TableRowNumberOfLines, {1}), 0);
    TblApplyPendingRowAttrs();
    // The selection is dropped before RowItems moves the insertion point, which is one of its
    // ends.
    g_eng.doc.wSelection = 0;
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const BYTES want = r >= 2 ? BYTES{0x80, 0x01, 0, 0, 0x80} : BYTES{};
        EXPECT_EQ(Item(RowItems(r), 0x80), want);
    }
}

TEST_F(RowAttrs, HardRowAndColumnBreaksOnlyBelowTheFirstRow)
{
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        int iRow;
        BYTE bWant;
    } rows[] = {
        {"a hard row in row 0", TableHardRow, 0, 0xC5},
        {"a hard row in row 3", TableHardRow, 3, 0xC0},
        {"a column break in row 0", TableHardColumnBreak, 0, 0xC5},
        {"a column break in row 2", TableHardColumnBreak, 2, 0xC2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The table is built anew for each case, since a break changes a row's start code.
        Table(4);
        ASSERT_EQ(TblGotoCell(WORD(r.iRow), 1), 0);
        const DWORD dwAt = Cursor();
        EXPECT_EQ(Send(r.pfn, {}), 0);
        EXPECT_EQ(Cursor(), dwAt) << "the insertion point stays in its cell";
        EXPECT_EQ(TblCurrentColumn(), 1);
        // Every row start keeps its code but the current row's (a stored break's group names
        // its single byte by its subgroup).
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(TblGotoCell(WORD(i), 0), 0);
            const BYTE bWant = i == r.iRow ? r.bWant : BYTE(0xC5);
            // Column 0 lies just behind the row's start code, hence the look back. The subtraction
            // turns a break index into its single byte: 0x0B gives 0xC5 and 0x10 gives 0xC0.
            EXPECT_EQ(BYTE(0xD0 - EngBreakIndex(EngCodePeekBack())), bWant) << "row " << i;
        }
    }
}

TEST_F(RowAttrs, TablePositionTakesKindsZeroToFour)
{
    Table(1);
    g_fmtTbl.tableAlign = 0;
    g_fmtTbl.tablePos = 0;
    EXPECT_EQ(Send(TablePosition, {7, 300}), 0);
    EXPECT_EQ(g_fmtTbl.tableAlign, 0) << "an unknown kind changes nothing";
    EXPECT_EQ(Send(TablePosition, {2}), 0);
    EXPECT_EQ(g_fmtTbl.tableAlign, 2);
    // Kind 4 is sent with an offset as its second parameter, which is stored unchanged.
    EXPECT_EQ(Send(TablePosition, {4, 1440}), 0);
    EXPECT_EQ(g_fmtTbl.tableAlign, 4);
    EXPECT_EQ(g_fmtTbl.tablePos, 1440);
}

}  // namespace
