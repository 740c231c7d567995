// rowcells_test.cpp: the cell walker's row number, and a cell handed to the cell segment drawing
// whole or in pieces below a row of narrower cells.
#include "display/lines/rowcells.h"

#include "display/driver/pagetest.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "support/recordingviewops.h"

#include <cstdio>

namespace {

// A piece as its guide shows it (the table guidelines are on): its left and right, and the guide's
// sides: the position flags' right and bottom with the inner-line mask's left, top and bottom.
struct PIECE {
    LONG left, right;
    UINT sides;
    bool operator==(const PIECE&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PIECE& p)
{
    return os << "{" << p.left << ".." << p.right << " 0x" << std::hex << p.sides << std::dec << "}";
}

class DspRowCellsTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        RecVopTakeOf({"DrawGuideLine"});
        DSPTABLE t{};
        t.columnCount = 3;
        t.firstRow = 0;
        t.rowLink = -1;
        ctx->state.word[kLsTable] = b.Add(kDspListTables, t);
        // Row 0: three cells of 1000 at offset 0; row 1 at offset 100: one cell over all three.
        AddRow(0, {{0, 1, 0, 1000}, {1, 1, 1000, 1000}, {2, 1, 2000, 1000}});
        AddRow(100, {{0, 3, 0, 3000}});
        ctx->state.word[kLsRow] = 1;
        ctx->state.word[kLsCell] = 3;
    }
    void AddRow(WORD offset, std::initializer_list<std::array<int, 4>> cells)
    {
        DSPROW row{};
        row.offset = offset;
        row.topNormal = 500;
        row.heightNormal = 400;
        row.firstCell = b.lists.list[kDspListCells].cRecords;
        row.cellCount = BYTE(cells.size());
        b.Add(kDspListRows, row);
        for (const auto& c : cells) {
            DSPCELL cell{};
            cell.firstColumn = BYTE(c[0]);
            cell.columnSpan = BYTE(c[1]);
            cell.left = SHORT(c[2]);
            cell.width = WORD(c[3]);
            cell.rowSpan = 1;
            cell.borders = &block;
            b.Add(kDspListCells, cell);
        }
    }
    std::vector<PIECE> Draw(UINT p, UINT s, LONG left = 100, LONG right = 3100)
    {
        POINT tl{left, 500}, br{right, 900};
        DspDrawRowCells(ctx.get(), p, s, &tl, &br);
        std::vector<PIECE> v;
        for (const std::string& call : RecVopTakeOf({"DrawGuideLine"})) {
            unsigned sides = 0;
            long x = 0, y = 0, w = 0, h = 0;
            EXPECT_EQ(std::sscanf(call.c_str(), "DrawGuideLine(%u, %ld, %ld, %ld, %ld", &sides, &x, &y, &w, &h), 5);
            EXPECT_EQ(y, 500);
            EXPECT_EQ(h, 401) << "the piece's height, its corners put back";
            v.push_back({LONG(x), LONG(x + w - 1), sides});
        }
        EXPECT_EQ(tl.y, 500);
        EXPECT_EQ(br.y, 900);
        return v;
    }
    CELLBORDERS block{};
};

TEST_F(DspRowCellsTest, ASpanningCellIsDrawnInPiecesBelowNarrowerCells)
{
    // The cells above end at 1000 and 2000 in their row, 900 and 1900 in this one (offset 100
    // to the right); the last piece ends at the cell's own right edge, not the one above's 2900.
    EXPECT_EQ(Draw(0x0F, 0x0F), (std::vector<PIECE>{{100, 900, 0x0D}, {900, 1900, 0x0C},
                                                    {1900, 3100, 0x0E}}));
    EXPECT_EQ(ctx->slots[kSlotCell].index, 3u) << "the current cell is in its slot again";
    EXPECT_EQ(ctx->slots[kSlotRow].index, 1u);

    struct ROW {
        const char* name;
        UINT p, s;
        std::vector<PIECE> want;
    };
    const std::vector<ROW> rows = {
        {"without the inner top line: one piece", 0x03, 0x0B, {{100, 3100, 0x0B}}},
        {"flags not asked for stay out of every piece", 0x00, 0x04,
         {{100, 900, 0x04}, {900, 1900, 0x04}, {1900, 3100, 0x04}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Draw(r.p, r.s), r.want);
    }
    // A cell of one column, and a row with no row above, are one piece.
    ctx->state.word[kLsRow] = 0;
    ctx->state.word[kLsCell] = 1;
    EXPECT_EQ(Draw(0x0F, 0x0F, 1000, 2000), (std::vector<PIECE>{{1000, 2000, 0x0F}}));
    b.At<DSPCELL>(kDspListCells, 1)->columnSpan = 2;
    EXPECT_EQ(Draw(0x0F, 0x0F, 1000, 3000), (std::vector<PIECE>{{1000, 3000, 0x0F}})) << "the table's first row";
    ctx->state.word[kLsCell] = 9;
    EXPECT_TRUE(Draw(0x0F, 0x0F).empty()) << "no cell record";
}

TEST_F(DspRowCellsTest, TheWalkersRowNumberCountsFromTheTableOrThePage)
{
    DSPTABLE& t = *b.At<DSPTABLE>(kDspListTables, 0);
    DSPCELL& c = *b.At<DSPCELL>(kDspListCells, 3);
    struct ROW {
        const char* name;
        DWORD firstRow;
        bool pageInTable, repeat;
        SHORT rowLink;
        BYTE rowsAbove, cellFlags;
        LONG want;
    };
    const ROW rows[] = {
        {"the row index less the table's first row", 0, false, false, -1, 0, 0, 1},
        {"... a table starting later", 1, false, false, -1, 0, 0, 0},
        {"a page that began in the table: from the page's row", 0, true, false, -1, 0, 0, 0},
        {"... after its repeated header rows and one", 0, true, true, 4, 0, 0, 3},
        {"... a table without header link repeats none", 0, true, true, -1, 0, 0, 0},
        {"a cell reaching into a row above", 0, false, false, -1, 1, 0, 0},
        {"... unless it goes on from an earlier page", 0, false, false, -1, 1, kDceContinued, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        t.firstRow = r.firstRow;
        t.rowLink = r.rowLink;
        t.headerCount = 2;
        c.rowsAbove = r.rowsAbove;
        c.cellFlags = r.cellFlags;
        page().startState.word[kLsTable] = r.pageInTable ? 0 : 7;
        page().startState.word[kLsRow] = 1;
        page().pageFlags2 = r.repeat ? kDp2RepeatHeader : 0;
        DspSlotClear(&ctx->slots[kSlotTable]);
        DspSlotClear(&ctx->slots[kSlotCell]);
        EXPECT_EQ(DspCellWalkRow(ctx.get()), r.want);
    }
}

}  // namespace
