// linebackground_test.cpp: whether a line lies in a fill, the erase of a line's area, the fills
// and borders repainted over it, and a table line's rectangle in its row and cell.
#include "display/driver/linebackground.h"

#include "boxes/drawseams.h"
#include "boxes/seams.h"
#include "display/driver/pagetest.h"
#include "display/driver/tablerow.h"
#include "reference/borderdraw.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsplinedefs.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "engine/afteredit.h"
#include "format/fmtstate.h"
#include "support/linestylepackets.h"

namespace {

using Log = std::vector<std::string>;

// A line at 1000 (400 high, ink from 950) from 500 to 4500 on the page.
class DspLineBackgroundTest : public DspPageTest {
protected:
    // The line's ink top is put 50 above its box top, so the expected rectangles show which of the
    // two an erase started from: 950 with height 450, or 1000 with height 400.
    void SetUp() override
    {
        // The base set-up has to run first: the builder, the page index and the context used below
        // are inherited and are taken here as ready.
        DspPageTest::SetUp();
        iLine = b.Line(0, iPage);
        Line().lineObject = kDspNoObject;
        Line().left = 500;
        Line().firstX = 700;
        // The context points at the record in the builder's list, not at a copy, so what a test
        // later changes through Line() is what the drawing functions read.
        ctx->lineRec = &Line();
        ctx->boxLeft = 500;
        ctx->boxTop = 1000;
        ctx->boxWidth = 4000;
        ctx->boxHeight = 400;
        ctx->inkTop = 950;
    }

public:
    using DspPageTest::b;
    using DspPageTest::ctx;
    using DspPageTest::page;
    // Finds the record by its index on each call; the tests go through this rather than keep a
    // reference while they add more records.
    DSPLINE& Line() { return *b.At<DSPLINE>(kDspListLines, iLine); }
    // Adds a border reference that carries a fill and nothing else, and returns its index for a
    // borderRef field. The cast only fits the field's pointer type: the fills passed in are const
    // objects, so nothing may write through it.
    DWORD Ref(const BOXFILL* pFill) { return b.Add(kDspListBorderRefs, DSPBORDERREF{nullptr, const_cast<BOXFILL*>(pFill), 0}); }
    // A table of one row (top 900, 800 high, spacing 60) and one cell (left 1000, 3000 wide).
    void Table()
    {
        // Each call adds a new table, row and cell and leaves their indexes in the context's
        // state, so the latest call decides what Cell() and the drawing functions find. Earlier
        // records stay in the lists.
        DSPTABLE t{};
        t.columnCount = 1;
        ctx->state.word[kLsTable] = b.Add(kDspListTables, t);
        DSPROW r{};
        // The normal and the page fields get equal values here and in the cell, so a difference
        // between views in the expected rectangles does not come from the stored extents.
        r.topNormal = r.topPage = 900;
        r.heightNormal = r.heightPage = 800;
        r.spaceAbove = 60;
        ctx->state.word[kLsRow] = b.Add(kDspListRows, r);
        DSPCELL c{};
        c.left = 1000;
        c.width = 3000;
        c.topNormal = c.topPage = 900;
        c.heightNormal = c.heightPage = 300;
        c.rowSpan = 1;
        ctx->state.word[kLsCell] = b.Add(kDspListCells, c);
    }
    // Needs Table() to have run first, since that is what puts the cell's index into the state.
    DSPCELL& Cell() { return *b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell]); }
    DWORD iLine = 0;
};

