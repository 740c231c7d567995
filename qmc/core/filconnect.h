// filconnect.h: start-up's connection of the document-file library (files/apphooks.h) to the
// application's services: the namespace open, the error report, the settings and the windows.
#pragma once

#include "core/app.h"
#include "core/appservices.h"
#include "core/wndhelpers.h"
#include "core/appseams.h"
#include "core/errreport.h"
#include "core/ctxchange.h"
#include "core/locale.h"
#include "core/newdocdlg.h"
#include "core/nspath.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/startdocs.h"
#include "core/startup.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/23/runseams.h"
#include "files/apphooks.h"
#include "files/filechecks.h"
#include "files/filepaths.h"
#include "files/macroproject.h"
#include "commands/goto.h"
#include "files/webpublish.h"
#include "files/statistics.h"
#include "files/webprogress.h"
#include "dialogs/25/webprogressdlg.h"
#include "frame/convconfirm.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/featbar/featbar.h"
#include "frame/assistant/vantelmgr.h"
#include "platform/maker/wres/wres.h"
#include "engine/engstate.h"

#include <cstring>
#include <new>
#include <string>

namespace filconnect {
// The hook has no place for the third argument of SysParseNamespacePath, so an open made through
// it runs with 0 there; the kind comes back through pwKind.
inline WFILE* OpenNamespacePath(const char* pszPath, DWORD dwMode, WORD* pwKind)
{
    return SysParseNamespacePath(pszPath, dwMode, 0, pwKind);
}
inline void ReportError(int nClass, int nCode, DWORD dwStyle, const char* pszArg)
{
    // Without an argument the plain setter is used, so AppErrArgText never gets a null pointer.
    if (pszArg == nullptr) {
        (void)AppErrorSet(g_pAppErrorReport, nClass, nCode, dwStyle);
        return;
    }
    (void)AppErrorSetWithArgs(g_pAppErrorReport, nClass, nCode, dwStyle, {AppErrArgText(pszArg)});
}
// The setting is read at each call, so a changed value counts from the next question on, without
// connecting again.
inline WORD SaveFormatIndex() { return g_appFileSettings.wSaveFormatIndex; }
// The stored flag is a DWORD; any value but 0, such as 2, is answered as exactly TRUE.
inline BOOL UseDefaultExtension() { return g_appFileSettings.fUseDefaultExtension != 0 ? TRUE : FALSE; }
inline const char* Language() { return g_szAppLanguage; }
// The window accessors below start here. The record is looked up anew from the engine's current
// document on each call and never kept, so the answer follows a change of document. Null means no
// current document or no window record, and each caller tests for it.
inline DOCWNDINFO* CurrentInfo()
{
    return g_eng.hDocCurrent != nullptr ? FrmDocWndInfoOfEngineDoc(g_eng.hDocCurrent) : nullptr;
}
inline WFILE* WindowFile()
{
    const DOCWNDINFO* pInfo = CurrentInfo();
    return pInfo != nullptr ? pInfo->openFile : nullptr;
}
inline int WindowTemplateStore()
{
    // -1 stands for no window or no binding; SetWindowTemplateStore refuses negative numbers, in
    // line with that.
    const DOCWNDINFO* pInfo = CurrentInfo();
    return pInfo != nullptr && pInfo->binding != nullptr ? pInfo->binding->templateStore : -1;
}
inline const char* TemplateSetting(int nWhich)
{
    // The answer stays valid until the next call on this thread.
    thread_local std::string t_strSetting;
    // Each source is copied into the one thread-local string, so the returned pointer does not
    // depend on how long the source text lives.
    switch (nWhich) {
    case kFilTemplateSettingFolder:
        t_strSetting = AppTemplateFolder();
        break;
    case kFilTemplateSettingAdditional:
        t_strSetting = g_appFileSettings.szAdditionalTemplatesFolder;
        break;
    case kFilTemplateSettingDefault:
        t_strSetting = AppDefaultTemplateName();
        break;
    // An unknown number gives an empty text instead of the previous call's answer, and the caller
    // never gets null.
    default:
        t_strSetting.clear();
        break;
    }
    return t_strSetting.c_str();
}
inline HWND MainWindow() { return g_hWndMain; }
inline void* NewDocDialogMake(const char* pszLanguage, const char* pszProduct)
{
    // A failed allocation gives null instead of an exception. The file layer holds the dialog only
    // as void*, so it needs no knowledge of the class.
    return new (std::nothrow) CSysNewDocDialog(pszLanguage, pszProduct);
}
inline LONG NewDocDialogRun(void* pDialog, HWND hOwner, DWORD* pdwShowAtStartup, const char* pszProduct,
                            char** ppszText, int* pnChoice)
{
    // The cast is unchecked: pDialog must be a pointer that NewDocDialogMake returned, and not its
    // null.
    return static_cast<CSysNewDocDialog*>(pDialog)->Run(hOwner, pdwShowAtStartup, pszProduct, ppszText, pnChoice);
}
inline BOOL MacroRunsQuietly()
{
    // The whole mask is compared, not one bit tested: a flag inside kAppInputQuietMask that is not
    // part of kAppInputQuiet makes the answer FALSE.
    return (AppInputStateFlags() & kAppInputQuietMask) == kAppInputQuiet ? TRUE : FALSE;
}
inline WORD MetafileOption() { return g_appImportSettings.wMetafileOption; }
inline INT_PTR RunImportDataDialog(UINT nIDTemplate)
{
    CImportDataDlg dlg(nIDTemplate);
    return dlg.DoModal();
}
inline void ReportFatal(int nIndex)
{
    // Without an error report the fatal error is dropped without a sign to the caller.
    if (g_pAppErrorReport != nullptr)
        (void)AppErrorSetFatal(g_pAppErrorReport, nIndex);
}
inline BOOL SetWindowFile(WFILE* pFile)
{
    // FALSE tells the caller that no window took the file. The record's earlier pointer is simply
    // replaced; nothing here closes that file.
    DOCWNDINFO* pInfo = CurrentInfo();
    if (pInfo == nullptr)
        return FALSE;
    pInfo->openFile = pFile;
    return TRUE;
}
inline WFILE* WindowKeptFile()
{
    const DOCWNDINFO* pInfo = CurrentInfo();
    return pInfo != nullptr ? pInfo->keptFile : nullptr;
}
inline void SetWindowKeptFile(WFILE* pFile)
{
    // Unlike SetWindowFile this gives no answer: without a window the file is not kept, and the
    // caller is not told.
    if (DOCWNDINFO* pInfo = CurrentInfo(); pInfo != nullptr)
        pInfo->keptFile = pFile;
}
inline int AskMessage(UINT uText, const char* pszArg, UINT uStyle)
{
    DLGMSGBOX box{};
    // A null argument goes on as an empty text, so the list has one entry in either case.
    DlgMsgBoxInitArgs(&box, uText, {pszArg != nullptr ? pszArg : ""}, uStyle);
    return DlgMsgBoxShow(&box);
}
inline void TemplateFolders(LPSTR pszDefault, LPSTR pszAdditional, UINT cb)
{
    // cb is the size of each of the two buffers. At 0 there is no room even for a terminator, so
    // neither is touched.
    if (cb == 0)
        return;
    const std::string strDefault = AppTemplateFolder();
    const char* pszMore = g_appFileSettings.szAdditionalTemplatesFolder;
    // Both results are emptied first, so a folder that fails its size test below leaves an empty
    // string and not the buffer's old content.
    pszDefault[0] = '\0';
    pszAdditional[0] = '\0';
    // A folder that does not fit would name another one: it counts as not set.
    if (strDefault.size() < cb)
        std::memcpy(pszDefault, strDefault.c_str(), strDefault.size() + 1);
    // The strict comparison leaves room for the terminator: with cb 260 a text of 259 characters
    // is copied as 260 bytes, while one of 260 characters is left out whole.
    if (std::strlen(pszMore) < cb)
        std::memcpy(pszAdditional, pszMore, std::strlen(pszMore) + 1);
}
inline void SetWindowTemplateStore(int iStore)
{
    DOCWNDINFO* pInfo = CurrentInfo();
    // A negative number must be stopped before the cast, since -1 would be stored as 65535 and
    // look like a real store.
    if (pInfo != nullptr && pInfo->binding != nullptr && iStore >= 0)
        pInfo->binding->templateStore = static_cast<WORD>(iStore);
}
inline int CurrentFeatureBar() { return FrmCurrentFeatureBarId(); }
inline void LocaleSetting(int nItem, LPSTR pszOut, int cbOut)
{
    // The failure path below writes a terminator into pszOut[0], so a buffer without room has to
    // be turned away first.
    if (cbOut <= 0)
        return;
    // The result of the language query is ignored; the zero fill makes the code an empty text if
    // nothing is written to it.
    char szCode[8] = {};
    (void)SysGetSuiteLanguage(szCode);
    // Only a text the locale gave counts; any other answer is no setting.
    if (SysGetLocaleText(szCode, nItem, pszOut, cbOut) != kSysLocaleTextOk)
        pszOut[0] = '\0';
}
// The save pipeline's view of the current window and the application.
inline BOOL SaveWindowInfo(FILSAVEWINDOW* pOut)
{
    // Copies the record's values into the caller's structure. On FALSE nothing in *pOut has been
    // written.
    const DOCWNDINFO* pInfo = CurrentInfo();
    if (pInfo == nullptr)
        return FALSE;
    pOut->hFrame = pInfo->frameWnd;
    const LPCTSTR pszPath = pInfo->fileName;
    const size_t cb = std::strlen(pszPath);
    // A path too long for the field is left empty, not cut, because a cut path would name another
    // file. The answer is still TRUE, so an empty szPath can mean either no name or one that did
    // not fit.
    pOut->szPath[0] = '\0';
    if (cb < sizeof pOut->szPath)
        std::memcpy(pOut->szPath, pszPath, cb + 1);
    pOut->wFileFormat = pInfo->fileFormat;
    pOut->wDocumentNumber = pInfo->documentNumber;
    const LPCTSTR pszManagement = pInfo->managementName;
    const size_t cbManagement = std::strlen(pszManagement);
    // The management name follows the same rule as the path: whole or empty.
    pOut->szManagementName[0] = '\0';
    if (cbManagement < sizeof pOut->szManagementName)
        std::memcpy(pOut->szManagementName, pszManagement, cbManagement + 1);
    return TRUE;
}
inline void SetWindowPath(LPCSTR pszPath)
{
    // Only the file name changes here; the management name keeps its value, unlike in
    // TakePublishedName.
    if (DOCWNDINFO* pInfo = CurrentInfo(); pInfo != nullptr)
        pInfo->fileName = pszPath;
}
inline int LoadHtmlConverter(BOOL fReport, FARPROC* ppfnToHtml, FARPROC* ppfnFromHtml)
{
    // Both pointers are written in either case, so after a failed load the caller finds null and
    // not an old address.
    const int nLoaded = AppLoadHtmlConverter(fReport);
    *ppfnToHtml = nLoaded != 0 ? g_appHtmlCvt.pfnToHtml : nullptr;
    *ppfnFromHtml = nLoaded != 0 ? g_appHtmlCvt.pfnFromHtml : nullptr;
    return nLoaded;
}
inline void TakePublishedName(LPCSTR pszName, BOOL fHtml)
{
    DOCWNDINFO* pInfo = CurrentInfo();
    if (pInfo == nullptr)
        return;
    // Only an HTML publish changes the document's kind; otherwise the record keeps the one it had.
    if (fHtml)
        pInfo->documentKind = kWebHtmlDocumentKind;
    AppDrawFileNameText(pszName, 1, kIdsWebCaptionPublished, 0);
    // Both names take the published one, so a later SaveWindowInfo reports the same text as path
    // and as management name.
    pInfo->fileName = pszName;
    pInfo->managementName = pszName;
}
inline int AskSaveMessage(UINT uText, UINT uCaption, const char* pszArg, UINT uStyle)
{
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, uText, {pszArg != nullptr ? pszArg : ""}, uStyle);
    // The text must be in the box before its pointer is taken: pszCaption points into strCaption's
    // own buffer, and a later change to that string could leave it dangling.
    box.strCaption = WresLoadText(0, uCaption);
    box.pszCaption = box.strCaption.c_str();
    return DlgMsgBoxShow(&box);
}
inline void ClearError()
{
    if (g_pAppErrorReport != nullptr)
        AppErrorClear(g_pAppErrorReport);
}
inline int WindowDocumentKind(HWND hWnd)
{
    // This looks up the window it is given, not the current one; 0 also stands for a window
    // without a record.
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    return pInfo != nullptr ? pInfo->documentKind : 0;
}
inline void AssistantSaveState()
{
    if (CUAManager* pManager = FrmAssistantManager(); pManager != nullptr)
        pManager->SaveState();
}
inline BOOL OriginalBackup() { return g_appFileSettings.fOriginalBackup != 0 ? TRUE : FALSE; }
inline void CheckSavedSize(LPCSTR pszPath, BOOL fNative)
{
    // The check runs only while the activity log is on, and its result is dropped, so it cannot
    // change the outcome of the save.
    if (g_fAppActivityLog)
        (void)FilCheckSavedSize(pszPath, fNative);
}
// The progress count of a publish run: the document's pages, as the sixth value of the
// document information; -1 when the counts cannot be made.
inline int WebProgressCount()
{
    DWORD adw[9] = {};
    // The routine takes nine outputs, so all are supplied although only one is used.
    if (FilCountDocumentStatistics(&adw[0], &adw[1], &adw[2], &adw[3], &adw[4], &adw[5], &adw[6], &adw[7], &adw[8]) !=
        kFilStatsDone)
        return -1;
    return int(adw[5]);
}
}  // namespace filconnect

