// optlibs.cpp: finding, loading, checking and releasing the suite's optional libraries: the
// feature library, the deployment tool, mapped window classes, the notes hook and the
// hyphenation module.
//
// The loader finds a component by its file name alone. Where a library is chosen by the folder
// its file lies in (a searched folder, a folder from the registry), the file is tested at that
// path before the load, so the choice follows the files on disk. No routine here changes the
// current folder: what the suite's tools did by switching folders is done with full paths.
#include "core/optlibs.h"

#include "commands/hyphenprompt.h"
#include "core/errreport.h"
#include "core/folders.h"
#include "core/locale.h"
#include "core/regkey.h"
#include "dialogs/21/dlgseams.h"
#include "engine/engstate.h"
#include "platform/win/commctrl.h"
#include "platform/win/filefind.h"
#include "platform/win/heap.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/process.h"
#include "platform/win/winerror.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// A loaded entry under its own type; going through void (*)() says the cast is meant.
template <typename PFN>
PFN SysEntryAs(FARPROC pfn)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(pfn));
}

// True when the file at the path (relative to the current folder, or absolute) opens for reading.
bool SysFileReadable(const std::string& strPath)
{
    std::FILE* pf = std::fopen(strPath.c_str(), "rb");
    if (pf == nullptr)
        return false;
    std::fclose(pf);
    return true;
}

// ---- The feature library ----

struct FEATURELIB {
    HMODULE hModule;            // null while not loaded
    SYSFEATUREPROC pfnQuery;    // the callback, null when missing
    bool bLookedUp;             // the callback was looked up for this load
};
FEATURELIB g_featureLib{};

// The first file of the folder matching the prefix, two characters and ".dll"; empty for none.
std::string SysFindFeatureLibrary(const std::string& strFolder)
{
    const std::string strPattern = strFolder + kSysFeatureLibPrefix + "??" + kSysFeatureLibExtension;
    WIN32_FIND_DATAA fd{};
    const HANDLE hFind = FindFirstFileA(strPattern.c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return std::string();
    std::string strName;
    do {
        if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            strName = fd.cFileName;
            break;
        }
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    return strName.empty() ? std::string() : strFolder + strName;
}

// Loads the library for the first time in this load cycle: 0 when loaded, else 7 or 19.
int SysLoadFeatureModule()
{
    std::string strLanguage;
    if (!SysRegReadTextAt(kSysAppManagerKey, kSysPreferredLanguageValue, 11, /*bFollowLinks=*/FALSE, &strLanguage) ||
        strLanguage.empty())
        strLanguage = "EN";
    const std::string strProgramFolder = SysProgramFolder();
    const std::string strCurrentFolder = SysCurrentFolder();
    if (strProgramFolder.empty() || strCurrentFolder.empty())
        return kSysFeatureNoFolder;
    const std::string strFile = kSysFeatureLibPrefix + strLanguage + kSysFeatureLibExtension;
    // Named without a folder when the program runs in its own folder, else with its folder.
    std::string strLoad = strCurrentFolder == strProgramFolder ? strFile : strProgramFolder + strFile;
    if (!SysFileReadable(strLoad)) {
        // Another language's library will do.
        strLoad = SysFindFeatureLibrary(strProgramFolder);
        if (strLoad.empty())
            return kSysFeatureNoLibrary;
    }
    const HMODULE hModule = LoadLibraryExA(strLoad.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (hModule == nullptr)
        return kSysFeatureNoLibrary;
    g_featureLib = FEATURELIB{hModule, nullptr, false};
    return 0;
}

// ---- The deployment tool ----

// The tool's folder (with its trailing separator) from its start-up command; empty when the
// tool has no entry or the command does not end with the tool's executable name.
std::string SysDeployToolFolder()
{
    std::string strCommand;
    if (!SysRegReadTextAt(kSysRunKey, kSysDeployRunValue, MAX_PATH + 1, /*bFollowLinks=*/FALSE, &strCommand))
        return std::string();
    const size_t cchExe = std::strlen(kSysDeployExecutable);
    if (strCommand.size() < cchExe)
        return std::string();
    const size_t iExe = strCommand.size() - cchExe;
    for (size_t i = 0; i < cchExe; ++i) {
        const char a = strCommand[iExe + i];
        const char b = kSysDeployExecutable[i];
        const auto lower = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; };
        if (lower(a) != lower(b))
            return std::string();
    }
    return strCommand.substr(0, iExe);
}

// The tool's library, loaded from the tool's folder for one call; null without one.
HMODULE SysLoadDeployLibrary()
{
    const std::string strFolder = SysDeployToolFolder();
    if (strFolder.empty())
        return nullptr;
    const std::string strPath = strFolder + kSysDeployLibrary;
    if (!SysFileExists(strPath))
        return nullptr;
    return LoadLibraryA(strPath.c_str());
}

// ---- Mapped window classes ----

// One step of the mapping procedures: answers true with the message passed on to the mapped
// procedure (its answer in *plResult), false when the mapping failed and nothing changed.
bool SysMapWindowClass(LPCSTR pszMappingsKey, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                       LRESULT* plResult)
{
    char szClass[81] = {};
    if (GetClassNameA(hWnd, szClass, sizeof szClass) <= 0)
        return false;
    std::string strLibrary;
    if (!SysRegReadTextAt(pszMappingsKey, szClass, MAX_PATH, /*bFollowLinks=*/FALSE, &strLibrary) ||
        strLibrary.empty())
        return false;
    const HMODULE hModule = LoadLibraryA(strLibrary.c_str());
    if (hModule == nullptr)
        return false;
    const std::string strEntry = std::string(szClass) + "WndProc";
    const WNDPROC pfnProc = SysEntryAs<WNDPROC>(GetProcAddress(hModule, strEntry.c_str()));
    if (pfnProc == nullptr) {
        FreeLibrary(hModule);
        return false;
    }
    // The handle stays with the window for whoever unloads the library at its end.
    SetPropA(hWnd, kSysMappedLibraryProp, reinterpret_cast<HANDLE>(hModule));
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnProc));
    SetClassLongPtrA(hWnd, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnProc));
    *plResult = pfnProc(hWnd, uMsg, wParam, lParam);
    return true;
}

