// cellline_test.cpp: a table cell's line placed in its cell: the text rotation sent to the view,
// turned text in skewed rows, the skew depth and the areas a skewed table uncovers.
#include "display/driver/cellline.h"

#include "display/driver/pagetest.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"

#include <cmath>
#include <numbers>

namespace {

using Log = std::vector<std::string>;

class DspCellLineTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        DSPTABLE t{};
        t.columnCount = 1;
        t.skewDepth = 40;
        ctx->state.word[kLsTable] = b.Add(kDspListTables, t);
        DSPROW r{};
        r.spaceAbove = 30;
        ctx->state.word[kLsRow] = b.Add(kDspListRows, r);
        DSPCELL c{};
        c.rowSpan = 1;
        ctx->state.word[kLsCell] = b.Add(kDspListCells, c);
        b.Line(0, iPage, 0, 77);   // the line before, its text at 77
        iLine = b.Line(kDlTableLine | kDlTextAreaStart, iPage);
        ctx->lineIndex = iLine;
        Line().screenBaseline = 100;
        Line().descent = 20;
        Line().baselinePrint = 15;
        ctx->segmentX = 1000;
        ctx->baselineY = 2000;
        ctx->boxLeft = 900;
        ctx->boxTop = 1900;
        ctx->boxWidth = 500;
        ctx->boxHeight = 150;
        ctx->sentFontSlot = 3;
    }
    DSPLINE& Line() { return *b.At<DSPLINE>(kDspListLines, iLine); }
    DSPCELL& Cell() { return *b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell]); }
    DSPTABLE& Table() { return *b.At<DSPTABLE>(kDspListTables, ctx->state.word[kLsTable]); }
    DWORD iLine = 0;
};

TEST_F(DspCellLineTest, TheAngleGoesToTheViewOnlyWhenItChanges)
{
    Line().kindFlags = kDlTableLine;   // not the first line of the cell's text
    Cell().skewFlags = kDceRotated;
    Cell().rotationAngle = 450;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_TRUE(RecVopTakeOf({"SetTextRotation"}).empty());

    Line().kindFlags = kDlTableLine | kDlTextAreaStart;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_EQ(RecVopTakeOf({"SetTextRotation"}), Log{"SetTextRotation(450)"});
    EXPECT_EQ(ctx->sentFontSlot, kDcSendAgain) << "the font is sent again";
    EXPECT_EQ(ctx->segmentX, 1000) << "outside a skewed row the line stays";
    ctx->sentFontSlot = 3;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_TRUE(RecVopTakeOf({"SetTextRotation"}).empty()) << "the same angle again";
    EXPECT_EQ(ctx->sentFontSlot, 3);
    Cell().skewFlags = 0;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_EQ(RecVopTakeOf({"SetTextRotation"}), Log{"SetTextRotation(0)"}) << "back to level text";
}

TEST_F(DspCellLineTest, TurnedTextInASkewedRowMovesItsStartAndBaseline)
{
    struct ROW {
        const char* name;
        WORD viewMode;
        WORD angle;
        WORD kind;
        WORD x, y;
    };
    const ROW rows[] = {
        // sin 30 degrees is a hair below 0.5 in doubles, cos 30 = 0.866; each product truncated:
        // 49 across, 86 up.
        {"30 degrees on screen", kVwViewDraft, 300, 0, 1049, 1914},
        {"30 degrees printed: the start stays, the print baseline comes off", 6, 300, 0, 1000, 1899},
        // b = 90 degrees: the descent across; printing adds the screen baseline.
        {"270 degrees on screen", kVwViewDraft, 2700, 0, 1020, 2000},
        {"270 degrees printed, a cell's first line moved down by the row's spacing", 6, 2700, kDlCellFirst, 1120,
         2015},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.viewMode;
        Cell().skewFlags = kDceRotated | 0x08;
        Cell().rotationAngle = r.angle;
        Line().kindFlags = WORD(kDlTableLine | kDlTextAreaStart | r.kind);
        ctx->segmentX = 1000;
        ctx->baselineY = 2000;
        DspSetupCellLine(ctx.get(), &Line());
        EXPECT_EQ(ctx->segmentX, r.x);
        EXPECT_EQ(ctx->baselineY, r.y);
    }
}

