// boxcache.cpp: the cached rendering of graphics boxes and the small box routines of the page
// drawing.
#include "display/screen/boxcache.h"
#include "display/screen/fills.h"

#include "boxes/draw/boxworkrec.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "display/lines/dspbox.h"
#include "display/screen/dib.h"
#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "frame/panelayout.h"
#include "platform/win/cursor.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "engine/enghooks.h"
#include "display/dspstate.h"

#include <algorithm>

// Draws a graphics box through an off-screen image, so that a repaint with the same view and box
// geometry can copy the image instead of drawing the content again. DspBoxDrawCached leads: it
// reuses a valid image, or runs DspBoxCacheBegin, the content hook and DspBoxCacheEnd, copies the
// result to the window and remembers the state. Between begin and end the global drawing DC and
// the view's scroll and placement belong to the image, so the two must be paired. Printing,
// controls and turned pages go without an image.
BOOL g_fDspBoxCacheBackgroundMode = FALSE;

namespace {

constexpr WORD kCacheViewPrinting = 6;          // the view mode of printing
constexpr LONG kBoxFullTurn = 0x1680000;      // 360 degrees, 16.16
constexpr LONG kBoxUnitsPerInch = 1200;
constexpr UINT kBoxFrameSides = 0x0F;           // left, right, top and bottom of a guide frame

VIEWSTATE* View()
{
    return g_dsp.pView;
}

bool Printing()
{
    const VIEWSTATE* pView = View();
    return pView != nullptr && pView->wViewMode == kCacheViewPrinting;
}

// Whether the page is drawn turned (any angle but 0 and 360 degrees).
bool PageTurned()
{
    const VIEWSTATE* pView = View();
    return pView != nullptr && pView->draw.pageAngle != 0 && pView->draw.pageAngle != kBoxFullTurn;
}

// Pixels of a document length, rounded up when the pixels give back less than the length.
LONG PixelsUp(LONG lUnits, WORD wDen)
{
    // A zero denominator counts as 1, which avoids a division by zero. With 99 units and a
    // denominator of 8 the rounding gives 12, but 12 * 8 = 96 falls short of 99, so the answer is
    // 13; 100 units give 13 at once, as 104 covers them.
    const LONG den = wDen != 0 ? wDen : 1;
    LONG px = (lUnits + den / 2) / den;
    if (px * den < lUnits)
        ++px;
    return px;
}

// The view state the cached image depends on.
void ViewState(const VIEWSTATE& v, LONG* pOut)
{
    // The order and the count of seven must match rememberedView, because DspBoxNeedsRedraw
    // compares the two arrays place by place. A value added here needs room in both arrays and in
    // the comparison.
    pOut[0] = v.draw.pageLeft;
    pOut[1] = v.draw.pageTop;
    pOut[2] = v.lLeftPos;
    pOut[3] = v.lTopPos;
    pOut[4] = v.lVisibleWidth;
    pOut[5] = v.lVisibleHeight;
    pOut[6] = v.wZoom;
}

void BoxState(const DSPBOX& box, LONG* pOut)
{
    pOut[0] = box.x;
    pOut[1] = box.y;
    pOut[2] = box.width;
    pOut[3] = box.height;
}

// Where a page point stands in the window, pixels.
POINT PageInWindow(const VIEWSTATE& v, LONG x, LONG y)
{
    // The window origin is added and the scroll position taken off in document units, before
    // scaling, so the result depends on the view's current scroll values. Inside a cache rendering
    // these are the image's, not the window's.
    return POINT{FrmScaleX(&v, g_dspScreen.originX + x - v.lLeftPos), FrmScaleY(&v, g_dspScreen.originY + y - v.lTopPos)};
}

// Where the box stands in the window, pixels.
POINT BoxInWindow(const VIEWSTATE& v, const DSPBOX& box)
{
    return PageInWindow(v, box.x, box.y);
}

// The fill of a new cache: its colour value.
DWORD CacheFill(CDIB* pDib, BYTE* pbFlags)
{
    // The first case that holds decides. Only the background-image case marks the cache as keyed;
    // the other fills are copied to the window as part of the image.
    const VIEWSTATE* pView = View();
    if (g_fDspBoxCacheBackgroundMode) {
        pDib->Fill(DspGetPaperColor());
    } else if (VwHasBackgroundImage()) {
        pDib->FillDefault();
        *pbFlags |= kDbcKeyed;
    } else if (g_dspScreenSettings.fSystemColors) {
        pDib->Fill(GetSysColor(COLOR_WINDOW));
    } else if (pView != nullptr && pView->wViewMode != kVwViewWeb) {
        pDib->Fill(RGB(255, 255, 255));
    } else {
        pDib->Fill(DspGetPaperColor());
    }
    // Read back from the image rather than taken from the fill call, so the key is the colour the
    // bitmap really holds.
    return pDib->GetPixel(0, 0);
}

}  // namespace

