// linesetup_test.cpp: a line's rectangle in the page walk, the changed-lines rule and the
// rectangles a visible line leaves for the overlap pass.
#include "display/driver/linesetup.h"

#include "display/driver/drawctx.h"
#include "engine/redrawflags.h"
#include "display/dspstate.h"
#include "display/viewstate.h"
#include "engine/enginetest.h"
#include "support/seamcalls.h"
#include "format/fmtstate.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsppage.h"
#include "print/drawseams.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

#include <cstdio>
#include <memory>

namespace {

// Supplies a draft view, a context with divisor 1 and one line whose normal measures (top 1000,
// height 200) differ from its page measures (top 2000, height 300). An expected number therefore
// shows which pair was taken.
class DspLineSetupTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        view.wViewMode = kVwViewDraft;
        // The global points into the fixture object itself, so it must be cleared again before the
        // fixture is destroyed.
        g_dsp.pView = &view;
        ctx = std::make_unique<DRAWCTX>();
        ctx->unitDivisor = 1;
        ctx->clipRight = 5000;
        ctx->clipBottom = 5000;
        // The rectangle array has to be set up before a visible line can be added to it; TearDown
        // pairs this with DAMreset while the context still exists.
        DAMinit(&ctx->rects, sizeof(RECT16), sizeof(RECT16) * kRect16PerBlock);
        line.left = 100;
        line.width = 400;
        line.topNormal = 1000;
        line.heightNormal = 200;
        line.topPage = 2000;
        line.heightPage = 300;
    }
    void TearDown() override
    {
        DAMreset(&ctx->rects);
        g_dsp.pView = nullptr;
        EngineTest::TearDown();
    }
    VIEWSTATE view{};
    std::unique_ptr<DRAWCTX> ctx;
    DSPLINE line{};
};

TEST_F(DspLineSetupTest, TheRectangleTakesTheOverhangFromTheTopAndAddsTheUnderhang)
{
    struct ROW { const char* name; WORD mode; WORD origin; WORD div; WORD over, under, flags2; DSPLINERECT want; };
    // The divisor touches only the horizontal values: 100 / 3 gives 33 and 400 / 3 gives 133,
    // while top and height stay whole. With overhang 30 and underhang 20 the top is 1000 - 30 =
    // 970 and the height 200 + 50 = 250; nested text adds the 50 a second time for 300, yet leaves
    // the top at 970.
    const ROW rows[] = {
        {"plain, normal view", kVwViewDraft, 0, 1, 0, 0, 0, {100, 1000, 400, 200}},
        {"page view and origin", kVwViewPage, 50, 1, 0, 0, 0, {100, 2050, 400, 300}},
        {"divided positions", kVwViewDraft, 0, 3, 0, 0, 0, {33, 1000, 133, 200}},
        {"overhang and underhang", kVwViewDraft, 0, 1, 30, 20, 0, {100, 970, 400, 250}},
        {"nested text adds both again", kVwViewDraft, 0, 1, 30, 20, kDx2NestedText, {100, 970, 400, 300}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.mode;
        ctx->pageOriginY = r.origin;
        ctx->unitDivisor = r.div;
        line.overhang = r.over;
        line.underhang = r.under;
        line.extraFlags2 = r.flags2;
        const DSPLINERECT got = DspLineRect(ctx.get(), &line);
        EXPECT_EQ(got.x, r.want.x);
        EXPECT_EQ(got.y, r.want.y);
        EXPECT_EQ(got.width, r.want.width);
        EXPECT_EQ(got.height, r.want.height);
    }
    // An overhang above the page top: the top becomes 0 and the height grows by the old top.
    line.topNormal = 10;
    line.overhang = 30;
    line.underhang = 0;
    line.extraFlags2 = 0;
    ctx->pageOriginY = 0;
    ctx->unitDivisor = 1;
    view.wViewMode = kVwViewDraft;
    // The plain sum would put the top at 10 - 30 = -20. Only the 10 units that exist above the
    // line are added, so the height is 200 + 10 and not 200 + 30.
    const DSPLINERECT got = DspLineRect(ctx.get(), &line);
    EXPECT_EQ(got.y, 0);
    EXPECT_EQ(got.height, 210);
}

TEST_F(DspLineSetupTest, AVisibleLineIsCollectedAndAsksForTheOverlapPassWhenItReachesOut)
{
    // Computed once and passed to every call below, so only the line's flags, the context's flags,
    // the pass and the clip decide the later answers.
    const DSPLINERECT r = DspLineRect(ctx.get(), &line);
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 1);
    ASSERT_EQ(ctx->rects.cRecords, 1u);
    // The collected record holds edges, not sizes: right is 100 + 400 and bottom is 1000 + 200.
    const auto* rc = static_cast<const RECT16*>(DAMlock(&ctx->rects, 0));
    EXPECT_EQ(rc->left, 100);
    EXPECT_EQ(rc->top, 1000);
    EXPECT_EQ(rc->right, 500);
    EXPECT_EQ(rc->bottom, 1200);
    EXPECT_EQ(ctx->flags & kDcRectsCollected, 0) << "nothing reaches out of the line";

    // The flag does not change whether the line is visible; it only makes the walk note in the
    // context that the collected rectangles are needed.
    line.extraFlags2 = kDx2OverlapPass;
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 1);
    EXPECT_NE(ctx->flags & kDcRectsCollected, 0);

    // Changed lines only: an unmarked line is not drawn, nor collected.
    ctx->flags = kDcChangedOnly;
    line.extraFlags2 = 0;
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 0);
    line.extraFlags2 = kDx2NestedText;
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 0) << "nested text alone is no change";
    line.kindFlags = kDlCellLast;
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 1) << "the last line of a cell with it is";
    // The cell flag is taken away again so that the changed flag alone has to make the line
    // visible.
    line.kindFlags = 0;
    line.extraFlags2 = kDx2Changed;
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 1);
    // One record for each call that answered 1: the plain line, the overlap line, the last line of
    // a cell and the changed line. The two refused calls added none.
    EXPECT_EQ(ctx->rects.cRecords, 4u);

    // The overlap pass draws without collecting again.
    ctx->pass = 2;
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 1) << "it meets its own collected rectangle";
    EXPECT_EQ(ctx->rects.cRecords, 4u);
    // The rectangle ends at 1200, so it now lies wholly above the clip. The clip decides even
    // though a matching collected rectangle is still in the array.
    ctx->clipTop = 2000;
    EXPECT_EQ(DspWalkLineVisible(ctx.get(), &line, r), 0) << "above the clip";
}

