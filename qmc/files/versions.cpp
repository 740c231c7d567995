// versions.cpp: the version commands over the suite's versioning component and the launchers of
// four dialogs of the file layer.
#include "files/versions.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/spacingdlgseams.h"
#include "dialogs/24/undeletedlgseams.h"
#include "dialogs/25/filelaunchdlgseams.h"
#include "files/dlglaunch.h"
#include "files/filechecks.h"
#include "files/filedialogs.h"
#include "files/fileopen.h"
#include "files/filepaths.h"
#include "files/savecmds.h"
#include "files/odmapath.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/seams.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wsh/wshload.h"
#include "platform/path.h"
#include "platform/win/filedirs.h"
#include "platform/win/filefind.h"
#include "platform/win/fileops.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kVsArchiveFailed = 160;      // the archive command's failure
constexpr int kVsErrorClass = 4;
constexpr size_t kVsServerPathMax = 260;
constexpr int kVsMaxTargets = 10000;
constexpr DWORD kVsDialogFlags = 0x10000;
constexpr DWORD kVsDialogDefaultExt = 0x8000;

// The component once loaded: its libraries and entry points.
struct VSCOMPONENT {
    bool fLoaded = false;
    HMODULE hImplode = nullptr;
    HMODULE hSupport = nullptr;
    HMODULE hServer = nullptr;
    FILVERSIONARCHIVE pfnArchive = nullptr;
    FILVERSIONINFO pfnInfo = nullptr;
    FILVERSIONRETRIEVE pfnRetrieve = nullptr;
};
VSCOMPONENT g_vsComponent;

// The server library's path from the registration; empty when it cannot be read.
std::string VsServerPath()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kFilVersionsServerKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return {};
    char sz[kVsServerPathMax] = {};
    DWORD cb = sizeof sz - 1;
    DWORD dwType = 0;
    const LSTATUS ls = RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &cb);
    (void)RegCloseKey(hKey);
    if (ls != ERROR_SUCCESS || dwType != REG_SZ)
        return {};
    return std::string(sz, strnlen(sz, std::min<size_t>(cb, sizeof sz - 1)));
}

bool VsFileExists(const std::string& strPath)
{
    WIN32_FIND_DATAA fd{};
    const HANDLE h = FindFirstFileA(strPath.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    (void)FindClose(h);
    return true;
}

// WshLoadLibrary, else LoadLibraryA; a handle below 33 is a failure.
HMODULE VsLoad(const std::string& strPath)
{
    HMODULE h = WshLoadLibrary(strPath.c_str());
    if (reinterpret_cast<UINT_PTR>(h) < 33)
        h = LoadLibraryA(strPath.c_str());
    return reinterpret_cast<UINT_PTR>(h) < 33 ? nullptr : h;
}

void VsFree(HMODULE* ph)
{
    if (*ph != nullptr)
        (void)FreeLibrary(*ph);
    *ph = nullptr;
}

// The window whose names a command reads: the current document window's record, or null.
const DOCWNDINFO* VsWindow()
{
    return FrmCurDocWndInfo();
}

std::string VsWindowPath()
{
    const DOCWNDINFO* pInfo = VsWindow();
    return pInfo != nullptr ? std::string(static_cast<LPCTSTR>(pInfo->fileName)) : std::string();
}

void VsReportNoComponent()
{
    if (g_pAppErrorReport != nullptr)
        (void)AppErrorSet(g_pAppErrorReport, kVsErrorClass, int(kFilMsgNoVersioning), 0);
}

// Shows message uText ("%s" taking pszArg) with the style; answers the button.
int VsAsk(UINT uText, const char* pszArg, UINT uStyle)
{
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, uText, {pszArg != nullptr ? pszArg : ""}, uStyle);
    return DlgMsgBoxShow(&box);
}

// The record of the open document window that shows a path, every open window visited; null
// when none does.
DOCWNDINFO* VsWindowOf(const std::string& strPath)
{
    for (DOCWNDINFO* pInfo : FrmDocWndRecords()) {
        if (pInfo->ownsBinding != 0 && strPath == static_cast<LPCTSTR>(pInfo->fileName))
            return pInfo;
    }
    return nullptr;
}

