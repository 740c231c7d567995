// pagepicture.cpp: the page picture: its image and memory DC for a page, drawing redirected into
// it, copies out of it and its release.
#include "display/screen/pagepicture.h"
#include "display/vwmodule.h"

#include "display/docviews.h"
#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "display/screen/dib.h"
#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/panelayout.h"
#include "engine/enghooks.h"
#include "platform/win/sysinfo.h"
#include "display/dspstate.h"

#include <algorithm>

// Keeps one page's image in a memory DC and copies parts of it to other DCs. DspPagePicturePrepare
// sizes the image and sets up its DC, and must have answered 1 before DspPagePictureBegin puts
// that DC in place of curDC and scrolls the view to the page. Drawing then lands in the image
// until DspPagePictureEnd restores the view, the clip and the DC from the record.
// DspPagePictureCopy reads the finished image, and DspReleaseOffscreenDC drops the process-wide
// record.
PAGEPICTURE* g_pDspPagePicture = nullptr;

namespace {

constexpr BYTE kPagePictureLowered = 0x10;   // DSPPAGE::pageFlags: the page is lowered by topOffset

bool PageView(const VIEWSTATE* pView)
{
    return (pView->wViewMode & 0x03) == kVwViewPage;
}

WORD PageHeight(const DSPPAGE& page, const VIEWSTATE* pView)
{
    return PageView(pView) ? page.pageHeightPage : page.pageHeightNormal;
}

// The colour the picture's background stands for: the system window colour under system colours,
// else white.
COLORREF KeyColor()
{
    return g_dspScreenSettings.fSystemColors ? GetSysColor(COLOR_WINDOW) : RGB(255, 255, 255);
}

}  // namespace

// Works on a half-built picture too, which is how DspPagePicturePrepare uses it on failure. The
// original bitmap goes back first, since GDI does not delete a bitmap that is still selected into
// a DC. Size, key and document number keep their values.
void DspPagePictureRelease(PAGEPICTURE* pPic)
{
    if (pPic->memDC != nullptr) {
        if (pPic->oldBitmap != nullptr)
            SelectObject(pPic->memDC, pPic->oldBitmap);
        DeleteDC(pPic->memDC);
    }
    delete pPic->dib;
    pPic->dib = nullptr;
    pPic->memDC = nullptr;
    pPic->oldBitmap = nullptr;
    pPic->bitmap = nullptr;
}

void DspReleaseOffscreenDC()
{
    // Cleared before the null test, so the hold ends even when there is no picture.
    g_dspDrag.fOffscreenHeld = FALSE;
    if (g_pDspPagePicture == nullptr)
        return;
    DspPagePictureRelease(g_pDspPagePicture);
    delete g_pDspPagePicture;
    g_pDspPagePicture = nullptr;
}