TEST_F(DspLineSetupTest, TheNextOutlineLineSettlesThePendingMarker)
{
    DspListBuilder b;
    // This single record, index 0, is the line that markerLine names in every row.
    b.Line(0, 0);
    ctx->lists = &b.lists;
    view.ops = RecVopTable();
    struct ROW { const char* name; BYTE preview; BYTE pending; BYTE oldState; WORD first; BYTE newState; bool drawn; };
    // The marker's own level is 3 throughout. A following level of 5 or 4 is deeper and gives
    // 0x20, an equal level gives 0x00, and a collapsed line gives 0x30. The row with level 4
    // starts at 0x20 already, so its state is right but no icon may be drawn.
    const ROW rows[] = {
        {"a deeper level", 0, 1, 0x00, kDspOutlineLevelSet | 5, 0x20, true},
        {"the same level", 0, 1, 0x20, kDspOutlineLevelSet | 3, 0x00, true},
        {"no level: 8 is deeper", 0, 1, 0x00, 0x2000, 0x20, true},
        {"collapsed", 0, 1, 0x20, kDspOutlineCollapsed, 0x30, true},
        {"unchanged: not drawn again", 0, 1, 0x20, kDspOutlineLevelSet | 4, 0x20, false},
        {"not an outline line", 0, 1, 0x00, 0x0001, 0x00, false},
        {"nothing pending", 0, 0, 0x00, kDspOutlineLevelSet | 5, 0x00, false},
        {"print preview", 1, 1, 0x00, kDspOutlineLevelSet | 5, 0x00, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPLINE* pMarker = b.At<DSPLINE>(kDspListLines, 0);
        // The drop cap bit is put in beside the old state to show that only the bits under
        // kDmOutlineMask are replaced.
        pMarker->markerState = BYTE(kDmDropCap | r.oldState);
        g_dsp.printPreview = r.preview;
        ctx->markerPending = r.pending;
        ctx->markerLevel = 3;
        ctx->markerLine = 0;
        ctx->markerX = 40;
        ctx->markerY = 100;
        ctx->markerHeight = 80;
        ctx->markerWidth = 120;
        // The log is emptied for each row, so a drawing call from the row before cannot satisfy
        // this one.
        RecVopReset();
        DspUpdateOutlineMarker(ctx.get(), r.first, /*wSecond=*/kDx2ProofMark);
        // The state may change only with a marker pending, outside print preview and for an
        // outline line; 0x0001 is the one word in the table that is no outline line. In all other
        // cases the old state must survive.
        EXPECT_EQ(pMarker->markerState & kDmOutlineMask, r.pending && !r.preview && r.first != 0x0001 ? r.newState : r.oldState);
        EXPECT_EQ(pMarker->markerState & kDmDropCap, kDmDropCap) << "the other bits stay";
        // Drawn again at its place as the family icon of its level with the new state.
        char szIcon[64];
        // The icon number carries level plus state in its high word: level 3 with state 0x20 gives
        // 0x23, so the whole number is 0x002304DD. The arguments are x, y, height, width, in that
        // order.
        std::snprintf(szIcon, sizeof szIcon, "DrawCodeIcon(40, 100, 80, 120, 0x%08X)", ((3u + r.newState) << 16) + 0x04DDu);
        EXPECT_EQ(RecVopLogOf({"DrawCodeIcon"}), r.drawn ? std::vector<std::string>{szIcon} : std::vector<std::string>{});
    }
    // The preview flag is global and the last row leaves it set, so it is put back for the tests
    // that follow.
    g_dsp.printPreview = 0;
    view.ops = nullptr;
    RecVopReset();
}

// After the page's lines a marker still pending is settled by the lines that follow: the first
// outline line among them, or the end of the lists. Drawing the document's own text, the
// formatter's copy of its current line takes the state too.
TEST_F(DspLineSetupTest, APendingMarkerIsSettledByTheLinesAfterThePage)
{
    DspListBuilder b;
    for (int i = 0; i < 4; ++i)
        b.Line(0, 0);
    ctx->lists = &b.lists;
    struct ROW { const char* name; WORD subDoc; WORD flags2, flags3; BYTE want; };
    const ROW rows[] = {
        {"a deeper outline line two on", 1, 0x0001, WORD(kDspOutlineLevelSet | 5), 0x20},
        {"a collapsed line", 1, 0x0001, kDspOutlineCollapsed, 0x30},
        {"no outline line up to the end", 1, 0x0001, 0x0001, 0x00},
        {"the document's own text", 0, 0x0001, WORD(kDspOutlineLevelSet | 5), 0x20},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Both this record and the formatter's copy are written by the call, so each row starts
        // them again with the drop cap bit alone.
        b.At<DSPLINE>(kDspListLines, 0)->markerState = kDmDropCap;
        b.At<DSPLINE>(kDspListLines, 2)->extraFlags = r.flags2;
        b.At<DSPLINE>(kDspListLines, 3)->extraFlags = r.flags3;
        ctx->subDoc = r.subDoc;
        // Only sub-document 0 shares its lists with the global display state; the other rows leave
        // that pointer null.
        g_dsp.pDspLists = r.subDoc == 0 ? &b.lists : nullptr;
        g_fmt.cLines = 4;              // laid out already: nothing to format
        g_fmt.lineRec.markerState = kDmDropCap;
        ctx->markerPending = 1;
        ctx->markerLevel = 3;
        ctx->markerLine = 0;
        DspResolvePendingMarker(ctx.get(), 1);
        // The pending mark is cleared in every row, also when the lists end without an outline
        // line.
        EXPECT_EQ(ctx->markerPending, 0);
        EXPECT_EQ(b.At<DSPLINE>(kDspListLines, 0)->markerState, kDmDropCap | r.want);
        // The formatter's copy follows the marker line only for sub-document 0. For the others it
        // must keep its starting value, although the line's own record has changed.
        EXPECT_EQ(g_fmt.lineRec.markerState, r.subDoc == 0 ? kDmDropCap | r.want : kDmDropCap);
    }
    // Nothing pending: nothing looked at.
    b.At<DSPLINE>(kDspListLines, 0)->markerState = 0;
    DspResolvePendingMarker(ctx.get(), 1);
    EXPECT_EQ(b.At<DSPLINE>(kDspListLines, 0)->markerState, 0);
    // The global points at the builder's lists, which are local to this test, so it must not
    // outlast them.
    g_dsp.pDspLists = nullptr;
    g_fmt.cLines = 0;
}

}  // namespace

