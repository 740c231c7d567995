// columnborder_test.cpp: the border of a column of a three-column set around a rectangle: its
// sides by the column's place, the flags and a table cell, its edges, fill and transform.
#include "display/lines/columnborder.h"

#include "display/driver/picturecache.h"
#include "display/driver/pagetest.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsptables.h"
#include "reference/borderdraw.h"

namespace {

class DspColumnBorderTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        RefBorderFrameCalls().clear();
        b.Add(kDspListBorderRefs, DSPBORDERREF{});
        DSPCOLSET set{};
        set.columnCount = 3;
        set.leftExtension = 50;
        set.rightExtension = 60;
        set.topPage = 100;
        set.endPage = 5000;
        set.borderInset = 20;
        set.borderRef = b.Add(kDspListBorderRefs, DSPBORDERREF{});
        ctx->state.word[kLsColSet] = b.Add(kDspListColSets, set);
        for (BYTE i = 0; i < 3; ++i) {
            DSPCOLUMN col{};
            col.number = BYTE(i + 1);
            col.left = WORD(1000 + 2000 * i);
            col.width = 2000;
            b.Add(kDspListColumns, col);
        }
        DSPTABLE table{};
        table.columnCount = 3;
        ctx->state.word[kLsTable] = b.Add(kDspListTables, table);
        ctx->state.word[kLsCell] = b.Add(kDspListCells, DSPCELL{});
        ctx->pageOriginY = 7;
    }
    void TearDown() override
    {
        RefBorderFrameCalls().clear();
        g_eng.dwModeFlags = 0;
        DspPageTest::TearDown();
    }
};

TEST_F(DspColumnBorderTest, SidesAndEdgesFollowTheColumnsPlaceAndTheFlags)
{
    struct ROW {
        const char* name;
        DWORD column;
        WORD lineFlags, flags, extra;
        BYTE cellFirst, cellSpan;
        DWORD modeFlags;
        UINT sides;
        LONG left, right;
    };
    const ROW rows[] = {
        {"first column: left less its extension, the gap side", 0, 0, 0, 0, 0, 0, 0, 0x11, 950, 2999},
        {"middle column", 1, 0, 0, 0, 0, 0, 0, 0x11, 3000, 4999},
        {"last column: the right side moved by the extension", 2, 0, 0, 0, 0, 0, 0, 0x03, 5000, 7059},
        {"top and bottom by the flags", 1, 0, 0x0600, 0, 0, 0, 0, 0x1D, 3000, 4999},
        {"no left side by the flags: the given left", 1, 0, 0x4000, 0, 0, 0, 0, 0x10, 1200, 4999},
        {"... or by the test mode", 1, 0, 0, 0, 0, 0, 0x40, 0x10, 1200, 4999},
        {"no right side by the extra flags", 2, 0, 0, 0x08, 0, 0, 0, 0x01, 5000, 1699},
        {"a middle table cell: neither side", 1, 0x1000, 0, 0, 1, 1, 0, 0x00, 1200, 1699},
        {"... flagged to draw its left", 1, 0x1004, 0, 0, 1, 1, 0, 0x01, 3000, 1699},
        {"a cell reaching the table's last column", 2, 0x1000, 0, 0, 1, 2, 0, 0x02, 1200, 7059},
        {"the first cell of a table", 0, 0x1000, 0, 0, 0, 1, 0, 0x01, 950, 1699},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        RefBorderFrameCalls().clear();
        EngSeamCallsClear();
        ctx->state.word[kLsTextArea] = r.column;
        DSPCELL& cell = *b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell]);
        cell.firstColumn = r.cellFirst;
        cell.columnSpan = r.cellSpan;
        DspSlotClear(&ctx->slots[kSlotCell]);
        g_eng.dwModeFlags = r.modeFlags;
        DspDrawColumnBorder(ctx.get(), 1200, 300, 500, 40, r.lineFlags, r.flags, r.extra);
        ASSERT_EQ(RefBorderFrameCalls().size(), 1u);
        const REFBORDERFRAMECALL& call = RefBorderFrameCalls()[0];
        EXPECT_EQ(call.sides, r.sides);
        EXPECT_EQ(call.mode1, r.sides & ~0x10u) << "the sides without the gap side";
        EXPECT_EQ(call.mode2, 1u);
        EXPECT_EQ(call.topLeft.x, r.left);
        EXPECT_EQ(call.bottomRight.x, r.right);
        EXPECT_EQ(call.topLeft.y, 300);
        EXPECT_EQ(call.bottomRight.y, 339);
        EXPECT_EQ(call.ref, b.At<DSPBORDERREF>(kDspListBorderRefs, 1)) << "the set's border reference";
    }
}

