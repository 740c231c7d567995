// borderlayers_test.cpp: the walk over a page's lines for one border layer: text borders framed
// from the line opening them to the line ending them, the table layer's drawing opened and closed
// per row with each cell's flags and mask, the rest of a placed row, the column decorations'
// call, and where the walk ends and leaves the context.
#include "display/lines/borderlayers.h"

#include "boxes/seams.h"
#include "display/driver/drawreq.h"
#include "display/driver/pagetest.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "display/lines/tablelayer.h"
#include "support/recordingviewops.h"
#include "reference/borderdraw.h"

namespace {

class DspBorderLayersTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        view.wViewMode = kVwViewPage;
        RefBorderFrameCalls().clear();
        b.Add(kDspListBorderRefs, DSPBORDERREF{});
        DSPLINEOBJ border{};
        border.borderRef = 0;
        border.left = 500;
        border.right = 4500;
        border.spaceAbove = 30;
        border.spaceBelow = 40;
        iBorder = b.Add(kDspListLineObjs, border);
        ctx->pageOriginY = 5;
    }
    void TearDown() override
    {
        RefBorderFrameCalls().clear();
        DspPageTest::TearDown();
    }
    // A line of page iOnPage, 100 high at top (page view).
    DWORD Line(WORD kind, WORD extra, SHORT top, DWORD iOnPage = 0, DWORD lineObject = 0xFFFFFFFF)
    {
        DSPLINE l{};
        l.kindFlags = kind;
        l.extraFlags = extra;
        l.page = iOnPage;
        l.topPage = top;
        l.heightPage = 100;
        l.lineObject = lineObject;
        return b.Add(kDspListLines, l);
    }
    void Walk(UINT uLayer, DRAWREQ* pReq = nullptr)
    {
        page().lineCount = b.lists.list[kDspListLines].cRecords;
        ctx->lineIndex = 0;
        ctx->state = page().startState;
        DRAWREQ req{};
        DspDrawBorderLayers(ctx.get(), pReq != nullptr ? pReq : &req, iPage, uLayer);
    }
    DWORD iBorder = 0;
};

TEST_F(DspBorderLayersTest, ATextBorderIsFramedFromTheLineOpeningItToTheLineEndingIt)
{
    Line(0, 0, 900);
    Line(0, kDxBorderFirst, 1000, 0, iBorder);
    Line(0, kDxSharesBand, 1100, 0, iBorder);
    Line(0, kDxBorderLast, 1200, 0, iBorder);
    // A border opened and ended on one line.
    Line(0, kDxBorderFirst | kDxBorderLast, 1500, 0, iBorder);
    // A border that goes on to the next page: no line ends it here.
    Line(0, kDxBorderFirst, 1800, 0, iBorder);
    Line(0, 0, 1900, 0, iBorder);
    ctx->flags = kDcBordersDrawn;
    Walk(kDspLayerTextBorders);
    const auto& calls = RefBorderFrameCalls();
    ASSERT_EQ(calls.size(), 2u) << "the border going on to the next page is not drawn";
    // Top 1000 + 5 + 30, bottom 1200 + 100 + 5 - 40.
    EXPECT_EQ(calls[0].topLeft.x, 500);
    EXPECT_EQ(calls[0].topLeft.y, 1035);
    EXPECT_EQ(calls[0].bottomRight.x, 4499);
    EXPECT_EQ(calls[0].bottomRight.y, 1264);
    EXPECT_EQ(calls[0].sides, 0x0Fu) << "opened by an opening line: the top with the bottom";
    EXPECT_EQ(calls[1].sides, 0x0Fu) << "one line: one frame with all four sides";
    EXPECT_EQ(calls[1].topLeft.y, 1535);
    EXPECT_EQ(calls[1].bottomRight.y, 1564);
    EXPECT_NE(ctx->flags & kDcBordersDrawn, 0) << "the borders are done afterwards";
    EXPECT_EQ(ctx->lineIndex, 0u);
}

TEST_F(DspBorderLayersTest, TheTopFollowsTheColumnBorderTheOverhangAndTheOpeningLine)
{
    struct ROW {
        const char* name;
        WORD extra;
        WORD overhang;
        bool setBorder;
        LONG top;
    };
    const ROW rows[] = {
        {"an opening line: down by spaceAbove", kDxBorderFirst, 0, false, 1035},
        {"up by the overhang", kDxBorderFirst, 12, false, 1023},
        {"a line inside the set's border: down by its top width", kDxBorderFirst | kDxInsideBorder, 0, true, 1042},
        {"a line going on from a broken border: the line's top", 0, 0, false, 1005},
    };
    BOXBORDERSTYLE style{};
    style.awExtents[kBoxSideTop] = 7;
    const DWORD iSetRef = b.Add(kDspListBorderRefs, DSPBORDERREF{&style, nullptr, 0});
    DSPCOLSET set{};
    set.borderRef = iSetRef;
    b.Add(kDspListColSets, set);
    const DWORD iLine = Line(0, 0, 1000, 0, iBorder);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPLINE& l = *b.At<DSPLINE>(kDspListLines, iLine);
        l.extraFlags = WORD(r.extra | kDxBorderLast);
        l.overhang = r.overhang;
        RefBorderFrameCalls().clear();
        Walk(kDspLayerTextBorders);
        ASSERT_EQ(RefBorderFrameCalls().size(), 1u);
        EXPECT_EQ(RefBorderFrameCalls()[0].topLeft.y, r.top);
    }
}

