// clip.cpp: slots 50 to 55, the clip levels of the screen.
#include "display/screen/clip.h"

#include "display/screen/screenctx.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "platform/win/wingdi.h"

namespace {

// Regions are made small and overwritten by copying into them.
HRGN ClipNewRegion()
{
    // GetClipRgn and CombineRgn write only into a region that already exists, so the size here
    // doesn't matter.
    return CreateRectRgn(0, 0, 5, 5);
}

// Takes the handle by reference and nulls it, because a null handle is what the other functions
// test for "no region"; a second delete then does nothing.
void ClipDelete(HRGN& h)
{
    if (h != nullptr)
        DeleteObject(h);
    h = nullptr;
}

// A copy of the base region as the working region; FALSE when it cannot be made.
BOOL ClipMakeWorkCopy()
{
    ClipDelete(g_dspScreen.workClipRgn);
    g_dspScreen.workClipRgn = ClipNewRegion();
    if (g_dspScreen.workClipRgn == nullptr)
        return FALSE;
    // The copy keeps the base whole while rectangles are cut out of the working region.
    CombineRgn(g_dspScreen.workClipRgn, g_dspScreen.baseClipRgn, nullptr, RGN_COPY);
    return TRUE;
}

}  // namespace

BOOL DspEnsureBaseClipRegion()
{
    const VIEWSTATE* v = g_dspScreen.curView;
    if (g_dspScreen.baseClipRgn == nullptr) {
        // Without a view both sizes are 0 and the base starts as an empty region.
        const LONG cx = v != nullptr ? static_cast<LONG>(VwDocToPixelsX(v, static_cast<DWORD>(v->lVisibleWidth))) : 0;
        const LONG cy = v != nullptr ? static_cast<LONG>(VwDocToPixelsY(v, static_cast<DWORD>(v->lVisibleHeight))) : 0;
        g_dspScreen.baseClipRgn = CreateRectRgn(0, 0, cx, cy);
        if (g_dspScreen.baseClipRgn == nullptr)
            return FALSE;
    }
    HRGN hDC = ClipNewRegion();
    // GetClipRgn answers 1 only when the DC has a clip region; on 0 (none) or -1 (error) the base
    // stays as it was.
    if (hDC != nullptr && g_dspScreen.curDC != nullptr && GetClipRgn(g_dspScreen.curDC, hDC) == 1)
        CombineRgn(g_dspScreen.baseClipRgn, hDC, nullptr, RGN_COPY);
    if (hDC != nullptr)
        DeleteObject(hDC);
    return TRUE;
}

int DspScreenPushClip()
{
    const HDC hdc = g_dspScreen.curDC;
    if (hdc == nullptr)
        return 0;
    // Done before SaveDC, so the saved state holds a stock font and the RestoreDC in
    // DspScreenPopClip selects that one again.
    SelectObject(hdc, GetStockObject(DEVICE_DEFAULT_FONT));
    SaveDC(hdc);
    ClipDelete(g_dspScreen.workClipRgn);
    if (!DspEnsureBaseClipRegion())
        return 0;
    (void)ClipMakeWorkCopy();
    ++g_dspScreen.clipDepth;
    return 0;
}

int DspScreenSetClipRect(LONG left, LONG top, LONG right, LONG bottom)
{
    const RECT rc = VwRotateRect(left, top, right - left, bottom - top);
    HRGN h = CreateRectRgnIndirect(&rc);
    if (h == nullptr)
        return 0;
    if (g_dspScreen.baseClipRgn == nullptr) {
        // The global takes over the new region here; in the other branch it is only copied, so it
        // must be deleted.
        g_dspScreen.baseClipRgn = h;
    } else {
        CombineRgn(g_dspScreen.baseClipRgn, h, nullptr, RGN_COPY);
        DeleteObject(h);
    }
    // The new rectangle replaces the working region too, which drops all cuts made so far.
    if (g_dspScreen.workClipRgn != nullptr)
        CombineRgn(g_dspScreen.workClipRgn, g_dspScreen.baseClipRgn, nullptr, RGN_COPY);
    if (g_dspScreen.curDC != nullptr)
        SelectClipRgn(g_dspScreen.curDC, g_dspScreen.baseClipRgn);
    return 0;
}

int DspScreenExcludeClipRect(LONG left, LONG top, LONG right, LONG bottom)
{
    // Cutting also works with no level open: both regions are then made on the spot.
    if (g_dspScreen.workClipRgn == nullptr && (!DspEnsureBaseClipRegion() || !ClipMakeWorkCopy()))
        return 0;
    RECT rc = VwRotateRect(left, top, right - left, bottom - top);
    // The far edges count as covered, so the cut goes one pixel further right and down.
    ++rc.right;
    // With rc.bottom 20 the region ends at 21 and, as GDI leaves out the far edge, row 20 is still
    // cut.
    ++rc.bottom;
    HRGN h = CreateRectRgnIndirect(&rc);
    if (h == nullptr)
        return 0;
    // Cuts add up here, but the DC doesn't change until DspScreenApplyClip.
    CombineRgn(g_dspScreen.workClipRgn, g_dspScreen.workClipRgn, h, RGN_DIFF);
    DeleteObject(h);
    return 0;
}

int DspScreenBeginExcludeClip()
{
    return 0;
}

int DspScreenApplyClip()
{
    // SelectClipRgn copies the region, so the working one stays owned here and can be cut further.
    if (g_dspScreen.workClipRgn != nullptr && g_dspScreen.curDC != nullptr)
        SelectClipRgn(g_dspScreen.curDC, g_dspScreen.workClipRgn);
    return 0;
}

void DspScreenForgetClip()
{
    ClipDelete(g_dspScreen.baseClipRgn);
    ClipDelete(g_dspScreen.workClipRgn);
    g_dspScreen.clipDepth = 0;
}

int DspScreenPopClip()
{
    const HDC hdc = g_dspScreen.curDC;
    // -1 takes back the latest SaveDC, and with it the clip the DC had before the push.
    if (hdc != nullptr)
        RestoreDC(hdc, -1);
    // The depth stays at 0 for a pop without a push.
    if (g_dspScreen.clipDepth > 0)
        --g_dspScreen.clipDepth;
    // With both regions gone, the next push or cut builds its base anew from the restored DC.
    if (g_dspScreen.clipDepth == 0 || g_dspScreen.workClipRgn != nullptr) {
        ClipDelete(g_dspScreen.baseClipRgn);
        ClipDelete(g_dspScreen.workClipRgn);
    }
    // The restored DC's clip is the base of the level below.
    HRGN h = g_dspScreen.baseClipRgn != nullptr ? ClipNewRegion() : nullptr;
    // Reached with a region only if the base outlived the step above: a level is still open and
    // there was no working region.
    if (h != nullptr && hdc != nullptr && GetClipRgn(hdc, h) == 1) {
        CombineRgn(g_dspScreen.baseClipRgn, h, nullptr, RGN_COPY);
        (void)ClipMakeWorkCopy();
    } else {
        ClipDelete(g_dspScreen.workClipRgn);
    }
    if (h != nullptr)
        DeleteObject(h);
    g_dspScreen.textDC = nullptr;
    return 0;
}