TEST_F(DspLineBackgroundTest, AFillCountsWhenItIsGivenAndNotTransparent)
{
    // The two fills differ in their first field alone, so that field decides between a fill that
    // counts and a transparent one. They are static so that the captureless lambdas below can name
    // them.
    static const BOXFILL kSolid{1, {0, 0, 0, 0}};
    static const BOXFILL kClear{0, {0, 0, 0, 0}};
    struct ROW {
        const char* name;
        // A captureless lambda converts to this plain function pointer, so the fixture comes in as
        // an argument. Access through such a reference is why the helpers and the inherited
        // members are public in the fixture: protected ones could not be reached this way.
        void (*setup)(DspLineBackgroundTest&);
        int want;
    };
    const ROW rows[] = {
        {"nothing", [](DspLineBackgroundTest&) {}, 0},
        {"the page border's fill", [](DspLineBackgroundTest& t) { t.page().borderRef = t.Ref(&kSolid); }, 1},
        {"a transparent page fill", [](DspLineBackgroundTest& t) { t.page().borderRef = t.Ref(&kClear); }, 0},
        {"the paragraph border's fill",
         [](DspLineBackgroundTest& t) {
             t.Line().lineObject = t.b.Add(kDspListLineObjs, DSPLINEOBJ{t.Ref(&kSolid), 0, 100, 0, 0, 0});
         },
         1},
        {"a column set's border on its last line",
         [](DspLineBackgroundTest& t) {
             DSPCOLSET s{};
             s.borderRef = t.Ref(&kSolid);
             t.ctx->state.word[kLsColSet] = t.b.Add(kDspListColSets, s);
             // The set's border is looked at for a line that carries this flag, so the state index
             // alone is not the whole setup of this case.
             t.Line().kindFlags = kDlColSetLast;
         },
         1},
        {"a single area's own border",
         [](DspLineBackgroundTest& t) {
             // Static because the context keeps the address after the lambda returns and
             // DspLineHasFill reads it later; a local would be gone by then.
             static DSPBORDERREF s_ref{nullptr, const_cast<BOXFILL*>(&kSolid), 0};
             t.ctx->mode = kDrawSingleArea;
             t.ctx->areaBorder = &s_ref;
         },
         1},
        {"a cell's fill group, drawn in monochrome",
         [](DspLineBackgroundTest& t) {
             t.Table();
             static CELLBORDERS s_cb{};
             // Every group first gets 0xFF in its byte 3, then group 2 gets 0, which leaves group
             // 2 as the one group that differs.
             for (auto& g : s_cb.groups)
                 g[3] = 0xFF;
             s_cb.groups[2][3] = 0;
             t.Cell().borders = &s_cb;
             t.Line().kindFlags = kDlTextAreaStart | kDlTableLine;
             g_vwDrawModeSeam = 0;
         },
         1},
        {"... not in colour", [](DspLineBackgroundTest& t) {
             t.Table();
             // Group 2 has a zero byte 3 here too, as in the row above, but the loop has left the
             // colour mode in place, so the cell's group does not count.
             static CELLBORDERS s_cb{};
             t.Cell().borders = &s_cb;
             t.Line().kindFlags = kDlTextAreaStart | kDlTableLine;
         },
         0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from a line without any fill, and its setup then adds a single source.
        // The resets must come before the setup call, or a source left by an earlier row could
        // give the 1.
        page().borderRef = 0xFFFFFFFF;
        Line().lineObject = kDspNoObject;
        Line().kindFlags = 0;
        ctx->mode = 0;
        ctx->areaBorder = nullptr;
        g_vwDrawModeSeam = kVwDrawModeColour;
        for (DSPLISTSLOT& s : ctx->slots)
            DspSlotClear(&s);
        r.setup(*this);
        EXPECT_EQ(DspLineHasFill(ctx.get()), r.want);
    }
}

TEST_F(DspLineBackgroundTest, TheLineAreaIsErasedFromItsInkTopInTheModeTheLineAsksFor)
{
    struct ROW {
        const char* name;
        WORD viewMode, kind, extra2;
        BYTE marker;
        WORD drawMode;
        Log want;
    };
    // The erase runs from the ink top to the box's bottom: 1000 - 950 = 50 more than the box
    // height, so 400 + 50 = 450. The last number in the logged call is the drawing mode, 8 for
    // attribute drawing and 0 otherwise.
    const ROW rows[] = {
        {"a plain line from its ink top", kVwViewDraft, 0, 0, 0, 0,
         {"BeginDisplayLine(ctx, 500, 950, 4000, 450, 0, 0)"}},
        {"a line asking for attribute drawing", kVwViewDraft, 0, kDx2Attributes2, 0, 0,
         {"BeginDisplayLine(ctx, 500, 950, 4000, 450, 0, 8)"}},
        {"... or by its marker state", kVwViewDraft, 0, 0, 0x04 | 0x01, 0,
         {"BeginDisplayLine(ctx, 500, 950, 4000, 450, 0, 8)"}},
        {"... but not with the other attribute flag", kVwViewDraft, 0, kDx2Attributes2 | kDx2Attributes1, 0, 0,
         {"BeginDisplayLine(ctx, 500, 950, 4000, 450, 0, 0)"}},
        {"a cell's first line from its top", kVwViewDraft, kDlCellFirst, 0, 0, 0,
         {"BeginDisplayLine(ctx, 500, 1000, 4000, 400, 0, 0)"}},
        {"no furniture: nothing erased", kVwViewDraft, 0, 0, 0, kDrawNoFurniture, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.viewMode;
        Line().kindFlags = r.kind;
        Line().extraFlags2 = r.extra2;
        Line().markerState = r.marker;
        ctx->mode = r.drawMode;
        DspEraseLineArea(ctx.get());
        // Taking the entries also removes them from the log, so each row is compared with its own
        // calls alone.
        EXPECT_EQ(RecVopTakeOf({"BeginDisplayLine"}), r.want);
        EXPECT_EQ(ctx->boxTop, 1000) << "the line's box is left as it was";
        EXPECT_EQ(ctx->boxHeight, 400);
    }
    // In page view a line reaching the page's right edge keeps the edge's pixel.
    ctx->mode = 0;
    view.wViewMode = kVwViewPage;
    Line().kindFlags = kDlCellFirst;
    // The box now ends at 500 + 9500 = 10000, the page's right edge, and the erase is one
    // narrower: 9499. The cell-first flag keeps its top at 1000 instead of the ink top.
    ctx->boxWidth = 9500;
    DspEraseLineArea(ctx.get());
    EXPECT_EQ(RecVopTakeOf({"BeginDisplayLine"}), Log{"BeginDisplayLine(ctx, 500, 1000, 9499, 400, 0, 0)"});
    // A table line takes its cell's and row's extent.
    view.wViewMode = kVwViewDraft;
    Table();
    Line().kindFlags = kDlTableLine | kDlCellFirst;
    DspEraseLineArea(ctx.get());
    // Left 1000 and width 3000 come from the cell and replace the box's 500 and 9500. The height
    // stays 400, because a line that is not the cell's last is not stretched to the row's bottom.
    EXPECT_EQ(RecVopTakeOf({"BeginDisplayLine"}), Log{"BeginDisplayLine(ctx, 1000, 1000, 3000, 400, 0, 0)"});
}

TEST_F(DspLineBackgroundTest, TheFillsAndBordersTheLineLiesInAreRepaintedOverIt)
{
    static const BOXFILL kSolid{1, {0, 0, 0, 0}};
    view.wViewMode = kVwViewPage;   // (the page border is not drawn in draft view)
    // The recorders are shared logs outside the fixture, so they are emptied before the part that
    // counts their entries.
    RefBorderBoxCalls().clear();
    page().borderRef = Ref(&kSolid);
    DSPCOLSET s{};
    s.borderRef = Ref(&kSolid);
    ctx->state.word[kLsColSet] = b.Add(kDspListColSets, s);
    DSPCOLUMN col{};
    col.width = 4000;
    ctx->state.word[kLsTextArea] = b.Add(kDspListColumns, col);
    RefBorderFrameCalls().clear();
    Line().kindFlags = kDlColumnSegmentLast;
    DSPLINEOBJ para{};
    para.borderRef = Ref(&kSolid);
    Line().lineObject = b.Add(kDspListLineObjs, para);
    Line().extraFlags = kDxBorderFirst;
    EXPECT_EQ(DspRepaintLineDecor(ctx.get()), 0);
    ASSERT_EQ(RefBorderBoxCalls().size(), 1u) << "the page border's fill over the line";
    EXPECT_EQ(RefBorderBoxCalls()[0].topLeft.y, 1000);
    RefBorderBoxCalls().clear();
    ASSERT_EQ(RefBorderFrameCalls().size(), 2u) << "the column border, then the text border";
    // The two frames are told apart by their place in the log and by their mode fields, so a
    // change in the order of painting fails here.
    EXPECT_EQ(RefBorderFrameCalls()[0].mode2, 1u);
    EXPECT_EQ(RefBorderFrameCalls()[0].topLeft.y, 1000);
    EXPECT_EQ(RefBorderFrameCalls()[1].mode1, 3u);
    EXPECT_EQ(RefBorderFrameCalls()[1].topLeft.y, 1000);
    EXPECT_EQ(RefBorderFrameCalls()[1].sides, 0x07u) << "left, right and the top of a first line";
    RefBorderFrameCalls().clear();
    EXPECT_TRUE(RecVopTakeOf({"PushClip"}).empty());

    // A valid box picture holding the border fill; text asking for the overlap pass is clipped out.
    EngSeamCallsClear();
    // With the box picture marked as holding the border, the page fill that was painted above must
    // not be painted again.
    g_dspPictures.box.valid = 1;
    g_dspPictures.box.repaint = kDspRepaintBorder;
    Line().extraFlags2 = kDx2OverlapAsked;
    ctx->pass = 1;
    (void)DspRepaintLineDecor(ctx.get());
    EXPECT_TRUE(RefBorderBoxCalls().empty());
    // The excluded rectangle runs from the line's left, 500, to its firstX, 700, and from the box
    // top, 1000, to 1000 + 400 = 1400. The order matters: the clip is pushed before it is narrowed
    // and popped at the end, so the exclusion does not outlast the repaint.
    EXPECT_EQ(RecVopTakeOf({"PushClip", "BeginExcludeClip", "ExcludeClipRect", "ApplyClip", "PopClip"}),
              (Log{"PushClip()", "BeginExcludeClip()", "ExcludeClipRect(500, 1000, 700, 1400)", "ApplyClip()",
                   "PopClip()"}));

    // Nothing while the table rows are done, or for an empty area.
    EngSeamCallsClear();
    // The log is cleared once for two calls, so the one check at the end covers both: first the
    // flag with a full box, then a box of height 0 with the flag taken off again.
    ctx->flags = kDcBordersDrawn;
    (void)DspRepaintLineDecor(ctx.get());
    ctx->flags = 0;
    ctx->boxHeight = 0;
    (void)DspRepaintLineDecor(ctx.get());
    EXPECT_TRUE(EngSeamCalls().empty());
}

TEST_F(DspLineBackgroundTest, ATableLineRepaintsItsCellsDiagonalsWhenItsBlockAsks)
{
    LineStylePackets packets;   // the built-in style the diagonals draw with is made here
    view.wViewMode = kVwViewPage;
    Table();
    Line().kindFlags = kDlTableLine;
    // A local whose address goes into the cell record, which is why the pointer is set back to
    // null before the test ends.
    CELLBORDERS block{};
    block.diagonals = kCbsRising;
    Cell().borders = &block;
    BoxDrawnLines().clear();
    (void)DspRepaintLineDecor(ctx.get());
    EXPECT_EQ(BoxDrawnLines().size(), 1u);
    // The limit value itself falls on the side that draws nothing; the diagonals byte has to be
    // above it.
    block.diagonals = kCbsDiagonalMin;
    BoxDrawnLines().clear();
    (void)DspRepaintLineDecor(ctx.get());
    EXPECT_TRUE(BoxDrawnLines().empty()) << "a diagonals byte of 63 or less asks for none";
    Cell().borders = nullptr;
}

TEST_F(DspLineBackgroundTest, ATableLinesRectangleFollowsItsRowAndCell)
{
    Table();
    struct ROW {
        const char* name;
        WORD viewMode, kind, extra2;
        WORD align, spacing;
        LONG top, height;
    };
    // The row's bottom is 900 + 800 = 1700, so a last line from 1000 gets height 700, and one
    // raised by the 60 spacing gets top 940 and height 760. In page view the first line has top
    // 1000 - 50 = 950 and height 200 + 100 + 50 = 350; the middle line moves to 1000 + 100 - 50 =
    // 1050 and keeps its height.
    const ROW rows[] = {
        {"draft view, a middle line: as it is", kVwViewDraft, kDlTableLine, 0, 0, 0, 1000, 200},
        {"draft view, the cell's last line reaches the row's bottom", kVwViewDraft, kDlTableLine | kDlCellLast, 0, 0,
         0, 1000, 700},
        {"... moved up to the row by its spacing", kVwViewDraft, kDlTableLine | kDlCellLast, kDx2TopToRow, 0, 0, 940,
         760},
        {"page view, a first line: aligned, the top spacing above it", kVwViewPage, kDlTableLine | kDlCellFirst, 0, 100,
         50, 950, 350},
        {"page view, a middle line moves down by the offset less the spacing", kVwViewPage, kDlTableLine, 0, 100, 50,
         1050, 200},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.viewMode;
        // A copy takes the row's flags, so the record in the list stays unchanged from row to row.
        DSPLINE l = Line();
        l.kindFlags = r.kind;
        l.extraFlags2 = r.extra2;
        Cell().alignOffset = r.align;
        Cell().topSpacing = r.spacing;
        // Both values go in as the line's own extent and come back adjusted, so they have to be
        // set again before each call.
        LONG top = 1000, height = 200;
        DspTableLineRect(ctx.get(), &l, &top, &height);
        EXPECT_EQ(top, r.top);
        EXPECT_EQ(height, r.height);
    }
    EXPECT_EQ(Cell().appliedOffset, 100) << "a first line records the offset applied";

    // A negative column skew moves a first line of a row that follows the row skew up.
    DSPTABLE& t = *b.At<DSPTABLE>(kDspListTables, ctx->state.word[kLsTable]);
    t.columnSkew = -10;
    t.skewOffset = 120;
    b.At<DSPROW>(kDspListRows, ctx->state.word[kLsRow])->rowFlags = 0x01;
    // The cell still has offset 100 and spacing 50 from the last row, but draft view leaves them
    // out: the top is 1000 - 120 = 880 and the height 200 + 120 = 320, so the bottom stays at
    // 1200.
    view.wViewMode = kVwViewDraft;
    DSPLINE l = Line();
    l.kindFlags = kDlTableLine | kDlCellFirst;
    LONG top = 1000, height = 200;
    DspTableLineRect(ctx.get(), &l, &top, &height);
    EXPECT_EQ(top, 880);
    EXPECT_EQ(height, 320);
}

TEST_F(DspLineBackgroundTest, TheAfterEditBitAndTheOverlapPassReachTheErase)
{
    // A paragraph's first line or an outline line asks for mode 8 only while the after-edit
    // update writes its brackets (bit 0x02 of the engine's display bits).
    struct ROW { const char* name; WORD extra; BYTE display; UINT mode; };
    // Both conditions are needed for mode 8: the third row has the line flag without the display
    // bit, the fourth the bit with a flag that does not ask for it.
    const ROW rows[] = {
        {"a paragraph's first line, after an edit", kDxParagraphStart, kEngDisplayAfterEdit, 8},
        {"an outline line, after an edit", kDxOutlineA, kEngDisplayAfterEdit, 8},
        {"a paragraph's first line otherwise", kDxParagraphStart, 0, 0},
        {"another line after an edit", kDxBorderFirst, kEngDisplayAfterEdit, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Line().extraFlags = r.extra;
        g_eng.bDisplayBits = r.display;
        DspEraseLineArea(ctx.get());
        EXPECT_EQ(RecVopTakeOf({"BeginDisplayLine"}),
                  Log{"BeginDisplayLine(ctx, 500, 950, 4000, 450, 0, " + std::to_string(r.mode) + ")"});
    }
    // The display bits are engine-wide state, so they are cleared here rather than left set for
    // whatever runs next.
    g_eng.bDisplayBits = 0;
    Line().extraFlags = 0;

    // Without furniture nothing is erased; the overlap pass notes a line with segments in the
    // redraw byte.
    ctx->mode = kDrawNoFurniture;
    struct PASS { const char* name; BYTE pass; WORD kind; BYTE redraw; };
    // The note depends on both the pass number and the segments flag, and it is made even though
    // the missing furniture stops the erase itself.
    const PASS passes[] = {
        {"pass 2, a line with segments", 2, kDlHasSegments, kFmtRedrawSegmentsRedone},
        {"pass 2, a line without", 2, 0, 0},
        {"pass 1, a line with segments", 1, kDlHasSegments, 0},
    };
    for (const PASS& p : passes) {
        SCOPED_TRACE(p.name);
        // Cleared for each row, since the bit set by the first row would otherwise still be there
        // when the next two expect 0.
        g_fmt.grp.bRedraw = 0;
        ctx->pass = p.pass;
        Line().kindFlags = p.kind;
        DspEraseLineArea(ctx.get());
        EXPECT_EQ(g_fmt.grp.bRedraw, p.redraw);
        EXPECT_TRUE(RecVopTakeOf({"BeginDisplayLine"}).empty());
    }
    g_fmt.grp.bRedraw = 0;
}

TEST_F(DspLineBackgroundTest, AKeptRowsCellTakesItsOffsetFromItsPlacement)
{
    Table();
    view.wViewMode = kVwViewPage;
    DSPROW& row = *b.At<DSPROW>(kDspListRows, ctx->state.word[kLsRow]);
    const DWORD iCell = ctx->state.word[kLsCell];
    // The row's second placement; the cell has entries for both.
    DSPROWPOS first{}, second{};
    first.bottomNormal = first.bottomPage = 2000;
    second.bottomNormal = second.bottomPage = 2000;
    row.placement = b.Add(kDspListRowPos, first);
    // The second placement has to follow the first directly in the list, because a line finds its
    // placement by counting rowPosBase on from the row's first one.
    const DWORD iSecond = b.Add(kDspListRowPos, second);
    DSPCELLPOS posFirst{}, posSecond{};
    posFirst.alignOffset = 30;
    posSecond.alignOffset = 80;
    // The cell's two entries are also added one after the other. Both placements name the first
    // entry as their start, and the entry for the second placement is found one further on, at
    // iCellPos + 1.
    const DWORD iCellPos = b.Add(kDspListKeptRows2, posFirst);
    (void)b.Add(kDspListKeptRows2, posSecond);
    b.At<DSPROWPOS>(kDspListRowPos, row.placement)->firstCellPos = iCellPos;
    b.At<DSPROWPOS>(kDspListRowPos, iSecond)->firstCellPos = iCellPos;
    // The record gives the cell's first placement and how many placements it has a part in, here
    // 2. A lookup for a placement beyond that count finds no entry.
    row.list22Index = b.Add(kDspListKeptRows, DSPKEPTCELL{row.placement, 2});
    // The row's cells are counted from this index, and the table has one column, so iCell + 1 is
    // already outside the row.
    row.firstCell = iCell;
    row.rowFlags = kDrwKept;
    Cell().alignOffset = 500;   // the cell's own, not used for a kept row

    DSPLINE l = Line();
    l.kindFlags = kDlTableLine | kDlCellFirst;
    l.rowPosBase = 1;   // the line stands in the second placement
    LONG top = 1000, height = 200;
    DspTableLineRect(ctx.get(), &l, &top, &height);
    // 200 + 80 = 280. The first placement's offset would give 230 and the cell's own 700, so the
    // number shows which of the three was used.
    EXPECT_EQ(height, 280) << "grown by the second placement's offset";
    EXPECT_EQ(b.At<DSPCELLPOS>(kDspListKeptRows2, iCellPos + 1)->appliedOffset, 80) << "recorded in the placement";
    EXPECT_EQ(Cell().appliedOffset, 0) << "not in the cell";
    EXPECT_EQ(DspKeptCellPosIndex(ctx.get(), row, iSecond, iCell), iCellPos + 1);
    EXPECT_EQ(DspKeptCellPosIndex(ctx.get(), row, iSecond + 1, iCell), kDspNoCellPos) << "no part there";
    EXPECT_EQ(DspKeptCellPosIndex(ctx.get(), row, iSecond, iCell + 1), kDspNoCellPos) << "no such cell";

    // The cell's last line reaches down through the cell's part of the placement (from its
    // column-position entry to the placement's bottom); a cell without a part there keeps its line.
    b.At<DSPCELLPOS>(kDspListKeptRows2, iCellPos + 1)->topPage = 600;
    struct ROW { const char* name; WORD placements; LONG top, height; };
    // With two placements the line moves down by the entry's offset, 1000 + 80 = 1080, and reaches
    // the placement's bottom: 2000 - 1080 = 920. With one, the second placement has no entry, so
    // the cell's own offset applies, 1000 + 500 = 1500, and the height stays 200.
    const ROW rows[] = {
        {"a part in the second placement", 2, 1080, 920},
        {"no part in the second placement", 1, 1500, 200},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        b.At<DSPKEPTCELL>(kDspListKeptRows, row.list22Index)->placements = r.placements;
        // The copy still has rowPosBase 1 from above, so both rows ask about the second placement;
        // only the flags change from first line to last line.
        l.kindFlags = kDlTableLine | kDlCellLast;
        top = 1000;
        height = 200;
        DspTableLineRect(ctx.get(), &l, &top, &height);
        EXPECT_EQ(top, r.top);
        EXPECT_EQ(height, r.height);
    }
}

}  // namespace
