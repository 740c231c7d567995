// zoomcmds.cpp: the zoom commands of the document windows and the program-wide zoom choice.
#include "dialogs/21/zoomcmds.h"

#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/exec.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "display/wndservices.h"
#include "docwnd/panechrome.h"
#include "docwnd/screen.h"
#include "docwnd/seams.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "format/interp/services.h"
#include "frame/docwndinfo.h"
#include "frame/doclayout.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "graphics/lineseams.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

constexpr WORD kCmdViewZoom = 0x017F;              // the view's zoom command (no name)
constexpr WORD kQueryCurrentViewZoom = 0x40F1;     // the current view's zoom
constexpr WORD kViewFlagFitKinds = 0x02;           // view flags: a fitted zoom sets the kind
constexpr WORD kDisplayModeDraftParam = 2;         // DisplayMode's parameters
constexpr WORD kDisplayModePageParam = 3;
// The display modes the full-page toggle remembers: the view mode plus one, so that 0 can mean
// that the toggle is not active.
constexpr WORD kToggleModeDraft = 1;
constexpr WORD kToggleModePage = 2;

// The second copy of the program-wide kind, by which a fitting command sees a change.
WORD s_wKindSeen = kZoomKindPercent;

// The display mode of the current window as the toggle counts it.
WORD CurrentDisplayMode()
{
    return WORD(VwViewMode() + 1);
}

// The current view's zoom percentage, as the view reports it after a zoom (0 without a view).
WORD CurrentViewZoom()
{
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kQueryCurrentViewZoom, nullptr, 0, &cCells);
    const WORD wZoom = pCells != nullptr && cCells > 0 ? WORD(pCells[0].GetValue()) : 0;
    (void)EngParamArrayFree(pCells);
    return wZoom;
}

// Sends the view's zoom command with a zoom value.
void SendViewZoom(LONG lValue)
{
    CQMToken tok(kCmdViewZoom);
    if (tok.SetParamCount(1) != 0 && tok.SetParamU16(0, WORD(lValue)) != 0)
        (void)tok.Send();
}

// Sends DisplayZoom with a zoom value.
void SendDisplayZoom(LONG lValue)
{
    CQMToken tok(kCmdDisplayZoom);
    if (tok.SetParamCount(1) != 0 && tok.SetParamU16(0, WORD(lValue)) != 0)
        (void)tok.Send();
}

// The program-wide choice changed: marked for the display settings and written.
void WriteZoomChoice()
{
    g_cmdSettingFlags.fDisplay = 1;
    (void)CmdSaveDisplaySettings();
}

// Follows the zoom in the window's ruler when it shows.
void RefreshRuler(HWND hFrame, BOOL fShown)
{
    if (hFrame != nullptr && fShown)
        FrmRefreshRuler(hFrame, -1, FALSE);
}

// The zoom value that stands for the window's present zoom: its fitted mode, or its percentage
// (the view's own when the window keeps none).
LONG PresentZoomValue(const DOCWNDINFO* pInfo)
{
    switch (g_appDisplaySettings.wZoomType) {
    case kZoomKindMarginWidth: return kZoomValueMarginWidth;
    case kZoomKindPageWidth: return kZoomValuePageWidth;
    case kZoomKindFullPage: return kZoomValueFullPage;
    default: break;
    }
    const WORD wPercent = pInfo != nullptr ? pInfo->zoomPercent : 0;
    return wPercent != 0 ? wPercent : CurrentViewZoom();
}

}  // namespace

WORD DlgZoomKindOf(LONG lValue)
{
    switch (SHORT(lValue)) {
    case kZoomValueMarginWidth: return kZoomKindMarginWidth;
    case kZoomValuePageWidth: return kZoomKindPageWidth;
    case kZoomValueFullPage: return kZoomKindFullPage;
    default: return kZoomKindPercent;
    }
}

LONG DlgZoomNextStep(LONG lFrom, bool fIn)
{
    // C++ division truncates toward zero, as the stepping rule wants.
    const LONG l = fIn ? lFrom + (25 * (lFrom - 25)) / 375 + 25 : lFrom + (25 * (25 - lFrom)) / 375 - 25;
    return fIn ? std::min(l, kZoomStepMax) : std::max(l, kZoomStepMin);
}

