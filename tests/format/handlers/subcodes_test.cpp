// subcodes_test.cpp: the table sub-codes of break codes, forward and backward.
#include "../breaks/linetest.h"

#include "format/breaks/tblstate.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/lineend.h"
#include "format/breaks/tablerows.h"
#include "format/handlers/subcodes.h"

#include <cstring>
#include <vector>

namespace {


class TableSubcodes : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        FmtTableStateReset();
        g_fmt.lTablePos = 0;
        g_fmt.cTableColumns = 4;
        g_fmt.iCellColumn = 2;
    }
    // A stored-size sub-code of type bType around a counted block of the given bytes, claiming
    // cCount bytes; answers the payload pointer the walkers hand over (after the size word).
    BYTE* Stored(BYTE bType, const BYTES& bytes, WORD cCount)
    {
        const WORD cb = WORD(bytes.size() + 2 + 6);
        m_buf = {bType, BYTE(cb), BYTE(cb >> 8), BYTE(cCount), BYTE(cCount >> 8)};
        m_buf.insert(m_buf.end(), bytes.begin(), bytes.end());
        m_buf.insert(m_buf.end(), {BYTE(cb), BYTE(cb >> 8), bType});
        return m_buf.data() + 3;
    }
    // Walks the table sub-codes of break data (ended by 0x20) back, last first, as the step back
    // over a break of flags bFlags does; answers their types in the order the data holds them.
    static std::vector<BYTE> WalkBack(std::vector<BYTE>& data, BYTE bFlags)
    {
        std::vector<std::pair<UINT, UINT>> subs;
        for (UINT pos = 0; data[pos] != 0x20;) {
            UINT cb = FmtSubcodeSize(data[pos]);
            if (cb == kFmtSubSizeStored)
                cb = UINT(data[pos + 1] | (data[pos + 2] << 8));
            subs.emplace_back(pos, cb);
            pos += cb;
        }
        for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
            const BYTE bType = data[it->first];
            const UINT off = FmtSubcodeSize(bType) == kFmtSubSizeStored ? 3 : 1;
            FmtTableSubcodeBack(bType, data.data() + it->first + off, 1, bFlags, 0);
        }
        std::vector<BYTE> types;
        for (const auto& [pos, cb] : subs)
            types.push_back(data[pos]);
        return types;
    }
    BYTES m_buf;
};

