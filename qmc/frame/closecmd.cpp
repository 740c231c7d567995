// closecmd.cpp: the Close command: the merge guard, the Save parameter turned into the preset
// answer of the save question, and the close routed to the current document frame or, with no
// document open, to the main frame.
#include "frame/closecmd.h"

#include "cmdnumbers.h"
#include "commands/subdocstate.h"
#include "core/app.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/dlgseams.h"
#include "docwnd/docclientwnd.h"
#include "files/convopen.h"
#include "format/interp/services.h"
#include "frame/closedoc.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "merge/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <string>

namespace {

// The close result of the last close of a document frame.
int s_nCloseResult = 0;

// The status object hears of the close with this flag.
constexpr WORD kFrmCloseStatusFlag = 1;

// The document client window of the current document window (where the merge hears 0x801).
HWND CurrentClientWnd()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->paneWnd : nullptr;
}

}  // namespace

void FrmSetCloseResult(int nResult) { s_nCloseResult = nResult; }
int FrmCloseResult() { return s_nCloseResult; }

BOOL FrmMergeRunsInCurrentWindow()
{
    const HWND hFrame = FrmCurDocWnd();
    if (hFrame == nullptr || MrgState() == 0)
        return FALSE;
    return FrmPendingOperation(hFrame).wKind == kFrmPendingMergeRuns ? TRUE : FALSE;
}

BOOL FrmMergeAllowsClose(BOOL fAsk)
{
    if (!FrmMergeRunsInCurrentWindow())
        return TRUE;
    const HWND hClient = CurrentClientWnd();
    if (!fAsk)
        return MrgRefuseClose(hClient) ? FALSE : TRUE;
    const std::string strText = WresLoadText(kWresModuleLanguage, kFrmMsgStopMerge);
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kFrmStrMergeCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, strText.c_str(), strCaption.c_str(), kFrmStopMergeStyle, g_hWndMain);
    switch (DlgMsgBoxShow(&box)) {
    case IDYES:
        (void)TokSendIntegers(kCmdMergeCode, {kFrmMergeCodeStop});
        if (hClient != nullptr)
            PostMessageA(hClient, kVwMsgMergeContinue, 0, 0);
        return FALSE;
    case IDNO:
        return FALSE;
    default:
        return TRUE;
    }
}

int Close(CQMToken* pToken)
{
    if (pToken->m_cParams > 1)
        return kTokBadParam;
    // A merge running in the window: the normal view asks the user, another view leaves it to the
    // merge's own check.
    if (FrmMergeRunsInCurrentWindow()) {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        const BOOL fAsk = pInfo != nullptr && pInfo->viewMode == 0;
        if (fAsk) {
            (void)FrmMergeAllowsClose(TRUE);
            return kFrmCloseRefused;
        }
        if (!FrmMergeAllowsClose(FALSE))
            return kFrmCloseRefused;
    }
    if (MrgFilesDialogPending()) {
        (void)TokSendIntegers(kCmdMergeFilesDlg, {});
        return kFrmCloseRefused;
    }
    // The save mode and the loaded-with-password flag start clear: a save the close runs asks
    // about a password only for what this document says.
    g_frmClose.wPresetAnswer = 0;
    g_filConvOpen.fLoadedWithPassword = FALSE;
    if (pToken->m_cParams == 1 && pToken->HasParam(0)) {
        if (!pToken->IsParamIntType(0))
            return kTokBadParam;
        const LONG lSave = pToken->ParamValue(0);
        if (lSave != kFrmCloseSaveNo && lSave != kFrmCloseSaveYes)
            return kTokBadParam;
        // The save question's preset answer: 2 saves, 1 discards, without asking.
        g_frmClose.wPresetAnswer = lSave == kFrmCloseSaveYes ? 2 : 1;
    }

    FrmSetCloseResult(0);
    if (const HWND hFrame = FrmCurDocWnd(); hFrame != nullptr) {
        // The image editor open in the window closes first.
        if (const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
            pInfo != nullptr && pInfo->graphicsEdit != nullptr && pInfo->figurePalette != nullptr &&
            IsWindow(pInfo->figurePalette))
            SendMessageA(pInfo->figurePalette, WM_CLOSE, 0, 0);
        (void)EngStatusNotifyA(kFrmCloseStatusFlag);
        // A sub-document recorded for the window is left instead of closing the window.
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        const bool fSubdocLeft = pInfo != nullptr && pInfo->subdocKind != 0 && CmdLeaveSubdocState(hFrame, 1) != 0;
        if (!fSubdocLeft && IsWindow(hFrame))
            SendMessageA(hFrame, WM_CLOSE, 0, 0);
        (void)EngStatusNotifyB(kFrmCloseStatusFlag);
    } else {
        (void)TokSendIntegers(kFrmCmdEventBeforeClose, {});
        if (g_hWndMain != nullptr)
            PostMessageA(g_hWndMain, WM_CLOSE, 0, 0);
        (void)TokSendIntegers(kFrmCmdEventAfterClose, {});
    }
    const int nResult = FrmCloseResult();
    g_frmClose.wPresetAnswer = 0;
    g_frmFrames.wCloseState = 0;
    return nResult;
}
