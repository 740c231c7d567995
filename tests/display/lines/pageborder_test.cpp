// pageborder_test.cpp: the page border with its fill over a rectangle and around the page, by
// view mode, pass, the borders-done flag and where the border reference comes from.
#include "display/lines/pageborder.h"

#include "display/driver/drawreq.h"
#include "display/driver/pagetest.h"
#include "display/lines/dspborder.h"
#include "display/lines/dsppage.h"
#include "reference/borderdraw.h"

namespace {

class DspPageBorderTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        // The recorded calls are kept outside the fixture, so they are emptied both before and
        // after a test.
        RefBorderBoxCalls().clear();
        view.wViewMode = kVwViewPage;
        // This extra first reference gives the page's own an index other than zero, so a draw that
        // took entry 0 would show up.
        b.Add(kDspListBorderRefs, DSPBORDERREF{});
        page().borderRef = b.Add(kDspListBorderRefs, DSPBORDERREF{});
        // 11000 differs from the 12000 of the page view, so the tests can tell which height was
        // used.
        page().pageHeightNormal = 11000;
    }
    void TearDown() override
    {
        RefBorderBoxCalls().clear();
        DspPageTest::TearDown();
    }
    const DSPBORDERREF* PageRef() { return b.At<DSPBORDERREF>(kDspListBorderRefs, page().borderRef); }
};

TEST_F(DspPageBorderTest, TheBorderRectIsDrawnWithinThePageOnlyWhereItBelongs)
{
    DspDrawBorderRect(ctx.get(), 100, 200, 50, 30);
    ASSERT_EQ(RefBorderBoxCalls().size(), 1u);
    const REFBORDERBOXCALL& call = RefBorderBoxCalls()[0];
    EXPECT_EQ(call.sides, 15u);
    EXPECT_EQ(call.topLeft.x, 100);
    EXPECT_EQ(call.topLeft.y, 200);
    // The far corner is inclusive: 100 + 50 - 1 = 149 across and 200 + 30 - 1 = 229 down.
    EXPECT_EQ(call.bottomRight.x, 149) << "the rectangle's last pixels";
    EXPECT_EQ(call.bottomRight.y, 229);
    EXPECT_EQ(call.pageTopLeft.x + call.pageTopLeft.y, 0);
    EXPECT_EQ(call.pageBottomRight.x, 10000);
    EXPECT_EQ(call.pageBottomRight.y, 12000) << "the page view's height";
    EXPECT_EQ(call.ref, PageRef()) << "the page's border reference, not list 17's first";

    struct ROW {
        const char* name;
        WORD viewMode;
        BYTE pass;
        WORD flags;
        bool noBorder;
        bool drawn;
    };
    const ROW rows[] = {
        {"web view: nothing", kVwViewWeb, 0, 0, false, false},
        {"draft view: nothing", kVwViewDraft, 0, 0, false, false},
        {"pass 2: nothing", kVwViewPage, 2, 0, false, false},
        {"pass 1 draws", kVwViewPage, 1, 0, false, true},
        {"the page's borders are done", kVwViewPage, 0, kDcBordersDrawn, false, false},
        {"a page without border", kVwViewPage, 0, 0, true, false},
    };
    // The rows overwrite the page's reference, so its index is kept for them and for the last part
    // of the test.
    const DWORD iRef = page().borderRef;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        RefBorderBoxCalls().clear();
        view.wViewMode = r.viewMode;
        ctx->pass = r.pass;
        ctx->flags = r.flags;
        page().borderRef = r.noBorder ? kDspNoBorderRef : iRef;
        DspDrawBorderRect(ctx.get(), 0, 0, 10, 10);
        EXPECT_EQ(RefBorderBoxCalls().size(), r.drawn ? 1u : 0u);
    }

    // A single-area drawing takes the area's border the context holds, whatever the page has.
    RefBorderBoxCalls().clear();
    view.wViewMode = kVwViewPage;
    ctx->pass = 0;
    ctx->flags = 0;
    // The last row left the page without a border, so the call expected below can come from the
    // area alone.
    ctx->mode = kDrawSingleArea;
    DSPBORDERREF area{};
    ctx->areaBorder = &area;
    DspDrawBorderRect(ctx.get(), 0, 0, 10, 10);
    ASSERT_EQ(RefBorderBoxCalls().size(), 1u);
    EXPECT_EQ(RefBorderBoxCalls()[0].ref, &area);
    ctx->areaBorder = nullptr;
    // Now the reverse: the page has its border back and the area has none. The calls aren't
    // cleared in between, so the 1 is still the area drawing's.
    page().borderRef = iRef;
    DspDrawBorderRect(ctx.get(), 0, 0, 10, 10);
    EXPECT_EQ(RefBorderBoxCalls().size(), 1u) << "an area without border draws none";
}

TEST_F(DspPageBorderTest, ThePageBorderFramesTheWholePageEvenAfterTheBordersAreDone)
{
    // This flag stops DspDrawBorderRect, as the test above shows. The whole-page draw has to get
    // past it and still leave it set, or the frame would be missing.
    ctx->flags = kDcBordersDrawn;
    view.wViewMode = kVwViewPage + 1;   // a page layout of the other measure: the normal height
    DspDrawPageBorder(ctx.get());
    ASSERT_EQ(RefBorderBoxCalls().size(), 1u);
    // The page is 10000 wide, so its last pixel is 9999; the height gives 10999 in the same way.
    EXPECT_EQ(RefBorderBoxCalls()[0].bottomRight.x, 9999);
    EXPECT_EQ(RefBorderBoxCalls()[0].bottomRight.y, 10999) << "the normal height, 11000";
    EXPECT_EQ(ctx->flags, kDcBordersDrawn) << "set again afterwards";

    RefBorderBoxCalls().clear();
    // Starting from 0 shows that a page without border doesn't end up with kDcBordersDrawn set.
    ctx->flags = 0;
    page().borderRef = kDspNoBorderRef;
    DspDrawPageBorder(ctx.get());
    EXPECT_TRUE(RefBorderBoxCalls().empty());
    EXPECT_EQ(ctx->flags, 0) << "a page without border leaves the flags";
}

}  // namespace
