// viewinit.cpp: making a view record and setting it up: the tables, the shared object callbacks,
// the scales from the screen, the marker size, the zoom, the window size and the window; the
// document's own windowless views; freeing a view.
#include "display/driver/drawpages.h"
#include "display/driver/drawreq.h"
#include "docwnd/internal.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"

#include "core/displaysettings.h"
#include "docwnd/uphooks.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/printview.h"
#include "engine/scancontext.h"
#include "engine/redrawflags.h"
#include "engine/seamlog.h"
#include "engine/windowglue.h"
#include "frame/docwndinfo.h"
#include "platform/afx/winapp.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/win32.h"
#include "display/dspstate.h"

#include <algorithm>
#include <new>

namespace {

inline constexpr WORD kVwMarkerBitmap = 7349;   // the drop-marker bitmap
inline constexpr WORD kVwMarkerDefault = 120;
inline constexpr WORD kVwFixedValue = 50;
inline constexpr WORD kVwPrefPage = 1;          // view preferences
inline constexpr WORD kVwPrefTwoPage = 2;
// A printer view's page until page formats reach it: Letter, document units.
inline constexpr LONG kVwLetterWidth = 10200;
inline constexpr LONG kVwLetterHeight = 13200;

// The shared object callbacks: the object subsystem answers for embedded objects through them.
int VwObjQuery(VIEWSTATE*, void*)
{
    return 0;
}

int VwObjAction(VIEWSTATE*, void*, UINT)
{
    return 0;
}

// Document units per pixel at a resolution: rounded, at least 1.
WORD VwScaleForDpi(LONG lDpi)
{
    if (lDpi <= 0)
        return 1;
    return static_cast<WORD>(std::max<LONG>(1, (lDpi / 2 + 1200) / lDpi));
}

void VwSetScalesFromDpi(VIEWSTATE* pView, LONG lDpiX, LONG lDpiY)
{
    pView->baseScaleH = VWSCALE{1, VwScaleForDpi(lDpiX), 1};
    pView->baseScaleV = VWSCALE{1, VwScaleForDpi(lDpiY), 1};
    pView->scaleH = pView->baseScaleH;
    pView->scaleV = pView->baseScaleV;
}

void VwSetScales(VIEWSTATE* pView)
{
    if (pView->pParent != nullptr) {
        pView->baseScaleH = pView->pParent->baseScaleH;
        pView->baseScaleV = pView->pParent->baseScaleV;
        pView->wZoom = pView->pParent->wZoom;
        pView->scaleH = pView->pParent->scaleH;
        pView->scaleV = pView->pParent->scaleV;
        return;
    }
    const HDC hdc = GetDC(nullptr);
    const int nDpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    const int nDpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(nullptr, hdc);
    VwSetScalesFromDpi(pView, nDpiX, nDpiY);
}

// The drop-marker bitmap's size in document units; 120 x 120 stays when it does not load.
void VwMeasureMarker(VIEWSTATE* pView)
{
    const HBITMAP hbm = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kVwMarkerBitmap));
    if (hbm == nullptr)
        return;
    BITMAP bm{};
    if (GetObjectA(hbm, sizeof(bm), &bm) != 0) {
        pView->wMarkerWidth = static_cast<WORD>(bm.bmWidth * pView->scaleH.wDen);
        pView->wMarkerHeight = static_cast<WORD>(bm.bmHeight * pView->scaleV.wDen);
    }
    DeleteObject(hbm);
}

// SEAM: the equation editor's views (kinds 12 and 17) and the styles and variables editors'
// view (kind 16) are made by their editors; until they are built their set-up makes no window.
HWND VwCreateSpecialWindow(VIEWSTATE* pView)
{
    EngSeamRecord("VwCreateSpecialWindow", pView->wKind);
    return nullptr;
}

HWND VwCreateWindowForKind(VIEWSTATE* pView)
{
    switch (pView->wKind) {
    case kVwKindReduced:
        return kVwReducedWindow;
    case kVwKindNoButtons:
    case kVwKindStyles:
    case kVwKindEquDisplay:
        return VwCreateSpecialWindow(pView);
    default:
        if (pView->pParent != nullptr)
            pView->bShowCodes = pView->pParent->bShowCodes;
        return VwCreateDocClientWindow(pView);
    }
}

