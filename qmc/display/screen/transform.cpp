// transform.cpp: slots 0 and 1 of the screen table.
#include "display/screen/transform.h"

#include "display/screen/screenctx.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/wingdi.h"

int DspScreenPushTransform(LONG x, LONG y, LONG width, LONG height, UINT e1, UINT e2, DWORD e3, DWORD e4)
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr)
        return 0;
    // Step 1: the caret out of the way of what is drawn.
    if ((g_dspScreen.screenFlags & kDspScrCaretShown) != 0 && (v->draw.drawFlags & kVwDrawLineOffscreen) == 0 &&
        DspRectHitsCaret(x, y, width, height))
        DspHideCaretForDrawing();
    // Step 2: the screen device draws into the drawing DC.
    if (v->pDevice != nullptr && v->pDevice->DisplayKind() == kGiDisplayWindow)
        (void)static_cast<CGIWINDISPLAY*>(v->pDevice)->DCSet(g_dspScreen.curDC);
    // Steps 3 and 4: the page transform, reused while its key holds.
    return VwViewOpsTemplate().PushTransform(x, y, width, height, e1, e2, e3, e4);
}

int DspScreenPopTransform()
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr)
        return 0;
    (void)VwViewOpsTemplate().PopTransform();
    if ((v->bFlags & kVwFlagNoTransformKey) == 0)
        return 0;
    g_dspScreen.textDC = nullptr;
    if (g_dspScreen.curDC != nullptr) {
        SetBkMode(g_dspScreen.curDC, TRANSPARENT);
        SetBkColor(g_dspScreen.curDC, DspGetPaperColor());
    }
    return 0;
}
