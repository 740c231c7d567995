// shutdown.cpp: the save-before-exit sequence: every document, the global macros, every
// document frame, the object model's container and the workspace, under the closing flag;
// and the first look at an exception that escaped a window procedure.
#include "core/shutdown.h"

#include "core/app.h"
#include "core/errreport.h"
#include "core/exitsettings.h"
#include "objects/vbaseams.h"
#include "core/startdocs.h"
#include "core/recovery.h"
#include "core/regkey.h"
#include "dialogs/21/dlgseams.h"
#include "engine/codelayer.h"
#include "frame/exitseams.h"
#include "frame/workspace.h"
#include "frame/enumerators.h"
#include "objects/appobjseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

BOOL g_bAppClosing = FALSE;
BOOL g_fAppQuitting = FALSE;

BOOL AppExiting()
{
    return g_bAppClosing;
}

int AppAskSaveWorkspace()
{
    switch (g_appExitSettings.wSaveWorkspace) {
    case kSaveWorkspaceNever:
        return IDNO;
    case kSaveWorkspaceAlways:
        return IDYES;
    default:
        break;
    }
    LPSTR pszText = WresLoadString(kWresModuleLanguage, kStrSaveWorkspaceQuestion);
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kStrAppTitle);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, pszText != nullptr ? pszText : "", pszCaption != nullptr ? pszCaption : "",
                             kSaveWorkspaceStyle, g_hWndMain);
    const int nAnswer = DlgMsgBoxShow(&box);
    WresFreeString(pszCaption);
    WresFreeString(pszText);
    return nAnswer;
}

namespace {

// The object model's step of saving all: a container that holds the program may keep it running
// (the main window is hidden, as a server's is while its client still needs it). FALSE on a
// refusal; otherwise the closing mark is set and the container told the document type.
BOOL AppSaveAllStep()
{
    if (ObjAppHasContainer() && !ObjAppContainerAllowsClose()) {
        if (g_hWndMain != nullptr)
            ShowWindow(g_hWndMain, SW_HIDE);
        return FALSE;
    }
    if (ObjAppObjectExists())
        ObjAppSetClosing(TRUE);
    if (ObjAppHasContainer())
        ObjAppTellContainerDocType(kObjDocTypeName);
    return TRUE;
}

// The answer to the workspace question carried out: FALSE for Cancel.
BOOL AppSettleWorkspace(CQMApp& app)
{
    const int nAnswer = AppAskSaveWorkspace();
    if (nAnswer == IDCANCEL)
        return FALSE;
    if (nAnswer == IDNO) {
        // With no workspace key the next start opens one blank document.
        app.m_bSaveWorkspace = 0;
        AppDeleteWorkspaceKey();
        return TRUE;
    }
    app.m_bSaveWorkspace = 1;
    (void)FrmWriteWorkspace();
    return TRUE;
}

// Every step that may refuse, in order; the first refusal cancels the exit.
BOOL AppAskEveryoneToClose(CQMApp& app)
{
    // Each document updates its container when it is embedded; none asks the user here, the
    // document frames do below.
    if (!app.CWinApp::SaveAllModified())
        return FALSE;

    if (app.m_pGlobalMacroDoc != nullptr) {
        char szPath[MAX_PATH] = {};
        AppGetVbaMacroPath(szPath, sizeof szPath);
        if (szPath[0] != '\0')
            VbaSaveGlobalMacroDoc(app.m_pGlobalMacroDoc, szPath);
    }

    // Each document frame asks about its own changes.
    if (!FrmQueryCloseAll())
        return FALSE;

    if (!AppSaveAllStep()) {
        AppErrorSet(g_pAppErrorReport, kErrClassInfo, kStrContainerRefusedClose, 0);
        return FALSE;
    }

    const BOOL bWorkspace = AppSettleWorkspace(app);
    // The closing mark goes whatever the answer: a cancelled exit must not leave the object
    // model thinking the program is on its way out.
    if (ObjAppObjectExists())
        ObjAppSetClosing(FALSE);
    return bWorkspace;
}

} // namespace

BOOL CQMApp::SaveAllModified()
{
    // From here on a second start's command line would be lost: the main frame refuses it.
    g_bAppClosing = TRUE;
    g_bAppClosing = AppAskEveryoneToClose(*this);
    return g_bAppClosing;
}

LRESULT CQMApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (const LRESULT lResult = AppWndProcExceptionHook(e, pMsg); lResult != 0)
        return lResult;
    return CWinApp::ProcessWndProcException(e, pMsg);
}
