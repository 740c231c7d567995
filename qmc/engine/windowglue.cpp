// windowglue.cpp: the zoom factors, view-update requests and the table-guides command.
#include "engine/windowglue.h"

#include "core/app.h"
#include "core/dispatch.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/driver/redrawflags.h"
#include "display/dspseams.h"
#include "engine/cmdseams.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/statetest.h"
#include "files/seams.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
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

namespace {

constexpr UINT kTypeRedrawKind = 4;
constexpr DWORD kEngStateNoTypePrep = 0x10;   // typed texts go in as they are

// 1 when every parameter of the token holds a text.
bool EveryParamIsText(CQMToken* pToken)
{
    if (pToken->m_cParams == 0)
        return false;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (!pToken->ParamIsString(i) || pToken->ParamPointer(i) == nullptr)
            return false;
    }
    return true;
}

}  // namespace

int EngTypeText(CQMToken* pToken)
{
    if (g_eng.hDocActive != nullptr && g_eng.hDocCurrent != g_eng.hDocActive)
        (void)EngSelectDocument(g_eng.hDocActive);
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->readingMode != 0)
        return kEngTypeUnavailable;
    EngRequestViewUpdate(kTypeRedrawKind);
    if (pToken == nullptr || !EveryParamIsText(pToken))
        return kEngTypeBadParams;
    const int cContexts = g_engOpenContexts.cEntries;
    if (cContexts > 0)
        EngSwitchDocSlot(cContexts - 1);
    ++g_tokDispatch.wCommandDepth;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        LPCWSTR16 pwzText = static_cast<LPCWSTR16>(pToken->ParamPointer(i));
        if (!EngStateTest(&g_eng.dwStateFlags, kEngStateNoTypePrep))
            pwzText = FilPrepareTypedText(pwzText);
        FmtInsertTypedText(pwzText);
    }
    --g_tokDispatch.wCommandDepth;
    if (g_engOpenContexts.cEntries != cContexts) {
        EngSwitchDocSlot(0);
        return kEngTypeContextsChanged;
    }
    DspUpdateDisplay();
    if (g_engOpenContexts.cEntries > 0)
        EngSwitchDocSlot(0);
    return kEngTypeDone;
}