// ---- The hyphenation module ----

struct HYPHENATION {
    HMODULE hModule;            // null while absent
    HYRQPROC pfnRequest;
    HYREQUEST* pRequest;        // from the engine heap
    void* pWork;                // the module's work area, from the engine heap
    bool bOpen;                 // request 1 succeeded
};
HYPHENATION g_hyphen{};

// The file names whose load failed in this run: each is reported once.
std::set<std::string>& SysHyphenFailedFiles()
{
    static std::set<std::string>* s_pFiles = new std::set<std::string>;
    return *s_pFiles;
}

void SysHyphenShowMessage(const std::string& strName)
{
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, kIdsHyphenationModule, {strName.c_str()}, MB_OK | MB_ICONEXCLAMATION);
    DlgMsgBoxShow(&box);
}

// Two letters of the current document language (the suite language while none is set).
void SysHyphenFreeBlocks()
{
    EngHeapFree(g_hyphen.pWork);
    EngHeapFree(g_hyphen.pRequest);
    g_hyphen.pWork = nullptr;
    g_hyphen.pRequest = nullptr;
}

void SysHyphenUnload()
{
    SysHyphenFreeBlocks();
    if (g_hyphen.hModule != nullptr)
        FreeLibrary(g_hyphen.hModule);
    g_hyphen = HYPHENATION{};
}

// Sends one request; the result code.
WORD SysHyphenSend(HYREQUEST* pRequest)
{
    g_hyphen.pfnRequest(pRequest);
    return pRequest->wCode;
}

} // namespace

std::string SysDocLanguage()
{
    const WORD w = g_eng.wDocLanguage;
    if (w != 0)
        return std::string{char(w & 0xFF), char(w >> 8)};
    char szCode[16] = {};
    SysGetSuiteLanguage(szCode);
    return std::string(szCode, 2);
}

int SysLoadFeatureLibrary(int nMode, int nFeature, int nValue1, int nValue2)
{
    if (nMode == kSysFeatureModeUnload) {
        if (g_featureLib.hModule != nullptr)
            FreeLibrary(g_featureLib.hModule);
        g_featureLib = FEATURELIB{};
        return kSysFeatureUnloaded;
    }
    if (g_featureLib.hModule == nullptr) {
        const int nLoad = SysLoadFeatureModule();
        if (nLoad != 0)
            return nLoad;
    }
    if (!g_featureLib.bLookedUp) {
        g_featureLib.pfnQuery =
            SysEntryAs<SYSFEATUREPROC>(GetProcAddress(g_featureLib.hModule, kSysFeatureCallbackEntry));
        g_featureLib.bLookedUp = true;
    }
    if (g_featureLib.pfnQuery == nullptr)
        return kSysFeatureNoCallback;
    return g_featureLib.pfnQuery(nMode, nFeature, nValue1, nValue2);
}

