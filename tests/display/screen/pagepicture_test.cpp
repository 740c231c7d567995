// Tests of the page picture on memory DCs with the recording view table: the image and key for a
// page, no picture above 200 percent, drawing redirected into it and back, copies out of it
// (painting what the image lacks, the key colour left out through the shared bitmap) and the
// release of the global picture.
#include "display/screen/pagepicture.h"

#include "display/docviews.h"
#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "display/screen/dib.h"
#include "display/screen/screentest.h"
#include "display/vwmodule.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <memory>

namespace {

// Follows a page picture through its life: Prepare makes a DIB of the page's size in a memory DC
// and records a key, Begin points the context, view and clip at that image, End restores them, and
// Copy carries parts of it to another DC. Prepare has to come first, as the others use the DC and
// DIB it left in the PAGEPICTURE. The fixture gives view, page and clip distinct numbers, so a
// value restored to the wrong field shows. m_ctx points at m_page, so changing the page changes
// what the next Prepare sees.
class PagePictureTest : public EngineViewTest {
protected:
    PagePictureTest() : EngineViewTest(64, 64) {}
    void SetUp() override
    {
        EngineViewTest::SetUp();
        m_view.lVisibleWidth = 300;
        m_view.lVisibleHeight = 200;
        m_view.lLeftPos = 7;
        m_view.lTopPos = 900;
        m_view.lDocWidth = 5000;
        m_view.lDocHeight = 9000;
        // The page has a height and a top for either kind of view: 30 and 1000 in the normal view,
        // 50 and 2000 in the page view.
        m_page.pageWidth = 40;
        m_page.pageHeightNormal = 30;
        m_page.pageHeightPage = 50;
        m_page.absTopNormal = 1000;
        m_page.absTopPage = 2000;
        m_page.topOffset = 12;
        m_page.areaIds[kDpAreaWatermarkA] = 3;
        m_page.areaIds[kDpAreaWatermarkB] = 4;
        m_page.areaIds[kDpAreaSeventh] = 0xFFFF;
        m_ctx = std::make_unique<DRAWCTX>();
        m_ctx->pageRec = &m_page;
        m_ctx->clipTop = 11;
        m_ctx->clipBottom = 22;
    }
    void TearDown() override
    {
        // Also runs where m_pic was not prepared or is released already, so the release has to
        // accept an empty picture.
        DspPagePictureRelease(&m_pic);
        DspReleaseOffscreenDC();
        EngineViewTest::TearDown();
    }
    PAGEPICTURE m_pic{};
    DSPPAGE m_page{};
    std::unique_ptr<DRAWCTX> m_ctx;
};

TEST_F(PagePictureTest, PrepareSizesTheImageForTheViewModeAndTakesTheKey)
{
    const struct {
        const char* name;
        WORD wViewMode;
        BOOL fSystemColors;
        LONG cy;
        COLORREF crBack;
    } rows[] = {
        {"normal view: white", kVwViewDraft, FALSE, 30, RGB(255, 255, 255)},
        {"page view: the page height", kVwViewPage, FALSE, 50, RGB(255, 255, 255)},
        {"view mode 0: the paper colour", kVwViewWeb, FALSE, 30, RGB(250, 240, 230)},
        {"system colours: the window colour", kVwViewPage, TRUE, 50, RGB(1, 2, 3)},
    };
    PlatSetSysColor(COLOR_WINDOW, RGB(1, 2, 3));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_dspScreenSettings.abPaper[0] = 250;
        g_dspScreenSettings.abPaper[1] = 240;
        g_dspScreenSettings.abPaper[2] = 230;
        // Drops the kept paper colour, so that the row for view mode 0 has to take it from
        // abPaper.
        g_dspScreen.fPaperSet = FALSE;
        g_dspScreenSettings.fSystemColors = r.fSystemColors;
        m_view.wViewMode = r.wViewMode;
        // One picture serves all rows. The height goes 30, 50, 30, 50, so each call after the
        // first finds an image of the wrong size and has to replace it.
        ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
        ASSERT_NE(m_pic.dib, nullptr);
        EXPECT_EQ(m_pic.dib->GetWidth(), 40);
        EXPECT_EQ(m_pic.dib->GetHeight(), r.cy);
        EXPECT_EQ(m_pic.height, r.cy);
        EXPECT_EQ(m_pic.key.viewMode, r.wViewMode);
        EXPECT_EQ(m_pic.key.zoom, 100);
        EXPECT_EQ(m_pic.key.watermarkIds[0], 3);
        // SetUp gave 0xFFFF to kDpAreaSeventh, so the third id of the key comes from that area.
        EXPECT_EQ(m_pic.key.watermarkIds[2], 0xFFFF);
        EXPECT_EQ(GetCurrentObject(m_pic.memDC, OBJ_BITMAP), m_pic.bitmap);
        EXPECT_EQ(GetBkColor(m_pic.memDC), r.crBack);
        EXPECT_EQ(GetBkMode(m_pic.memDC), TRANSPARENT);
        EXPECT_EQ(GetTextAlign(m_pic.memDC), UINT(TA_BASELINE | TA_UPDATECP));
    }
    // The application's palette, where there is one, is selected into the picture's DC.
    LOGPALETTE lp{};
    lp.palVersion = 0x300;
    lp.palNumEntries = 1;
    HPALETTE hPal = CreatePalette(&lp);
    ASSERT_NE(hPal, nullptr);
    g_vw.hPalette = hPal;
    ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
    EXPECT_EQ(GetCurrentObject(m_pic.memDC, OBJ_PAL), hPal);
    // The palette has to leave both places before it is deleted: the global, or the next Prepare
    // would select a dead handle, and the picture's DC, which still holds it.
    g_vw.hPalette = nullptr;
    DspPagePictureRelease(&m_pic);
    DeleteObject(hPal);