// Each failure ends in DspPagePictureRelease, so an answer of 0 leaves neither DC nor image. A
// picture of the right size keeps its image and DC; its pixels are not cleared here.
int DspPagePicturePrepare(PAGEPICTURE* pPic, DRAWCTX* pCtx)
{
    VIEWSTATE* pView = g_dsp.pView;
    const DSPPAGE* pPage = pCtx->pageRec;
    if (pView == nullptr || pPage == nullptr) {
        DspPagePictureRelease(pPic);
        return 0;
    }
    // Steps 1 and 2: the size in pixels, the document and the key.
    const LONG cx = FrmScaleX(pView, pPage->pageWidth);
    const LONG cy = FrmScaleY(pView, PageHeight(*pPage, pView));
    pPic->document = g_eng.doc.bDocNumber;
    pPic->key.watermarkIds[0] = pPage->areaIds[kDpAreaWatermarkA];
    pPic->key.watermarkIds[1] = pPage->areaIds[kDpAreaWatermarkB];
    pPic->key.watermarkIds[2] = pPage->areaIds[kDpAreaSeventh];
    pPic->key.zoom = pView->wZoom;
    pPic->key.viewMode = pView->wViewMode;
    // Step 3: the old bitmap back into the DC; an image of another size goes.
    if (pPic->memDC != nullptr && pPic->oldBitmap != nullptr) {
        // Frees the image's bitmap for deletion. It also keeps the selection in step 5 right: with
        // the image still selected, SelectObject would hand back the picture's own bitmap as the
        // old one and the DC's original would be lost.
        SelectObject(pPic->memDC, pPic->oldBitmap);
        pPic->oldBitmap = nullptr;
    }
    if (pPic->dib != nullptr && (pPic->dib->GetWidth() != cx || pPic->dib->GetHeight() != cy)) {
        delete pPic->dib;
        pPic->dib = nullptr;
        pPic->bitmap = nullptr;
    }
    // Step 4: a new image only up to 200 percent.
    HDC hdcScreen = g_dspScreen.curDC;
    // The zoom limit counts only for making an image: at 200 one is made, at 201 not, while an
    // image that still has the right size is kept.
    if (pPic->dib == nullptr && pView->wZoom <= kDspPictureMaxZoom && hdcScreen != nullptr) {
        // Written only with a new image; a kept one already has this size. DspPagePictureCopy
        // clips against these two fields.
        pPic->width = WORD(cx);
        pPic->height = WORD(cy);
        auto* pDib = new CDIB;
        if (pDib->Create(int(cx), int(cy), hdcScreen) != 0) {
            pPic->dib = pDib;
            pPic->bitmap = pDib->GetBitmap();
        } else {
            delete pDib;
        }
    }
    // Reached with a zoom over the limit, without a screen DC or after a failed Create.
    if (pPic->dib == nullptr) {
        DspPagePictureRelease(pPic);
        return 0;
    }
    // Step 5: the memory DC with the bitmap, set up for text.
    if (pPic->memDC == nullptr)
        pPic->memDC = hdcScreen != nullptr ? CreateCompatibleDC(hdcScreen) : nullptr;
    pPic->oldBitmap = pPic->memDC != nullptr ? SelectObject(pPic->memDC, pPic->bitmap) : nullptr;
    if (pPic->oldBitmap == nullptr) {
        DspPagePictureRelease(pPic);
        return 0;
    }
    // The application's palette where there is one; a true-colour display maps nothing through it.
    if (g_vw.hPalette != nullptr) {
        SelectPalette(pPic->memDC, g_vw.hPalette, FALSE);
        RealizePalette(pPic->memDC);
    }
    // Plain black stands for the system's text colour under system colours, the same rule as in
    // DspTextColor; other colours stay as they are.
    COLORREF crText = COLORREF(pView->draw.textRgb & 0x00FFFFFF);
    if (g_dspScreenSettings.fSystemColors && crText == RGB(0, 0, 0))
        crText = GetSysColor(COLOR_WINDOWTEXT);
    SetTextColor(pPic->memDC, crText);
    SetTextAlign(pPic->memDC, TA_BASELINE | TA_UPDATECP);
    SetBkMode(pPic->memDC, TRANSPARENT);
    COLORREF crBack = DspGetPaperColor();
    if (g_dspScreenSettings.fSystemColors)
        crBack = GetSysColor(COLOR_WINDOW);
    else if (pView->wViewMode != kVwViewWeb)
        crBack = RGB(255, 255, 255);
    SetBkColor(pPic->memDC, crBack);
    return 1;
}

// Needs a page record and a view, neither of which is tested here. There is one set of saved
// fields, so a second Begin before DspPagePictureEnd would overwrite the values to be restored.
int DspPagePictureBegin(PAGEPICTURE* pPic, DRAWCTX* pCtx)
{
    VIEWSTATE* pView = g_dsp.pView;
    const DSPPAGE& page = *pCtx->pageRec;
    pPic->savedVisible[0] = pView->lLeftPos;
    pPic->savedVisible[1] = pView->lTopPos;
    pPic->savedVisible[2] = pView->lVisibleWidth;
    pPic->savedVisible[3] = pView->lVisibleHeight;
    pPic->savedDocSize[0] = pView->lDocWidth;
    pPic->savedDocSize[1] = pView->lDocHeight;
    // Paired with PopDrawState in DspPagePictureEnd, so End has to follow whatever this method
    // answers.
    pView->ops->PushDrawState();
    pPic->savedClip[0] = pCtx->clipTop;
    pPic->savedClip[1] = pCtx->clipBottom;
    pCtx->clipTop = 0;
    pCtx->clipBottom = PageHeight(page, pView);
    pPic->savedDC = g_dspScreen.curDC;
    g_dspScreen.curDC = pPic->memDC;
    // The page starts at the image's top (lower by its top offset when it is lowered).
    const DWORD absTop = PageView(pView) ? page.absTopPage : page.absTopNormal;
    pView->lLeftPos = 0;
    // With a page top at 5000 and a topOffset of 300, a lowered page gives 4700, which leaves the
    // page 300 units below the image's top.
    pView->lTopPos = LONG(absTop) - ((page.pageFlags & kPagePictureLowered) != 0 ? LONG(page.topOffset) : 0);
    pView->lDocWidth = page.pageWidth;
    pView->lDocHeight = PageHeight(page, pView);
    pView->fTransformKept = FALSE;
    // The transform kept for the window does not suit the picture's scroll position, so it is
    // forgotten before PushTransform sets one up.
    pView->transformKey = VWTRANSFORMKEY{};
    DspMarkTransformChanged();
    pPic->key.drawing = 1;
    return pView->ops->PushTransform(0, 0, pView->lVisibleWidth, pView->lVisibleHeight, 0, 0, 0, 0);
}

