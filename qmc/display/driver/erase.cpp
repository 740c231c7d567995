// erase.cpp: the page's erase operation, DspEraseRect: the page background over a rectangle,
// with the page border's fill and the guidelines, in bands of the off-screen line.
#include "display/driver/areas.h"

#include "core/displaysettings.h"
#include "display/borderseams.h"
#include "display/driver/pageboxes.h"
#include "display/driver/picturecache.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawsetup.h"
#include "display/driver/services.h"
#include "display/driver/linebackground.h"
#include "display/dspstate.h"
#include "display/lines/dsppage.h"
#include "display/lines/pageborder.h"
#include "display/lines/textrun.h"
#include "display/viewpos.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "display/viewunits.h"

#include <algorithm>

namespace {

constexpr WORD kErMaxExtent = 0x7FFF;
constexpr DWORD kErGuideFrames = kAppGuideMargin | kAppGuideHeaderFooter;   // 0x0A

}  // namespace

bool DspHasBorderFill(const DRAWCTX* pCtx)
{
    const DRAWCTX& c = *pCtx;
    const bool bBorder = (c.mode & kDrawSingleArea) != 0 ? c.areaBorder != nullptr
                                                         : c.pageRec != nullptr && c.pageRec->borderRef != 0xFFFFFFFF;
    return bBorder && (c.flags & kDcBordersDrawn) == 0 && (VwGetDrawMode(g_dsp.pView) & kVwDrawModeColour) != 0;
}

WORD DspBandHeight(WORD wHeight)
{
    if (g_dsp.offscreenBand == 0xFFFF || g_dsp.pView == nullptr)
        return wHeight;
    const WORD b = EngMulDocUnit(g_dsp.pView, g_dsp.offscreenBand);
    return b != 0 ? b : wHeight;
}

int DspEraseRect(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height)
{
    DRAWCTX& c = *pCtx;
    VIEWSTATE* v = g_dsp.pView;
    if (width == 0 || height == 0 || width > kErMaxExtent || height > kErMaxExtent || v == nullptr)
        return 0;
    if (DspLineVisible(pCtx, x, y, width, height) == 0)
        return 0;
    const DSPPAGE* pPage = c.pageRec;
    if (pPage != nullptr && DspCurrentViewMode() == kVwViewPage) {
        // The last pixel column and row of the page keep the page's edge line.
        const WORD wPixel = EngMulDocUnit(v, 1);
        if (DWORD(x) + width >= pPage->pageWidth && (pPage->pageFlags & kDpEdgeRight) == 0 && pPage->extraRight == 0)
            width = width > wPixel ? WORD(width - wPixel) : 0;
        if (DWORD(y) + height >= DWORD(c.pageOriginY) + pPage->pageHeightPage &&
            (pPage->pageFlags & kDpEdgeBottom) == 0 && pPage->extraBottom == 0)
            height = height > wPixel ? WORD(height - wPixel) : 0;
        if (width == 0 || height == 0)
            return 0;
    }
    const bool bFill = DspHasBorderFill(pCtx);
    const bool bBoxValid = g_dspPictures.box.valid != 0;
    const VIEWOPS* ops = v->ops;

    if ((c.mode & kDrawNoFurniture) != 0) {
        if (bFill)
            DspDrawBorderRect(pCtx, x, y, width, height);
        DspDrawGuidelines(pCtx, nullptr, x, y, width, height, 0, 0);
        if (!bBoxValid)
            return 0;
        const RECT rc = VwRotateRect(x, y, width, height);
        g_dsp.invalidLeft = std::min(g_dsp.invalidLeft, rc.left);
        g_dsp.invalidTop = std::min(g_dsp.invalidTop, rc.top);
        g_dsp.invalidRight = std::max(g_dsp.invalidRight, rc.right);
        g_dsp.invalidBottom = std::max(g_dsp.invalidBottom, rc.bottom);
        // The page's boxes over the rectangle, behind the text and then in front of it.
        DRAWCTX limited = c;
        limited.clipLeft = x;
        limited.clipRight = WORD(x + width);
        limited.clipTop = y;
        limited.clipBottom = WORD(y + height);
        limited.flags &= WORD(~kDcFrontLayer);
        (void)DspDrawPageBoxes(&limited);
        limited.flags |= kDcFrontLayer;
        (void)DspDrawPageBoxes(&limited);
        DspSelectFontSlot(pCtx, c.fontSlot);
        return 1;
    }
    if (!bFill && (g_appDisplaySettings.dwGuidelineFlags & kErGuideFrames) == 0) {
        ops->FillBackground(pCtx, x, y, width, height);
        return bBoxValid ? 1 : 0;
    }
    const WORD wBand = DspBandHeight(height);
    const WORD wSavedTop = c.boxTop, wSavedHeight = c.boxHeight, wSavedLeft = c.boxLeft, wSavedWidth = c.boxWidth;
    for (DWORD yBand = y; yBand < DWORD(y) + height; yBand += wBand) {
        const WORD h = WORD(std::min<DWORD>(wBand, DWORD(y) + height - yBand));
        if (bFill) {
            c.boxLeft = x;
            c.boxTop = WORD(yBand);
            c.boxWidth = width;
            c.boxHeight = h;
            if (bBoxValid)
                g_dspPictures.box.repaint |= kDspRepaintBorder;   // the fill is drawn with the band
        }
        ops->BeginDisplayLine(pCtx, x, LONG(yBand), width, h, 0, 0);
        if (bFill && !bBoxValid)
            DspDrawBorderRect(pCtx, x, LONG(yBand), width, h);
        DspDrawGuidelines(pCtx, nullptr, x, WORD(yBand), width, h, 0, 0);
        ops->EndDisplayLine(pCtx);
        g_dspPictures.box.repaint &= BYTE(~kDspRepaintBorder);
    }
    c.boxTop = wSavedTop;
    c.boxHeight = wSavedHeight;
    c.boxLeft = wSavedLeft;
    c.boxWidth = wSavedWidth;
    return bBoxValid ? 1 : 0;
}