int SysDeploymentPending(LPCSTR pszProduct, LPCSTR pszVersion)
{
    if (pszProduct == nullptr || pszVersion == nullptr || *pszProduct == '\0' || *pszVersion == '\0')
        return 0;
    const std::string strKey = std::string(kSysDeployProductsKey) + "\\" + pszProduct + "\\" + pszVersion;
    if (CSysRegKey::KeyExists(strKey.c_str(), KEY_READ) != ERROR_SUCCESS)
        return 0;
    const HMODULE hModule = SysLoadDeployLibrary();
    if (hModule == nullptr)
        return 0;
    int nPending = 0;
    if (const auto pfnUi = SysEntryAs<SYSDEPLOYUIPROC>(GetProcAddress(hModule, kSysDeployUiEntry)); pfnUi != nullptr)
        nPending = pfnUi(pszProduct, pszVersion);
    FreeLibrary(hModule);
    return nPending;
}

int SysDeploymentLaunch()
{
    const HMODULE hModule = SysLoadDeployLibrary();
    if (hModule == nullptr)
        return 0;
    const auto pfnNext = SysEntryAs<SYSDEPLOYNEXTPROC>(GetProcAddress(hModule, kSysDeployNextEntry));
    const auto pfnSetup = SysEntryAs<SYSDEPLOYSETUPPROC>(GetProcAddress(hModule, kSysDeploySetupEntry));
    int nResult = 0;
    if (pfnNext != nullptr && pfnSetup != nullptr) {
        void* pItem = nullptr;
        if (pfnNext(&pItem) == 1)
            nResult = pfnSetup(pItem);
    }
    FreeLibrary(hModule);
    return nResult;
}

LRESULT CALLBACK SysMappedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    return SysMapWindowClass(kSysClassMappingsKey, hWnd, uMsg, wParam, lParam, &lResult) ? lResult : 0;
}

LRESULT CALLBACK SysMappedWndProcCurrent(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    return SysMapWindowClass(kSysClassMappingsCurrentKey, hWnd, uMsg, wParam, lParam, &lResult) ? lResult : 0;
}

int SysRegisterMappedClass(UINT uStyle, int cbClsExtra, int cbWndExtra, HICON hIcon, HCURSOR hCursor,
                           HBRUSH hbrBackground, LPCSTR pszMenuName, LPCSTR pszClassName)
{
    WNDCLASSA wc{};
    wc.style = uStyle;
    wc.lpfnWndProc = SysMappedWndProc;
    wc.cbClsExtra = cbClsExtra;
    wc.cbWndExtra = cbWndExtra;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszMenuName = pszMenuName;
    wc.lpszClassName = pszClassName;
    // A class that cannot be registered (one of that name exists) changes nothing for callers.
    RegisterClassA(&wc);
    return 1;
}

BOOL SysRegisterColumnManagerClass(HINSTANCE hInstance)
{
    InitCommonControls();
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, WC_HEADERA, &wc))
        return FALSE;
    wc.lpfnWndProc = SysMappedWndProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = kSysColumnManagerClass;
    if (RegisterClassA(&wc) != 0)
        return TRUE;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

const char* const g_apszNotesHookEntries[kSysNotesHookEntryCount] = {
    "nfxGetValues", "nfxSetValues", "nfxReOpenNoteDB", "nfxUpdateNoteDB",
    "nfxCreateNoteDB", "nfxNoteCopy", "nfxNotesTerm", "nfxNotesInit",
};

HMODULE EngLoadNotesHook()
{
    const HMODULE hModule = LoadLibraryA(kSysNotesHookLibrary);
    if (hModule == nullptr) {
        if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY)
            AppErrorSetFatal(kFatalLibraryNoMemory);
        return nullptr;
    }
    for (const char* pszEntry : g_apszNotesHookEntries) {
        if (GetProcAddress(hModule, pszEntry) == nullptr) {
            FreeLibrary(hModule);
            return nullptr;
        }
    }
    return hModule;
}