TEST_F(DspCellLineTest, SkewDepthMarkerTextAndUncoveredAreas)
{
    Line().extraFlags2 = kDx2TopToRow;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_EQ(ctx->boxTop, 1860) << "up by the skew depth";
    EXPECT_EQ(ctx->boxHeight, 190);
    EXPECT_EQ(ctx->flags & kDcCellPosition, 0);

    Line().extraFlags2 = 0;
    Line().kindFlags |= kDlTableMarker;
    Table().flags = 0x01;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_EQ(ctx->runOffset, 77u) << "the text of the line before";
    EXPECT_EQ(ctx->flags & kDcCellPosition, kDcCellPosition);

    // A negative column skew erases a framed cell's line and collects it for the overlap pass.
    ctx->flags = 0;
    Table().columnSkew = -15;
    Cell().cellFlags = kDceOwnFrame;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_EQ(RecVopTakeOf({"FillBackground"}), Log{"FillBackground(ctx, 900, 1860, 500, 190)"});
    EXPECT_EQ(ctx->rects.cRecords, 1u);
    EXPECT_EQ(ctx->flags & kDcRectsCollected, kDcRectsCollected);
}

TEST_F(DspCellLineTest, TurnedTextOutsideSkewedRowsFollowsTheTablesSlants)
{
    // The row's top is at 0, so the line's depth is its baseline, 2000; the cell is indented 50.
    // tan 30 degrees = 0.57735, tan 70 degrees (the first skew factor of a 20-degree row skew)
    // = 2.7475; each product truncated.
    struct ROW {
        const char* name;
        SHORT columnSkew, rowSkew;
        BYTE rowFlags;
        WORD x, y;
    };
    const ROW rows[] = {
        {"no skew angle: the line stays where it lies", 0, 0, 0, 1000, 2000},
        {"a column slant: the indent and 2000 x tan 30 across", 30, 0, 0, 1050 + 1154, 2000},
        {"a row slant too, in a row that follows it: the skew depth deepens the line, the indent "
         "drops along the row", 30, 20, 0x01, 1050 + 1177, 2000 + 18},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table().columnSkew = r.columnSkew;
        Table().rowSkew = r.rowSkew;
        Table().verticalSkewFactor = r.rowSkew != 0 ? std::tan((90 - r.rowSkew) * std::numbers::pi / 180.0) : 1.0;
        b.At<DSPROW>(kDspListRows, ctx->state.word[kLsRow])->rowFlags = r.rowFlags;
        Cell().skewFlags = kDceRotated;
        Cell().rotationAngle = 900;
        Cell().indent = 50;
        ctx->segmentX = 1000;
        ctx->baselineY = 2000;
        DspSetupCellLine(ctx.get(), &Line());
        EXPECT_EQ(ctx->segmentX, r.x);
        EXPECT_EQ(ctx->baselineY, r.y);
    }
}

TEST_F(DspCellLineTest, AKeptRowsCellFindsItsColumnPositionInThePlacement)
{
    // Two cells of a kept row; the first spans two placements, the second one. The line of the
    // second cell stands in the row's second placement.
    DSPROW& row = *b.At<DSPROW>(kDspListRows, ctx->state.word[kLsRow]);
    const DWORD iFirstCell = ctx->state.word[kLsCell];
    const DWORD iSecondCell = b.Add(kDspListCells, DSPCELL{});
    DSPROWPOS pos{};
    row.placement = b.Add(kDspListRowPos, pos);
    const DWORD iSecond = b.Add(kDspListRowPos, pos);
    const DWORD iEntries = b.Add(kDspListKeptRows2, DSPCELLPOS{});
    for (int i = 0; i < 2; ++i)
        (void)b.Add(kDspListKeptRows2, DSPCELLPOS{});
    b.At<DSPROWPOS>(kDspListRowPos, row.placement)->firstCellPos = iEntries;
    b.At<DSPROWPOS>(kDspListRowPos, iSecond)->firstCellPos = iEntries;
    row.list22Index = b.Add(kDspListKeptRows, DSPKEPTCELL{row.placement, 2});
    (void)b.Add(kDspListKeptRows, DSPKEPTCELL{iSecond, 1});
    row.firstCell = iFirstCell;
    row.rowFlags = kDrwKept;
    ctx->state.word[kLsCell] = iSecondCell;
    Line().rowPosBase = 1;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_EQ(ctx->slots[kSlotColPos].index, iEntries + 2) << "past the first cell's two entries";

    DspSlotClear(&ctx->slots[kSlotColPos]);
    ctx->state.word[kLsCell] = iFirstCell;
    Line().rowPosBase = 0;
    DspSetupCellLine(ctx.get(), &Line());
    EXPECT_EQ(ctx->slots[kSlotColPos].index, iEntries) << "the first cell in the first placement";
}

}  // namespace