bool DspBoxIsControl(const DSPBOX* pBox)
{
    const BOXWORKREC* pWork = BoxWorkRecord(pBox);
    return pWork != nullptr && pWork->bContentKind == kBoxContentControl && (pWork->bControlFlags & kBoxWorkControl) != 0;
}

void DspBoxReleaseCache(DSPBOX* pBox)
{
    // Can be called with nothing cached, since each handle is tested and then nulled. It does not
    // put back the view or the drawing DC, so a rendering in progress has to go through
    // DspBoxCacheEnd first.
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr)
        return;
    DSPBOXCACHE& c = pWork->cache;
    if (c.memDC != nullptr) {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // in before the DC and the image are deleted.
        if (c.oldBitmap != nullptr)
            SelectObject(c.memDC, c.oldBitmap);
        DeleteDC(c.memDC);
    }
    if (c.bitmap != nullptr)
        EngCallHook(g_engHooks.pfnGfxReleaseCachedBitmap, c.bitmap);
    delete c.dib;
    c.dib = nullptr;
    c.bitmap = nullptr;
    c.memDC = nullptr;
    c.oldBitmap = nullptr;
    c.flags = BYTE(c.flags & ~(kDbcValid | kDbcRendering | kDbcPageBackground | kDbcKeyed));
}

int DspBoxCacheBegin(DSPBOX* pBox, const RECT& rcBox)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    VIEWSTATE* pView = View();
    // Step 1.
    if (pWork == nullptr || pView == nullptr || pWork->fChangePending || pWork->fNoCache
        || pWork->nCacheHandle == kBoxNoCacheHandle || PageTurned())
        return 0;
    DSPBOXCACHE& c = pWork->cache;
    // A rendering already under way is accepted as it is; setting up again would overwrite the
    // saved DC and scroll values with those of the image.
    if ((c.flags & kDbcRendering) != 0)
        return 1;
    // Step 2: the box in pixels.
    const LONG cxUnits = rcBox.right - rcBox.left;
    const LONG cyUnits = rcBox.bottom - rcBox.top;
    const LONG cx = PixelsUp(cxUnits, pView->scaleH.wDen);
    const LONG cy = PixelsUp(cyUnits, pView->scaleV.wDen);
    // Step 3: a new image compatible with the drawing DC, in a memory DC of its own.
    DspBoxReleaseCache(pBox);
    HDC hdc = g_dspScreen.curDC;
    auto* pDib = new CDIB;
    HDC hdcMem = nullptr;
    HGDIOBJ hOld = nullptr;
    if (hdc != nullptr && pDib->Create(int(cx), int(cy), hdc) != 0) {
        hdcMem = CreateCompatibleDC(hdc);
        if (hdcMem != nullptr)
            hOld = SelectObject(hdcMem, pDib->GetBitmap());
    }
    // hOld stays null when there is no drawing DC, or when creating the image, creating the memory
    // DC or selecting the bitmap failed, so this one test covers them all. Nothing of the view has
    // been changed yet, and the caller can draw directly.
    if (hOld == nullptr) {
        // Step 8.
        if (hdcMem != nullptr)
            DeleteDC(hdcMem);
        delete pDib;
        DspBoxReleaseCache(pBox);
        return 0;
    }
    c.dib = pDib;
    c.memDC = hdcMem;
    c.oldBitmap = hOld;
    c.x = SHORT(FrmScaleX(pView, rcBox.left));
    c.y = SHORT(FrmScaleY(pView, rcBox.top));
    c.cx = SHORT(cx);
    c.cy = SHORT(cy);
    // Step 4: the fill and its key.
    c.backgroundKey = CacheFill(pDib, &c.flags);
    // Step 5: the drawing state, the DC, the placement and the scroll block.
    pView->ops->PushDrawState();
    // The DC, the placement and the scroll values are saved before anything below replaces them;
    // DspBoxCacheEnd puts them back from here.
    c.savedDC = g_dspScreen.curDC;
    g_dspScreen.curDC = hdcMem;
    c.savedPlacement[0] = pView->draw.pageLeft;
    c.savedPlacement[1] = pView->draw.pageTop;
    c.savedScroll[0] = pView->lLeftPos;
    c.savedScroll[1] = pView->lTopPos;
    c.savedScroll[2] = pView->lVisibleWidth;
    c.savedScroll[3] = pView->lVisibleHeight;
    // Step 6: with the page background shown, its part under the box goes into the cache first,
    // the origin moved to the box for the time, so that the tiles line up as on the page.
    const BYTE bDevice = EngCallHook(g_engHooks.pfnPrnOutputDeviceState, BYTE(0));
    if (g_dspScreenSettings.fPageBackground && !g_fDspBoxCacheBackgroundMode &&
        g_dspScreenSettings.hPageBackground != nullptr && (bDevice == 0 || bDevice == 2 || bDevice == 14)) {
        const LONG savedX = g_dspScreen.originX;
        const LONG savedY = g_dspScreen.originY;
        g_dspScreen.originX = -rcBox.left;
        g_dspScreen.originY = -rcBox.top;
        DspTileBackground(hdcMem, 0, 0, cx, cy, g_dspScreenSettings.hPageBackground);
        g_dspScreen.originX = savedX;
        g_dspScreen.originY = savedY;
        c.flags |= kDbcPageBackground;
    }
    // Step 7: drawing at the cache's origin, moved by minus the box's position.
    pView->lLeftPos = 0;
    pView->lTopPos = 0;
    pView->lVisibleWidth = cxUnits;
    pView->lVisibleHeight = cyUnits;
    pView->draw.pageLeft = 0;
    pView->draw.pageTop = 0;
    DspMarkTransformChanged();
    pView->ops->MoveOrigin(-rcBox.left, -rcBox.top);
    // Set once everything to be undone has been saved, because DspBoxCacheEnd undoes the setup
    // only when it finds this bit.
    c.flags |= kDbcRendering;
    EngCallHook(g_engHooks.pfnBoxCacheDrawStarts, pBox);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return 1;
}

