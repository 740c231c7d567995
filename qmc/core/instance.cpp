// instance.cpp: the start-up mutex, finding the running instance and handing it a second
// start's command line, with every wait bounded so that a hung first instance cannot block
// later starts without a word.
#include "core/instance.h"

#include "core/app.h"
#include "core/cmdline.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/handles.h"
#include "platform/win/heap.h"
#include "platform/win/msgbox.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <cstring>

APPINSTANCEWAITS g_appInstanceWaits = kAppInstanceWaitsDefault;

namespace {

constexpr DWORD kEndPollMs = 100;   // how often a refused start looks whether the window is gone

// Tells the user that the files of this start could go nowhere; the process then ends.
void AppTellHandOverFailed()
{
    LPSTR pszText = WresLoadString(kWresModuleLanguage, kStrHandOverFailed);
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kStrAppTitle);
    MessageBoxA(nullptr, pszText != nullptr ? pszText : "", pszCaption != nullptr ? pszCaption : "",
                MB_OK | MB_ICONEXCLAMATION);
    WresFreeString(pszCaption);
    WresFreeString(pszText);
}

// Waits up to dwMs for the window to go (the running instance ending); true once it is gone.
bool AppWaitWindowGone(HWND hWnd, DWORD dwMs)
{
    const ULONGLONG ullDeadline = GetTickCount64() + dwMs;
    for (;;) {
        if (!IsWindow(hWnd))
            return true;
        const ULONGLONG ullNow = GetTickCount64();
        if (ullNow >= ullDeadline)
            return false;
        Sleep(static_cast<DWORD>(std::min<ULONGLONG>(kEndPollMs, ullDeadline - ullNow)));
    }
}

} // namespace

BOOL AppStartupMutex(HANDLE* phMutex, BOOL bTake)
{
    if (!bTake) {
        if (*phMutex == nullptr)
            return TRUE;
        ReleaseMutex(*phMutex);
        CloseHandle(*phMutex);
        *phMutex = nullptr;
        return TRUE;
    }
    if (*phMutex != nullptr)
        return TRUE;   // already held by this start
    HANDLE hMutex = CreateMutexA(nullptr, /*bInitialOwner=*/FALSE, kStartupMutexName);
    if (hMutex == nullptr)
        return FALSE;
    const DWORD dwWait = WaitForSingleObject(hMutex, g_appInstanceWaits.dwMutexMs);
    if (dwWait != WAIT_OBJECT_0 && dwWait != WAIT_ABANDONED) {
        CloseHandle(hMutex);
        SetLastError(dwWait == WAIT_TIMEOUT ? ERROR_TIMEOUT : GetLastError());
        return FALSE;
    }
    *phMutex = hMutex;
    return TRUE;
}

BOOL AppPassToRunningInstance(HANDLE* phMutex, BOOL bEmbedded, LPCSTR lpCmdLine)
{
    // A first instance that never lets go of the mutex (hung, or sitting in a start-up dialog)
    // leaves nothing to hand to and no safe way to start a second one beside it.
    if (!AppStartupMutex(phMutex, TRUE)) {
        AppTellHandOverFailed();
        return TRUE;
    }
    const HWND hRunning = FindWindowA(bEmbedded ? kMainFrameClassEmbedded : kMainFrameClass, nullptr);
    if (hRunning == nullptr)
        return FALSE;   // this start becomes the running instance, the mutex still held
    LPSTR pszLine = AppQualifyCommandLine(lpCmdLine);
    if (pszLine == nullptr) {
        AppStartupMutex(phMutex, FALSE);
        AppTellHandOverFailed();
        return TRUE;
    }
    const size_t cb = std::strlen(pszLine) + 1;
    if (cb > kHandOverMaxBytes) {
        HeapFree(AppHeap(), 0, pszLine);
        AppStartupMutex(phMutex, FALSE);
        AppTellHandOverFailed();
        return TRUE;
    }
    COPYDATASTRUCT cds{/*dwData=*/0, static_cast<DWORD>(cb), pszLine};
    DWORD_PTR dwAnswer = 0;
    const LRESULT lSent = SendMessageTimeoutA(hRunning, WM_COPYDATA, /*wParam=*/0, reinterpret_cast<LPARAM>(&cds),
                                              SMTO_NORMAL, g_appInstanceWaits.dwAnswerMs, &dwAnswer);
    HeapFree(AppHeap(), 0, pszLine);
    if (lSent != 0 && static_cast<LRESULT>(dwAnswer) == kHandOverTaken) {
        AppStartupMutex(phMutex, FALSE);
        return TRUE;
    }
    // Refused (the running instance is closing every document for exit) or no answer: once
    // its window is gone this start takes over, still holding the mutex, so no third start
    // slips in between; otherwise the user hears that the files went nowhere.
    if (AppWaitWindowGone(hRunning, g_appInstanceWaits.dwEndMs))
        return FALSE;
    AppStartupMutex(phMutex, FALSE);
    AppTellHandOverFailed();
    return TRUE;
}

LPCSTR AppHandOverText(const void* pCopyData)
{
    const auto* pcds = static_cast<const COPYDATASTRUCT*>(pCopyData);
    if (pcds == nullptr || pcds->lpData == nullptr)
        return nullptr;
    if (pcds->cbData == 0 || pcds->cbData > kHandOverMaxBytes)
        return nullptr;
    const auto* p = static_cast<const char*>(pcds->lpData);
    if (p[pcds->cbData - 1] != '\0')
        return nullptr;
    return p;
}
