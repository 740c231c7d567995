// hidebars.cpp: print preview and the showing of the reveal-codes pane.
#include "core/hidebars.h"

#include "codes/revealseams.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "docwnd/seams.h"
#include "format/cmdseams.h"
#include "format/fmtstate.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/win/sysinfo.h"

namespace {

constexpr int kResultBadParams = -95;

// The cell is made when the library loads: a 'U' cell of 0 until a preview saves a percentage.
PREVIEWSTATE MakePreviewState()
{
    PREVIEWSTATE st{};
    st.cellZoom.SetTypeU(0, 0);
    return st;
}

void SendViewCommand(WORD wNumber, const TOKENPARAM* pCell = nullptr)
{
    CQMToken tok(wNumber);
    tok.SetInternal(kTokOriginUser);
    if (pCell != nullptr) {
        tok.SetParamCount(1);
        EngCopyTokenParams(&tok, 0, pCell, 0, 1, 0);
    }
    tok.Send();
}

WORD CurrentZoomKind()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->fitZoom : static_cast<WORD>(kFitPercentage);
}

void PreviewEnter()
{
    PREVIEWSTATE& st = g_appPreview;
    st.wViewMode = VwViewMode();
    if (st.wViewMode != kVwModePage)
        SendViewCommand(kCmdViewPage);
    st.wZoomKind = CurrentZoomKind();
    if (st.wZoomKind == kFitPercentage) {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        st.cellZoom.SetTypeU(pInfo != nullptr ? pInfo->zoomPercent : 0, 0);
    }
    if (st.wZoomKind != kFitFullPage) {
        if (DOCWNDINFO* pInfo = FrmCurDocWndInfo())
            pInfo->fitZoom = kFitFullPage;
        SendViewCommand(kCmdZoomToFullPage);
    }
}

void PreviewLeave()
{
    const PREVIEWSTATE& st = g_appPreview;
    // The zoom commands act on one page: a two-page view goes back to page view first.
    if (VwViewMode() == kVwModeTwoPage)
        SendViewCommand(kCmdViewPage);
    switch (st.wZoomKind) {
    case kFitPercentage: SendViewCommand(kCmdDisplayZoom, &st.cellZoom); break;
    case kFitMarginWidth: SendViewCommand(kCmdZoomToMarginWidth); break;
    case kFitFullPage: SendViewCommand(kCmdZoomToFullPage); break;
    default: SendViewCommand(kCmdZoomToPageWidth); break;
    }
    switch (st.wViewMode) {
    case kVwModeDraft: SendViewCommand(kCmdViewDraft); break;
    case kVwModeTwoPage: SendViewCommand(kCmdViewTwoPage); break;
    default: SendViewCommand(kCmdViewPage); break;
    }
}

// The reveal-codes pane goes while the preview shows and comes back as it was on entry.
void PreviewRevealCodes(BOOL fWanted)
{
    PREVIEWSTATE& st = g_appPreview;
    const BOOL fShown = VwRevealCodesShown() != 0;
    const HWND hWnd = FrmCurDocWnd();
    if (fWanted) {
        st.fRevealOnEntry = fShown;
        if (fShown)
            RvcHideRevealCodes(hWnd);
        return;
    }
    st.fRevealOnExit = fShown;
    if (st.fRevealOnEntry && !fShown)
        RvcShowRevealCodes(hWnd);
    else if (!st.fRevealOnEntry && fShown)
        RvcHideRevealCodes(hWnd);
}

} // namespace

PREVIEWSTATE g_appPreview = MakePreviewState();

void AppPrintPreview(BOOL fWanted)
{
    g_appPreview.fOn = fWanted;
    EngStatusNotifyA();
    PreviewRevealCodes(fWanted);
    if (fWanted)
        PreviewEnter();
    else
        PreviewLeave();
    EngStatusNotifyB();
}

int AppPrintPreviewCommand(CQMToken* pToken)
{
    const BOOL fBefore = g_appPreview.fOn;
    pToken->SetResult(kTokResultTypeA, fBefore ? 1 : 0);
    if (pToken->m_cParams > 1)
        return kResultBadParams;
    BOOL fWanted = !fBefore;
    if (pToken->m_cParams == 1) {
        if (!pToken->IsParamIntType(0))
            return kResultBadParams;
        fWanted = pToken->Param(0).GetValue() != 0;
    }
    if (fWanted == fBefore)
        return 0;
    AppPrintPreview(fWanted);
    return 0;
}

void AppPreviewRelease()
{
    g_appPreview.cellZoom.Release();
}

void RvcShowRevealCodes(HWND hWnd)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return;
    FRMWNDEXTRA* pExtra = FrmWndExtra(pInfo->frameWnd);
    if (pExtra->hRevealPane == nullptr && FrmCreateRevealPane(pInfo->frameWnd) == nullptr)
        return;
    if (pExtra->fRevealCollapsed)
        return;
    RECT rc{};
    GetClientRect(pInfo->frameWnd, &rc);
    int cx = rc.right - rc.left;
    if (AppCanEditDocument(pInfo->vBar))
        cx -= GetSystemMetrics(SM_CXEDGE);
    ShowWindow(pExtra->hRevealPane, SW_SHOW);
    MoveWindow(pExtra->hRevealPane, 0, pExtra->nSplitPos, cx, pExtra->cyReveal, /*bRepaint=*/TRUE);
    FrmLayoutRevealSplit(pInfo->frameWnd);
    FmtGotoSavedMark();
    StyRevealCodesRefresh();
}