void DspPagePictureEnd(PAGEPICTURE* pPic, DRAWCTX* pCtx)
{
    VIEWSTATE* pView = g_dsp.pView;
    g_dspScreen.curDC = pPic->savedDC;
    pPic->savedDC = nullptr;
    pView->lLeftPos = pPic->savedVisible[0];
    pView->lTopPos = pPic->savedVisible[1];
    pView->lVisibleWidth = pPic->savedVisible[2];
    pView->lVisibleHeight = pPic->savedVisible[3];
    pView->lDocWidth = pPic->savedDocSize[0];
    pView->lDocHeight = pPic->savedDocSize[1];
    pCtx->clipTop = pPic->savedClip[0];
    pCtx->clipBottom = pPic->savedClip[1];
    pView->ops->PopDrawState();
    // The transform in force was made for the picture; marking it changed keeps it from being
    // taken for the window's.
    DspMarkTransformChanged();
    pPic->key.drawing = 0;
}

// A source point left of or above the image is refused, while a rectangle too wide or too high is
// cut to the image after the destination has been painted.
int DspPagePictureCopy(PAGEPICTURE* pPic, HDC hdcDest, int x, int y, int cx, int cy, int xSrc, int ySrc, DWORD dwRop,
                       BOOL fThroughDib)
{
    // Step 1.
    if (pPic->memDC == nullptr || pPic->dib == nullptr || hdcDest == pPic->memDC || xSrc < 0 || ySrc < 0
        || xSrc >= pPic->width || ySrc >= pPic->height)
        return 0;
    // Step 2: what the image does not hold is painted first.
    if (xSrc + cx > pPic->width || ySrc + cy > pPic->height) {
        const VIEWSTATE* pView = g_dsp.pView;
        const bool fPaper = g_dspScreenSettings.fSystemColors || (pView != nullptr && pView->wViewMode == kVwViewWeb);
        // The alternate DC gets white even where the paper brush would apply.
        if (fPaper && hdcDest != g_dspScreen.altDC) {
            HGDIOBJ hOld = SelectObject(hdcDest, DspGetPaperBrush());
            PatBlt(hdcDest, x, y, cx, cy, PATCOPY);
            SelectObject(hdcDest, hOld);
        } else {
            PatBlt(hdcDest, x, y, cx, cy, WHITENESS);
        }
    }
    // Cut only after the painting above, which needs the full size. With an image 800 wide, xSrc
    // 700 and cx 200, all 200 columns are painted and 100 are copied.
    cx = std::min(cx, int(pPic->width) - xSrc);
    // Step 3.
    cy = std::min(cy, int(pPic->height) - ySrc);
    const COLORREF crKey = KeyColor();
    // Step 4.
    if (fThroughDib) {
        const CDIB* pShared = g_dsp.pOffscreenDib;
        // Tells whether the destination draws into the shared line bitmap at this moment; if so
        // the image is drawn by its own CDIB, else the hook copies from the memory DC.
        if (pShared != nullptr && GetCurrentObject(hdcDest, OBJ_BITMAP) == pShared->GetBitmap())
            pPic->dib->DrawPart(hdcDest, x, y, cx, cy, xSrc, ySrc, crKey);
        else
            EngCallHook(g_engHooks.pfnGfxKeyedCopy, hdcDest, x, y, cx, cy, pPic->memDC, xSrc, ySrc, crKey);
        // This path answers 1 whatever the copy did, and dwRop plays no part in it.
        return 1;
    }
    return BitBlt(hdcDest, x, y, cx, cy, pPic->memDC, xSrc, ySrc, dwRop) ? 1 : 0;
}