TEST_F(DspColumnBorderTest, TheFillCoversTheColumnOverTheSetAndNothingIsDrawnWithoutBorder)
{
    ctx->state.word[kLsTextArea] = 2;
    view.wViewMode = 6;   // printing: the printing transform
    DspDrawColumnBorder(ctx.get(), 0, 0, 10, 10, 0, 0, 0);
    ASSERT_EQ(RefBorderFrameCalls().size(), 1u);
    const REFBORDERFRAMECALL& call = RefBorderFrameCalls()[0];
    ASSERT_TRUE(call.hasFill);
    EXPECT_EQ(call.fillTopLeft.x, 5000);
    EXPECT_EQ(call.fillBottomRight.x, 7060) << "the last column's right plus its extension";
    EXPECT_EQ(call.fillTopLeft.y, 107) << "the set's page-view top plus the page origin";
    EXPECT_EQ(call.fillBottomRight.y, 4987) << "its end less the inset";

    // Nothing while the page's borders are done, for a set without border or without a column.
    RefBorderFrameCalls().clear();
    ctx->flags = kDcBordersDrawn;
    DspDrawColumnBorder(ctx.get(), 0, 0, 10, 10, 0, 0, 0);
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "the borders are done";
    ctx->flags = 0;
    ctx->state.word[kLsTextArea] = 7;
    DspDrawColumnBorder(ctx.get(), 0, 0, 10, 10, 0, 0, 0);
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "no column record";
    ctx->state.word[kLsTextArea] = 2;
    b.At<DSPCOLSET>(kDspListColSets, ctx->state.word[kLsColSet])->borderRef = kDspNoBorderRef;
    DspSlotClear(&ctx->slots[kSlotColSet]);
    DspDrawColumnBorder(ctx.get(), 0, 0, 10, 10, 0, 0, 0);
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "a set without border";
}

TEST_F(DspColumnBorderTest, TheBoxPictureReplaysTheColumnBorderItKept)
{
    ctx->state.word[kLsTextArea] = 1;
    DSPBOXPICTURE picture{};
    DspRecordColumnBorder(&picture, 1200, 300, 500, 40, 0, 0x0400, 0);
    DspRecordColumnBorder(&picture, 1300, 310, 400, 30, 0x1000, 0x0200, 0x08);
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "keeping draws nothing";
    DspReplayColumnBorder(&picture, ctx.get());
    DspDrawColumnBorder(ctx.get(), 1300, 310, 400, 30, 0x1000, 0x0200, 0x08);
    ASSERT_EQ(RefBorderFrameCalls().size(), 2u);
    const REFBORDERFRAMECALL& replayed = RefBorderFrameCalls()[0];
    const REFBORDERFRAMECALL& direct = RefBorderFrameCalls()[1];
    EXPECT_EQ(replayed.sides, direct.sides) << "the last call kept, all seven values";
    EXPECT_EQ(replayed.sides, 0x05u) << "the table's first cell: its left, and the top";
    EXPECT_EQ(replayed.topLeft.x, direct.topLeft.x);
    EXPECT_EQ(replayed.topLeft.y, 310);
    EXPECT_EQ(replayed.bottomRight.x, direct.bottomRight.x);
    EXPECT_EQ(replayed.bottomRight.y, 339);
}

}  // namespace