// Closes the window showing the path (made active, then the Close command with parameter 0).
// true when no window shows it any more.
bool VsCloseWindowOf(const std::string& strPath, bool* pfWasOpen)
{
    const DOCWNDINFO* pInfo = VsWindowOf(strPath);
    *pfWasOpen = pInfo != nullptr;
    if (pInfo == nullptr)
        return true;
    if (pInfo->frameWnd != nullptr && GetParent(pInfo->frameWnd) != nullptr)
        (void)SendMessageA(GetParent(pInfo->frameWnd), WM_MDIACTIVATE, WPARAM(pInfo->frameWnd), 0);
    CQMToken close(kCmdClose);
    if (close.SetParamCount(1) != 0)
        (void)close.SetParamInteger(0, 0);
    (void)close.Send();
    return VsWindowOf(strPath) == nullptr;
}

// Opens a file through FileOpen; its result.
int VsOpen(const std::string& strPath)
{
    CQMToken open(kCmdFileOpen);
    if (open.SetParamCount(1) == 0 || open.SetParamAnsiString(0, strPath.c_str()) == 0)
        return kTokFailed;
    return open.Send();
}

// Loads the component and retrieves a version of the path; the commands' common end.
int VsRetrieve(const std::string& strPath)
{
    if (FilLoadVersions() != 0) {
        VsReportNoComponent();
        return kTokFailed;
    }
    return FilRetrieveVersion(strPath.c_str()) != 0 ? 0 : kTokFailed;
}

// An entry point of the server library by name, as the type the component exports it with.
template <class PFN>
PFN VsEntry(HMODULE hModule, LPCSTR pszName)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(GetProcAddress(hModule, pszName)));
}

} // namespace

BOOL FilVersionsInstalled()
{
    const std::string strPath = VsServerPath();
    return !strPath.empty() && VsFileExists(strPath) ? TRUE : FALSE;
}

int FilLoadVersions()
{
    VSCOMPONENT& c = g_vsComponent;
    if (c.fLoaded)
        return 0;
    FilUnloadVersions();
    const std::string strServer = VsServerPath();
    if (strServer.empty())
        return kTokFailed;
    const size_t iCut = strServer.find_last_of("/\\:");
    const std::string strFolder = iCut == std::string::npos ? std::string() : strServer.substr(0, iCut + 1);
    c.hImplode = VsLoad(strFolder + kFilVersionsImplodeLibrary);
    if (c.hImplode != nullptr)
        c.hSupport = VsLoad(strFolder + kFilVersionsSupportLibrary);
    if (c.hSupport != nullptr)
        c.hServer = VsLoad(strServer);
    if (c.hServer != nullptr) {
        c.pfnArchive = VsEntry<FILVERSIONARCHIVE>(c.hServer, kFilVersionsArchiveEntry);
        c.pfnInfo = VsEntry<FILVERSIONINFO>(c.hServer, kFilVersionsInfoEntry);
        c.pfnRetrieve = VsEntry<FILVERSIONRETRIEVE>(c.hServer, kFilVersionsRetrieveEntry);
    }
    if (c.pfnArchive == nullptr || c.pfnInfo == nullptr || c.pfnRetrieve == nullptr) {
        FilUnloadVersions();
        return kTokFailed;
    }
    c.fLoaded = true;
    return 0;
}

void FilUnloadVersions()
{
    VSCOMPONENT& c = g_vsComponent;
    VsFree(&c.hServer);
    VsFree(&c.hSupport);
    VsFree(&c.hImplode);
    c = VSCOMPONENT{};
}

std::string FilVersionTargetName(LPCSTR pszPath)
{
    const std::string strPath = pszPath != nullptr ? pszPath : "";
    const size_t iSlash = strPath.find_last_of('/');
    const size_t iDot = strPath.find_last_of('.');
    const size_t iAt = iDot != std::string::npos && (iSlash == std::string::npos || iDot > iSlash) ? iDot : strPath.size();
    for (int n = 1; n < kVsMaxTargets; ++n) {
        std::string str = strPath.substr(0, iAt) + std::to_string(n) + strPath.substr(iAt);
        if (GetFileAttributesA(str.c_str()) == INVALID_FILE_ATTRIBUTES)
            return str;
    }
    return {};
}

