// windowglue.cpp: the zoom factors, view-update requests and the table-guides command.
#include "engine/windowglue.h"

#include "core/app.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/driver/redrawflags.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>

HWND EngGetMainWnd()
{
    return g_hWndMain;
}

namespace {

// Document units (1/1200 inch) per pixel at dpi, rounded, scaled by 100 / percent.
WORD ZoomFactor(int nDpi, int nPercent)
{
    if (nDpi <= 0)
        nDpi = 96;
    return WORD(((nDpi / 2 + 1200) / nDpi) * 100 / nPercent);
}

}  // namespace

void EngSetZoomScale(int nPercent)
{
    const int nClamped = std::clamp(nPercent, kEngZoomMin, kEngZoomMax);
    HDC hdc = GetDC(nullptr);
    const int nDpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    const int nDpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(nullptr, hdc);
    g_eng.wZoomH = ZoomFactor(nDpiX, nClamped);
    g_eng.wZoomV = ZoomFactor(nDpiY, nClamped);
}

void EngRequestViewUpdate(UINT uKind)
{
    if (g_eng.pDocCur == nullptr)
        return;
    const WORD wKind = WORD(uKind);
    if ((g_eng.wViewUpdateKind & wKind) == wKind && (g_eng.bUpdateRequest & kEngUpdatePending) != 0)
        return;
    g_eng.wViewUpdateKind |= wKind;
    g_eng.bUpdateRequest |= kEngUpdatePending;
}

int EngSetTableGuides(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !pToken->IsParamIntType(0))
        return kTokBadParam;
    const LONG lValue = pToken->ParamValue(0);
    if (lValue != 0 && lValue != 1)
        return kTokBadParam;
    if (lValue == 1)
        g_eng.bTableGuides |= kEngTableGuidesOn;
    else
        g_eng.bTableGuides &= BYTE(~kEngTableGuidesOn);
    DspRequestWholeRedraw(&g_wDspRedrawRequest);
    return 0;
}
