// devgrid.cpp: the device grid of border drawing: the document units of one device pixel on each
// axis, snapping to it and rounding rectangles through the device, so that the pieces of a
// border meet without gaps or overlaps at any zoom.
#include "boxes/draw/devgrid.h"

#include "display/screen/boxcache.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/driver/drawsetup.h"
#include "display/dspstate.h"

BOXDRAWSTATE g_boxDraw;

namespace {

// a * b / c without overflow of the product (a 32-by-16-bit multiply-divide); c of 0 counts as 1.
LONG MulDiv32(LONG a, LONG b, LONG c)
{
    return LONG((long long)a * b / (c != 0 ? c : 1));
}

LONG FloorTo(LONG v, LONG g)
{
    // Integer division truncates toward zero, which for a negative coordinate is its ceiling;
    // the grid wants the floor so that a piece left of the origin keeps its width.
    const LONG q = v / g;
    return (v % g != 0 && v < 0 ? q - 1 : q) * g;
}

}  // namespace

CGIBASE* BoxDrawDevice()
{
    const VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr)
        return nullptr;
    return v->gfxBase != nullptr ? v->gfxBase : v->pDevice;
}

int BoxIsPrinterView(const VIEWSTATE* pView)
{
    if (pView == nullptr || pView->wViewMode != kBdaPrintView) {
        g_boxDraw.fResKnown = false;
        return 0;
    }
    if (!g_boxDraw.fResKnown) {
        LONG x = 0, y = 0;
        if (!DspQueryPrinterResolution(&x, &y) || x < 1 || y < 1)
            return 0;
        g_boxDraw.lDpiX = x;
        g_boxDraw.lDpiY = y;
        g_boxDraw.fResKnown = true;
    }
    return 1;
}

LONG BoxDeviceUnitsX(const VIEWSTATE* pView, LONG lPixels)
{
    if (BoxIsPrinterView(pView))
        return MulDiv32(lPixels, 1200, g_boxDraw.lDpiX);
    // The inverse of the display's horizontal conversion (DspBoxToPixelX): the units a pixel of
    // the view's horizontal scale covers.
    if (pView == nullptr)
        return lPixels;
    const LONG lDen = pView->scaleH.wDen != 0 ? pView->scaleH.wDen : 1;
    const LONG lMul = pView->scaleH.nFactor > 0 ? pView->scaleH.nFactor : 1;
    return lPixels * lDen / lMul;
}

LONG BoxDeviceUnitsY(const VIEWSTATE* pView, LONG lDistance)
{
    if (BoxIsPrinterView(pView))
        return MulDiv32(lDistance, g_boxDraw.lDpiY, 1200);
    if (pView == nullptr)
        return lDistance;
    // The view's vertical conversion works on 16-bit distances: larger ones go in pieces.
    const LONG lMag = lDistance < 0 ? -lDistance : lDistance;
    LONG lPixels = 0;
    LONG lRest = lMag;
    const LONG lUnit = pView->scaleV.wDen != 0 ? pView->scaleV.wDen : 1;
    const LONG lChunk = (0x7FFF / lUnit) * lUnit;   // whole pixels, so the pieces add up exactly
    while (lRest > lChunk) {
        lPixels += lChunk / lUnit;
        lRest -= lChunk;
    }
    lPixels += DspDocToPixelsYDiv(pView, WORD(lRest));
    return lDistance < 0 ? -lPixels : lPixels;
}

LONG BoxDocUnitsY(const VIEWSTATE* pView, LONG lPixels)
{
    if (BoxIsPrinterView(pView))
        return MulDiv32(lPixels, 1200, g_boxDraw.lDpiY);
    return DspBoxToDocY(pView, lPixels);
}

void BoxSetDeviceGrid()
{
    const VIEWSTATE* v = g_dsp.pView;
    g_boxDraw.ux = BoxDeviceUnitsX(v, 1);
    g_boxDraw.uy = BoxDocUnitsY(v, 1);
    if (g_boxDraw.ux <= 0)
        g_boxDraw.ux = 1;
    if (g_boxDraw.uy <= 0)
        g_boxDraw.uy = 1;
}

void BoxSnapRect(POINT* pTopLeft, POINT* pBottomRight)
{
    pTopLeft->x = FloorTo(pTopLeft->x, g_boxDraw.ux);
    pBottomRight->x = FloorTo(pBottomRight->x, g_boxDraw.ux);
    pTopLeft->y = FloorTo(pTopLeft->y, g_boxDraw.uy);
    pBottomRight->y = FloorTo(pBottomRight->y, g_boxDraw.uy);
}

void BoxRectToDevice(POINT* pTopLeft, POINT* pBottomRight)
{
    BoxSetDeviceGrid();
    const VIEWSTATE* v = g_dsp.pView;
    const auto x = [v](LONG d) {
        const LONG px = BoxIsPrinterView(v) ? MulDiv32(d, g_boxDraw.lDpiX, 1200) : DspBoxToPixelX(v, d);
        return BoxDeviceUnitsX(v, px);
    };
    const auto y = [v](LONG d) { return BoxDocUnitsY(v, BoxDeviceUnitsY(v, d)); };
    pTopLeft->x = x(pTopLeft->x);
    pTopLeft->y = y(pTopLeft->y);
    pBottomRight->x = x(pBottomRight->x) - 1;
    pBottomRight->y = y(pBottomRight->y) - 1;
}

void BoxTransformRectScreen(RECT* pRect)
{
    BoxSetDeviceGrid();
    POINT tl{pRect->left, pRect->top}, br{pRect->right, pRect->bottom};
    BoxSnapRect(&tl, &br);
    *pRect = RECT{tl.x, tl.y, br.x, br.y};
}

void BoxTransformRectPrint(RECT* pRect)
{
    POINT tl{pRect->left, pRect->top}, br{pRect->right, pRect->bottom};
    BoxRectToDevice(&tl, &br);
    *pRect = RECT{tl.x, tl.y, br.x, br.y};
}

WORD BoxSnapThickness(WORD t, LONG g, WORD wBelow)
{
    const WORD wg = WORD(g > 0 ? g : 1);
    const WORD n = WORD(t / wg);
    if (n < 1)
        return wBelow;
    return WORD(wg * (n - 1) + 1);
}