// A line of page-relative top 1000 and height 200 on a page whose origin is 7 below, 13
// document units a pixel: its box snapped to whole pixels, the text state from its record, and
// the attributes its text's codes switched on before it in force from its start, whatever the
// line drawn before left.
TEST_F(DspLineSetupTest, BeginLineSnapsTheLineToPixelsAndTakesItsTextState)
{
    DspListBuilder b;
    // Font and attributes both encode the record's index, so the values taken over tell which
    // record was read: index 2 gives font 102 and attributes 0x1002.
    for (WORD i = 0; i < 4; ++i) {
        LINEATTRREC a{};
        a.font = WORD(100 + i);
        a.textAttributes = WORD(0x1000 + i);
        b.Add(kDspListLineAttrs, a);
    }
    ctx->lists = &b.lists;
    ctx->pageOriginY = 7;
    ctx->state.word[kLsLineAttr] = 2;
    // The reformat flag is set beside the cell position to show that starting a line clears just
    // the one bit.
    ctx->flags = kDcCellPosition | kDcReformat;
    view.scaleV.wDen = 13;
    line.baselineScreen = 20;
    line.baselinePrint = 30;
    line.textStart = 77;
    DSPPAGE page{};

    struct ROW { const char* name; WORD viewMode; WORD areaWord; WORD kind; WORD top, height, baseline, font; };
    // The height is the distance between two snapped edges, so it varies with the top: 1209 - 1001
    // = 208, but 1209 - 988 = 221 with the adjustment. The baseline is still measured from the
    // unadjusted top and stays 1027. In view mode 6 the page top and the print baseline count:
    // 2000 + 7 = 2007, and 2007 + 30 = 2037. A line counted in the attribute word takes the next
    // record, 3 instead of 2.
    const ROW rows[] = {
        // 1007 -> 77 px -> 1001; 1207 -> 93 px -> 1209; baseline 1001 + 2 px.
        {"snapped", kVwViewDraft, 0, 0, 1001, 208, 1027, 102},
        // The adjustment comes off the top once: 987 -> 76 px -> 988.
        {"a pending adjustment", kVwViewDraft, 20, 0, 988, 221, 1027, 102},
        {"printing: the page measure, nothing snapped", 6, 0, 0, 2007, 300, 2037, 102},
        {"a line counted in the attribute word", kVwViewDraft, 0, kDlCountsLineAttr, 1001, 208, 1027, 103},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.viewMode;
        ctx->areaWord = r.areaWord;
        line.kindFlags = r.kind;
        // A leftover from an earlier line; it must be replaced, not merged with the new
        // attributes.
        ctx->attributes = 0x4000;
        DspBeginLine(ctx.get(), &line, &page);
        EXPECT_EQ(ctx->lineRec, &line);
        EXPECT_EQ(ctx->pageRec, &page);
        EXPECT_EQ(ctx->flags, kDcReformat) << "the cell position is cleared";
        EXPECT_EQ(ctx->runOffset, 77u);
        EXPECT_EQ(ctx->boxTop, r.top);
        EXPECT_EQ(ctx->boxHeight, r.height);
        EXPECT_EQ(ctx->baselineY, r.baseline);
        EXPECT_EQ(ctx->boxLeft, 100);
        EXPECT_EQ(ctx->boxWidth, 400);
        EXPECT_EQ(ctx->textState.font, r.font);
        EXPECT_EQ(ctx->attributes, WORD(0x1000 + r.font - 100));
        EXPECT_EQ(ctx->areaWord, 0) << "taken once";
        // The call has cleared the cell position, so the next row needs both flags set again.
        ctx->flags = kDcCellPosition | kDcReformat;
    }
    ctx->lists = nullptr;
}

