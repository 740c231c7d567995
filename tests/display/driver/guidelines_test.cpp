// guidelines_test.cpp: the guidelines an erased rectangle, a line or a cell gets, as the
// DrawGuideLine calls (slot 36) each guideline setting gives.
#include "display/driver/linebackground.h"

#include "display/driver/areas.h"
#include "display/driver/pagetest.h"
#include "display/dspstate.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"

namespace {

using Log = std::vector<std::string>;

// A page-view page: header strip 300 with a header area, body at 1500, footer zone from 10800,
// bottom strip 400; its one line has the margins 1000 and 9000.
class DspGuidelinesTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        view.wViewMode = kVwViewPage;
        DSPPAGE& p = page();
        p.topAreaHeight = 300;
        p.bottomAreaHeight = 400;
        p.bodyOffset = 1500;
        p.bottomAreaTop = 10800;
        p.bodyLeft = 1000;
        p.bodyRight = 9000;
        for (WORD& w : p.areaIds)
            w = kDpAreaNone;
        // 0 is a real area id here, distinct from kDpAreaNone, so the page counts as having a
        // header area; the footer slots stay at none until a test fills one.
        p.areaIds[kDpAreaHeaderA] = 0;
        // The tests below fetch this line as record 0 of the line list, so it has to be the first
        // line added.
        p.firstLine = b.Line(0, iPage);
        p.lineCount = 1;
        DSPLINE& l = *b.At<DSPLINE>(kDspListLines, p.firstLine);
        // The line's margins equal the page's bodyLeft and bodyRight, so a margin guide starts at
        // 1000 and is 8000 wide whether a call passes the line or null.
        l.marginLeft = 1000;
        l.marginRight = 9000;
        // The context holds a body top of its own; it is kept equal to the page's bodyOffset,
        // which was changed above.
        ctx->bodyTop = 1500;
    }
    // Takes the calls out of the log, so each check sees only the guides drawn since the previous
    // one.
    static Log Guides() { return RecVopTakeOf({"DrawGuideLine"}); }
};

