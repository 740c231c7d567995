// filedialogcmds.cpp: the open dialog command (every chosen file sent to FileOpen) and the insert
// dialog command (the chosen file sent to FileInsert), each showing its dialog again until the
// user cancels or a file went in.
#include "files/filedialogs.h"

#include "bars/barrefresh.h"
#include "cmdnumbers.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "files/filechecks.h"
#include "files/fileopen.h"
#include "files/filepaths.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/ofob/ofob.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/filedirs.h"
#include "platform/win/winuser.h"

#include <cstdio>

namespace {

constexpr int kFdCancelled = -97;
// The application event sent before the open dialog shows.
constexpr WORD kFdEventBeforeOpenDialog = 0x8325;

// Raises the file layer's quiet flag for its lifetime, putting back what was there.
struct FDQUIET {
    DWORD dwBefore = WioFlagsSet(kWioFlagQuiet);
    ~FDQUIET()
    {
        if ((dwBefore & kWioFlagQuiet) == 0)
            (void)WioFlagsClear(kWioFlagQuiet);
    }
};

std::string FdRefText(CSysBrokerRef* pRef, DWORD dwPropId)
{
    char sz[kFilPathMax] = {};
    if (FAILED(SysBrokerRefGetText(pRef, dwPropId, sz, sizeof sz)))
        return {};
    return sz;
}

// How one showing of the open dialog ended.
struct FDOPENPASS {
    int nLast = kFdCancelled;   // the last open's answer; -97 when nothing was chosen
    bool fFinished = false;     // the dialog is not shown again
    bool fFailed = false;       // a chosen item could not be named: the command ends with -96
};

// Sends FileOpen for every chosen item in turn.
FDOPENPASS FdOpenChosen(SYSBROKEROBJ* pDlg, DWORD dwFlags)
{
    FDOPENPASS pass;
    SYSBROKERENUM* pEnum = nullptr;
    if (FAILED(SysBrokerObjEnum(pDlg, 0, &pEnum)) || pEnum == nullptr)
        return pass;
    for (;;) {
        CSysBrokerRef* pRef = nullptr;
        ULONG c = 0;
        if (SysBrokerNextItems(pEnum, 1, &pRef, &c) != S_OK || c != 1 || pRef == nullptr)
            break;
        QMFNAME* pName = WioQMFNameAlloc(kQmfnItem, pRef->GetItem());
        const std::string strName = FdRefText(pRef, kOfobItemTyped);
        delete pRef;
        if (pName == nullptr) {
            pass.fFailed = true;
            break;
        }
        LONG lClosedBy = 0;
        g_filOpenDoc.fReadOnlyRequest =
            SUCCEEDED(SysBrokerObjGetInt(pDlg, kOfobDlgClosedBy, &lClosedBy)) && lClosedBy == kOfobClosedReadOnly;
        CQMToken tok(kCmdFileOpen);
        const bool fFilled = tok.SetParamCount(1) != 0 && tok.SetParamFileName(0, pName) != 0;
        wfreeQMFNAME(pName);
        if (!fFilled) {
            pass.fFailed = true;
            break;
        }
        pass.nLast = tok.Send();
        if (pass.nLast == kTokRefused) {
            // At the document limit the rest are not opened, and the dialog is not shown again.
            FilReportText(kFilMsgTooManyDocuments, strName);
            pass.fFinished = true;
            break;
        }
        if (pass.nLast == kTokFailed && (dwFlags & kFilDlgShowCheck) != 0)
            pass.fFinished = true;
    }
    SysBrokerEnumRelease(pEnum);
    return pass;
}

}  // namespace

