// fillbackground.cpp: slot 31 on screen, DspScreenFillBackground: a rectangle erased to the page
// background (the boxes behind an area, a background image, the page border's fill, the page
// picture or the paper), and what the box picture asks to be drawn again over it.
#include "display/screen/fillbackground.h"

#include "display/borderseams.h"
#include "display/driver/pageboxes.h"
#include "display/driver/picturecache.h"
#include "display/driver/drawctx.h"
#include "display/driver/linebackground.h"
#include "display/driver/tablerow.h"
#include "display/dspstate.h"
#include "display/lines/textrun.h"
#include "display/lines/cellsides.h"
#include "display/lines/columnborder.h"
#include "display/lines/pageborder.h"
#include "display/screen/fills.h"
#include "display/screen/pagepicture.h"
#include "display/screen/screenctx.h"
#include "display/viewpos.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/enghooks.h"

#include <algorithm>

namespace {

// Output device states on which the background image is shown.
bool FbImageDevice(BYTE b)
{
    return b == 0 || b == 2 || b == 14;
}

// The paper over the pixel rectangle: white for a windowless view or, without the paper-colour
// setting, outside view mode 0; else the paper brush.
void FbPaper(HDC hdc, const VIEWSTATE* v, const RECT& rc)
{
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    // The windowless test comes first, so such a view gets white whatever the paper-colour setting
    // says.
    if ((v->bFlags & kVwFlagWindowless) != 0 || (g_dspScreenSettings.fPaperColour == FALSE && v->wViewMode != kVwViewWeb)) {
        PatBlt(hdc, rc.left, rc.top, cx, cy, WHITENESS);
        return;
    }
    // The paper brush is a cached object that DspScreenReset deletes. Here it is only selected,
    // and the old brush is put back so that the DC does not keep hold of it.
    HGDIOBJ hOld = SelectObject(hdc, DspGetPaperBrush());
    PatBlt(hdc, rc.left, rc.top, cx, cy, PATCOPY);
    SelectObject(hdc, hOld);
}

// Grows the pending rectangle to enclose both areas and never shrinks it: left and right of 10 and
// 50 widened by 40 and 90 become 10 and 90.
void FbWidenInvalid(const RECT& rc)
{
    g_dsp.invalidLeft = std::min(g_dsp.invalidLeft, rc.left);
    g_dsp.invalidTop = std::min(g_dsp.invalidTop, rc.top);
    g_dsp.invalidRight = std::max(g_dsp.invalidRight, rc.right);
    g_dsp.invalidBottom = std::max(g_dsp.invalidBottom, rc.bottom);
}

bool FbHasBorder(const DRAWCTX& c)
{
    // When a single area is drawn its border comes from the context. Otherwise the page record
    // decides, where a reference of 0xFFFFFFFF means no border.
    if ((c.mode & kDrawSingleArea) != 0)
        return c.areaBorder != nullptr;
    return c.pageRec != nullptr && c.pageRec->borderRef != 0xFFFFFFFF;
}

}  // namespace

int DspScreenFillBackground(DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height)
{
    VIEWSTATE* v = DspScreenView();
    HDC hdc = g_dspScreen.curDC;
    if (v == nullptr || hdc == nullptr)
        return 0;
    DSPBOXPICTURE& box = g_dspPictures.box;
    // Validity is taken once, before the hooks run, so the later steps agree with each other even
    // if a call changes the picture.
    const bool bBoxValid = box.valid != 0;
    bool bPainted = false;
    if (ctx != nullptr && (bBoxValid || DspPagePictureShows()) && ctx->areaKind != 0 &&
        ctx->areaKind != kDrawAreaWatermark) {
        // While printing, the document being drawn can differ from the current one, so the boxes
        // are looked up in the drawing document.
        DOCSTATE* pDoc = EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) != FALSE ? g_dsp.drawingDocument : g_eng.hDocCurrent;
        bPainted = EngCallHook(g_engHooks.pfnBoxDrawBehindArea, 0, ctx, pDoc, 0) != 0;
        // Drawing the boxes may leave another font in the DC, so the context's own slot is
        // selected again.
        DspSelectFontSlot(ctx, ctx->fontSlot);
    }
    const RECT rc = VwRotateRect(x, y, width, height);
    if (g_dspScreenSettings.fPageBackground != FALSE && g_dspScreenSettings.hPageBackground != nullptr &&
        EngCallHook(g_engHooks.pfnPrnIsPrinting, FALSE) == FALSE && FbImageDevice(EngCallHook(g_engHooks.pfnPrnOutputDeviceState, BYTE(0)))) {
        // This path does not look at bPainted: the tiles also cover boxes the hook has just drawn,
        // which is why a valid box picture's boxes are drawn again below.
        DspTileBackground(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                          g_dspScreenSettings.hPageBackground);
        if (ctx != nullptr) {
            FbWidenInvalid(rc);
            if (bBoxValid) {
                // The front-layer flag is cleared on a copy, so the caller's context keeps its
                // flags.
                DRAWCTX copy = *ctx;
                copy.flags &= WORD(~kDcFrontLayer);
                (void)DspDrawPageBoxes(&copy);
                DspSelectFontSlot(ctx, ctx->fontSlot);
            }
        }
        return 0;
    }
    if (ctx != nullptr && !bPainted) {
        if (!bBoxValid)
            box.repaint = 0;
        const DRAWCTX& c = *ctx;
        if ((box.repaint & kDspRepaintBorder) != 0 && (c.flags & kDcBordersDrawn) == 0 && c.boxWidth != 0 &&
            c.boxHeight != 0 && FbHasBorder(c)) {
            FbPaper(hdc, v, rc);
            // The fill starts at the higher of ink and box top, and its height grows by the
            // difference so that the bottom stays put: ink top 90, box top 100 and height 50 give
            // top 90 and height 60.
            const LONG top = std::min<LONG>(c.inkTop, c.boxTop);
            DspDrawBorderRect(ctx, c.boxLeft, top, c.boxWidth, LONG(c.boxTop) + c.boxHeight - top);
            bPainted = true;
        }
        // The copy follows the border fill and so lands on top of it. Source and destination
        // corners are equal because the picture is addressed in the DC's own pixel coordinates.
        if (DspPagePictureShows() &&
            DspPagePictureCopy(g_pDspPagePicture, hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, rc.left,
                               rc.top, SRCCOPY, FALSE) != 0)
            bPainted = true;
    }
    if (!bPainted)
        FbPaper(hdc, v, rc);
    if (ctx == nullptr)
        return 0;
    // What lies over the erased area, as the box picture asks.
    const BYTE bRepaint = box.repaint;
    // The bits are independent and several may be set. These calls must follow the erasing above,
    // or the background would cover what they draw.
    if ((bRepaint & kDspRepaintLineDecor) != 0)
        (void)DspRepaintLineDecor(ctx);
    if ((bRepaint & kDspRepaintColumn) != 0)
        DspReplayColumnBorder(&box, ctx);
    if ((bRepaint & kDspRepaintCell) != 0) {
        const WORD* r = box.cellRect;
        DspDrawCellBorders(ctx, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
    }
    if ((bRepaint & kDspRepaintDiagonals) != 0)
        DspDrawCellDiagonals(ctx);
    return 0;
}
