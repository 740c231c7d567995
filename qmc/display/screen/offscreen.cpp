// offscreen.cpp: slots 41 and 42, display lines composed off screen.
#include "display/screen/offscreen.h"

#include "display/driver/drawsetup.h"
#include "display/screen/screenctx.h"
#include "display/screen/screenops.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/panelayout.h"
#include "engine/enghooks.h"
#include "platform/win/wingdi.h"
#include "display/dspstate.h"

#include <utility>

namespace {

// The field that holds the DC a mode composes in (and, while it does, the window's DC).
HDC& OffDCOf(UINT mode)
{
    // Returned by reference so that std::swap can exchange the field itself with curDC. The same
    // call then reaches the off-screen DC before the swap and the window's DC after it.
    return mode == kDspLineModeAlternate ? g_dspScreen.altDC : g_dspScreen.lineDC;
}

}  // namespace

int DspScreenBeginLine(DRAWCTX* ctx, LONG x, LONG y, LONG width, LONG height, LONG baseline, UINT mode)
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr)
        return 0;
    if (v->wViewMode == kVwViewWeb)
        mode = 0;
    if (ctx != nullptr)
        EngCallHook(g_engHooks.pfnGfxDrawElementMarker, ctx);
    VWRECT16& pl = v->draw.pendingLine;
    pl = VWRECT16{static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(width), static_cast<WORD>(height),
                  0};
    g_dspScreen.pendingInvert = DSPRECT16{};
    const WORD wRoom = mode == kDspLineModeAlternate ? g_dspScreen.altDCHeight : g_dspScreen.lineDCHeight;
    const HDC hOff = OffDCOf(mode);
    const WORD wPixels = DspDocToPixelsYDiv(v, static_cast<WORD>(height + baseline));
    // The test for kVwDrawLineOffscreen keeps a line already off screen from being swapped a
    // second time, which would put the window's DC back into curDC.
    if (g_dspScreenSettings.fOffscreenLines && v->draw.pageAngle == 0 && (v->draw.drawFlags & kVwDrawIntoWindow) != 0 &&
        hOff != nullptr && (v->draw.drawFlags & kVwDrawLineOffscreen) == 0 && wPixels <= wRoom) {
        // Kept for DspScreenEndLine, because the local offset is set to 0 below.
        pl.wExtra = static_cast<WORD>(baseline);
        std::swap(g_dspScreen.curDC, OffDCOf(mode));
        v->draw.drawFlags |= kVwDrawLineOffscreen;
        if (mode == kDspLineModeAlternate)
            v->draw.drawFlags |= kVwDrawMemoryDC;
        // Maps the line's top to row 0 of the bitmap, so drawing code goes on using window
        // coordinates: with a snapped top of 300, a pixel drawn at y 300 lands in row 0.
        SetWindowOrgEx(g_dspScreen.curDC, 0, DspSnapToPixelYSigned(v, y + g_dspScreen.originY), nullptr);
        DspMoveToPen();
        // The bitmap still holds an earlier line, so the whole height is erased. With y 1000,
        // height 240 and offset 40, direct drawing erases 1040 to 1240, off-screen drawing 1000 to
        // 1240.
        baseline = 0;
    }
    const VIEWSTATE* pCur = g_dsp.pView != nullptr && g_dsp.pView->ops != nullptr ? g_dsp.pView : v;
    if (pCur->ops != nullptr)
        (void)pCur->ops->FillBackground(ctx, x, y + baseline, width, height - baseline);
    return 0;
}

int DspScreenEndLine(DRAWCTX* /*ctx*/)
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr)
        return 0;
    VWRECT16& pl = v->draw.pendingLine;
    if ((v->draw.drawFlags & kVwDrawLineOffscreen) != 0) {
        const UINT mode = (v->draw.drawFlags & kVwDrawMemoryDC) != 0 ? kDspLineModeAlternate : 0;
        // The record holds WORDs; the cast brings back a negative position, so a stored 65516 is
        // read as -20.
        const LONG x = static_cast<SHORT>(pl.x) + g_dspScreen.originX;
        const LONG y = static_cast<SHORT>(pl.y) + g_dspScreen.originY;
        const LONG left = FrmScaleX(v, x);
        const LONG top = FrmScaleY(v, y);
        // Sizes are differences of scaled edges, not scaled sizes, so rounding leaves no gap
        // between neighbouring rectangles.
        const LONG cx = FrmScaleX(v, x + pl.cx) - left;
        const LONG cy = FrmScaleY(v, y + pl.cy) - top;
        const LONG cyAbove = FrmScaleY(v, y + static_cast<SHORT>(pl.wExtra)) - top;
        DspHideCaretOver(static_cast<SHORT>(pl.x), static_cast<SHORT>(pl.y), pl.cx, pl.cy);
        const HDC hOff = g_dspScreen.curDC;
        const HDC hWin = OffDCOf(mode);
        BitBlt(hWin, left, top, cx, cyAbove, hOff, left, top, SRCPAINT);
        // With top 300, cy 20 and cyAbove 4, the first copy covers rows 300 to 303 and this one
        // rows 304 to 319.
        BitBlt(hWin, left, top + cyAbove, cx, cy - cyAbove, hOff, left, top + cyAbove, SRCCOPY);
        const DSPRECT16& inv = g_dspScreen.pendingInvert;
        // Inverted on the window after both copies, which would otherwise paint over it.
        if (inv.cx != 0)
            PatBlt(hWin, inv.x, inv.y, inv.cx, inv.cy, DSTINVERT);
        g_dspScreen.pendingInvert = DSPRECT16{};
        SetWindowOrgEx(hOff, 0, 0, nullptr);
        std::swap(g_dspScreen.curDC, OffDCOf(mode));
        v->draw.drawFlags &= static_cast<BYTE>(~(kVwDrawLineOffscreen | kVwDrawMemoryDC | 0x08));
        DspMoveToPen();
    }
    pl.cx = 0;
    pl.cy = 0;
    return 0;
}