int FileOpenDlg(CQMToken* /*pToken*/)
{
    // The documents folder is the process's folder while the dialog shows; the caller's comes back.
    char szCwd[kFilPathMax * 4] = {};
    const bool fCwd = GetCurrentDirectoryA(sizeof szCwd, szCwd) > 0;
    BarRefreshCustomization(0);
    g_filOpenDoc.fReadOnlyRequest = FALSE;
    const std::string strFolder = FilFolderOfKind(kFilFolderCurrentDocuments);
    const bool fDefaultExt = g_appFileSettings.fUseDefaultExtension != 0;
    const std::string strDefaultExt =
        fDefaultExt ? std::string("*.") + g_appFileSettings.szDefaultExtension : std::string("*.*");
    {
        CQMToken event(kFdEventBeforeOpenDialog);
        (void)event.Send();
    }
    int nResult = kFdCancelled;
    {
        FDQUIET quiet;
        std::string strTitle;
        for (;;) {
            if (strTitle.empty())
                strTitle = WresLoadText(0, kFilStrOpenTitle);
            DWORD dwFlags = (kFilDlgOdma | kFilDlgBit400 | kFilDlgMultiple) & ~kFilDlgCallerOption;
            if (fDefaultExt)
                dwFlags |= kFilDlgDefaultExt;
            (void)SetCurrentDirectoryA(FilFolderOfKind(kFilFolderDocuments).c_str());
            SYSBROKEROBJ dlg{};
            if (!FilCreateDialog(&dlg))
                break;                        // no component: as a cancel
            FILDLGSETTINGS s;
            FilLoadOpenDialogSettings(&dlg, &s, dwFlags, FALSE);
            (void)SysBrokerSetProperty(&dlg, kOfobDlgDefaultExt, strDefaultExt.c_str());
            (void)SysBrokerSetProperty(&dlg, kOfobDlgFolder, strFolder.c_str());
            (void)SysBrokerSetProperty(&dlg, kOfobDlgTypeList, WresLoadText(0, kFilStrOpenTypes).c_str());
            (void)FilPutComponentResource(&dlg, kOfobDlgType, kFilResNone);
            (void)SysBrokerSetProperty(&dlg, kOfobDlgName, fDefaultExt ? "" : "*.*");
            char szLast[kFilPathMax] = {};
            if (FilLastOpenedValuePath(szLast, sizeof szLast))
                (void)SysBrokerSetProperty(&dlg, kOfobDlgLastFolderKey, szLast);
            (void)SysBrokerSetProperty(&dlg, kOfobDlgButton, WresLoadText(0, kFilStrOpenButton).c_str());
            (void)SysBrokerSetProperty(&dlg, kOfobDlgTitle, strTitle.c_str());
            HWND hOwner = GetActiveWindow();
            g_filDialogs.hWndOwnerRecord = hOwner;
            const LONG lRun = SysBrokerObjRun(&dlg, hOwner, kOfobRunOpen);
            const FDOPENPASS pass = lRun == 1 ? FdOpenChosen(&dlg, dwFlags) : FDOPENPASS{};
            FilStoreDialogSettings(&dlg, &s, FALSE);
            SysBrokerObjRelease(&dlg);
            if (pass.fFailed) {
                nResult = kTokFailed;
                break;
            }
            if (pass.nLast == 0 || pass.nLast == kFdCancelled) {
                nResult = pass.nLast;
                break;
            }
            if (pass.fFinished) {
                nResult = 0;
                break;
            }
            // Any other failure (the file vanished, could not be read): the dialog again.
        }
    }
    g_filOpenDoc.fReadOnlyRequest = FALSE;
    if (fCwd)
        (void)SetCurrentDirectoryA(szCwd);
    BarRefreshCustomization(1);
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->paneWnd != nullptr && IsWindow(pInfo->paneWnd))
        (void)SetFocus(pInfo->paneWnd);
    return nResult;
}

int EquationRetrieveDlg(CQMToken* /*pToken*/)
{
    const std::string strTitle = WresLoadText(0, kFilStrInsertTitle);
    const std::string strButton = WresLoadText(0, kFilStrInsertButton);
    FDQUIET quiet;
    for (;;) {
        char szFolder[kFilPathMax] = {};
        char szPath[kFilPathMax] = {};
        char szName[kFilPathMax] = "*.*";
        const std::string strFolder = FilFolderOfKind(kFilFolderCurrentDocuments);
        std::snprintf(szFolder, sizeof szFolder, "%s", strFolder.c_str());
        QMFNAME* pName = nullptr;
        DWORD dwResult = 0;
        const FILOPENDLGREQUEST req{nullptr, szFolder, szPath, &pName, "*.*", szName, strTitle.c_str(),
                                    strButton.c_str(), kFilDlgOdma | kFilDlgCallerOption, &dwResult};
        if (FilRunOpenFileDialogEx(&req, 0) != 1 || pName == nullptr) {
            wfreeQMFNAME(pName);
            return kFilInsertDlgCancelled;
        }
        CQMToken tok(kCmdFileInsert);
        int nInsert = kTokFailed;
        if (tok.SetParamCount(2) != 0 && tok.SetParamFileName(0, pName) != 0 && tok.SetParamInteger(1, 0) != 0)
            nInsert = tok.Send();
        wfreeQMFNAME(pName);
        g_filOpenDoc.fReadOnlyRequest = FALSE;
        if (nInsert == 0)
            return 0;
        // Any other answer: the dialog again, so the user may pick another file.
    }
}