    // The same size keeps the image; another size makes it again.
    ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
    const CDIB* pFirst = m_pic.dib;
    ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
    EXPECT_EQ(m_pic.dib, pFirst);
    // Below, the width is compared and not the pointer, because a new DIB may be given the address
    // of the old one.
    m_page.pageWidth = 41;
    ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
    EXPECT_EQ(m_pic.dib->GetWidth(), 41);
}

TEST_F(PagePictureTest, AboveTwoHundredPercentThereIsNoPicture)
{
    m_view.wZoom = 200;
    ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
    m_page.pageWidth = 50;   // a new size needs a new image
    m_view.wZoom = 201;
    // The picture made at 200 is still held when 201 is refused, so Prepare has to release it and
    // not merely return 0.
    EXPECT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 0);
    EXPECT_EQ(m_pic.dib, nullptr);
    EXPECT_EQ(m_pic.memDC, nullptr) << "everything is released";
    EXPECT_EQ(m_pic.bitmap, nullptr);
}

TEST_F(PagePictureTest, BeginRedirectsDrawingIntoThePictureAndEndPutsItBack)
{
    m_view.wViewMode = kVwViewPage;
    m_page.pageFlags = 0x10;
    ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
    const HDC hdcWindow = g_dspScreen.curDC;
    RecVopReset();
    EXPECT_EQ(DspPagePictureBegin(&m_pic, m_ctx.get()), 0) << "slot 0's answer";
    // The state is pushed before the transform. The size passed on, 300 by 200, is the window's
    // and not the page's 40 by 50.
    EXPECT_EQ(RecVopLogOf({"PushDrawState", "PushTransform"}),
              (std::vector<std::string>{"PushDrawState()", "PushTransform(0, 0, 300, 200, 0, 0, 0x00000000, 0x00000000)"}));
    EXPECT_EQ(g_dspScreen.curDC, m_pic.memDC);
    // The clip now spans the image, from 0 to its height of 50, in place of 11 to 22.
    EXPECT_EQ(m_ctx->clipTop, 0);
    EXPECT_EQ(m_ctx->clipBottom, 50);
    // The view is moved so that the page starts at the image's corner: left 0, and for the top the
    // page view's 2000 less the offset 12, which is 1988.
    EXPECT_EQ(m_view.lLeftPos, 0);
    EXPECT_EQ(m_view.lTopPos, 2000 - 12) << "the lowered page starts lower";
    EXPECT_EQ(m_view.lDocWidth, 40);
    EXPECT_EQ(m_view.lDocHeight, 50);
    EXPECT_EQ(m_pic.key.drawing, 1u);

    RecVopReset();
    // The values expected after this are those of SetUp, which Begin had to save before it
    // overwrote them.
    DspPagePictureEnd(&m_pic, m_ctx.get());
    EXPECT_EQ(RecVopLogOf({"PopDrawState"}), std::vector<std::string>{"PopDrawState()"});
    EXPECT_EQ(g_dspScreen.curDC, hdcWindow);
    EXPECT_EQ(m_ctx->clipTop, 11);
    EXPECT_EQ(m_ctx->clipBottom, 22);
    EXPECT_EQ(m_view.lLeftPos, 7);
    EXPECT_EQ(m_view.lTopPos, 900);
    EXPECT_EQ(m_view.lDocWidth, 5000);
    EXPECT_EQ(m_view.lDocHeight, 9000);
    EXPECT_EQ(m_pic.key.drawing, 0u);
}