// Fills g_filAppHooks. Start-up runs it with the other connections; again, it changes nothing.
// The current document's window as the signature check reads it: its kind and its hold on the
// signature packet; FALSE without a window.
inline BOOL FilConnectSignatureWindow(int* pnKind, DWORD* pdwHold)
{
    // On FALSE neither output is written, so the caller may read them only after TRUE.
    const DOCWNDINFO* pInfo = filconnect::CurrentInfo();
    if (pInfo == nullptr)
        return FALSE;
    *pnKind = pInfo->documentKind;
    *pdwHold = pInfo->signatureHold;
    return TRUE;
}

inline void FilConnectApp()
{
    // These are plain assignments of fixed addresses, which is why a repeated run leaves the table
    // as it was. Their order does not matter.
    g_filAppHooks.pfnOpenNamespacePath = filconnect::OpenNamespacePath;
    g_filAppHooks.pfnReportError = filconnect::ReportError;
    g_filAppHooks.pfnSaveFormatIndex = filconnect::SaveFormatIndex;
    g_filAppHooks.pfnUseDefaultExtension = filconnect::UseDefaultExtension;
    g_filAppHooks.pfnLanguage = filconnect::Language;
    g_filAppHooks.pfnWindowFile = filconnect::WindowFile;
    g_filAppHooks.pfnWindowTemplateStore = filconnect::WindowTemplateStore;
    // Functions whose signature already fits the hook, like this one, are entered directly without
    // an adapter in filconnect.
    g_filAppHooks.pfnQualifyWithFolder = FilQualifyWithFolder;
    g_filAppHooks.pfnTemplateSetting = filconnect::TemplateSetting;
    g_filAppHooks.pfnMainWindow = filconnect::MainWindow;
    g_filAppHooks.pfnNewDocDialogMake = filconnect::NewDocDialogMake;
    g_filAppHooks.pfnNewDocDialogRun = filconnect::NewDocDialogRun;
    g_filAppHooks.pfnSuspendRefreshHold = FilSuspendRefreshHold;
    g_filAppHooks.pfnAskOpenReadOnly = FilAskOpenReadOnly;
    g_filAppHooks.pfnMacroRunsQuietly = filconnect::MacroRunsQuietly;
    g_filAppHooks.pfnConfirmConversion = FrmConfirmConversion;
    g_filAppHooks.pfnRunImportDataDialog = filconnect::RunImportDataDialog;
    g_filAppHooks.pfnMetafileOption = filconnect::MetafileOption;
    g_filAppHooks.pfnReportFatal = filconnect::ReportFatal;
    g_filAppHooks.pfnSetWindowFile = filconnect::SetWindowFile;
    g_filAppHooks.pfnWindowKeptFile = filconnect::WindowKeptFile;
    g_filAppHooks.pfnSetWindowKeptFile = filconnect::SetWindowKeptFile;
    g_filAppHooks.pfnAskMessage = filconnect::AskMessage;
    g_filAppHooks.pfnTemplateFolders = filconnect::TemplateFolders;
    g_filAppHooks.pfnSetWindowTemplateStore = filconnect::SetWindowTemplateStore;
    g_filAppHooks.pfnCurrentFeatureBar = filconnect::CurrentFeatureBar;
    g_filAppHooks.pfnCloseFeatureBar = FrmCloseFeatureBar;
    g_filAppHooks.pfnContextChanged = AppContextChanged;
    g_filAppHooks.pfnLocaleSetting = filconnect::LocaleSetting;
    g_filAppHooks.pfnClearError = filconnect::ClearError;
    g_filAppHooks.pfnWindowDocumentKind = filconnect::WindowDocumentKind;
    g_filAppHooks.pfnSaveWindowInfo = filconnect::SaveWindowInfo;
    g_filAppHooks.pfnSetWindowPath = filconnect::SetWindowPath;
    g_filAppHooks.pfnAskSaveMessage = filconnect::AskSaveMessage;
    g_filAppHooks.pfnAssistantSaveState = filconnect::AssistantSaveState;
    g_filAppHooks.pfnOriginalBackup = filconnect::OriginalBackup;
    g_filAppHooks.pfnCheckSavedSize = filconnect::CheckSavedSize;
    g_filAppHooks.pfnSaveMacroProject = ObjSaveProjectPacket;
    g_filAppHooks.pfnCheckFileName = FilCheckFileName;
    g_filAppHooks.pfnLoadHtmlConverter = filconnect::LoadHtmlConverter;
    g_filAppHooks.pfnTakePublishedName = filconnect::TakePublishedName;
    g_filAppHooks.pfnWebProgressCount = filconnect::WebProgressCount;
    // The lambda captures nothing, so it converts to a plain function pointer; it turns any
    // nonzero answer into TRUE.
    g_filAppHooks.pfnWebDocumentHas = [](int nKind) { return EdtDocumentHasContent(nKind) != 0 ? TRUE : FALSE; };
    DlgConnectWebProgress();
}