// A record with every field at its declared start value: a zeroed block alone left the fields
// that do not start at 0 (the decoration limit, the least scroll range) at 0, so that every
// underline on the screen was cut back to the page's left edge.
VIEWSTATE* VwAllocRecord()
{
    void* pBlock = HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(VIEWSTATE));
    return pBlock != nullptr ? new (pBlock) VIEWSTATE{} : nullptr;
}

// The values every new record starts with.
void VwFillNewRecord(VIEWSTATE* pView, WORD wViewMode, LONG lDocWidth, LONG lDocHeight,
                     VIEWSTATE* pParent, WORD wKind)
{
    pView->wViewMode = wViewMode;
    pView->baseScaleH = pView->baseScaleV = VWSCALE{1, 1, 1};
    pView->scaleH = pView->scaleV = VWSCALE{1, 1, 1};
    pView->wZoom = 100;
    pView->wCaretHide = 1;
    pView->wMarkerWidth = kVwMarkerDefault;
    pView->wMarkerHeight = kVwMarkerDefault;
    pView->wFixed = kVwFixedValue;
    pView->bFlags = 0;
    pView->lDocWidth = lDocWidth;
    pView->lDocHeight = lDocHeight;
    pView->lVisibleWidth = lDocWidth;
    pView->lVisibleHeight = lDocHeight;
    pView->lLeftPos = 0;
    pView->lTopPos = 0;
    pView->pParent = pParent;
    pView->wKind = wKind;
    pView->wScaleDiv = pView->wScaleMul = pView->wUnitFactor = 1;
}

// The view's display list of saved drawing states: 96 states a block.
constexpr DWORD kVwDrawStatesPerBlock = 96;
void VwInitDrawStack(VIEWSTATE* pView)
{
    DAMinit(&pView->drawStack, sizeof(VWDRAWSTATE), sizeof(VWDRAWSTATE) * kVwDrawStatesPerBlock);
}

}  // namespace

int VwInitView(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return 0;
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    // 1. A view of another kind keeps the frame's zoom word across its set-up.
    const WORD wFrameZoom = pInfo != nullptr ? pInfo->zoomPercent : 0;
    // 2-4. The tables and the shared object callbacks, each made once.
    if (!VwMakeScreenOps())
        return 0;
    if (pView->wKind == kVwKindReduced && !VwMakeReducedOps())
        return 0;
    pView->ops = pView->wKind == kVwKindReduced ? g_vw.pReducedOps : g_vw.pScreenOps;
    if (g_vw.pObjCallbacks == nullptr) {
        auto* p = static_cast<VWOBJCALLBACKS*>(HeapAlloc(EngHeap(), 0, sizeof(VWOBJCALLBACKS)));
        if (p == nullptr)
            return 0;
        p->pfnQuery = VwObjQuery;
        p->pfnAction = VwObjAction;
        g_vw.pObjCallbacks = p;
    }
    pView->pObjCallbacks = g_vw.pObjCallbacks;
    pView->bFlags |= kVwFlagSetUp;
    pView->hWnd = nullptr;
    const bool fReduced = pView->wKind == kVwKindReduced;
    // 5. Frame margins, in pixels, and the view mode of a document window.
    const int cxMargin = GetSystemMetrics(SM_CXFRAME) * 2 + GetSystemMetrics(SM_CXVSCROLL);
    const int cyMargin = GetSystemMetrics(SM_CYFRAME) * 2 + GetSystemMetrics(SM_CYCAPTION) +
                         GetSystemMetrics(SM_CYHSCROLL);
    const WORD wPrefView = g_appDisplaySettings.wDefaultView;
    if (!fReduced && pView->wKind == kVwKindPlain)
        pView->wViewMode = (wPrefView == kVwPrefPage || wPrefView == kVwPrefTwoPage) ? kVwViewPage
                                                                                      : kVwViewDraft;
    // 6-7. Scales and the marker size.
    VwSetScales(pView);
    VwMeasureMarker(pView);
    // 8. Zoom and the window size.
    if (!fReduced) {
        const WORD wPrefZoom = g_appDisplaySettings.wZoomPercent;
        if (pView->wKind != kVwKindPlain || wPrefView == kVwPrefTwoPage || wPrefZoom == 100)
            EngSetZoomScale(pView->wZoom);
        else
            pView->ops->SetZoom(pView, wPrefZoom);
        pView->lVisibleWidth = VwPixelsToDocX(pView, std::max(0, GetSystemMetrics(SM_CXSCREEN) - cxMargin));
        pView->lVisibleHeight = VwPixelsToDocY(pView, std::max(0, GetSystemMetrics(SM_CYSCREEN) - cyMargin));
        pView->draw.pageLeft = 0;
    }
    // 9. The window.
    const HWND hWnd = VwCreateWindowForKind(pView);
    // 10. Show-codes state and a narrow document centred.
    if (!fReduced) {
        if (pView->pParent == nullptr && pInfo != nullptr)
            pView->bShowCodes = pInfo->showCodes;
        pView->draw.pageLeft = pView->lDocWidth < pView->lVisibleWidth
                                   ? (pView->lVisibleWidth - pView->lDocWidth) / 2
                                   : 0;
    }
    // 11-12. Bind the device and give the frame its zoom word back.
    if (hWnd != nullptr && !fReduced) {
        if (pView->pDevice != nullptr && pView->pDevice->DisplayKind() == kGiDisplayWindow)
            static_cast<CGIWINDISPLAY*>(pView->pDevice)->BindWindow(hWnd);
        if (DOCWNDINFO* pCur = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr))
            pCur->zoomPercent = pView->wKind == kVwKindPlain ? g_appDisplaySettings.wZoomPercent
                                                              : wFrameZoom;
    }
    pView->hWnd = hWnd;
    return hWnd != nullptr ? 1 : 0;
}

