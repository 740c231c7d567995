// pagesetup_test.cpp: which pages of a request are drawn, skipped or end the walk, and the
// origin, clip and running state each page gets.
#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "display/viewstate.h"
#include "engine/enginetest.h"
#include "print/drawseams.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsprow.h"
#include "display/lines/listwalk.h"
#include "engine/linestaterec.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <memory>

namespace {

// Pages 1000 high at 0, 1000 and 2000 (normal) and 0, 1200, 2400 (page view); the last one of
// kind 2; lines 0-9, 10-19 and 20-29.
class DspPageSetupTest : public EngineTest {
protected:
    // The normal tops and the page-view tops differ on purpose, so that reading the wrong field
    // gives a wrong number. The request gets only its left and width here; each test sets its own
    // top and height before asking for a page.
    void SetUp() override
    {
        EngineTest::SetUp();
        RecVopReset();
        for (DWORD i = 0; i < 3; ++i) {
            LINESTATE st{};
            // A different word for each page lets a test tell whose starting state was loaded:
            // page 1 gives 101.
            st.word[0] = 100 + i;
            DSPPAGE& p = *b.At<DSPPAGE>(kDspListPages, b.Page(10 * i, 10, st));
            p.absTopNormal = 1000 * i;
            p.absTopPage = 1200 * i;
            p.pageHeightNormal = 1000;
            p.pageHeightPage = 1100;
            p.bodyOffset = 50;
            p.leftOffset = 30;
            p.topOffset = 40;
            p.paperHeight = 1150;
            if (i == 2)
                p.pageFlags = kDpKindLast;
        }
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        g_dsp.pView = &view;
        ctx = std::make_unique<DRAWCTX>();
        ctx->lists = &b.lists;
        ctx->shadowWidth = 100;
        DAMinit(&ctx->rects, sizeof(RECT16), sizeof(RECT16) * kRect16PerBlock);
        req.left = 0;
        req.width = 600;
        g_prnDrawSeams = PRNDRAWSEAMS{};
    }
    void TearDown() override
    {
        // The rectangle array is released while the context that holds it still exists; the
        // context itself goes later, with the fixture.
        DAMreset(&ctx->rects);
        g_dsp.pView = nullptr;
        g_prnDrawSeams = PRNDRAWSEAMS{};
        RecVopReset();
        EngineTest::TearDown();
    }
    // Declared before the context, whose list pointer refers into it, so it is destroyed after the
    // context.
    DspListBuilder b;
    VIEWSTATE view{};
    std::unique_ptr<DRAWCTX> ctx;
    DRAWREQ req{};
};

// Page 0 ends at 1000 and its shadow of 100 carries it to 1100, so an area starting at 1099 still
// draws it and one at 1101 skips it. An area from 500 to 1000 only touches page 1's top, which
// ends the walk. The last page is still drawn for an area starting below it: 3500 is inside 2000 +
// 1000 + 100 + one area height of 500, and 3601 is past that sum of 3600.
TEST_F(DspPageSetupTest, PagesAboveTheAreaAreSkippedAndThoseBelowEndTheWalk)
{
    struct ROW { const char* name; LONG top, height; DWORD page; int answer; };
    const ROW rows[] = {
        {"a page inside the area", 900, 400, 1, kDspPageDraw},
        {"partly above the area", 1050, 400, 0, kDspPageDraw},
        {"the shadow counts to the page", 1099, 400, 0, kDspPageDraw},
        {"wholly above it", 1101, 400, 0, kDspPageSkip},
        {"its top at the area's bottom", 500, 500, 1, kDspPageStop},
        {"the last page within one height", 3500, 500, 2, kDspPageDraw},
        {"the last page beyond that", 3601, 500, 2, kDspPageStop},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        req.top = r.top;
        req.height = r.height;
        // Set again for each row because a skipped page clears the bit.
        ctx->mode = kDrawFromFirstLine;
        EXPECT_EQ(DspSetupPage(&req, ctx.get(), r.page), r.answer);
        // Only a skip drops the request's starting line: the pages after it then begin at their
        // own first line. A drawn page and a stop leave the bit alone.
        EXPECT_EQ(ctx->mode & kDrawFromFirstLine, r.answer == kDspPageSkip ? 0 : kDrawFromFirstLine);
    }
    EXPECT_EQ(DspSetupPage(&req, ctx.get(), 7), kDspPageStop) << "a page that does not exist";
}

// In the draft view page 1 starts at 1000, so the area 1300 to 1700 becomes the clip 300 to 700,
// and left 50 with width 600 gives 50 to 650. In the page view the same page starts at 1200 and
// its left offset is 30, so the clip starts at 1300 - 1200 = 100 and runs from 20 to 620 across.
TEST_F(DspPageSetupTest, TheClipAndOriginAreRelativeToThePage)
{
    const RECT16 r{1, 2, 3, 4};
    // A rectangle is left in the array beforehand so that the check on the empty count below means
    // something.
    DAMadd(&ctx->rects, &r);
    req.top = 1300;
    req.height = 400;
    req.left = 50;
    ASSERT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    EXPECT_EQ(RecVopLog(), std::vector<std::string>{"SetPageOrigin(0, 1000)"});
    EXPECT_EQ(ctx->clipTop, 300);
    EXPECT_EQ(ctx->clipBottom, 700);
    EXPECT_EQ(ctx->clipLeft, 50);
    EXPECT_EQ(ctx->clipRight, 650);
    EXPECT_EQ(ctx->pageOriginY, 0);
    EXPECT_EQ(ctx->lineIndex, 10u) << "the page's first line";
    // The mode has no from-first-line bit here, so the line and the state come from the page
    // record.
    EXPECT_EQ(ctx->state.word[0], 101);
    EXPECT_EQ(ctx->rects.cRecords, 0u) << "emptied outside the overlap pass";

    // An area starting above the page clips at the page top; an unlimited height has no bottom.
    RecVopReset();
    req.top = 500;
    req.height = 0x8000001;
    ASSERT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    // 500 - 1000 would be -500; the clip is held at the page's top instead.
    EXPECT_EQ(ctx->clipTop, 0);
    EXPECT_EQ(ctx->clipBottom, kDcClipUnlimited);

    // The page view: its own tops, the left offset taken off the clip, the origin at the page.
    RecVopReset();
    view.wViewMode = kVwViewPage;
    req.top = 1300;
    req.height = 400;
    ASSERT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    EXPECT_EQ(RecVopLog(), std::vector<std::string>{"SetPageOrigin(30, 1200)"});
    EXPECT_EQ(ctx->clipTop, 100);
    EXPECT_EQ(ctx->clipLeft, 20);
    EXPECT_EQ(ctx->clipRight, 620);
    EXPECT_EQ(ctx->bodyTop, ctx->pageOriginY + 50);
}

TEST_F(DspPageSetupTest, ARequestFromALineKeepsItsStateAndTheAreaWordMovesOnce)
{
    req.top = 0;
    req.height = 3000;
    req.areaWord = 77;
    ctx->mode = kDrawFromFirstLine;
    ctx->lineIndex = 14;
    ctx->state.word[0] = 9;
    ASSERT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    EXPECT_EQ(ctx->lineIndex, 14u);
    EXPECT_EQ(ctx->state.word[0], 9);
    EXPECT_EQ(ctx->areaWord, 77);
    EXPECT_EQ(req.areaWord, 0);
}

// A single-area caller's repeated header rows take their origin from the row of the running
// state; one text area of a column set passes over the lines of the areas before it.
TEST_F(DspPageSetupTest, HeaderRowsAndOneTextAreaTakeTheirPlaceFromTheirRecords)
{
    DSPROW row{};
    row.topPage = 700;
    for (int i = 0; i < 3; ++i)
        b.Add(kDspListRows, DSPROW{});
    *b.At<DSPROW>(kDspListRows, 2) = row;
    for (DSPLISTSLOT& slot : ctx->slots)
        DspSlotClear(&slot);
    req.top = 0;
    req.height = 3000;
    req.areaTop = 1000;
    ctx->mode = kDrawSingleArea | kDrawFromFirstLine | kDrawRequestedOnly;
    // Picks the row record at index 2, the one with top 700; the origin is then 1000 - 700 = 300.
    ctx->state.word[kLsRow] = 2;
    ASSERT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    EXPECT_EQ(ctx->pageOriginY, 300) << "the row's page-view top lands at the area's top";

    // The area of column 3 of a set whose running text area (word 0) is column 1's.
    DSPCOLUMN area{};
    area.number = 1;
    // Emptied again so that the second half does not start from records held by the first.
    for (DSPLISTSLOT& slot : ctx->slots)
        DspSlotClear(&slot);
    // The blank record fills index 0, so state word 0 with value 1 reaches the record whose number
    // is 1.
    b.Add(kDspListColumns, DSPCOLUMN{});
    b.Add(kDspListColumns, area);
    ctx->mode = kDrawFromFirstLine | kDrawStopAtAreaEnd;
    ctx->state.word[0] = 1;
    req.areaColumn = 3;
    ASSERT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    // The requested column 3 differs from the running area's number 1, so the lines up to the
    // wanted area are passed over and the mark holds the column being looked for.
    EXPECT_NE(ctx->flags & kDcSkipContinued, 0);
    EXPECT_EQ(ctx->textAreaMark, 3u);
    req.areaColumn = 1;
    ASSERT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    EXPECT_EQ(ctx->flags & kDcSkipContinued, 0) << "its own area: nothing passed over";
    // The state is kept from call to call by the from-first-line bit, so this value reaches the
    // lookup; index 9 is beyond the two records, and the walk ends.
    ctx->state.word[0] = 9;
    EXPECT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageStop) << "no text-area record";
}

// With facing pages on, device states 3, 6, 10 and 11 end the walk at page 1 although the area
// covers it, while page 0 is still drawn. State 7 shows that the facing-pages switch alone does
// not stop page 1.
TEST_F(DspPageSetupTest, FacingPagePrintingDrawsOnlyPageZeroOnSomeDevices)
{
    req.top = 0;
    req.height = 3000;
    g_prnDrawSeams.fFacingPages = TRUE;
    for (BYTE bState : {BYTE(3), BYTE(6), BYTE(10), BYTE(11)}) {
        SCOPED_TRACE(int(bState));
        g_prnDrawSeams.bDeviceState = bState;
        EXPECT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageStop);
        EXPECT_EQ(DspSetupPage(&req, ctx.get(), 0), kDspPageDraw);
    }
    g_prnDrawSeams.bDeviceState = 7;
    EXPECT_EQ(DspSetupPage(&req, ctx.get(), 1), kDspPageDraw);
    EXPECT_EQ(ctx->areaKind, 7) << "an ordinary page's area kind is the device state";
}

}  // namespace
