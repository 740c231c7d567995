// areas_test.cpp: the page's erase operation, its header, footer, footnote and note areas as the
// requests handed to the sub-document drawer, and the page surround.
#include "display/driver/areas.h"

#include "display/driver/pagetest.h"
#include "display/dspstate.h"
#include "reference/borderdraw.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspbox.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspnoteentry.h"
#include "support/recordedboxdraw.h"

namespace {

using Log = std::vector<std::string>;

class DspAreasTest : public DspPageTest {
protected:
    static Log Erases() { return RecVopTakeOf({"FillBackground", "BeginDisplayLine", "EndDisplayLine"}); }
    // The areas drawn as sub-documents since the log was emptied: each is one draw-state push
    // and pop of the view around the page drawer's pass over its text.
    static size_t AreasDrawn()
    {
        const size_t n = RecVopLogOf({"PushDrawState"}).size();
        EXPECT_EQ(RecVopLogOf({"PopDrawState"}).size(), n);
        return n;
    }
    // A header or footer area record in list 8, its index into slot i of the page's areaIds.
    void Area(UINT i, WORD subDoc, WORD height, WORD top, WORD height2 = 0)
    {
        page().areaIds[i] = WORD(b.Add(kDspListAreas, DSPAREAREC{subDoc, height, height2, top}));
    }
    void NoAreas()
    {
        for (WORD& w : page().areaIds)
            w = kDpAreaNone;
    }
    void SetUp() override
    {
        DspPageTest::SetUp();
        NoAreas();
        page().topAreaHeight = 300;
        page().bodyOffset = 1500;
        page().bottomAreaHeight = 400;
        page().bottomAreaTop = 10800;
        page().extentHeight = 7500;    // the text ends 7,500 below the body top: at 9,000
        ctx->bodyTop = 1500;
        ctx->mode = kDrawWholeArea;
    }
};

TEST_F(DspAreasTest, EraseRectIsOneFillOrBandsWithTheBorderFillAndGuides)
{
    struct ROW {
        const char* name;
        WORD viewMode;
        WORD x, y, w, h;
        BYTE pageFlags;
        bool border;
        WORD band;           // offscreenBand (pixels, one unit each here)
        DWORD guides;
        Log want;
    };
    const ROW rows[] = {
        {"no width", kVwViewDraft, 0, 0, 0, 100, 0, false, 0xFFFF, kAppGuideTable, {}},
        {"too high", kVwViewDraft, 0, 0, 100, 0x8000, 0, false, 0xFFFF, kAppGuideTable, {}},
        {"outside the clip", kVwViewDraft, 0, 30000, 100, 10, 0, false, 0xFFFF, kAppGuideTable, {}},
        {"plain: one slot 31 (table guidelines only)", kVwViewDraft, 10, 20, 100, 50, 0, false, 0xFFFF,
         kAppGuideTable, {"FillBackground(ctx, 10, 20, 100, 50)"}},
        {"page view keeps the right edge's pixel", kVwViewPage, 9900, 20, 100, 50, 0, false, 0xFFFF, 0,
         {"FillBackground(ctx, 9900, 20, 99, 50)"}},
        {"... and the bottom edge's", kVwViewPage, 0, 11950, 100, 50, 0, false, 0xFFFF, 0,
         {"FillBackground(ctx, 0, 11950, 100, 49)"}},
        {"... unless the page reaches the paper's edge", kVwViewPage, 9900, 11950, 100, 50,
         kDpEdgeRight | kDpEdgeBottom, false, 0xFFFF, 0, {"FillBackground(ctx, 9900, 11950, 100, 50)"}},
        {"one pixel at the edge leaves nothing", kVwViewPage, 9999, 20, 1, 50, 0, false, 0xFFFF, 0, {}},
        {"a border fill: one band", kVwViewPage, 10, 20, 100, 25, 0, true, 0xFFFF, 0,
         {"BeginDisplayLine(ctx, 10, 20, 100, 25, 0, 0)", "EndDisplayLine(ctx)"}},
        {"margin guides in bands of 10", kVwViewDraft, 10, 20, 100, 25, 0, false, 10, kAppGuideMargin,
         {"BeginDisplayLine(ctx, 10, 20, 100, 10, 0, 0)", "EndDisplayLine(ctx)",
          "BeginDisplayLine(ctx, 10, 30, 100, 10, 0, 0)", "EndDisplayLine(ctx)",
          "BeginDisplayLine(ctx, 10, 40, 100, 5, 0, 0)", "EndDisplayLine(ctx)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.viewMode;
        page().pageFlags = r.pageFlags;
        page().borderRef = r.border ? b.Add(kDspListBorderRefs, DSPBORDERREF{}) : 0xFFFFFFFF;
        g_dsp.offscreenBand = r.band;
        g_appDisplaySettings.dwGuidelineFlags = r.guides;
        EngSeamCallsClear();
        EXPECT_EQ(DspEraseRect(ctx.get(), r.x, r.y, r.w, r.h), 0);
        EXPECT_EQ(Erases(), r.want);
        EXPECT_EQ(RefBorderBoxCalls().size(), r.border ? 1u : 0u) << "the fill over each band";
        RefBorderBoxCalls().clear();
    }
}

TEST_F(DspAreasTest, EraseRectWithoutFurnitureRedrawsTheBoxesOfAValidBoxPicture)
{
    ctx->mode = kDrawNoFurniture;
    view.wViewMode = kVwViewPage;
    RefBorderBoxCalls().clear();
    page().borderRef = b.Add(kDspListBorderRefs, DSPBORDERREF{});
    // Two boxes of the page inside the rectangle, after list 16's first entry (the one the box
    // picture holds): in front of the text (x 50) and behind it (x 40).
    BOXWORKREC work = RecordedBoxWork();
    DSPBOX box{0, 0, WORD(page().pageId + 1), 0, 0, 10, 10};
    box.contentLink = &work;
    (void)b.Add(kDspListBoxes, box);
    box = DSPBOX{kDbInFront, 0, page().pageId, 50, 30, 10, 10};
    box.contentLink = &work;
    page().firstBox = WORD(b.Add(kDspListBoxes, box));
    box = DSPBOX{0, 0, page().pageId, 40, 30, 10, 10};
    box.contentLink = &work;
    (void)b.Add(kDspListBoxes, box);
    page().boxCount = 2;
    page().boxesSeen = 2;
    EXPECT_EQ(DspEraseRect(ctx.get(), 10, 20, 100, 50), 0) << "no box picture";
    EXPECT_TRUE(Erases().empty()) << "nothing is erased";
    ASSERT_EQ(RefBorderBoxCalls().size(), 1u) << "only the fill is drawn";
    EXPECT_EQ(RefBorderBoxCalls()[0].topLeft.y, 20);
    RefBorderBoxCalls().clear();
    EXPECT_TRUE(Seams("BoxDrawContent").empty());

    EngSeamCallsClear();
    g_dspPictures.box.valid = 1;
    g_dsp.invalidLeft = 50;
    g_dsp.invalidTop = 5;
    g_dsp.invalidRight = 60;
    g_dsp.invalidBottom = 40;
    EXPECT_EQ(DspEraseRect(ctx.get(), 10, 20, 100, 50), 1);
    EXPECT_EQ(g_dsp.invalidLeft, 10);
    EXPECT_EQ(g_dsp.invalidTop, 5);
    EXPECT_EQ(g_dsp.invalidRight, 110);
    EXPECT_EQ(g_dsp.invalidBottom, 70);
    EXPECT_EQ(Seams("BoxDrawContent"), (std::vector<LONG>{40, 50})) << "behind, then in front";

    // The fill is only the border's: not while the table rows are done, nor in monochrome.
    EngSeamCallsClear();
    RefBorderBoxCalls().clear();
    ctx->flags = kDcBordersDrawn;
    (void)DspEraseRect(ctx.get(), 10, 20, 100, 50);
    ctx->flags = 0;
    g_vwDrawModeSeam = 0;
    (void)DspEraseRect(ctx.get(), 10, 20, 100, 50);
    EXPECT_TRUE(RefBorderBoxCalls().empty());
}

TEST_F(DspAreasTest, TopAreasAreRequestedInTheirOrderWithTheStripsAroundThemErased)
{
    // Page origin 0; header strip 300; body at 1500.
    struct ROW {
        const char* name;
        std::vector<DSPAREAREC> areas;    // into areaIds[0] and [1]
        BYTE reserve;
        WORD topReserve;
        Log erases;
        size_t drawn;                     // areas drawn
        std::vector<LONG> numbers;        // page numbers drawn, with their erase flags
    };
    const ROW rows[] = {
        {"no header area: only the strip to the body", {}, 0, 0, {"FillBackground(ctx, 0, 0, 10000, 1500)"}, 0, {}},
        {"one area", {{7, 400, 0, 300}}, 0, 0,
         {"FillBackground(ctx, 0, 0, 10000, 300)", "FillBackground(ctx, 0, 700, 10000, 800)"},
         1, {}},
        {"the second height raises the first", {{7, 400, 600, 300}}, 0, 0,
         {"FillBackground(ctx, 0, 0, 10000, 300)", "FillBackground(ctx, 0, 900, 10000, 600)"},
         1, {}},
        {"two areas, the second above the first: top to bottom", {{7, 300, 0, 800}, {8, 500, 0, 300}}, 0, 0,
         {"FillBackground(ctx, 0, 0, 10000, 300)", "FillBackground(ctx, 0, 800, 10000, 700)"},
         2, {}},
        {"an area reaching below the body", {{7, 1400, 0, 300}}, 0, 0,
         {"FillBackground(ctx, 0, 0, 10000, 300)"}, 1, {}},
        {"a reserved space taller than the areas", {{7, 400, 0, 300}}, 2, 600,
         {"FillBackground(ctx, 0, 0, 10000, 300)", "FillBackground(ctx, 0, 900, 10000, 600)"},
         1, {TRUE}},
        {"a reserved space not taller: the number after the areas", {{7, 400, 0, 300}}, 9, 200,
         {"FillBackground(ctx, 0, 0, 10000, 300)", "FillBackground(ctx, 0, 700, 10000, 800)"},
         1, {FALSE}},
        {"... and without areas it is taller, erasing its place", {}, 9, 200,
         {"FillBackground(ctx, 0, 0, 10000, 300)", "FillBackground(ctx, 0, 500, 10000, 1000)"}, 0, {TRUE}},
    };
    const DWORD iBorder = b.Add(kDspListBorderRefs, DSPBORDERREF{});
    page().borderRef = iBorder;
    g_vwDrawModeSeam = 0;   // no border fill: each erase is one slot 31
    page().numberPosKind = 1;   // a page number below the top strip, a band 100 high
    page().numberLineHeight = 100;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        NoAreas();
        for (size_t i = 0; i < r.areas.size(); ++i) {
            const DSPAREAREC& a = r.areas[i];
            Area(UINT(i), a.subDoc, a.height, a.top, a.height2);
        }
        page().reservePlace = r.reserve;
        page().topReserve = r.topReserve;
        EngSeamCallsClear();
        DspDrawTopAreas(ctx.get());
        const size_t nDrawn = RecVopLogOf({"SetTextColor"}).size();
        const size_t nAreas = AreasDrawn();
        Log want = r.erases;
        for (LONG fErase : r.numbers) {
            if (fErase)
                want.insert(want.end() - 1, "FillBackground(ctx, 0, 300, 10000, 100)");
        }
        EXPECT_EQ(Erases(), want);
        EXPECT_EQ(nDrawn, r.numbers.size()) << "the page number drawn";
        EXPECT_EQ(nAreas, r.drawn);
    }
}

TEST_F(DspAreasTest, WhileThePrintLayerPrintsOnlyTheStripIsErasedForItsFurnitureBits)
{
    Area(0, 7, 400, 300);
    g_prnDrawSeams.fPrinting = TRUE;
    g_prnDrawSeams.bPrintBits = 0x02;
    DspDrawTopAreas(ctx.get());
    EXPECT_TRUE(Erases().empty());
    g_prnDrawSeams.bPrintBits = 0x04 | 0x01;
    DspDrawTopAreas(ctx.get());
    EXPECT_EQ(AreasDrawn(), 0u);
    EXPECT_EQ(Erases(), Log{"FillBackground(ctx, 0, 0, 10000, 1500)"});
}

TEST_F(DspAreasTest, FiveFootnotesEraseTheGapAboveEachAndDrawTheSeparatorOnce)
{
    page().footnoteTop = 9500;
    page().separatorHeight = 100;
    page().firstFootnote = WORD(b.lists.list[kDspListNotes].cRecords);
    page().footnoteCount = 5;
    page().bodyLimitLeft = 1000;
    page().bodyLimitRight = 9000;
    for (WORD i = 0; i < 5; ++i) {
        DSPNOTEENTRY n{};
        n.height = 150;
        n.offset = WORD(100 + 200 * i + 50);
        n.spaceAbove = 50;
        n.noteNumber = WORD(20 + i);
        b.Add(kDspListNotes, n);
    }
    DspDrawBottomAreas(ctx.get());
    const Log want = {
        "FillBackground(ctx, 0, 9000, 10000, 500)",    // down to the separator space
        "FillBackground(ctx, 0, 9600, 10000, 1200)",   // from it down to the footer zone
        "FillBackground(ctx, 0, 9600, 10000, 50)",  "FillBackground(ctx, 0, 9800, 10000, 50)",
        "FillBackground(ctx, 0, 10000, 10000, 50)", "FillBackground(ctx, 0, 10200, 10000, 50)",
        "FillBackground(ctx, 0, 10400, 10000, 50)",
        // The strip below the footers, after the notes: a note's own drawing erases the paper
        // below its text, over the bottom margin's guide.
        "FillBackground(ctx, 0, 11600, 10000, 400)"};
    EXPECT_EQ(AreasDrawn(), 5u) << "each note";
    // The separator's line, once, over the separator's length: its space above (the default
    // 192) held inside the page's smaller separator space, the line 12 high at its foot.
    EXPECT_EQ(RecVopLogOf({"FillRect"}), Log{"FillRect(1000, 9588, 9000, 9600, 0x00000000)"});
    EXPECT_EQ(Erases(), want);
    EXPECT_EQ(Seams("DspDrawTextItem"), std::vector<LONG>{9500}) << "the separator, with the first note";

    // With the notes at the bottom the separator space ends at the footer zone.
    RecVopReset();
    EngSeamCallsClear();
    page().pageFlags = kDpNotesAtBottom;
    DspDrawBottomAreas(ctx.get());
    EXPECT_EQ(Seams("DspDrawTextItem"), std::vector<LONG>{10700});
}

TEST_F(DspAreasTest, BottomAreasNeedAVisibleStripAndSomethingToDraw)
{
    DspDrawBottomAreas(ctx.get());
    EXPECT_EQ(Erases(), Log{"FillBackground(ctx, 0, 9000, 10000, 3000)"})
        << "no footer, no notes, no reserved space: only the paper below the text";
    EXPECT_EQ(AreasDrawn(), 0u);
    RecVopReset();
    Area(kDpAreaFooterA, 9, 500, 11000);
    ctx->clipBottom = 8000;
    DspDrawBottomAreas(ctx.get());
    EXPECT_TRUE(Erases().empty()) << "the strip below the text is not visible";
    ctx->clipBottom = 20000;
    DspDrawBottomAreas(ctx.get());
    EXPECT_EQ(AreasDrawn(), 1u);
    EXPECT_EQ(Erases(), (Log{"FillBackground(ctx, 0, 9000, 10000, 2600)", "FillBackground(ctx, 0, 11600, 10000, 400)"}))
        << "the paper between the text and the footer strip, then the strip";
}

TEST_F(DspAreasTest, NoteAreasAreTextAreasWithTheirGapsAndTheSpaceBelowErased)
{
    ctx->pageOriginY = 100;
    page().firstNoteArea = 0;
    page().noteAreaCount = 2;
    DSPNOTEAREA a{};
    a.subDoc = 31;
    a.column = 0;
    a.gapAbove = 40;
    a.left = 500;
    a.width = 3000;
    a.span = kDnaSpanFlag;
    a.top = 2000;
    a.height = 600;
    b.Add(kDspListNoteAreas, a);
    DSPNOTEAREA p = a;
    p.subDoc = 32;
    p.column = 2;
    p.placement = 5;
    p.placement2 = 0;
    p.span = 0;
    p.top = 4000;
    b.Add(kDspListNoteAreas, p);
    DspDrawNoteAreas(ctx.get());
    EXPECT_EQ(AreasDrawn(), 2u);
    const Log want = {
        "FillBackground(ctx, 0, 2060, 10000, 40)",     // the gap above the first, page-wide
        "FillBackground(ctx, 500, 2700, 3000, 6400)",  // below it down to the body's end
        "FillBackground(ctx, 500, 4060, 3000, 40)"};   // the gap above the placed one, its own width
    EXPECT_EQ(Erases(), want);

    RecVopReset();
    g_prnDrawSeams.fPrinting = TRUE;
    DspDrawNoteAreas(ctx.get());
    EXPECT_EQ(AreasDrawn(), 0u) << "not while the print layer prints";
}

TEST_F(DspAreasTest, TheSurroundFillsThePaperOutsideThePageAndEndsWithThePageFrame)
{
    view.wViewMode = kVwViewPage;
    DSPPAGE& p = page();
    p.paperWidth = 10000;
    p.paperHeight = 12000;
    p.absTopPage = 20000;
    DspDrawPageSurround(ctx.get(), 100);
    EXPECT_EQ(RecVopTakeOf({"FillRect", "SetPageOrigin", "DrawPageFrame"}),
              Log{"DrawPageFrame(10000, 12100, 100, 0)"}) << "a page the size of its paper";

    p.pageWidth = 9000;
    p.pageHeightPage = 11000;
    p.leftOffset = 500;
    p.topOffset = 400;
    p.pageFlags = kDpEdgeTop | kDpEdgeLeft;
    DspDrawPageSurround(ctx.get(), 100);
    // The last unit right of and below the page is filled: the page's edge line.
    const Log edges = {"SetPageOrigin(0, 19600)",
                       "FillRect(500, 0, 9500, 400, 0x00000000)",       // above the page
                       "FillRect(0, 0, 500, 11400, 0x00000000)",        // left of it
                       "FillRect(9499, 0, 9500, 11400, 0x00000000)",    // its right edge
                       "FillRect(0, 11399, 9500, 11400, 0x00000000)",   // its bottom edge
                       "DrawPageFrame(10000, 12100, 100, 0)"};
    EXPECT_EQ(RecVopTakeOf({"FillRect", "SetPageOrigin", "DrawPageFrame"}), edges);
    // The last page of the text: its margins reach the paper's right and bottom edges.
    p.pageFlags |= kDpKindLast;
    DspDrawPageSurround(ctx.get(), 100);
    const Log want = {"SetPageOrigin(0, 19600)",
                      "FillRect(500, 0, 9500, 400, 0x00000000)",       // above the page
                      "FillRect(0, 0, 500, 11400, 0x00000000)",        // left of it
                      "FillRect(9499, 0, 10000, 11400, 0x00000000)",   // right of it, to the paper's edge
                      "FillRect(0, 11399, 10000, 12000, 0x00000000)",  // below it, across the paper
                      "DrawPageFrame(10000, 12100, 100, 2)"};
    EXPECT_EQ(RecVopTakeOf({"FillRect", "SetPageOrigin", "DrawPageFrame"}), want);

    view.wViewMode = kVwViewDraft;
    p.pageHeightNormal = 11000;
    DspDrawPageSurround(ctx.get(), 100);
    EXPECT_EQ(RecVopTakeOf({"FillRect", "DrawPageFrame"}), Log{"DrawPageFrame(9000, 11100, 100, 2)"})
        << "draft view: the page's own size, no margins";
    view.wViewMode = 6;
    DspDrawPageSurround(ctx.get(), 100);
    ctx->mode = kDrawSingleArea;
    view.wViewMode = kVwViewDraft;
    DspDrawPageSurround(ctx.get(), 100);
    EXPECT_TRUE(RecVopTakeOf({"FillRect", "DrawPageFrame"}).empty()) << "printing, a single area";
}

// In page view at 12 units a pixel the 100-unit gap is 8 1/3 pixels: a page whose top and the
// next page's top, each snapped on its own, stand a pixel farther apart than the paper and its
// shadow has its frame reach down to the next page, so that no pixel row between them is left
// unpainted; farther apart, or at the text's last page, the frame keeps its own depth.
TEST_F(DspAreasTest, ThePageFrameReachesTheNextPageAcrossThePixelItsSnappingLeaves)
{
    struct ROW {
        const char* name;
        LONG nextTop;   // the next page's absTopPage
        BYTE kind;      // this page's kind bits
        const char* want;
    };
    const ROW rows[] = {
        {"a pixel of slack below the shadow", 26600, 0, "DrawPageFrame(10000, 13308, 108, 0)"},
        {"the pages' tops snap as far apart as the frame", 26596, 0, "DrawPageFrame(10000, 13296, 96, 0)"},
        {"farther apart than a pixel: the shadow keeps its depth", 26700, 0, "DrawPageFrame(10000, 13296, 96, 0)"},
        {"the text's last page has no next page", 26600, kDpKindLast, "DrawPageFrame(10000, 13296, 96, 2)"},
    };
    view.wViewMode = kVwViewPage;
    view.scaleV = {1, 12, 1};
    const DWORD iNext = b.Page(0, 0);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        b.At<DSPPAGE>(kDspListPages, iNext)->paperWidth = 10000;
        b.At<DSPPAGE>(kDspListPages, iNext)->paperHeight = 13200;
        b.At<DSPPAGE>(kDspListPages, iNext)->absTopPage = DWORD(r.nextTop);
        DSPPAGE& p = page();
        ctx->pageRec = &p;
        p.paperWidth = 10000;
        p.paperHeight = 13200;
        p.pageHeightPage = 13200;
        p.absTopPage = 13300;
        p.pageFlags = r.kind;
        DspDrawPageSurround(ctx.get(), 100);
        EXPECT_EQ(RecVopTakeOf({"FillRect", "SetPageOrigin", "DrawPageFrame"}), Log{r.want});
    }
}

TEST_F(DspAreasTest, APageContinuingATableRedrawsItsHeaderRowsAboveTheBody)
{
    // The table's one header row, 200 high, on line 0.
    DSPROW row{};
    row.heightNormal = row.heightPage = 200;
    DSPTABLE t{};
    t.firstRow = b.Add(kDspListRows, row);
    t.headerCount = 1;
    t.tableFirstLine = b.Line(kDlTableLine, iPage);
    b.At<DSPLINE>(kDspListLines, t.tableFirstLine)->heightNormal = 200;
    b.At<DSPLINE>(kDspListLines, t.tableFirstLine)->width = 3000;
    page().firstLine = t.tableFirstLine;
    page().lineCount = 1;
    page().contTable = b.Add(kDspListTables, t);
    page().pageFlags2 = kDp2RepeatHeader;
    g_dsp.pDspLists = &b.lists;
    g_vwDrawModeSeam = 0;
    DspDrawTopAreas(ctx.get());
    g_dsp.pDspLists = nullptr;
    // The header rows take the 200 above the body: the strips end at 1300.
    EXPECT_EQ(RecVopLogOf({"FillBackground"}), (Log{"FillBackground(ctx, 0, 0, 10000, 300)",
                                                    "FillBackground(ctx, 0, 300, 10000, 1000)"}));
    const Log calls = RecVopTakeOf({"PushDrawState", "BeginDisplayLine", "PopDrawState"});
    EXPECT_EQ(calls, (Log{"PushDrawState()", "BeginDisplayLine(ctx, 0, 1300, 3000, 200, 0, 0)", "PopDrawState()"}))
        << "the header row's line drawn at 1300, inside a saved state";
}

}  // namespace