int DlgDisplayZoom(CQMToken* pToken)
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    const BOOL fRuler = hFrame != nullptr && FrmRulerShown(hFrame);
    if (pInfo != nullptr && pInfo->paneWnd != nullptr)
        SetFocus(pInfo->paneWnd);
    VwShowCaret(0);
    GfxDismissToolPopup();
    {
        CQMToken zoom(kCmdViewZoom);
        if (pToken->m_cParams > 0 && zoom.SetParamCount(1) != 0) {
            EngCopyTokenParams(&zoom, 0, &pToken->Param(0), 0, 1, 0);
            (void)zoom.Send();
        }
    }
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    const LONG lValue = pToken->m_cParams > 0 ? pToken->GetParamShort(0) : 0;
    const WORD wKind = DlgZoomKindOf(lValue);
    const bool fChanged = d.wZoomType != wKind || (wKind == kZoomKindPercent && d.wZoomPercent != WORD(lValue));
    if (wKind == kZoomKindPercent && lValue > 0)
        d.wZoomPercent = WORD(lValue);
    d.wZoomType = wKind;
    s_wKindSeen = wKind;
    if (pInfo != nullptr) {
        pInfo->zoomPercent = d.wZoomPercent;
        pInfo->fitZoom = wKind;
    }
    if (fChanged)
        WriteZoomChoice();
    if (hFrame != nullptr)
        AppRefreshDocWindow(hFrame);
    RefreshRuler(hFrame, fRuler);
    return 0;
}

int DlgZoomToFit(CQMToken* pToken)
{
    GfxDismissToolPopup();
    const bool fParam = pToken->HasParam(0) != FALSE;
    LONG lValue = kZoomValuePageWidth;
    if (pToken->m_wNumber == kCmdZoomToFullPage)
        lValue = kZoomValueFullPage;
    else if (pToken->m_wNumber == kCmdZoomToMarginWidth)
        lValue = kZoomValueMarginWidth;
    if (lValue == kZoomValueFullPage && g_vwVisibility.dwHorzBar == 2)
        CmdSetVisibilityState(TRUE, g_vwVisibility.dwHorzBar, g_vwVisibility.dwBrowse);
    SendViewZoom(lValue);
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    WORD wKind = d.wZoomType;
    if (g_eng.doc.wContextKind == 0 || (VwViewFlags() & kViewFlagFitKinds) != 0)
        wKind = DlgZoomKindOf(lValue);
    if (wKind != s_wKindSeen && !fParam) {
        d.wZoomType = wKind;
        s_wKindSeen = wKind;
        WriteZoomChoice();
    }
    if (pInfo != nullptr) {
        pInfo->zoomPercent = CurrentViewZoom();
        pInfo->fitZoom = DlgZoomKindOf(lValue);
        RefreshRuler(pInfo->frameWnd, FrmRulerShown(pInfo->frameWnd));
    }
    return 0;
}

int DlgPageZoomFull(CQMToken* /*pToken*/)
{
    CmdBeginWaitCursor();
    (void)EngStatusNotifyA(1);
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr) {
        if (pInfo->toggleDisplayMode != 0) {
            // Back to the display mode and the zoom the window had before.
            if (pInfo->toggleDisplayMode != kToggleModePage)
                (void)TokSendIntegers(kCmdDisplayMode, {pInfo->toggleDisplayMode == kToggleModeDraft
                                                            ? kDisplayModeDraftParam
                                                            : kDisplayModePageParam});
            SendDisplayZoom(pInfo->toggleZoom);
            if (DOCWNDINFO* pNow = FrmCurDocWndInfo(); pNow != nullptr)
                pNow->toggleDisplayMode = 0;
        } else {
            pInfo->toggleZoom = SHORT(PresentZoomValue(pInfo));
            const WORD wMode = CurrentDisplayMode();
            if (wMode != kToggleModePage)
                (void)TokSendIntegers(kCmdViewPage, {});
            (void)TokSendIntegers(kCmdZoomToFullPage, {});
            if (DOCWNDINFO* pNow = FrmCurDocWndInfo(); pNow != nullptr)
                pNow->toggleDisplayMode = wMode;
        }
    }
    (void)EngStatusNotifyB(1);
    CmdEndWaitCursor();
    return 0;
}

int DlgZoomStep(CQMToken* pToken)
{
    const bool fIn = pToken->m_wNumber != kCmdZoomOut;
    (void)EngStatusNotifyA(1);
    g_appDisplaySettings.wZoomType = kZoomKindPercent;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    LONG a = pInfo != nullptr && pInfo->zoomPercent != 0 ? pInfo->zoomPercent : CurrentViewZoom();
    a = fIn ? std::max(a, kZoomStepMin) : std::min(a, kZoomStepMax);
    LONG b = a;
    int cAtLimit = 0;
    for (;;) {
        b = DlgZoomNextStep(b, fIn);
        // The limit may be asked for once; the second time the stepping ends without a request.
        if (b == (fIn ? kZoomStepMax : kZoomStepMin) && ++cAtLimit == 2)
            break;
        SendDisplayZoom(b);
        const DOCWNDINFO* pNow = FrmCurDocWndInfo();
        const LONG lNow = pNow != nullptr ? pNow->zoomPercent : 0;
        if (fIn ? lNow > a : (lNow != 0 && lNow < a))
            break;
        if (pNow == nullptr)
            break;
    }
    (void)EngStatusNotifyB(1);
    return 0;
}
