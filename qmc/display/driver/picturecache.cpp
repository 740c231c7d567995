// picturecache.cpp: per page, whether the page picture and the box picture may stand in for
// drawing, the page picture drawn when it no longer matches, and the words cleared after a pass.
#include "display/driver/picturecache.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/services.h"
#include "display/lines/dsppage.h"
#include "display/screen/pagepicture.h"
#include "display/driver/pagedraw.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "engine/enghooks.h"
#include "display/dspstate.h"

DSPPICTURES g_dspPictures{};

namespace {

constexpr WORD kPcViewPrinting = 6;
constexpr WORD kPcWatermarkAreas[3] = {kDpAreaWatermarkA, kDpAreaWatermarkB, kDpAreaSeventh};

bool PcPageHasWatermark(const DSPPAGE& page)
{
    for (const WORD i : kPcWatermarkAreas)
        if ((page.areaIds[i] & kDpAreaNoneBit) == 0)
            return true;
    return false;
}

// Whether the picture is the page's watermark layer as the view shows it now.
bool PcMatches(const PAGEPICTURE& pic, const DRAWCTX& c, const VIEWSTATE& view)
{
    if (pic.dib == nullptr || pic.hold != 0 || pic.document != g_eng.doc.bDocNumber || view.wViewMode < kVwViewPage)
        return false;
    for (int i = 0; i < 3; ++i)
        if (pic.key.watermarkIds[i] != c.pageRec->areaIds[kPcWatermarkAreas[i]])
            return false;
    return pic.key.zoom == view.wZoom && pic.key.viewMode == view.wViewMode;
}

void PcSetMatched(PAGEPICTURE& pic, const DRAWCTX& c, const VIEWSTATE& view, bool bUsable)
{
    if ((c.mode & kDrawSingleArea) != 0)
        return;
    pic.matched = bUsable && PcMatches(pic, c, view) ? 1 : 0;
}

// Draws the page's watermarks into the picture. Meanwhile the picture is held and kept, so that
// the watermark areas drawn through the page drawer neither test, drop nor copy it.
void PcDrawWatermarksInto(PAGEPICTURE& pic, DRAWCTX* pCtx)
{
    const WORD wHold = pic.hold;
    const BYTE bKeep = g_dsp.fKeepPagePicture;
    pic.hold = 1;
    g_dsp.fKeepPagePicture = 1;
    (void)DspPagePictureBegin(&pic, pCtx);
    VwDrawWatermarks(pCtx);
    DspPagePictureEnd(&pic, pCtx);
    pic.hold = wHold;
    g_dsp.fKeepPagePicture = bKeep;
}

void PcDropBoxPicture()
{
    g_dspPictures.box = DSPBOXPICTURE{};
}

// The box picture made again for the current document: nothing drawn, nothing stored.
void PcMakeBoxPicture(DSPBOXPICTURE& box)
{
    const WORD wSuspended = box.suspended;
    box = DSPBOXPICTURE{};
    box.made = 1;
    box.suspended = wSuspended;
    box.document = g_eng.doc.bDocNumber;
}

bool PcBoxValid(const DSPBOXPICTURE& box, const DRAWCTX& c)
{
    if (box.suspended != 0 || box.document != g_eng.doc.bDocNumber)
        return false;
    if (c.areaKind == kDrawAreaWatermark)
        return g_pDspPagePicture != nullptr && g_pDspPagePicture->hold != 0;
    return true;
}

}  // namespace

void DspPreparePageCaches(DRAWCTX* pCtx, PAGEPICTURE** ppPage, DSPBOXPICTURE** ppBox)
{
    DRAWCTX& c = *pCtx;
    *ppPage = nullptr;
    *ppBox = nullptr;
    if (DspCurrentViewMode() == kPcViewPrinting) {
        DspReleaseOffscreenDC();
        PcDropBoxPicture();
        return;
    }
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || c.pageRec == nullptr)
        return;

    // The page picture.
    if (g_dsp.fKeepPagePicture == 0)
        DspReleaseOffscreenDC();
    if (g_pDspPagePicture == nullptr && !(c.areaKind == kDrawAreaWatermark && g_dsp.fKeepPagePicture != 0))
        g_pDspPagePicture = new PAGEPICTURE{};
    PAGEPICTURE* pPic = g_pDspPagePicture;
    if (pPic != nullptr && c.areaKind != kDrawAreaWatermark && pPic->hold == 0) {
        const bool bUsable = EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) == FALSE && c.pass != 2 &&
                             (VwGetDrawMode(pView) & kVwDrawModeColour) == 0 && PcPageHasWatermark(*c.pageRec);
        PcSetMatched(*pPic, c, *pView, bUsable);
        if (bUsable && pPic->matched == 0 && pPic->redraw == 0) {
            if (DspPagePicturePrepare(pPic, pCtx) != 0) {
                g_dsp.fPagePictureInUse = 1;
                PcDrawWatermarksInto(*pPic, pCtx);
                pPic->failed = 0;
            } else {
                pPic->failed = 1;
                g_dsp.fPagePictureInUse = 0;
            }
            PcSetMatched(*pPic, c, *pView, bUsable);
        }
    }

    // The box picture.
    DSPBOXPICTURE& box = g_dspPictures.box;
    if (g_dsp.fPagePictureInUse != 0 && box.made == 0)
        PcMakeBoxPicture(box);
    else if (g_dsp.fPagePictureInUse == 0 && box.made != 0)
        PcDropBoxPicture();
    if (box.made != 0) {
        box.valid = PcBoxValid(box, c) ? 1 : 0;
        if (box.valid == 0) {
            PcMakeBoxPicture(box);
            box.valid = PcBoxValid(box, c) ? 1 : 0;
        }
    } else {
        box.valid = 0;
    }

    // A watermark area is what the picture holds: there it stands in for nothing.
    if (pPic != nullptr && pPic->matched != 0 && pPic->hold == 0 && c.areaKind != kDrawAreaWatermark)
        *ppPage = pPic;
    if (box.made != 0 && box.valid != 0)
        *ppBox = &box;
}

bool DspPagePictureShows()
{
    const PAGEPICTURE* pPic = g_pDspPagePicture;
    return pPic != nullptr && (pPic->matched != 0 || pPic->redraw != 0) && pPic->hold == 0;
}

WORD DspGetLinkedItem(const DSPBOXPICTURE* pBox)
{
    return pBox->suspended != 0 ? WORD(0) : pBox->valid;
}

void DspClearPictureWords()
{
    if (g_pDspPagePicture != nullptr)
        g_pDspPagePicture->redraw = 0;
    g_dspPictures.box.valid = 0;
}