VIEWSTATE* VwCreateView(VIEWSTATE* pView, WORD wViewMode, LONG lDocWidth, LONG lDocHeight,
                        VIEWSTATE* pParent, WORD wKind)
{
    const bool fOwned = pView == nullptr;
    if (fOwned)
        pView = VwAllocRecord();
    if (pView == nullptr)
        return nullptr;
    VwFillNewRecord(pView, wViewMode, lDocWidth, lDocHeight, pParent, wKind);
    pView->pDevice = giWinDisplayCreate();
    if (pView->pDevice == nullptr || VwInitView(pView) == 0) {
        if (pView->hWnd != nullptr && pView->hWnd != kVwReducedWindow)
            DestroyWindow(pView->hWnd);
        delete pView->pDevice;
        pView->pDevice = nullptr;
        pView->hWnd = nullptr;
        if (fOwned)
            EngHeapFree(pView);
        return nullptr;
    }
    VwInitDrawStack(pView);
    pView->pDevice->SetMaxExtent(0xFFFF, 0xFFFF);
    return pView;
}

VIEWSTATE* VwCreateScreenView(LONG lResX, LONG lResY)
{
    VIEWSTATE* pView = VwAllocRecord();
    if (pView == nullptr)
        return nullptr;
    VwFillNewRecord(pView, kVwViewDraft, 0, 0, nullptr, kVwKindScreen);
    pView->ops = (&VwViewOpsTemplate());
    pView->bFlags = kVwFlagWindowless;
    pView->lResX = lResX;
    pView->lResY = lResY;
    VwSetScalesFromDpi(pView, lResX, lResY);
    pView->pfnDraw = VwDrawDocument;
    VwInitDrawStack(pView);
    return pView;
}

// SEAM: the document window will also set up the printer view's window.
VIEWSTATE* VwCreatePrinterView(VIEWSTATE* pScreen)
{
    EngSeamRecord("VwCreatePrinterView");
    VIEWSTATE* pView = VwAllocRecord();
    if (pView == nullptr)
        return nullptr;
    VwFillNewRecord(pView, kVwViewDraft, 0, 0, pScreen, kVwKindPrinter);
    pView->ops = (&VwViewOpsTemplate());
    pView->bFlags = kVwFlagWindowless;
    pView->lResX = pScreen != nullptr ? pScreen->lResX : 1;
    pView->lResY = pScreen != nullptr ? pScreen->lResY : 1;
    if (pScreen != nullptr) {
        pView->baseScaleH = pScreen->baseScaleH;
        pView->baseScaleV = pScreen->baseScaleV;
        pView->scaleH = pScreen->scaleH;
        pView->scaleV = pScreen->scaleV;
    }
    VwInitDrawStack(pView);
    (void)EngInitPrintView(pView, kVwKindPrinter, kVwLetterWidth, kVwLetterHeight, pScreen, 0, nullptr);
    return pView;
}