BOOL DspBoxCacheEnd(DSPBOX* pBox)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    VIEWSTATE* pView = View();
    // Without a rendering in progress nothing is restored, so an unmatched call leaves the DC and
    // the view alone.
    if (pWork == nullptr || (pWork->cache.flags & kDbcRendering) == 0)
        return g_dspScreenSettings.fPageBackground;
    DSPBOXCACHE& c = pWork->cache;
    // Taking the bitmap out of the memory DC lets the DC be deleted below while the image lives on
    // in c.dib, ready to be copied to the window.
    SelectObject(c.memDC, c.oldBitmap);
    c.oldBitmap = nullptr;
    g_dspScreen.curDC = c.savedDC;
    c.savedDC = nullptr;
    if (pView != nullptr) {
        pView->lLeftPos = c.savedScroll[0];
        pView->lTopPos = c.savedScroll[1];
        pView->lVisibleWidth = c.savedScroll[2];
        pView->lVisibleHeight = c.savedScroll[3];
        pView->ops->PopDrawState();
        // Written after PopDrawState, so the saved placement stands whatever the pop put back.
        pView->draw.pageLeft = c.savedPlacement[0];
        pView->draw.pageTop = c.savedPlacement[1];
        DspMarkTransformChanged();
    }
    DeleteDC(c.memDC);
    c.memDC = nullptr;
    c.flags = BYTE(c.flags & ~kDbcRendering);
    return g_dspScreenSettings.fPageBackground;
}

bool DspBoxHasCache(const DSPBOX* pBox, BYTE* pbFlags)
{
    // The flags are handed out only when the box has a work record and the page is not turned, so
    // callers set their variable beforehand. They are also filled in when a pending change makes
    // the answer false.
    const BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr || PageTurned())
        return false;
    *pbFlags = pWork->cache.flags;
    return !pWork->fChangePending && (pWork->cache.dib != nullptr || pWork->cache.bitmap != nullptr);
}