TEST_F(DspGuidelinesTest, EachSettingGivesItsGuidesOverAnErasedRectangle)
{
    struct ROW {
        const char* name;
        DWORD settings;
        WORD viewMode;
        WORD y, h;
        Log want;
    };
    // The first number of DrawGuideLine adds up the sides to draw: 1 left, 2 right, 4 top, 8
    // bottom. The rest is the guide's rectangle, which may reach beyond the erased one. For y 200
    // and height 200, the band's top edge is side 4 of the whole band, 300 to 11600, while the
    // margins (1 + 2) are cut to the part inside the band, 300 to 400. For 1000 to 2000, the
    // header frame takes 1000 to 1500 with its bottom side (1 + 2 + 8), and the margins take over
    // at 1500.
    const ROW rows[] = {
        {"table guidelines only: none here", kAppGuideTable, kVwViewPage, 1000, 1000, {}},
        {"margins in the body", kAppGuideMargin, kVwViewPage, 2000, 1000,
         {"DrawGuideLine(3, 1000, 2000, 8000, 1000, 0x00000000)"}},
        {"margins over the band's top edge", kAppGuideMargin, kVwViewPage, 200, 200,
         {"DrawGuideLine(4, 0, 300, 10000, 11300, 0x00000000)", "DrawGuideLine(3, 1000, 300, 8000, 100, 0x00000000)"}},
        {"the draft view has no band edges", kAppGuideMargin, kVwViewDraft, 200, 200,
         {"DrawGuideLine(3, 1000, 300, 8000, 100, 0x00000000)"}},
        {"the header frame, then the margins below it", kAppGuideMargin | kAppGuideHeaderFooter, kVwViewPage, 1000,
         1000, {"DrawGuideLine(11, 1000, 1000, 8000, 500, 0x00000000)",
                "DrawGuideLine(3, 1000, 1500, 8000, 500, 0x00000000)"}},
        {"the footer frame's top side at the footer zone", kAppGuideHeaderFooter, kVwViewPage, 10800, 300, {}},
        {"the web view draws none", kAppGuideMargin | kAppGuideColumn | kAppGuideHeaderFooter, kVwViewWeb, 2000,
         1000, {}},
        {"printing draws none", kAppGuideMargin, 6, 2000, 1000, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_appDisplaySettings.dwGuidelineFlags = r.settings;
        view.wViewMode = r.viewMode;
        DspDrawGuidelines(ctx.get(), nullptr, 0, r.y, 10000, r.h, 0, 0);
        EXPECT_EQ(Guides(), r.want);
    }
    // The footer frame needs a footer area.
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideHeaderFooter;
    view.wViewMode = kVwViewPage;
    // The same rectangle gave nothing in the table above, where no footer slot was filled. Now the
    // frame has its left, right and top sides, 1 + 2 + 4 = 7, the top lying on bottomAreaTop.
    page().areaIds[kDpAreaFooterA] = 1;
    DspDrawGuidelines(ctx.get(), nullptr, 0, 10800, 10000, 300, 0, 0);
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(7, 1000, 10800, 8000, 300, 0x00000000)"});
}

// Each call repeats the margin rectangle that draws a guide in the test above, with one condition
// changed. Preview and view kind are put back before the next call, so no condition hides another,
// and a single check at the end covers all four calls.
TEST_F(DspGuidelinesTest, NothingInThePreviewForAReducedViewOrAnEmptyRectangle)
{
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideMargin;
    g_dsp.printPreview = 1;
    DspDrawGuidelines(ctx.get(), nullptr, 0, 2000, 10000, 1000, 0, 0);
    g_dsp.printPreview = 0;
    view.wKind = kVwKindReduced;
    DspDrawGuidelines(ctx.get(), nullptr, 0, 2000, 10000, 1000, 0, 0);
    view.wKind = 0;
    DspDrawGuidelines(ctx.get(), nullptr, 0, 2000, 10000, 0, 0, 0);
    ctx->areaKind = 12;
    DspDrawGuidelines(ctx.get(), nullptr, 0, 2000, 10000, 1000, 0, 0);
    EXPECT_TRUE(Guides().empty());
}

// The rectangle runs from 900 to 4100, so of the margins 1000 and 9000 only the left one can show,
// and the cell starts exactly there.
TEST_F(DspGuidelinesTest, AMarginGuideOnACellsEdgeIsLeftOutUnlessTheCellIsTurned)
{
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideMargin;
    DSPROW row{};
    row.rowFlags = 0x01;
    ctx->state.word[kLsRow] = b.Add(kDspListRows, row);
    DSPCELL cell{};
    cell.left = 1000;      // on the left margin
    cell.width = 3000;
    ctx->state.word[kLsCell] = b.Add(kDspListCells, cell);
    // A copy: the flags and margins the tests set on it reach the drawer through the pointer
    // passed in, while the record in the list keeps its values.
    DSPLINE line = *b.At<DSPLINE>(kDspListLines, 0);
    line.kindFlags = kDlTableLine;
    DspDrawGuidelines(ctx.get(), &line, 900, 2000, 3200, 500, 0, 0);
    EXPECT_EQ(Guides(), Log{}) << "the right margin lies outside; the left one is the cell's edge";

    b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell])->skewFlags = kDceRotated;
    b.At<DSPCELL>(kDspListCells, ctx->state.word[kLsCell])->rotationAngle = 900;
    // The cell record was changed in place after a call had already used it, so the context's cell
    // slot is emptied to have the next call look the cell up again.
    DspSlotClear(&ctx->slots[kSlotCell]);
    DspDrawGuidelines(ctx.get(), &line, 900, 2000, 3200, 500, 0, 0);
    // The angle 900 is in tenths of a degree. Only side 1 is asked for, yet the rectangle still
    // spans both margins, 1000 to 9000.
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(1, 1000, 2000, 8000, 500, 0x00000000)"}) << "text turned by 90 degrees";
}