TEST_F(TableSubcodes, ACellSpanIsLimitedToTheColumnsLeft)
{
    struct ROW {
        const char* name;
        BYTE asked;
        BYTE span;
    };
    // Cell 2 of 4: two columns left.
    const ROW rows[] = {
        {"within the row", 2, 2},
        {"past the row", 5, 2},
        {"top bit kept", 0x80 | 5, 0x80 | 2},
        {"0 becomes 1", 0, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BYTE p[] = {r.asked, 3};
        FmtTableSubcodeForward(0x85, p, 1, 0x10, 0);
        EXPECT_EQ(g_fmt.tblCellSpan, r.span);
        EXPECT_EQ(g_fmt.tblRowSpan, 3);
    }
}

TEST_F(TableSubcodes, TheRowSpanRestoreMovesTheColumnBack)
{
    BYTE p[] = {3};
    g_fmt.iCellColumn = 3;
    FmtTableSubcodeBack(0x1C, p, 1, 0x10, 0);
    EXPECT_EQ(g_fmt.tblRowSpan, 3);
    EXPECT_EQ(g_fmt.iCellColumn, 1);
}

TEST_F(TableSubcodes, AFormulaIsCopiedOnlyWhenItsCountFillsTheSubcode)
{
    FmtTableSubcodeForward(0x81, Stored(0x81, {30, 1, 2}, 3), 1, 0x10, 0);
    EXPECT_EQ(g_fmtTbl.formula, (BYTES{30, 1, 2}));
    FmtTableSubcodeForward(0x81, Stored(0x81, {7, 7, 7}, 200), 1, 0x10, 0);
    EXPECT_EQ(g_fmtTbl.formula, (BYTES{30, 1, 2})) << "a count past the sub-code copies nothing";
    FmtTableSubcodeForward(0x81, Stored(0x81, {7, 7, 7}, 2), 1, 0x10, 0);
    EXPECT_EQ(g_fmtTbl.formula, (BYTES{30, 1, 2})) << "a count short of it copies nothing";

    // Backward: a formula that is not a plain number loses the number kind's formula bit.
    g_fmtTbl.numKind = 0x03;
    FmtTableSubcodeBack(0x09, Stored(0x09, {30, 4}, 2), 1, 0x10, 0);
    EXPECT_EQ(g_fmtTbl.numKind, 0x03);
    FmtTableSubcodeBack(0x09, Stored(0x09, {12, 4}, 2), 1, 0x10, 0);
    EXPECT_EQ(g_fmtTbl.formula, (BYTES{12, 4}));
    EXPECT_EQ(g_fmtTbl.numKind, 0x01);
}

TEST_F(TableSubcodes, CellAttributesTakeWhatTheirFlagsSay)
{
    FMTTABLESTATE& t = g_fmtTbl;
    BYTE p[] = {0x03, 2, 9, 0xFF, 0xFF, 0, 0};
    g_fmt.tblCellSpan = 1;
    FmtTableSubcodeForward(0x84, p, 1, 0x10, 0);
    EXPECT_EQ(t.cellAttrFlags, 0x03);
    EXPECT_EQ(t.cellJust, 2);
    EXPECT_EQ(t.shading, 9);
    EXPECT_EQ(t.attrWord, 0xFFFF);
    EXPECT_EQ(g_fmt.justifyKind, 2) << "the cell's alignment follows its justification";

    // A cell whose column span has its top bit takes justification 0; the web view masks the word.
    g_fmt.tblCellSpan = 0x81;
    g_fmt.bViewFlags = 0x01;
    FmtTableSubcodeForward(0x84, p, 1, 0x10, 0);
    EXPECT_EQ(t.cellJust, 0);
    EXPECT_EQ(t.attrWord, 0x777F);
    // Without flag 0x01 the word stays; without 0x02 the justification stays.
    BYTE q[] = {0x00, 5, 1, 0x12, 0x00, 0, 0};
    t.cellJust = 4;
    FmtTableSubcodeForward(0x84, q, 1, 0x10, 0);
    EXPECT_EQ(t.cellJust, 4);
    EXPECT_EQ(t.attrWord, 0x777F);
    EXPECT_EQ(t.shading, 1);
    g_fmt.bViewFlags = 0;
}

TEST_F(TableSubcodes, BorderGroupsInAndOutOfTheWebView)
{
    FMTTABLESTATE& t = g_fmtTbl;
    BYTE p[] = {1, 2, 3, 4, 5, 6, 7, 8};
    FmtTableSubcodeForward(0x86, p, 1, 0x10, 0);
    EXPECT_EQ(BYTES(t.cell.groups[0], t.cell.groups[0] + 4), (BYTES{1, 2, 3, 4}));
    EXPECT_EQ(BYTES(t.cell.groups[1], t.cell.groups[1] + 4), (BYTES{5, 6, 7, 8}));

    FmtTableStateReset();
    g_fmt.bViewFlags = 0x01;
    FmtTableSubcodeForward(0x86, p, 1, 0x10, 0);
    FmtTableSubcodeForward(0x87, p, 1, 0x10, 0);
    EXPECT_EQ(BYTES(t.cell.groups[0], t.cell.groups[0] + 4), (BYTES{0, 0, 0, 100}));
    EXPECT_EQ(BYTES(t.cell.groups[1], t.cell.groups[1] + 4), (BYTES{0, 0, 0, 0xFF}));
    EXPECT_EQ(BYTES(t.cell.groups[2], t.cell.groups[2] + 4), (BYTES{0, 0, 0, 0xFF}));
    g_fmt.bViewFlags = 0;

    FmtTableSubcodeBack(0x15, p + 4, 1, 0x10, 0);
    EXPECT_EQ(BYTES(t.cell.groups[2], t.cell.groups[2] + 4), (BYTES{5, 6, 7, 8}));
}

TEST_F(TableSubcodes, RowStateNeedsARowEndAndDerivesTheOffsetByKind)
{
    struct ROW {
        const char* name;
        BYTE flags;
        BYTE state;
        WORD offset;
    };
    // Word 3; line height 200.
    const ROW rows[] = {
        {"not a row end", 0x10, 0x01, 0xEEEE},
        {"a measure", 0x30, 0x01, 3},
        {"lines", 0x30, 0x25, 600},
        {"none", 0x30, 0x45, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmtTbl.rowOffset = 0xEEEE;
        g_fmt.lineAscent = 150;
        g_fmt.lineDescent = 50;
        BYTE p[] = {r.state, 3, 0};
        FmtTableSubcodeForward(0x80, p, 1, r.flags, 0);
        EXPECT_EQ(g_fmtTbl.rowOffset, r.offset);
    }
}

// The row-state byte is the row's own flags: it decides whether the row must stay whole on its
// page (the row-hold test), forward and on a step back alike; a row that may span pages is not
// held unless something else holds it.
TEST_F(TableSubcodes, TheRowStateByteGivesTheRowItsFlags)
{
    struct ROW {
        const char* name;
        BYTE type;       // 0x80 forward, 0x0B back
        BYTE state;
        bool holds;
    };
    const ROW rows[] = {
        {"no flags: the row may not span pages", 0x80, 0x00, true},
        {"may span pages", 0x80, 0x08, false},
        {"may span pages, a header row", 0x80, 0x0C, false},
        {"may span pages with a fixed height", 0x80, 0x0A, true},
        {"may span pages, a single line", 0x80, 0x09, true},
        {"may span pages, on a step back", 0x0B, 0x08, false},
        {"back into a row that may not", 0x0B, 0x00, true},
    };
    g_fmt.iCellRow = 1;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.tblRowFlags = 0xFF;
        g_fmt.tblRowSpan = 1;
        BYTE p[] = {r.state, 0, 0};
        if (r.type == 0x80)
            FmtTableSubcodeForward(0x80, p, 1, 0x30, 0);
        else
            FmtTableSubcodeBack(0x0B, p, 1, 0x30, 0);
        EXPECT_EQ(g_fmt.tblRowFlags, r.state);
        EXPECT_EQ(FmtRowHolds(), r.holds);
    }
    // Only at a row end: a cell end inside the row leaves them.
    BYTE p[] = {0x08, 0, 0};
    g_fmt.tblRowFlags = 0x02;
    FmtTableSubcodeForward(0x80, p, 1, 0x10, 0);
    EXPECT_EQ(g_fmt.tblRowFlags, 0x02);
}

// What a cell end's writer saves comes back whole when the formatter steps back over it.
TEST_F(TableSubcodes, BackwardRoutinesPutBackWhatTheWriterSaved)
{
    FMTTABLESTATE& t = g_fmtTbl;
    BYTE attrs[] = {0x11, 0x53, 7, 0x34, 0x12, 0x78, 0x56};
    FmtTableSubcodeBack(0x03, attrs, 1, 0x10, 0);
    EXPECT_EQ(t.cellAttrFlags, 0x11);
    EXPECT_EQ(t.cellJust, 3);
    EXPECT_EQ(g_fmt.justifyKind, 5);
    EXPECT_EQ(t.shading, 7);
    EXPECT_EQ(t.attrWord, 0x1234);
    EXPECT_EQ(t.cellWord, 0x5678);

    BYTE span[] = {2, 0, 0, 0x10, 0, 0x20, 0, 5, 0, 0, 0, 9, 0, 0, 0};
    FmtTableSubcodeBack(0x05, span, 1, 0x10, 0);
    EXPECT_EQ(g_fmt.tblCellSpan, 2);
    EXPECT_EQ(t.columns[2].left, 0x10);
    EXPECT_EQ(t.columns[2].width, 0x20);
    EXPECT_EQ(t.columns[2].firstCell, 5u);
    EXPECT_EQ(t.columns[2].rowStart, 9u);

    BYTE margins[] = {0x0F, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};
    FmtTableSubcodeBack(0x06, margins, 1, 0x10, 0);
    EXPECT_EQ(t.cell.marginFlags, 0x0F);
    EXPECT_EQ(t.cell.margins[0], 1);
    EXPECT_EQ(t.cell.margins[5], 6);

    BYTE word[] = {0x22, 0x11, 0x80, 4};
    FmtTableSubcodeBack(0x07, word, 1, 0x10, 0);
    EXPECT_EQ(t.cellWord, 0x1122);
    EXPECT_EQ(t.cellFlagByte, 0x80);
    EXPECT_EQ(t.cellWidthByte, 4);

    BYTE fmt[] = {1, 2, 3, 4, 5, 6, 7, 8};
    FmtTableSubcodeBack(0x0E, fmt, 1, 0x10, 0);
    EXPECT_EQ(t.numberFormat[7], 8);
    EXPECT_EQ(t.numKind, kFmtNumKindPlain);
    EXPECT_TRUE(t.heldValue);

    FmtTableSubcodeBack(0x1D, nullptr, 1, 0x10, 0);
    EXPECT_EQ(t.headerByte, kFmtTblHeaderRow);
}

// A cell and row end's table state, written into break data and walked back last sub-code
// first, comes back whole; the default state writes nothing.
TEST_F(TableSubcodes, WhatACellAndRowEndWritesComesBackWhole)
{
    g_fmt.iCellRow = 0;
    EngListSeek(List(kDspListRows), 0);
    // Every part, in the order a break's data carries them.
    const auto append = [](std::vector<BYTE>& d) {
        for (FMTTBLSUBS part : {FMTTBLSUBS::Cell, FMTTBLSUBS::RowState, FMTTBLSUBS::NumberFormat,
                                FMTTBLSUBS::Borders, FMTTBLSUBS::Spans})
            FmtAppendTableSubcodes(d, 0x30, part);
    };
    std::vector<BYTE> empty;
    append(empty);
    EXPECT_TRUE(empty.empty()) << "a default cell and row";

    g_fmt.justifyKind = 1;
    g_fmt.tblCellSpan = 3;
    g_fmt.tblRowSpan = 1;
    const FMTTABLESTATE saved = FillCellState(2);
    std::vector<BYTE> data;
    append(data);
    data.push_back(0x20);

    FmtTableStateReset();
    g_fmt.justifyKind = 0;
    g_fmt.tblCellSpan = 1;
    // Last sub-code first, as the step back over the break walks them.
    const std::vector<BYTE> types = WalkBack(data, 0x30);
    EXPECT_EQ(types, (std::vector<BYTE>{0x03, 0x05, 0x07, 0x08, 0x09, 0x0B, 0x0E, 0x06, 0x14, 0x15, 0x1D}));
    EXPECT_EQ(g_fmt.justifyKind, 1);
    EXPECT_EQ(g_fmt.tblCellSpan, 3);
    ExpectCellStateBack(saved, 2);
}


// A cell spanning rows ends at column 1 with the row-span byte 2: its break carries the column's
// entry (0x05) and the span (0x1C), the span written after the entry. The cell transition
// records where the spanned rows find the cell again, and the next cell's code moved the column
// on by the span; stepping back over that code took one column off. Walked back last sub-code
// first, 0x1C moves the column onto the cell's own before 0x05 puts the entry back, so the entry
// lands in column 1 and the column after it keeps its own.
TEST_F(TableSubcodes, WalkingBackACellEndPutsASpanningCellsEntryBackInItsColumn)
{
    FMTSTATE& f = g_fmt;
    FMTTABLESTATE& t = g_fmtTbl;
    f.iCellRow = 0;
    EngListSeek(List(kDspListRows), 0);
    EngListSeek(List(kDspListCells), 0);
    f.iCellColumn = 1;
    f.tblCellSpan = 2;
    f.tblRowSpan = 2;
    t.columns[1] = FMTTBLCOLUMN{0x0100, 0x0200, 7, 1};
    t.columns[2] = FMTTBLCOLUMN{0x0300, 0x0400, 9, 4};
    const FMTTBLCOLUMN own = t.columns[1], next = t.columns[2];
    std::vector<BYTE> data;
    for (FMTTBLSUBS part : {FMTTBLSUBS::Cell, FMTTBLSUBS::RowState, FMTTBLSUBS::NumberFormat, FMTTBLSUBS::Borders,
                            FMTTBLSUBS::Spans})
        FmtAppendTableSubcodes(data, 0x10, part);
    data.push_back(0x20);

    // Forward: the cell transition, then the next cell at column 1 + 2 with a span of its own.
    FmtCellTransition(false);
    EXPECT_NE(t.columns[1].rowStart, own.rowStart) << "the spanned rows find the cell again";
    f.iCellColumn = 3;
    f.tblCellSpan = 1;
    f.tblRowSpan = 1;
    // Back over the next cell's code: one column off.
    f.iCellColumn = 2;
    ASSERT_EQ(WalkBack(data, 0x10), (std::vector<BYTE>{0x05, 0x1C}));
    EXPECT_EQ(f.iCellColumn, 1);
    EXPECT_EQ(f.tblCellSpan, 2);
    EXPECT_EQ(f.tblRowSpan, 2);
    EXPECT_EQ(t.columns[1].left, own.left);
    EXPECT_EQ(t.columns[1].width, own.width);
    EXPECT_EQ(t.columns[1].firstCell, own.firstCell);
    EXPECT_EQ(t.columns[1].rowStart, own.rowStart);
    EXPECT_EQ(t.columns[2].left, next.left) << "the next column keeps its entry";
    EXPECT_EQ(t.columns[2].rowStart, next.rowStart);
}

}  // namespace

// The held value is written whenever the cell holds one, a held 0.0 included, and not after the
// cell state was reset.
TEST_F(TableSubcodes, AHeldZeroIsWrittenToo)
{
    FmtCellStateReset();
    BYTE value[9] = {};   // 0.0 and the number kind 0
    FmtTableSubcodeForward(0x89, value, 1, 0x10, 0);
    std::vector<BYTE> data;
    FmtAppendTableSubcodes(data, 0x10, FMTTBLSUBS::NumberFormat);
    EXPECT_EQ(data, (std::vector<BYTE>{0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0x0E}));
    FmtCellStateReset();
    data.clear();
    FmtAppendTableSubcodes(data, 0x10, FMTTBLSUBS::NumberFormat);
    EXPECT_TRUE(data.empty());
}
