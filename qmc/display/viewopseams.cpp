// viewopseams.cpp: the page display's view operations as far as view set-up needs them.
#include "display/viewopseams.h"

#include "display/driver/defaultops.h"
#include "docwnd/viewops.h"
#include "docwnd/viewstate.h"
#include "docwnd/vwmodule.h"
#include "docwnd/webbackground.h"
#include "engine/seamlog.h"
#include "engine/windowglue.h"

#include <algorithm>

namespace {

int DspTplSetZoom(VIEWSTATE* view, UINT percent)
{
    DspSetZoomScale(view, percent);
    return 0;
}

// SEAM: the screen set-zoom body; the display will also mark the layout for refresh and clear
// the frame's fit-zoom word.
int DspScrSetZoom(VIEWSTATE* view, UINT percent)
{
    EngSeamRecord("SetZoom", static_cast<LONG>(percent));
    DspSetZoomScale(view, percent);
    if (view != nullptr && view->wKind != kVwKindReduced)
        EngSetZoomScale(static_cast<int>(view->wZoom));
    return 0;
}

// SEAM: a screen body of the display that records its slot's name and answers 0; the display's
// screen view operations replace each.
template <UINT kSlot, class R, class... A>
void DspSetScreenStub(R (*&pfn)(A...))
{
    pfn = [](A...) -> R {
        EngSeamRecord(kViewOpNames[kSlot]);
        return 0;
    };
}

// SEAM: the screen bodies of the text pass (slot 11) and of the drawing state's pop (slot 13)
// record their slots; as the display's own bodies will, both end with the web page view's
// background image step.
int DspScrPrepareDC()
{
    EngSeamRecord(kViewOpNames[11]);
    (void)VwWebBackgroundStep(g_vw.pDrawView);
    return 0;
}

int DspScrPopDrawState()
{
    EngSeamRecord(kViewOpNames[13]);
    (void)VwWebBackgroundStep(g_vw.pDrawView);
    return 0;
}

constexpr bool DspOwnsScreenSlot(UINT slot)
{
    if (slot == 0 || slot == 1 || slot == 6)
        return true;
    if ((slot >= 11 && slot <= 20) || (slot >= 22 && slot <= 24) || (slot >= 29 && slot <= 44))
        return true;
    if (slot >= 50 && slot <= 57)
        return true;
    return slot == 62 || slot == 63 || slot == 68 || slot == 69 || slot == 72 || slot == 76 ||
           slot == 77;
}

LONG DspScaleUp(WORD wBase, UINT uPercent)
{
    const LONG l = (static_cast<LONG>(wBase) * 100 + static_cast<LONG>(uPercent) / 2) /
                   static_cast<LONG>(uPercent);
    return std::max<LONG>(1, l);
}

}  // namespace

void DspFillTemplateOps(VIEWOPS* pOps)
{
    pOps->RedrawArea = DspDefaultRedrawArea;
    pOps->BeginDraw = DspDefaultBeginDraw;
    pOps->EndDraw = DspDefaultEndDraw;
    pOps->PrepareDC = DspDefaultPrepareDC;
    pOps->SetBaselineShift = DspDefaultSetBaselineShift;
    pOps->SetLineSpacing = DspDefaultSetLineSpacing;
    pOps->SetZoom = DspTplSetZoom;
}

void DspFillScreenOps(VIEWOPS* pOps)
{
#define QM_DSP_STUB(slot, Name, Params)                                                            \
    if constexpr (DspOwnsScreenSlot(slot))                                                         \
        DspSetScreenStub<slot>(pOps->Name);
    QM_VIEWOPS(QM_DSP_STUB)
#undef QM_DSP_STUB
    pOps->SetZoom = DspScrSetZoom;
    pOps->PrepareDC = DspScrPrepareDC;
    pOps->PopDrawState = DspScrPopDrawState;
}

// SEAM: the display's zoom keeps the scales and the window size; it will also round the
// scroll positions to whole pixels.
void DspSetZoomScale(VIEWSTATE* pView, UINT uPercent)
{
    if (pView == nullptr || uPercent == 0)
        return;
    const LONG cxPixels = pView->lVisibleWidth / std::max<WORD>(1, pView->scaleH.wDen);
    const LONG cyPixels = pView->lVisibleHeight / std::max<WORD>(1, pView->scaleV.wDen);
    pView->scaleH = pView->baseScaleH;
    pView->scaleV = pView->baseScaleV;
    if (uPercent == 100) {
        pView->wZoom = 100;
    } else {
        pView->scaleH = VWSCALE{1, static_cast<WORD>(DspScaleUp(pView->baseScaleH.wDen, uPercent)), 1};
        pView->scaleV = VWSCALE{1, static_cast<WORD>(DspScaleUp(pView->baseScaleV.wDen, uPercent)), 1};
        pView->wZoom = static_cast<WORD>(static_cast<LONG>(pView->baseScaleH.wDen) * 100 /
                                         pView->scaleH.wDen);
    }
    pView->lVisibleWidth = cxPixels * pView->scaleH.wDen;
    pView->lVisibleHeight = cyPixels * pView->scaleV.wDen;
    pView->lLeftPos = std::max<LONG>(0, std::min(pView->lLeftPos, pView->lDocWidth - pView->lVisibleWidth));
    pView->lTopPos = std::max<LONG>(0, std::min(pView->lTopPos, pView->lDocHeight - pView->lVisibleHeight));
}