TEST_F(DspGuidelinesTest, ColumnGuidesRunAlongTheColumnsTextRectangle)
{
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideColumn;
    // The text rectangle is the column less its two offsets: left 1000 + 100 = 1100, width 4000 -
    // 100 - 150 = 3750, so the right edge is at 4850.
    DSPCOLUMN col{};
    col.left = 1000;
    col.width = 4000;
    col.offLeft = 100;
    col.offRight = 150;
    ctx->state.word[kLsTextArea] = b.Add(kDspListColumns, col);
    DSPLINE line = *b.At<DSPLINE>(kDspListLines, 0);
    ctx->boxTop = 2000;
    DspDrawGuidelines(ctx.get(), &line, 0, 2000, 10000, 500, 0x0200, 0);
    EXPECT_TRUE(Guides().empty()) << "only a line that ends a column segment";
    line.kindFlags = kDlColumnSegmentLast;
    DspDrawGuidelines(ctx.get(), &line, 0, 2000, 10000, 500, 0x0200, 0);
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(7, 1100, 2000, 3750, 500, 0x00000000)"}) << "left, right and top";
    // The rectangle covers 3000 to 4000, between the edges 1100 and 4850. The next one covers 4000
    // to 6000 and so meets the right edge alone: 2, plus 8 for the bottom, gives 10.
    DspDrawGuidelines(ctx.get(), &line, 3000, 2000, 1000, 500, 0, 0);
    EXPECT_TRUE(Guides().empty()) << "neither edge within the rectangle";
    // From the column decorations: the bottom edge with column flag 0x0400.
    DspDrawGuidelines(ctx.get(), nullptr, 4000, 2000, 2000, 500, 0x0400, 1);
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(10, 1100, 2000, 3750, 500, 0x00000000)"}) << "right and bottom";
}

// The line's own rectangle ends at 2300, but the guide is 900 high, down to the row's bottom at
// 2000 + 900 = 2900. The cell spans 500 to 9500, so neither margin falls on a cell edge and both
// sides are drawn.
TEST_F(DspGuidelinesTest, TheLastLineOfAOneRowCellReachesItsRowsBottom)
{
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideMargin;
    DSPROW row{};
    row.topPage = 2000;
    row.heightPage = 900;
    row.rowFlags = 0x01;
    ctx->state.word[kLsRow] = b.Add(kDspListRows, row);
    DSPCELL cell{};
    cell.left = 500;
    cell.width = 9000;
    cell.rowSpan = 1;
    ctx->state.word[kLsCell] = b.Add(kDspListCells, cell);
    DSPLINE line = *b.At<DSPLINE>(kDspListLines, 0);
    line.kindFlags = kDlTableLine | kDlCellLast;
    DspDrawGuidelines(ctx.get(), &line, 0, 2000, 10000, 300, 0, 0);
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(3, 1000, 2000, 8000, 900, 0x00000000)"});
}