int VwBindDocumentView(DOCSTATE* hDoc, VIEWSTATE* pView)
{
    if (hDoc == nullptr || pView == nullptr || hDoc != g_eng.hDocCurrent)
        return 1;
    DOCSTATE& d = g_eng.doc;
    VIEWSTATE* const pOld = d.pScreenView;
    if (pOld == pView)
        return 0;
    // The window's view takes the old view's place everywhere the document names it: the
    // document's record, the engine's current view, the printer view's parent and the
    // document number's entry.
    pView->hDoc = hDoc;
    pView->pfnDraw = VwDrawDocument;
    d.pScreenView = pView;
    hDoc->pScreenView = pView;
    g_dsp.pView = pView;
    if (d.pPrinterView != nullptr)
        d.pPrinterView->pParent = pView;
    ENGDOCNUMBER& num = g_eng.aDocNumbers[d.bDocNumber];
    if (num.hDoc == hDoc)
        num.pScreenView = pView;
    // The scan contexts read through their view: both are opened again over the new one.
    int nResult = 0;
    if (pOld != nullptr) {
        EngFreeScanContext(&pOld->pScan);
        if ((pOld->bFlags & kVwFlagWindowless) != 0)
            DlgFreePreviewContext(pOld);
    }
    if (d.pPrinterView != nullptr) {
        EngFreeScanContext(&d.pPrinterView->pScan);
        if (EngOpenViewScanContexts(pView, d.pPrinterView) != 0)
            nResult = 1;
    }
    // Whatever the old view laid out for a window it never had is drawn afresh in this one.
    DspRequestWholeRedrawAt(&g_eng.redraw.flags);
    return nResult;
}

void DlgFreePreviewContext(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    if (g_vw.pDrawView == pView)
        g_vw.pDrawView = nullptr;
    // A document still showing through this view forgets it.
    if (DOCSTATE* hDoc = pView->hDoc; hDoc != nullptr) {
        if (hDoc->pScreenView == pView)
            hDoc->pScreenView = nullptr;
        if (g_eng.hDocCurrent == hDoc && g_eng.doc.pScreenView == pView)
            g_eng.doc.pScreenView = nullptr;
    }
    if (g_dsp.pView == pView)
        g_dsp.pView = nullptr;
    DAMreset(&pView->drawStack);
    DAMreset(&pView->fontUses);
    delete pView->pDevice;
    pView->pDevice = nullptr;
    // A printer view goes with its graphics base and its document's fonts.
    if (pView->wKind == kVwKindPrinter && g_wndUpHooks.pfnFntFreePrintView != nullptr) {
        g_wndUpHooks.pfnFntFreePrintView(pView);
        return;
    }
    EngHeapFree(pView);
}

void VwDrawDocument(VIEWSTATE* pView, DOCSTATE* hDoc, LONG x, LONG y, LONG cx, LONG cy)
{
    if (pView == nullptr || hDoc == nullptr)
        return;
    DOCSTATE* const hPrevious = g_eng.hDocCurrent;
    VIEWSTATE* const pSavedView = g_dsp.pView;
    DSPLISTS* const pSavedLists = g_dsp.pDspLists;
    const bool bOther = hDoc != hPrevious;
    if (!bOther || EngSelectDocument(hDoc) != nullptr) {
        g_dsp.pView = pView;
        // The rectangle is drawn afresh over every page it meets: the page drawer skips the
        // pages above it and stops at the first below it.
        DRAWREQ r{};
        r.mode = kDrawWholeArea;
        r.left = x;
        r.top = y;
        r.width = cx;
        r.height = cy;
        r.firstPage = 0;
        r.lastPage = 0xFFFFFFFF;
        (void)DspDrawPages(&r);
    }
    // Also after a selection that failed part-way and left the other document current.
    if (bOther && hPrevious != nullptr && g_eng.hDocCurrent != hPrevious)
        (void)EngSelectDocument(hPrevious);
    g_dsp.pView = pSavedView;
    g_dsp.pDspLists = pSavedLists;
}

// SEAM: records the call; the document-window list will drop the number's entry.
void VwDocWindowListRemove(BYTE bNumber)
{
    EngSeamRecord("VwDocWindowListRemove", bNumber);
}