TEST_F(DspBorderLayersTest, TheWalkEndsWhereTheRequestSaysAndLeavesTheContextForTheLinePass)
{
    LINESTATE start{};
    start.word[kLsTextArea] = 3;
    page().startState = start;
    Line(0, kDxBorderFirst | kDxBorderLast, 1000, 0, iBorder);
    Line(0, kDxBorderFirst | kDxBorderLast, 1200, 1, iBorder);   // another page's line
    Line(kDlColumnSegmentLast | kDlTextAreaLast, kDxBorderFirst | kDxBorderLast, 1400, 0, iBorder);
    Line(0, kDxBorderFirst | kDxBorderLast, 1600, 0, iBorder);
    struct ROW {
        const char* name;
        WORD mode;
        DWORD lastLine;
        size_t frames;
    };
    const ROW rows[] = {
        {"the whole page; another page's line is passed over", 0, 0, 3},
        {"a range redraw ends after its last line", kDrawRequestedOnly, 0, 1},
        {"... a one-line redraw too", kDrawOneLine, 2, 2},
        {"at the end of a text area, after its line's border", kDrawStopAtAreaEnd, 9, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        RefBorderFrameCalls().clear();
        ctx->mode = r.mode;
        DRAWREQ req{};
        req.lastLine = r.lastLine;
        Walk(kDspLayerTextBorders, &req);
        EXPECT_EQ(RefBorderFrameCalls().size(), r.frames);
        EXPECT_EQ(ctx->lineIndex, 0u);
        EXPECT_EQ(ctx->state.word[kLsTextArea], 3u) << "the page's start state again";
    }
    // A request starting at a line leaves its line and state.
    LINESTATE at{};
    at.word[kLsTextArea] = 8;
    DRAWREQ req{};
    req.firstLine = 3;
    req.firstState = &at;
    ctx->mode = kDrawFromFirstLine;
    Walk(kDspLayerTextBorders, &req);
    EXPECT_EQ(ctx->lineIndex, 3u);
    EXPECT_EQ(ctx->state.word[kLsTextArea], 8u);
}

// The table layer: a table of two rows of two cells (1000 wide each) with one line per cell.
class DspTableLayerTest : public DspBorderLayersTest {
protected:
    void SetUp() override
    {
        DspBorderLayersTest::SetUp();
        DSPTABLE t{};
        t.columnCount = 2;
        t.firstRow = 0;
        b.Add(kDspListTables, t);
        for (int r = 0; r < 2; ++r) {
            DSPROW row{};
            row.firstCell = DWORD(2 * r);
            row.cellCount = 2;
            row.topPage = SHORT(1000 + 500 * r);
            row.heightPage = 500;
            row.offset = 100;
            row.rightEnd = 2100;
            row.rowFlags = r == 1 ? 0x02 : 0x01;
            b.Add(kDspListRows, row);
            for (int k = 0; k < 2; ++k) {
                DSPCELL c{};
                c.table = 0;
                c.firstColumn = BYTE(k);
                c.columnSpan = 1;
                c.rowSpan = 1;
                c.left = SHORT(100 + 1000 * k);
                c.width = 1000;
                c.height = 0xFFFF;
                c.borders = &block;
                b.Add(kDspListCells, c);
            }
        }
    }
    CELLBORDERS block{};
};

TEST_F(DspTableLayerTest, EachRowIsOneTableDrawingAndEachCellGetsItsFlagsAndMask)
{
    const WORD kCell = kDlTableLine | kDlCellFirst | kDlCellLast;
    Line(kCell | kDlRowFirst, 0, 1000);
    Line(kCell | kDlRowLast, 0, 1000);
    Line(kCell | kDlRowFirst, 0, 1500);
    Line(kCell | kDlRowLast | kDlTableLast, 0, 1500);
    block.sides = kCbsFill;
    RecVopReset();
    RecordFills();
    Walk(kDspLayerTableCells);
    EXPECT_EQ(Fills().size(), 4u) << "each cell's fill through the border routine";
    const std::vector<std::string> want = {
        "BeginGroup()", "PushDrawState()", "MoveOrigin(100, 1005)",
        "PushTransform(0, 0, 2000, 500, 0, 0, 0xFFFF0000, 0xFFFF0000)",
        "PopTransform()", "PopDrawState()", "EndGroup(100, 1005, 2000, 500)",
        "BeginGroup()", "PushDrawState()", "MoveOrigin(100, 1505)",
        "PushTransform(0, 0, 2000, 500, 0, 0, 0xFFFF0000, 0xFFFF0000)",
        "PopTransform()", "PopDrawState()", "EndGroup(100, 1505, 2000, 500)",
    };
    EXPECT_EQ(RecVopLogOf({"BeginGroup", "PushDrawState", "MoveOrigin", "PushTransform", "PopTransform",
                           "PopDrawState", "EndGroup"}),
              want);
    // The guide round each cell: the left and top of the inner-line mask, the right and bottom
    // where the position flags put the table's edge.
    EXPECT_EQ(RecVopLogOf({"DrawGuideLine"}),
              (std::vector<std::string>{
                  "DrawGuideLine(13, 100, 1005, 1001, 501, 0x00000000)",    // first row, first column
                  "DrawGuideLine(15, 1100, 1005, 1001, 501, 0x00000000)",   // last column: right, to rightEnd
                  "DrawGuideLine(13, 100, 1505, 1001, 501, 0x00000000)",    // last row (flag 0x02)
                  "DrawGuideLine(15, 1100, 1505, 1001, 501, 0x00000000)",
              }));
}

TEST_F(DspTableLayerTest, LaterLinesOfACellAreOnlyDrawnWhenTheyStartThePage)
{
    // The second cell's text runs over two lines; a page that starts at its second line draws
    // it without the inner top line.
    const WORD kCell = kDlTableLine | kDlCellFirst | kDlCellLast;
    Line(kCell | kDlRowFirst, 0, 1000);
    Line(kDlTableLine | kDlCellFirst, 0, 1000);
    Line(kDlTableLine | kDlCellLast | kDlRowLast, 0, 1100);
    Walk(kDspLayerTableCells);
    EXPECT_EQ(RecVopLogOf({"DrawGuideLine"}).size(), 2u) << "the cell's later line is passed over";

    LINESTATE start{};
    start.word[kLsCell] = 1;
    page().startState = start;
    page().firstLine = 2;
    ctx->lineIndex = 2;
    ctx->state = start;
    DRAWREQ req{};
    page().lineCount = 1;
    DspDrawBorderLayers(ctx.get(), &req, iPage, kDspLayerTableCells);
    const auto guides = RecVopLogOf({"DrawGuideLine"});
    ASSERT_EQ(guides.size(), 3u) << "the first line the walk meets";
    EXPECT_EQ(guides[2].substr(0, 17), "DrawGuideLine(15,") << "first on the page: the mask stays whole";
    EXPECT_EQ(RecVopLogOf({"EndGroup"}).size(), 2u) << "one drawing for each walk, closed";
}

TEST_F(DspTableLayerTest, APlacedLineTakesItsPlacementAndDrawsTheRestOfItsRow)
{
    DSPROW& row = *b.At<DSPROW>(kDspListRows, 0);
    row.rowFlags = kDrwKept;
    row.placement = 0;
    DSPROWPOS first{};
    first.topPage = 3000;
    first.bottomPage = 3400;
    first.offset = 600;
    first.columnSetIndex = 4;
    first.textAreaIndex = 6;
    b.Add(kDspListRowPos, first);
    DSPROWPOS second = first;
    second.topPage = 200;
    second.bottomPage = 700;
    second.placeFlags = kDrpReplacesRow;
    b.Add(kDspListRowPos, second);
    // The line of the row's second cell, in its second placement, draws the first cell first.
    LINESTATE start{};
    start.word[kLsCell] = 1;
    page().startState = start;
    const DWORD iLine = Line(kDlTableLine | kDlRowPlacement | kDlCellFirst | kDlCellLast | kDlRowLast, 0, 300);
    b.At<DSPLINE>(kDspListLines, iLine)->rowPosBase = 1;
    b.At<DSPLINE>(kDspListLines, iLine)->tableFlags = kDtRowRest;
    Walk(kDspLayerTableCells);
    // The earlier cell, then the line's, at the placement: moved by the placement's offset less
    // the row's (600 - 100), the first column from the horizontal offset, the last to rightEnd
    // less the offset plus the horizontal offset.
    EXPECT_EQ(RecVopLogOf({"DrawGuideLine"}), (std::vector<std::string>{
                                                  "DrawGuideLine(13, 600, 205, 1001, 501, 0x00000000)",
                                                  "DrawGuideLine(15, 1600, 205, 1001, 501, 0x00000000)",
                                              }));
    EXPECT_EQ(b.At<DSPCELL>(kDspListCells, 1)->cellFlags, 0) << "the placement's cell flags are cleared after";
    EXPECT_EQ(ctx->slots[kSlotCell].index, 1u) << "the line's cell in its slot again";
    EXPECT_EQ(RecVopLogOf({"MoveOrigin"}), (std::vector<std::string>{"MoveOrigin(600, 205)"}));
}

}  // namespace
