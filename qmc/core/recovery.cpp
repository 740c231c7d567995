// recovery.cpp: the translator switch and the crash-recovery library's loader and calls.
#include "core/recovery.h"

#include "core/regkey.h"
#include "platform/win/library.h"
#include "platform/win/process.h"

#include <cstring>
#include <string>

const char* const g_apszRecoveryEntries[kRecoveryEntryCount] = {
    "_RCV_ProcessWndProcException", "_RCV_Initialize",       "_RCV_InitHandler",
    "_RCV_UnInitHandler",           "_RCV_InitThreadHandler", "_RCV_ExceptionHandler",
    "_RCV_SetNotificationProc",     "_RCV_SafeLoadLib",       "_RCV_SetThresholdTime",
};

namespace {

// Indexes of the entries the program calls, in g_apszRecoveryEntries.
constexpr int kEntryProcessWndProcException = 0;
constexpr int kEntryInitThreadHandler = 4;
constexpr int kEntrySetNotificationProc = 6;

// The loaded library and its entries; all null while none is loaded.
struct RECOVERYLIB {
    HMODULE hModule;
    FARPROC apfn[kRecoveryEntryCount];
};
RECOVERYLIB g_recovery{};

// A loaded entry under its own type; going through void (*)() says the cast is meant.
template <typename PFN>
PFN AppRecoveryEntry(int iEntry)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(g_recovery.apfn[iEntry]));
}

// Loads one file and looks up every entry; the module is let go again when one is missing.
BOOL AppTryRecoveryFile(LPCSTR pszFile)
{
    HMODULE hModule = LoadLibraryA(pszFile);
    if (hModule == nullptr)
        return FALSE;
    FARPROC apfn[kRecoveryEntryCount] = {};
    for (int i = 0; i < kRecoveryEntryCount; ++i) {
        apfn[i] = GetProcAddress(hModule, g_apszRecoveryEntries[i]);
        if (apfn[i] == nullptr) {
            FreeLibrary(hModule);
            return FALSE;
        }
    }
    g_recovery.hModule = hModule;
    std::memcpy(g_recovery.apfn, apfn, sizeof apfn);
    return TRUE;
}

// The library's name in the folder of the running program, or an empty text.
std::string AppRecoveryPathBesideProgram()
{
    char szModule[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, szModule, sizeof szModule);
    if (n == 0 || n >= sizeof szModule)
        return {};
    std::string strPath(szModule, n);
    const size_t iSep = strPath.find_last_of('/');
    if (iSep == std::string::npos)
        return {};
    strPath.resize(iSep + 1);
    return strPath + kRecoveryLibraryName;
}

} // namespace

BOOL AppSeTranslatorEnabled()
{
    // The key is only looked at: a missing key means the default, and is not made here.
    if (CSysRegKey::KeyExists(kRecoveryKeyPath, KEY_READ) != ERROR_SUCCESS)
        return TRUE;
    CSysRegKey key(kRecoveryKeyPath, KEY_READ);
    DWORD dwEnable = 1;
    DWORD cb = sizeof dwEnable;
    if (key.QueryValue(kRecoveryEnableValue, nullptr, nullptr, reinterpret_cast<BYTE*>(&dwEnable), &cb, FALSE) !=
        ERROR_SUCCESS)
        return TRUE;
    if (cb != sizeof dwEnable)
        return TRUE;
    return dwEnable != 0;
}

BOOL AppRecoveryLibraryLoaded()
{
    return g_recovery.hModule != nullptr;
}

BOOL AppLoadRecoveryLibrary()
{
    if (AppRecoveryLibraryLoaded())
        return TRUE;
    if (AppTryRecoveryFile(kRecoveryLibraryName))
        return TRUE;
    const std::string strBeside = AppRecoveryPathBesideProgram();
    return !strBeside.empty() && AppTryRecoveryFile(strBeside.c_str());
}

int AppInstallSeTranslator()
{
    // The switch is kept for the settings it documents, but a fault on Linux is a signal that
    // no C++ handler may catch, so there is no translator to install either way.
    (void)AppSeTranslatorEnabled();
    if (!AppLoadRecoveryLibrary())
        return 0;
    AppRecoveryEntry<RCVINITTHREADHANDLER>(kEntryInitThreadHandler)();
    return 1;
}

int AppSetCrashCallback(APPCRASHCALLBACK pfnCallback)
{
    if (!AppRecoveryLibraryLoaded())
        return 0;
    return AppRecoveryEntry<RCVSETNOTIFICATIONPROC>(kEntrySetNotificationProc)(pfnCallback);
}

LRESULT AppWndProcExceptionHook(CException* e, const MSG* pMsg)
{
    if (e == nullptr)
        return 0;
    // Without the library the exception must not vanish: the framework's handling reports it.
    if (!AppLoadRecoveryLibrary())
        return 0;
    AppRecoveryEntry<RCVPROCESSWNDPROCEXCEPTION>(kEntryProcessWndProcException)(e, pMsg);
    return 1;
}

void AppRecoveryLibraryReset()
{
    if (g_recovery.hModule != nullptr)
        FreeLibrary(g_recovery.hModule);
    g_recovery = {};
}
