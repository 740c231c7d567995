// defaultops.cpp: the display's bodies of the view-operations template's slots 4, 9, 10, 11, 21
// and 28.
#include "display/driver/defaultops.h"

#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"

// Runs one redraw through the view's own operation table, so a step the view replaces is used here
// too. The default BeginDraw publishes the view in g_vw.pDrawView, the steps without a view
// argument act on that pointer, and EndDraw clears it, so their values must be set between the
// two.
int DspDefaultRedrawArea(VIEWSTATE* pView, LONG x, LONG y, LONG cx, LONG cy)
{
    if (pView == nullptr || pView->pfnDraw == nullptr || pView->hDoc == nullptr || pView->ops == nullptr)
        return 0;
    // One zero extent replaces all four values: x 50, cx 0, cy 200 draws the whole visible area,
    // not a strip at 50.
    if (cx == 0 || cy == 0) {
        x = pView->lLeftPos;
        y = pView->lTopPos;
        cx = pView->lVisibleWidth;
        cy = pView->lVisibleHeight;
    }
    const VIEWOPS* ops = pView->ops;
    ops->BeginDraw(pView);
    ops->ClearPartialDraw();
    ops->PrepareDC();
    pView->pfnDraw(pView, pView->hDoc, x, y, cx, cy);
    return ops->EndDraw();
}

int DspDefaultBeginDraw(VIEWSTATE* pView)
{
    g_vw.pDrawView = pView;
    return 0;
}

int DspDefaultEndDraw()
{
    g_vw.pDrawView = nullptr;
    return 0;
}

int DspDefaultPrepareDC()
{
    VIEWSTATE* v = g_vw.pDrawView;
    if (v == nullptr)
        return 0;
    VWDRAWSTATE& d = v->draw;
    d.dwFirst = 0;
    d.pageX = 0;
    d.pageY = 0;
    d.penX = 0;
    d.penY = 0;
    d.curFont = nullptr;
    d.textRgb = 0;
    d.fillColor1 = 0;
    d.fillColor2 = 0;
    d.textFlags = 0;
    d.lineFlags = 0;
    d.justify = VWJUSTIFY{};
    d.segment = VWSEGMENT{};
    d.lineSpacing = VWSPACING{};
    d.hiliteKind = kVwNoHilite;
    d.pendingLine = VWRECT16{};
    return 0;
}

int DspDefaultSetBaselineShift(LONG lShift)
{
    if (VIEWSTATE* v = g_vw.pDrawView)
        v->draw.textRaise = static_cast<SHORT>(lShift);
    return 0;
}

int DspDefaultSetLineSpacing(LONG lAbove, LONG lBelow, LONG /*lUnused*/)
{
    // PrepareDC resets this pair, so spacing set before it is lost. Each value keeps its low 16
    // bits, unsigned: -1 is stored as 65535.
    if (VIEWSTATE* v = g_vw.pDrawView)
        v->draw.lineSpacing = VWSPACING{static_cast<WORD>(lAbove), static_cast<WORD>(lBelow)};
    return 0;
}

void DspNoOp()
{
}