TEST_F(DspGuidelinesTest, TheBandEdgesStopAtTheCellOrTheSetsLastColumn)
{
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideMargin;
    DSPLINE line = *b.At<DSPLINE>(kDspListLines, 0);
    line.marginLeft = 20000;   // no margin guide inside the rectangles: only the band's top edge
    line.marginRight = 20000;

    DSPROW row{};
    row.rowFlags = 0x01;
    ctx->state.word[kLsRow] = b.Add(kDspListRows, row);
    DSPCELL cell{};
    cell.left = 3000;
    cell.width = 2000;
    ctx->state.word[kLsCell] = b.Add(kDspListCells, cell);
    line.kindFlags = kDlTableLine;
    // The rectangle, 2000 to 8000, is wider than the cell, 3000 to 5000, and the edge takes the
    // cell's extent. The next rectangle starts at 6000, past the cell's end.
    DspDrawGuidelines(ctx.get(), &line, 2000, 200, 6000, 200, 0, 0);
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(4, 3000, 300, 2000, 11300, 0x00000000)"}) << "narrowed to the cell";
    DspDrawGuidelines(ctx.get(), &line, 6000, 200, 1000, 200, 0, 0);
    EXPECT_EQ(Guides(), Log{}) << "a rectangle beside the cell gets no edge";

    DSPCOLUMN first{}, last{};
    first.left = 1000;
    first.width = 4000;
    last.left = 5000;
    last.width = 4000;
    DSPCOLSET set{};
    // A set names its columns by first index and count, so the two columns have to be added one
    // straight after the other.
    set.firstColumn = b.Add(kDspListColumns, first);
    (void)b.Add(kDspListColumns, last);
    set.columnCount = 2;
    ctx->state.word[kLsColSet] = b.Add(kDspListColSets, set);
    // This replaces the table flag. The cell stays in the context's state, but without that flag
    // it no longer narrows the edge, as the last case with no flags confirms.
    line.kindFlags = kDlColSetLast;
    DspDrawGuidelines(ctx.get(), &line, 0, 200, 10000, 200, 0, 0);
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(4, 5000, 300, 4000, 11300, 0x00000000)"}) << "narrowed to the last column";
    line.kindFlags = 0;
    DspDrawGuidelines(ctx.get(), &line, 0, 200, 10000, 200, 0, 0);
    EXPECT_EQ(Guides(), Log{"DrawGuideLine(4, 0, 300, 10000, 11300, 0x00000000)"}) << "any other line: the rectangle";
}

TEST_F(DspGuidelinesTest, TheHeaderFrameSpansTheZonesHighestAreaWhenItHasAWidth)
{
    g_appDisplaySettings.dwGuidelineFlags = kAppGuideHeaderFooter;
    struct ROW { const char* name; DSPAREAREC upper, lower; Log want; };
    // The last three numbers of an area are its top, left and width. The highest area is the one
    // with the smallest top, 300 against 600; the third row swaps the two slots and expects the
    // same frame. Width 0 falls back to the body, 1000 to 9000.
    const ROW rows[] = {
        {"areas as wide as the page: the body's width", {1, 300, 0, 300, 0, 0}, {2, 300, 0, 600, 0, 0},
         {"DrawGuideLine(11, 1000, 1000, 8000, 500, 0x00000000)"}},
        {"the highest area's own extent", {1, 300, 0, 300, 2000, 5000}, {2, 300, 0, 600, 500, 9000},
         {"DrawGuideLine(11, 2000, 1000, 5000, 500, 0x00000000)"}},
        {"found by its top, not its slot", {1, 300, 0, 600, 500, 9000}, {2, 300, 0, 300, 2000, 5000},
         {"DrawGuideLine(11, 2000, 1000, 5000, 500, 0x00000000)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // New records are added for each row and the slots pointed at them, so the areas of
        // earlier rows are no longer referenced by the page.
        page().areaIds[kDpAreaHeaderA] = WORD(b.Add(kDspListAreas, r.upper));
        page().areaIds[kDpAreaHeaderB] = WORD(b.Add(kDspListAreas, r.lower));
        DspDrawGuidelines(ctx.get(), nullptr, 0, 1000, 10000, 500, 0, 0);
        EXPECT_EQ(Guides(), r.want);
    }
    EXPECT_FALSE(DspAreaNarrowerThanPage(DSPAREAREC{1, 300, 0, 300, 0, 0}, page())) << "width 0: the whole page";
    EXPECT_FALSE(DspAreaNarrowerThanPage(DSPAREAREC{1, 300, 0, 300, 0, 10000}, page()));
    EXPECT_TRUE(DspAreaNarrowerThanPage(DSPAREAREC{1, 300, 0, 300, 2000, 5000}, page()));
}

}  // namespace
