// picturecache_test.cpp: the page drawer's picture caches per page: when the page picture is drawn
// (its watermarks), when it stands in for drawing, when it is dropped, and the box picture that
// follows it.
#include "display/driver/picturecache.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/lines/dsppage.h"
#include "display/screen/pagepicture.h"
#include "display/screen/screentest.h"
#include "docwnd/displayrecseams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "print/drawseams.h"
#include "display/lines/dspareas.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <cstring>
#include <memory>

namespace {

// A page 40 wide and 50 high in page view with two watermark areas, at zoom 100, drawn without
// the colour bit.
class DspPictureCacheTest : public EngineViewTest {
protected:
    DspPictureCacheTest() : EngineViewTest(64, 64) {}
    void SetUp() override
    {
        EngineViewTest::SetUp();
        m_view.wViewMode = kVwViewPage;
        m_view.wZoom = 100;
        m_view.lVisibleWidth = 300;
        m_view.lVisibleHeight = 200;
        page.pageWidth = 40;
        page.pageHeightNormal = 30;
        page.pageHeightPage = 50;
        for (WORD& id : page.areaIds)
            id = kDpAreaNoneBit;
        page.areaIds[kDpAreaWatermarkA] = 3;
        page.areaIds[kDpAreaWatermarkB] = 4;
        ctx = std::make_unique<DRAWCTX>();
        ctx->pageRec = &page;
        // The watermark areas' records: sub-documents whose text is not reached.
        for (WORD i = 0; i < 10; ++i)
            areas.Add(kDspListAreas, DSPAREAREC{WORD(0x70 + i), 0, 0, 0});
        ctx->lists = &areas.lists;
        g_vwDrawModeSeam = 0;
        g_prnDrawSeams = PRNDRAWSEAMS{};
        g_dspPictures = DSPPICTURES{};
        g_dsp.fKeepPagePicture = 1;
        g_dsp.fPagePictureInUse = 0;
        g_eng.doc.bDocNumber = 1;
    }
    void TearDown() override
    {
        DspReleaseOffscreenDC();
        g_dspPictures = DSPPICTURES{};
        g_vwDrawModeSeam = kVwDrawModeColour;
        g_prnDrawSeams = PRNDRAWSEAMS{};
        g_dsp.fKeepPagePicture = 1;
        g_dsp.fPagePictureInUse = 0;
        g_eng.doc.bDocNumber = 0;
        EngineViewTest::TearDown();
    }
    // Prepares the caches; answers how often the page's watermarks were drawn meanwhile. Each
    // watermark area is drawn inside the view's draw state (its text cannot be reached here, so
    // nothing else is drawn): the pushes of the draw state over the page's areas.
    int Prepare()
    {
        RecVopReset();
        DspPreparePageCaches(ctx.get(), &pagePic, &boxPic);
        int cAreas = 0;
        for (UINT i = kDpAreaWatermarkA; i <= kDpAreaSeventh; ++i)
            cAreas += (page.areaIds[i] & kDpAreaNoneBit) == 0 ? 1 : 0;
        const int cPushes = int(RecVopLogOf({"PushDrawState"}).size());
        return cAreas == 0 ? cPushes : cPushes / cAreas;
    }
    DSPPAGE page{};
    DspListBuilder areas;
    std::unique_ptr<DRAWCTX> ctx;
    PAGEPICTURE* pagePic = nullptr;
    DSPBOXPICTURE* boxPic = nullptr;
};

TEST_F(DspPictureCacheTest, ThePagePictureIsDrawnOnceAndStandsInWhileItMatches)
{
    EXPECT_EQ(Prepare(), 1) << "made and the watermarks drawn into it";
    ASSERT_NE(g_pDspPagePicture, nullptr);
    EXPECT_EQ(pagePic, g_pDspPagePicture);
    EXPECT_EQ(pagePic->matched, 1);
    EXPECT_EQ(pagePic->failed, 0);
    EXPECT_EQ(pagePic->hold, 0) << "held only while drawn into";
    EXPECT_EQ(g_dsp.fPagePictureInUse, 1);
    EXPECT_TRUE(DspPagePictureShows());
    ASSERT_EQ(boxPic, &g_dspPictures.box) << "the box picture follows it";
    EXPECT_EQ(boxPic->made, 1);
    EXPECT_EQ(boxPic->document, 1);
    EXPECT_EQ(DspGetLinkedItem(boxPic), 1);

    EXPECT_EQ(Prepare(), 0) << "the next page with the same watermarks takes it as it is";
    EXPECT_EQ(pagePic, g_pDspPagePicture);

    // What the picture was made for changes: it is drawn again.
    struct ROW { const char* name; void (*change)(DSPPAGE&, VIEWSTATE&); };
    const ROW rows[] = {
        {"another watermark", [](DSPPAGE& p, VIEWSTATE&) { p.areaIds[kDpAreaSeventh] = 9; }},
        {"another zoom", [](DSPPAGE&, VIEWSTATE& v) { v.wZoom = 150; }},
        {"another document", [](DSPPAGE&, VIEWSTATE&) { g_eng.doc.bDocNumber = 2; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        r.change(page, m_view);
        EXPECT_EQ(Prepare(), 1);
        EXPECT_EQ(pagePic, g_pDspPagePicture);
        EXPECT_EQ(Prepare(), 0) << "then it matches again";
    }

    // A picture waiting to be redrawn is not drawn now; the pass's end clears the word.
    page.areaIds[kDpAreaSeventh] = kDpAreaNoneBit;
    g_pDspPagePicture->redraw = 1;
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(pagePic, nullptr) << "not matched";
    EXPECT_TRUE(DspPagePictureShows()) << "but still copied from";
    DspClearPictureWords();
    EXPECT_EQ(g_pDspPagePicture->redraw, 0);
    EXPECT_EQ(g_dspPictures.box.valid, 0);
    EXPECT_EQ(Prepare(), 1);
}

TEST_F(DspPictureCacheTest, APictureThatCannotServeIsNeitherDrawnNorMatched)
{
    struct ROW { const char* name; void (*set)(DRAWCTX&, DSPPAGE&); };
    const ROW rows[] = {
        {"printing", [](DRAWCTX&, DSPPAGE&) { g_prnDrawSeams.fPrinting = TRUE; }},
        {"the overlap pass", [](DRAWCTX& c, DSPPAGE&) { c.pass = 2; }},
        {"fills in colour", [](DRAWCTX&, DSPPAGE&) { g_vwDrawModeSeam = kVwDrawModeColour; }},
        {"a page without watermarks", [](DRAWCTX&, DSPPAGE& p) {
             p.areaIds[kDpAreaWatermarkA] = p.areaIds[kDpAreaWatermarkB] = kDpAreaNoneBit; }},
        {"a watermark area drawn", [](DRAWCTX& c, DSPPAGE&) { c.areaKind = kDrawAreaWatermark; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        ASSERT_EQ(Prepare(), 1);   // a matched picture from an earlier page
        r.set(*ctx, page);
        EXPECT_EQ(Prepare(), 0);
        EXPECT_EQ(pagePic, nullptr);
        TearDown();
    }
    SetUp();

    // In the normal view the picture is drawn but never matches.
    m_view.wViewMode = kVwViewDraft;
    EXPECT_EQ(Prepare(), 1);
    EXPECT_EQ(pagePic, nullptr);
    EXPECT_EQ(g_pDspPagePicture->matched, 0);

    // On hold it is not looked at.
    m_view.wViewMode = kVwViewPage;
    g_pDspPagePicture->hold = 1;
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(pagePic, nullptr);
    EXPECT_FALSE(DspPagePictureShows());
}

TEST_F(DspPictureCacheTest, PicturesAreDroppedWhenPrintingOrNotKeptAndAFailedOneTakesTheBoxPictureAlong)
{
    ASSERT_EQ(Prepare(), 1);
    // Not kept: dropped at the next page and made again.
    g_dsp.fKeepPagePicture = 0;
    EXPECT_EQ(Prepare(), 1);
    EXPECT_NE(pagePic, nullptr);
    EXPECT_EQ(g_dsp.fKeepPagePicture, 0) << "kept only while drawn into";

    // A watermark area drawn while none exists and pictures are kept makes none.
    g_dsp.fKeepPagePicture = 1;
    DspReleaseOffscreenDC();
    ctx->areaKind = kDrawAreaWatermark;
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(g_pDspPagePicture, nullptr);
    ctx->areaKind = 0;

    // Above 200 percent no image can be made: the picture failed, the box picture goes.
    m_view.wZoom = 250;
    EXPECT_EQ(Prepare(), 0);
    ASSERT_NE(g_pDspPagePicture, nullptr);
    EXPECT_EQ(g_pDspPagePicture->failed, 1);
    EXPECT_EQ(g_dsp.fPagePictureInUse, 0);
    EXPECT_EQ(pagePic, nullptr);
    EXPECT_EQ(boxPic, nullptr);
    EXPECT_EQ(g_dspPictures.box.made, 0);

    // Printing drops both.
    m_view.wZoom = 100;
    ASSERT_EQ(Prepare(), 1);
    m_view.wViewMode = 6;
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(g_pDspPagePicture, nullptr);
    EXPECT_EQ(g_dspPictures.box.made, 0);
    EXPECT_EQ(pagePic, nullptr);
    EXPECT_EQ(boxPic, nullptr);
}

TEST_F(DspPictureCacheTest, TheBoxPictureIsValidForItsDocumentUnlessSuspended)
{
    ASSERT_EQ(Prepare(), 1);
    DSPBOXPICTURE& box = g_dspPictures.box;
    box.repaint = kDspRepaintCell;
    box.cellRect[0] = 7;

    // Made for another document: made again for this one, its stored calls gone.
    box.document = 5;
    (void)Prepare();
    EXPECT_EQ(boxPic, &box);
    EXPECT_EQ(box.document, 1);
    EXPECT_EQ(box.repaint, 0);
    EXPECT_EQ(box.cellRect[0], 0);

    // Suspended: never valid, and the linked item answers 0 even with the word set.
    box.suspended = 1;
    (void)Prepare();
    EXPECT_EQ(boxPic, nullptr);
    EXPECT_EQ(box.valid, 0);
    box.valid = 1;
    EXPECT_EQ(DspGetLinkedItem(&box), 0);
    box.suspended = 0;
    EXPECT_EQ(DspGetLinkedItem(&box), 1);

    // In a watermark area only while the page picture is on hold.
    ctx->areaKind = kDrawAreaWatermark;
    (void)Prepare();
    EXPECT_EQ(boxPic, nullptr);
    g_pDspPagePicture->hold = 1;
    (void)Prepare();
    EXPECT_EQ(boxPic, &box);
}

}  // namespace