int FilRetrieveVersion(LPCSTR pszPath)
{
    const VSCOMPONENT& c = g_vsComponent;
    if (!c.fLoaded || pszPath == nullptr)
        return 0;
    const std::string strPath = pszPath;
    // 1. Nothing archived: nothing to retrieve.
    DWORD dwVersions = 0;
    if (c.pfnInfo(strPath.c_str(), &dwVersions) == 0 || dwVersions == 0)
        return 0;
    // 2. The version is written under the first free name beside the document.
    const std::string strTarget = FilVersionTargetName(strPath.c_str());
    if (strTarget.empty())
        return 0;
    if (c.pfnRetrieve(g_hWndMain, strPath.c_str(), strTarget.c_str()) != 1) {
        (void)DeleteFileA(strTarget.c_str());
        return 0;
    }
    // 3. With yes, the open document's window closes and the version replaces the document in
    // one rename, so a failure leaves the document as it was.
    bool fReplaced = false;
    if (VsAsk(kFilMsgReplaceWithVersion, strPath.c_str(), MB_YESNO | MB_TASKMODAL) == IDYES) {
        bool fWasOpen = false;
        if (!VsCloseWindowOf(strPath, &fWasOpen)) {
            (void)DeleteFileA(strTarget.c_str());
            return 0;
        }
        if (fWasOpen) {
            if (!MoveFileExA(strTarget.c_str(), strPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
                (void)DeleteFileA(strTarget.c_str());
                return 0;
            }
            fReplaced = true;
        }
    }
    // 4. A new window needs room among the open documents.
    if (FilOpenDocumentCount() >= kFilMaxOpenDocuments) {
        if (!fReplaced)
            (void)DeleteFileA(strTarget.c_str());
        return 0;
    }
    // 5. The document again, or the version under its own name.
    const std::string strOpen = fReplaced ? strPath : strTarget;
    if (GetFileAttributesA(strOpen.c_str()) == INVALID_FILE_ATTRIBUTES)
        return 0;
    if (!fReplaced)
        (void)VsAsk(kFilMsgVersionOpened, strOpen.c_str(), MB_OK | MB_ICONINFORMATION);
    return VsOpen(strOpen) == 0 ? 1 : 0;
}

int TavixVersionArchiveCurrentDlg(CQMToken* /*pToken*/)
{
    const std::string strTitle = VsWindowPath();
    if (strTitle.empty()
        && VsAsk(kFilMsgSaveBeforeArchive, nullptr, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
        return kVsArchiveFailed;
    CQMToken save(kCmdFileSave);
    if (!strTitle.empty() && (save.SetParamCount(1) == 0 || save.SetParamAnsiString(0, strTitle.c_str()) == 0))
        return kVsArchiveFailed;
    if (FileSave(&save) != 0)
        return kVsArchiveFailed;
    if (FilLoadVersions() != 0) {
        VsReportNoComponent();
        return kVsArchiveFailed;
    }
    (void)g_vsComponent.pfnArchive(g_hWndMain, VsWindowPath().c_str());
    return 0;
}

int TavixVersionRetrieveCurrentDlg(CQMToken* /*pToken*/)
{
    const std::string strPath = VsWindowPath();
    if (strPath.empty()) {
        (void)VsAsk(kFilMsgNoVersionsUnsaved, nullptr, MB_OK | MB_ICONINFORMATION);
        return kTokFailed;
    }
    return VsRetrieve(strPath);
}

int TavixVersionRetrieveDocumentDlg(CQMToken* /*pToken*/)
{
    char szFolder[kFilPathMax] = {};
    std::snprintf(szFolder, sizeof szFolder, "%s", FilFolderOfKind(kFilFolderDocuments).c_str());
    if (szFolder[0] == '\0' && GetCurrentDirectoryA(sizeof szFolder, szFolder) == 0)
        szFolder[0] = '\0';
    char szPath[kFilPathMax] = {};
    char szFile[kFilPathMax] = {};
    DWORD dwResult = 0;
    const DWORD dwFlags = kVsDialogFlags | (g_appFileSettings.fUseDefaultExtension != 0 ? kVsDialogDefaultExt : 0);
    const std::string strTitle = WresLoadText(0, kFilStrRetrieveTitle);
    const std::string strText = WresLoadText(0, kFilStrRetrieveText);
    if (FilRunOpenFileDialog(g_hWndMain, szFolder, szPath, nullptr, "*.qmd", szFile, strTitle.c_str(), strText.c_str(),
                             dwFlags, &dwResult, 0) != 1
        || szPath[0] == '\0')
        return 0;
    return VsRetrieve(szPath);
}

int FilLaunchUndeleteDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FilRunLauncherDialog<CUndeleteNewDlg>(w); }
int FilLaunchWordLetterspaceDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FilRunLauncherDialog<CWordLetterSpacingNewDlg>(w); }
int FilLaunchInternetPublisherDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FilRunLauncherDialog<CInternetPublisherDlg>(w); }
int FilLaunchAssociateDlg(HWND__*, UINT, WPARAM w, LPARAM) { return FilRunLauncherDialog<CAssociateDlg>(w); }