// A line ending a column segment at top 1000 (height 200, baseline 1020, ink top 990) on a page
// 6000 wide, fitted to its column.
TEST_F(DspLineSetupTest, AColumnSegmentsEndIsFittedToItsColumn)
{
    DspListBuilder b;
    DSPCOLUMN column{};
    column.topNormal = 900;
    column.verticalOffset = 40;
    // The indexes returned here are what the context's state words refer to, so the rows can name
    // a set that exists or, with iSet + 5, one that does not.
    const DWORD iColumn = b.Add(kDspListColumns, column);
    const DWORD iSet = b.Add(kDspListColSets, DSPCOLSET{});
    DSPPAGE page{};
    page.pageWidth = 6000;
    view.ops = RecVopTable();
    ctx->lists = &b.lists;
    ctx->pageRec = &page;
    struct ROW {
        const char* name;
        SHORT columnTop;
        WORD kind;
        BYTE device;
        BOOL facing;
        DWORD set;
        WORD top, height, baseline, ink;
        bool erased;
    };
    // Fitting needs both bits: the row with only the segment's last line keeps top 1000 and height
    // 200 despite a column top of 1100.
    const WORD kEnd = kDlColumnSegmentLast | kDlColumnFirst;
    // Fitting moves the top and keeps the bottom at 1200: a column top of 900 gives height 300,
    // one of 1100 gives height 100. Baseline and ink top stay put. On facing pages with device
    // state 1 the whole line moves by the column's vertical offset of 40 instead, so top, baseline
    // and ink top all shift and the height stays 200. Device state 3 falls back to the ordinary
    // fitting.
    const ROW rows[] = {
        {"a higher column top: the line reaches up to it", 900, kEnd, 0, FALSE, iSet, 900, 300, 1020, 990, false},
        {"a lower one: the gap is erased", 1100, kEnd, 0, FALSE, iSet, 1100, 100, 1020, 990, true},
        {"a line that starts no column", 1100, kDlColumnSegmentLast, 0, FALSE, iSet, 1000, 200, 1020, 990, false},
        {"printed on facing pages: moved down", 1100, kEnd, 1, TRUE, iSet, 1040, 200, 1060, 1030, false},
        {"facing pages on another device", 900, kEnd, 3, TRUE, iSet, 900, 300, 1020, 990, false},
        {"no column set", 900, kEnd, 0, FALSE, iSet + 5, 1000, 200, 1020, 990, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        b.At<DSPCOLUMN>(kDspListColumns, iColumn)->topNormal = r.columnTop;
        g_prnDrawSeams.bDeviceState = r.device;
        g_prnDrawSeams.fFacingPages = r.facing;
        ctx->state.word[kLsTextArea] = iColumn;
        ctx->state.word[kLsColSet] = r.set;
        // No record used here has this index, so nothing a slot kept from the row before can pass
        // for the record this row names.
        for (DSPLISTSLOT& slot : ctx->slots)
            slot.index = 0xFFFFFFFF;
        // The shift changes the flags and the box in place, so they are set afresh for each row.
        ctx->flags = 0;
        ctx->boxTop = 1000;
        ctx->boxHeight = 200;
        ctx->baselineY = 1020;
        ctx->inkTop = 990;
        // Emptying the array lets the record count below speak for this row alone.
        DAMtrunc(&ctx->rects, 0);
        RecVopReset();
        line.kindFlags = r.kind;
        // The walk moves the line's rectangle as the set-up moves the line on facing pages.
        EXPECT_EQ(DspFacingColumnOffset(ctx.get(), &line), r.top == 1040 ? 40 : 0);
        DspApplyColumnShift(ctx.get(), &line);
        EXPECT_EQ(ctx->boxTop, r.top);
        EXPECT_EQ(ctx->boxHeight, r.height);
        EXPECT_EQ(ctx->baselineY, r.baseline);
        EXPECT_EQ(ctx->inkTop, r.ink);
        EXPECT_EQ(ctx->rects.cRecords, r.erased ? 1u : 0u);
        EXPECT_EQ((ctx->flags & kDcRectsCollected) != 0, r.erased);
        // Erasing must leave at least one of these calls in the log, and a line that was merely
        // fitted or moved must leave neither.
        EXPECT_EQ(RecVopTakeOf({"FillBackground", "BeginDisplayLine"}).empty(), !r.erased);
        if (r.erased) {
            const auto* rc = static_cast<const RECT16*>(DAMlock(&ctx->rects, 0));
            ASSERT_NE(rc, nullptr);
            // The gap runs over the full page width, 0 to 6000, and not just the line's own 100 to
            // 500; it reaches from the old top 1000 to the column top 1100.
            EXPECT_EQ(rc->left, 0);
            EXPECT_EQ(rc->top, 1000);
            EXPECT_EQ(rc->right, 6000);
            EXPECT_EQ(rc->bottom, 1100);
        }
    }
    // The print settings are global, so the device and facing-page values of the last row are
    // wiped.
    g_prnDrawSeams = PRNDRAWSEAMS{};
    // The lists and the page are locals of this test, while the context lives on into TearDown.
    ctx->lists = nullptr;
    ctx->pageRec = nullptr;
}