TEST_F(PagePictureTest, CopiesPaintWhatTheImageLacksAndLeaveTheKeyOut)
{
    m_view.wViewMode = kVwViewDraft;
    ASSERT_EQ(DspPagePicturePrepare(&m_pic, m_ctx.get()), 1);
    m_pic.dib->Fill(RGB(0, 0, 200));
    m_pic.dib->SetPixelRaw(0, 0, 0xFFFFFF);   // white: the key colour
    HDC hdc = m_dc.hdc;
    EXPECT_EQ(DspPagePictureCopy(&m_pic, m_pic.memDC, 0, 0, 4, 4, 0, 0, SRCCOPY, FALSE), 0) << "its own DC";
    // The image is 40 wide, so source column 40 is the first one past it.
    EXPECT_EQ(DspPagePictureCopy(&m_pic, hdc, 0, 0, 4, 4, 40, 0, SRCCOPY, FALSE), 0) << "outside the image";
    // A negative source row refuses the whole copy. It is not cut down to rows 0 to 2, which do
    // exist.
    EXPECT_EQ(DspPagePictureCopy(&m_pic, hdc, 0, 0, 4, 4, 0, -1, SRCCOPY, FALSE), 0);

    // Beyond the right edge: the destination is painted white first, then the image copied.
    m_dc.Fill(0x123456);
    // Ten columns are asked for from source column 36: 36 to 39 land on 0 to 3, and 4 to 9 have no
    // source and stay white.
    ASSERT_EQ(DspPagePictureCopy(&m_pic, hdc, 0, 0, 10, 2, 36, 0, SRCCOPY, FALSE), 1);
    // GDI may still hold the copy in its batch, and the pixels are read straight from the bitmap's
    // memory.
    GdiFlush();
    EXPECT_EQ(m_dc.At(0, 0) & 0xFFFFFF, 0x0000C8u);
    EXPECT_EQ(m_dc.At(3, 1) & 0xFFFFFF, 0x0000C8u);
    EXPECT_EQ(m_dc.At(4, 0) & 0xFFFFFF, 0xFFFFFFu) << "what the image lacks is white";
    EXPECT_EQ(m_dc.At(10, 0) & 0xFFFFFF, 0x123456u) << "outside the rectangle nothing";
    // In view mode 0 with the paper brush.
    m_view.wViewMode = kVwViewWeb;
    g_dspScreenSettings.abPaper[0] = 0x10;
    g_dspScreenSettings.abPaper[1] = 0x20;
    g_dspScreenSettings.abPaper[2] = 0x30;
    g_dspScreen.fPaperSet = FALSE;
    // Forty rows from an image of 30, placed at row 10: the image fills rows 10 to 39 and the
    // paper 40 to 49.
    ASSERT_EQ(DspPagePictureCopy(&m_pic, hdc, 0, 10, 4, 40, 0, 0, SRCCOPY, FALSE), 1);
    GdiFlush();
    EXPECT_EQ(m_dc.At(0, 45) & 0xFFFFFF, 0x102030u) << "below the image: the paper";

    // Through the shared screen bitmap: the key colour is left out.
    CDIB shared;
    ASSERT_EQ(shared.Create(8, 8, hdc), 1);
    shared.Fill(RGB(9, 9, 9));
    HDC hdcShared = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcShared, shared.GetBitmap());
    CDIB* pSaved = g_dsp.pOffscreenDib;
    // With the global pointing at the DIB selected into hdcShared, the copy treats its target as
    // the shared bitmap. The key is still the white of the draft view's Prepare, although the view
    // mode is now 0.
    g_dsp.pOffscreenDib = &shared;
    ASSERT_EQ(DspPagePictureCopy(&m_pic, hdcShared, 0, 0, 2, 1, 0, 0, SRCCOPY, TRUE), 1);
    GdiFlush();
    EXPECT_EQ(shared.GetPixel(0, 0), RGB(9, 9, 9)) << "the key pixel";
    EXPECT_EQ(shared.GetPixel(1, 0), RGB(0, 0, 200));
    // shared is a local object, so the global must not go on pointing at it.
    g_dsp.pOffscreenDib = pSaved;
    // Into any other DC through the keyed copy.
    EngSeamCallsClear();
    ASSERT_EQ(DspPagePictureCopy(&m_pic, hdc, 0, 0, 3, 1, 0, 0, SRCCOPY, TRUE), 1);
    // The 3 is the width asked for in the copy.
    EXPECT_EQ(EngSeamLastValue("GfxKeyedCopy"), 3);
    // The bitmap leaves the DC before shared goes out of scope.
    SelectObject(hdcShared, hOld);
    DeleteDC(hdcShared);
}

TEST_F(PagePictureTest, ReleasingTheGlobalPictureForgetsIt)
{
    // The global owns this picture: the test does not delete it, and DspReleaseOffscreenDC is what
    // clears the pointer.
    g_pDspPagePicture = new PAGEPICTURE{};
    ASSERT_EQ(DspPagePicturePrepare(g_pDspPagePicture, m_ctx.get()), 1);
    g_dspDrag.fOffscreenHeld = TRUE;
    DspReleaseOffscreenDC();
    EXPECT_EQ(g_pDspPagePicture, nullptr);
    EXPECT_FALSE(g_dspDrag.fOffscreenHeld);
    DspReleaseOffscreenDC();   // nothing left: nothing happens
    EXPECT_EQ(g_pDspPagePicture, nullptr);
}

}  // namespace