int EngLoadHyphenation()
{
    if (g_hyphen.bOpen)
        return 0;
    SysHyphenUnload();
    std::string strFolder;
    if (!SysRegReadTextAt(kSysProofKey, kSysProofLocationValue, MAX_PATH, /*bFollowLinks=*/TRUE, &strFolder) ||
        strFolder.empty())
        return 1;
    if (strFolder.back() != '/')
        strFolder += '/';
    const std::string strLanguage = SysDocLanguage();
    const std::string strPath = strFolder + kSysHyphenPrefix + strLanguage + ".dll";

    // 1. The module file, loaded by its full path; a failure is shown once per file and run.
    if (SysHyphenFailedFiles().count(strPath) != 0)
        return 1;
    HMODULE hModule = nullptr;
    if (SysFileExists(strPath)) {
        hModule = LoadLibraryA(strPath.c_str());
    } else {
        SetLastError(ERROR_MOD_NOT_FOUND);
    }
    if (hModule == nullptr) {
        const DWORD dwError = GetLastError();
        SysHyphenFailedFiles().insert(strPath);
        if (dwError == ERROR_NOT_ENOUGH_MEMORY)
            AppErrorSetFatal(kFatalLibraryNoMemory);
        SysHyphenShowMessage(strPath);
        return 1;
    }
    g_hyphen.hModule = hModule;

    // 2. Its request entry.
    g_hyphen.pfnRequest = SysEntryAs<HYRQPROC>(GetProcAddress(hModule, kSysHyphenEntry));
    if (g_hyphen.pfnRequest == nullptr) {
        SysHyphenUnload();
        return 1;
    }

    // 3. The request block, the work area the module asks for, and the open request.
    g_hyphen.pRequest = static_cast<HYREQUEST*>(HeapAlloc(EngHeap(), 0, sizeof(HYREQUEST)));
    if (g_hyphen.pRequest == nullptr) {
        SysHyphenUnload();
        return 1;
    }
    HYREQUEST& req = *g_hyphen.pRequest;
    req = HYREQUEST{};
    req.wCode = kHyRequestWorkSize;
    if (SysHyphenSend(&req) != 0) {
        SysHyphenUnload();
        return 1;
    }
    const WORD cbWork = WORD(reinterpret_cast<uintptr_t>(req.pWork) & 0xFFFF);
    g_hyphen.pWork = HeapAlloc(EngHeap(), 0, cbWork == 0 ? 1 : cbWork);
    if (g_hyphen.pWork == nullptr) {
        SysHyphenUnload();
        return 1;
    }
    std::string strFolderCopy = strFolder;
    char szFileName[MAX_PATH + 1] = {};
    HYTEXTREC folderRec{0, strFolderCopy.data()};
    HYTEXTREC nameRec{0, szFileName};
    req = HYREQUEST{};
    req.wCode = kHyRequestOpen;
    req.pWork = g_hyphen.pWork;
    req.pInput = &folderRec;
    req.pszFolder = strFolder.c_str();
    req.pOutput = &nameRec;
    req.wLanguage = WORD(BYTE(strLanguage[0]) | (BYTE(strLanguage[1]) << 8));
    if (SysHyphenSend(&req) != 0) {
        szFileName[MAX_PATH] = '\0';
        SysHyphenShowMessage(szFileName);
        SysHyphenUnload();
        return 1;
    }
    g_hyphen.bOpen = true;
    return 0;
}

int EngHyphenateWord(const void* pWord, BYTE* pOutput)
{
    if (pOutput != nullptr)
        pOutput[0] = 0;
    if (!g_hyphen.bOpen || pOutput == nullptr)
        return 1;
    HYREQUEST& req = *g_hyphen.pRequest;
    req = HYREQUEST{};
    req.wCode = kHyRequestHyphenate;
    req.pWork = g_hyphen.pWork;
    req.pInput = pWord;
    req.wValue1 = g_eng.wHyphenInner;
    req.wValue2 = g_eng.wHyphenOuter;
    req.pOutput = pOutput;
    req.wLanguage = kHyOutputCapacity;
    switch (SysHyphenSend(&req)) {
    case 2: case 7: case 8: case 9: case 11: case 24: case 25: case 30:
        return 1;                                  // the word cannot be hyphenated
    default:
        return 0;
    }
}

void EngUnloadHyphenation()
{
    if (g_hyphen.bOpen && g_hyphen.pRequest != nullptr) {
        HYREQUEST& req = *g_hyphen.pRequest;
        req = HYREQUEST{};
        req.wCode = kHyRequestClose;
        req.pWork = g_hyphen.pWork;
        SysHyphenSend(&req);
    }
    SysHyphenUnload();
}

BOOL EngHyphenationReady()
{
    return g_hyphen.bOpen;
}

int EngHyphenationPrompt(HYPHENPROMPT* pPrompt)
{
    const int nAnswer = EdtPromptHyphenation(pPrompt);
    if ((g_eng.bHyphenFlags & kEngHyphenPromptMark) != 0)
        g_eng.bHyphenFlags |= kEngHyphenPrompted;
    return nAnswer;
}