int DspBoxNeedsRedraw(DSPBOX* pBox, const DRAWCTX* pCtx)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    const VIEWSTATE* pView = View();
    if (pWork == nullptr || pView == nullptr)
        return 1;
    if (DspBoxIsControl(pBox)) {
        // The control's window follows the box; it is drawn when it meets the painted area.
        const POINT pt = BoxInWindow(*pView, *pBox);
        const RECT rcWant{pt.x, pt.y, pt.x + FrmScaleX(pView, pBox->width), pt.y + FrmScaleY(pView, pBox->height)};
        RECT rcNow{};
        if (pWork->hwndControl != nullptr) {
            GetWindowRect(pWork->hwndControl, &rcNow);
            // The window rectangle comes in screen coordinates. Its two corners are mapped to the
            // parent's client area, the system in which rcWant is reckoned and MoveWindow places a
            // child.
            MapWindowPoints(nullptr, GetParent(pWork->hwndControl), reinterpret_cast<POINT*>(&rcNow), 2);
            if (!EqualRect(&rcNow, &rcWant))
                MoveWindow(pWork->hwndControl, rcWant.left, rcWant.top, rcWant.right - rcWant.left,
                           rcWant.bottom - rcWant.top, TRUE);
        }
        const LONG top = pBox->y;
        const LONG bottom = top + pBox->height;
        // Without a context the control counts as needing drawing. Otherwise the ranges must truly
        // overlap: for a clip from 1000 to 2000, a box starting at 2000 or ending at 1000 is left
        // out.
        return pCtx == nullptr || (top < LONG(pCtx->clipBottom) && bottom > pCtx->clipTop) ? 1 : 0;
    }
    DSPBOXCACHE& c = pWork->cache;
    LONG view[7];
    LONG box[4];
    ViewState(*pView, view);
    BoxState(*pBox, box);
    // The remembered arrays mean something only while kDbcValid is set, so the bit is tested
    // first. Any difference counts, so scrolling by a single unit is enough to have the box drawn
    // anew.
    if ((c.flags & kDbcValid) != 0 && std::equal(view, view + 7, c.rememberedView) && std::equal(box, box + 4, c.rememberedBox))
        return 0;
    c.flags = BYTE(c.flags & ~kDbcValid);
    return 1;
}

void DspBoxRememberState(DSPBOX* pBox, LONG lOffset)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    const VIEWSTATE* pView = View();
    // Printing is left out, so a print run cannot mark the screen image as valid for the printer's
    // view state.
    if (pWork == nullptr || pView == nullptr || Printing())
        return;
    ViewState(*pView, pWork->cache.rememberedView);
    BoxState(*pBox, pWork->cache.rememberedBox);
    pBox->drawnRight += lOffset;
    pWork->cache.flags |= kDbcValid;
}

