// viewopseams.cpp: the page display's view operations as far as view set-up needs them.
#include "display/viewopseams.h"

#include "display/driver/defaultops.h"
#include "display/screen/clip.h"
#include "display/screen/fills.h"
#include "display/screen/highlight.h"
#include "display/screen/icons.h"
#include "display/screen/offscreen.h"
#include "display/screen/screenops.h"
#include "display/screen/fillbackground.h"
#include "display/screen/symbols.h"
#include "display/screen/transform.h"
#include "display/screen/zoom.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "display/wndservices.h"
#include "engine/seamlog.h"
#include "engine/windowglue.h"


namespace {

// Fills a view's operations table with the page display's functions in two layers. The template
// layer sets a few defaults; the screen layer replaces two of them, PrepareDC and SetZoom, and
// adds the drawing, pen, clip and colour slots. Both write only the members they name, so every
// other slot keeps what the caller's record held. The template's zoom goes through a small adapter
// that answers 0 whatever the scaling did.
int DspTplSetZoom(VIEWSTATE* view, UINT percent)
{
    DspSetZoomScale(view, percent);
    return 0;
}

}  // namespace

// Writes 7 of the 78 slots and clears none, so the other 71 must already hold usable values, or
// null where callers test for it.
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

// Belongs on top of the template values: run the other way round, PrepareDC and SetZoom would go
// back to the defaults. RedrawArea, BeginDraw, EndDraw, SetBaselineShift and SetLineSpacing are
// not written here and carry over.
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
    // Goes with the next slot, whose answer of 1 sends a code here.
    pOps->DrawSymbol = DspScreenDrawSymbol;
    pOps->ShowsCodeAsSymbol = DspScreenShowsCodeAsSymbol;
    pOps->ShiftOrigin = DspScreenShiftOrigin;
    pOps->DrawCodeIcon = DspScreenDrawCodeIcon;
    pOps->DrawButtonFrame = DspScreenDrawButtonFrame;
    pOps->FillSolid = DspScreenFillSolid;
    pOps->GetPenOffset = DspScreenGetPenOffset;
    // The numbers run against the slot order: slot 76 takes colour 2 and slot 77 colour 1. Both
    // share one signature, so a swap would still compile.
    pOps->SetUnderlineColor = DspScreenSetFillColor2;
    pOps->SetHighlightColor = DspScreenSetFillColor1;
}
