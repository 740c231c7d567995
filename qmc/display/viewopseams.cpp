// viewopseams.cpp: the page display's view operations as far as view set-up needs them.
#include "display/viewopseams.h"

#include "display/driver/defaultops.h"
#include "display/screen/clip.h"
#include "display/screen/fills.h"
#include "display/screen/icons.h"
#include "display/screen/offscreen.h"
#include "display/screen/screenops.h"
#include "display/screen/screenseams.h"
#include "display/screen/symbols.h"
#include "display/screen/transform.h"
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
    pOps->PushTransform = DspScreenPushTransform;
    pOps->PopTransform = DspScreenPopTransform;
    pOps->DrawDropBar = DspScreenTrackBar;
    pOps->PrepareDC = DspScreenPrepareDC;
    pOps->PushDrawState = DspScreenPushDrawState;
    pOps->PopDrawState = DspScreenPopDrawState;
    pOps->MoveOrigin = DspScreenMoveOrigin;
    pOps->SetPageOrigin = DspScreenSetPageOrigin;
    pOps->SetAttributes = DspScreenSetAttributes;
    pOps->SetFont = DspScreenSetFont;
    pOps->SetTextColor = DspScreenSetTextColor;
    pOps->SetPenPosition = DspScreenSetPenPosition;
    pOps->MovePen = DspScreenMovePen;
    pOps->PenToX = DspScreenPenToX;
    pOps->PenTo = DspScreenPenTo;
    pOps->PenAdvance = DspScreenPenAdvance;
    pOps->TextOut = DspScreenTextOut;
    pOps->TextOutWidths = DspScreenTextOutWidths;
    pOps->FillBackground = DspScreenFillBackground;
    pOps->InvertRect = DspScreenInvertRect;
    pOps->InvertQuad = DspScreenInvertQuad;
    pOps->CornerMark = DspScreenCornerMark;
    pOps->FillRect = DspScreenFillRect;
    pOps->DrawGuideLine = DspScreenDrawGuideLine;
    pOps->DrawRectSides = DspScreenDrawRectSides;
    pOps->DrawPageFrame = DspScreenDrawPageFrame;
    pOps->MarkPartialDraw = DspScreenMarkPartialDraw;
    pOps->ClearPartialDraw = DspScreenClearPartialDraw;
    pOps->BeginDisplayLine = DspScreenBeginLine;
    pOps->EndDisplayLine = DspScreenEndLine;
    pOps->SetZoom = DspScreenSetZoom;
    pOps->SetViewMode = DspScreenSetViewMode;
    pOps->SetClipRect = DspScreenSetClipRect;
    pOps->ExcludeClipRect = DspScreenExcludeClipRect;
    pOps->PushClip = DspScreenPushClip;
    pOps->PopClip = DspScreenPopClip;
    pOps->BeginExcludeClip = DspScreenBeginExcludeClip;
    pOps->ApplyClip = DspScreenApplyClip;
    pOps->DrawSymbol = DspScreenDrawSymbol;
    pOps->ShowsCodeAsSymbol = DspScreenShowsCodeAsSymbol;
    pOps->ShiftOrigin = DspScreenShiftOrigin;
    pOps->DrawCodeIcon = DspScreenDrawCodeIcon;
    pOps->DrawButtonFrame = DspScreenDrawButtonFrame;
    pOps->FillSolid = DspScreenFillSolid;
    pOps->GetPenOffset = DspScreenGetPenOffset;
    pOps->SetUnderlineColor = DspScreenSetFillColor2;
    pOps->SetHighlightColor = DspScreenSetFillColor1;
}

// SEAM: the display's zoom keeps the scales and the window size and records its call; it will
// also round the scroll positions to whole pixels.
void DspSetZoomScale(VIEWSTATE* pView, UINT uPercent)
{
    EngSeamRecord("DspSetZoomScale", static_cast<LONG>(uPercent));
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