// Both edges are set before any return, so the caller gets them even for a box that is not drawn.
void DspBoxDrawCached(DRAWCTX* pCtx, DSPBOX* pBox, LONG* plLeft, LONG* plRight)
{
    *plLeft = pBox->x;
    *plRight = LONG(pBox->x) + pBox->width;
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    VIEWSTATE* pView = View();
    const bool fPrinting = Printing();
    if (pWork != nullptr && pWork->bShape != 0 && fPrinting && pWork->fShapeActive)
        return;   // an active shape is not printed
    if (!fPrinting) {
        switch (EngCallHook(g_engHooks.pfnBoxScreenShowing, BYTE(kDspBoxShown), static_cast<const DSPBOX*>(pBox))) {
        case kDspBoxLeftOut:
            return;
        case kDspBoxFrameOnly:
            if (pView != nullptr && pView->ops != nullptr)
                (void)pView->ops->DrawGuideLine(kBoxFrameSides, pBox->x, pBox->y, pBox->width, pBox->height, 0);
            return;
        default:
            break;
        }
    }
    // These cases draw the content straight to the current DC and remember no state.
    if (pWork == nullptr || pView == nullptr || fPrinting || DspBoxIsControl(pBox)) {
        (void)EngCallHook(g_engHooks.pfnBoxDrawContent, 0, pBox, pCtx);
        return;
    }
    DSPBOXCACHE& c = pWork->cache;
    BYTE bFlags = 0;
    if (DspBoxHasCache(pBox, &bFlags)) {
        // DspBoxHasCache also accepts a cache holding only a bitmap, but the copy below needs the
        // DIB; without one the cache is released and built again.
        if (DspBoxNeedsRedraw(pBox, pCtx) == 0 && c.dib != nullptr) {
            // The layers outside the box's drawing scope are drawn around its cached image.
            EngCallHook(g_engHooks.pfnBoxDrawAroundCache, pBox, pCtx, false);
            const RECT rcCapture = EngCallHook(g_engHooks.pfnBoxCaptureRect, RECT{}, pBox);
            const POINT pt = PageInWindow(*pView, rcCapture.left, rcCapture.top);
            c.dib->DrawPart(g_dspScreen.curDC, pt.x, pt.y, c.cx, c.cy, 0, 0,
                            (c.flags & kDbcKeyed) != 0 ? c.backgroundKey : kDibNoColor);
            EngCallHook(g_engHooks.pfnBoxDrawAroundCache, pBox, pCtx, true);
            return;
        }
        // Moved, resized or another zoom: the old image goes.
        DspBoxReleaseCache(pBox);
    }
    // The box engine says what the cached rendering covers (the box, or its content when the
    // border is drawn around the image).
    const RECT rcBox = EngCallHook(g_engHooks.pfnBoxCaptureRect, RECT{}, pBox);
    if (DspBoxCacheBegin(pBox, rcBox) == 0) {
        // No image could be set up, so the content goes directly to the window, and the state is
        // remembered only when the hook reports that it drew.
        if (EngCallHook(g_engHooks.pfnBoxDrawContent, 0, pBox, pCtx) != 0)
            DspBoxRememberState(pBox, 0);
        return;
    }
    // The content lands in the image because DspBoxCacheBegin swapped g_dspScreen.curDC. The
    // result is tested only after DspBoxCacheEnd, so a failed drawing restores the view and the DC
    // too.
    const int nDrawn = EngCallHook(g_engHooks.pfnBoxDrawContent, 0, pBox, pCtx);
    (void)DspBoxCacheEnd(pBox);
    if (nDrawn == 0) {
        DspBoxReleaseCache(pBox);
        return;
    }
    EngCallHook(g_engHooks.pfnBoxDrawAroundCache, pBox, pCtx, false);
    // Worked out after DspBoxCacheEnd, since it needs the window's own scroll position. With
    // origin 0, a scroll of 1200 and a left edge of 3600, the image goes to 2400 units, scaled to
    // pixels.
    const POINT pt = PageInWindow(*pView, rcBox.left, rcBox.top);
    c.dib->DrawPart(g_dspScreen.curDC, pt.x, pt.y, c.cx, c.cy, 0, 0,
                    (c.flags & kDbcKeyed) != 0 ? c.backgroundKey : kDibNoColor);
    EngCallHook(g_engHooks.pfnBoxDrawAroundCache, pBox, pCtx, true);
    DspBoxRememberState(pBox, 0);
}

LONG DspBoxToDocY(const VIEWSTATE* pView, LONG lPixels)
{
    if (g_dspScreenSettings.fOutputDevice) {
        // The lower limit of 1 keeps the division below valid when no resolution is reported. At
        // 300 dots per inch, 150 pixels become 150 * 1200 / 300 = 600 units.
        const LONG lRes = std::max<LONG>(1, EngCallHook(g_engHooks.pfnPrnOutputResolution, 0));
        return lPixels * kBoxUnitsPerInch / lRes;
    }
    const LONG den = pView != nullptr && pView->scaleV.wDen != 0 ? pView->scaleV.wDen : 1;
    // On the screen the vertical denominator serves as units per pixel: 10 pixels at 8 give 80.
    return lPixels * den;
}

LONG DspBoxToPixelX(const VIEWSTATE* pView, LONG lValue)
{
    // The reverse reckoning for the horizontal direction: 600 units at 300 dots per inch give 600
    // * 300 / 1200 = 150 pixels, with fractions cut off.
    if (g_dspScreenSettings.fOutputDevice)
        return lValue * std::max<LONG>(1, EngCallHook(g_engHooks.pfnPrnOutputResolution, 0)) / kBoxUnitsPerInch;
    return FrmScaleX(pView, lValue);
}

// SEAM: see boxcache.h.
BOOL DspQueryPrinterResolution(LONG* plDpiX, LONG* plDpiY)
{
    const LONG lRes = EngCallHook(g_engHooks.pfnPrnOutputResolution, 0);
    // On failure the caller's two values stay untouched; on success both get the same single
    // resolution.
    if (lRes < 1)
        return FALSE;
    *plDpiX = lRes;
    *plDpiY = lRes;
    return TRUE;
}
