// internetftp.cpp: CInternetFTP, the caller's side of the FTP worker (internetftp.h): requests
// are posted to the worker's window and waited for.
#include "files/internetftp.h"

#include "platform/afx/thread.h"
#include "platform/win/clock.h"
#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <mutex>

HANDLE g_hFtpReadyEvent = nullptr;

namespace {

// One transfer starts at a time: the ready event is handed over through one variable.
std::mutex g_ftpStartLock;

} // namespace

CInternetFTP::CInternetFTP()
{
    doneEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    cancelEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (doneEvent == nullptr || cancelEvent == nullptr)
        return;
    std::lock_guard<std::mutex> guard(g_ftpStartLock);
    g_hFtpReadyEvent = doneEvent;
    // Suspended, so that the object (and its handle) outlives the thread and can be waited for.
    m_pThread = AfxBeginThread(RUNTIME_CLASS(CFTPThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (m_pThread != nullptr) {
        m_pThread->m_bAutoDelete = FALSE;
        (void)m_pThread->ResumeThread();
        // The thread signals once its window exists or could not be made.
        const HANDLE handles[2] = {doneEvent, m_pThread->m_hThread};
        const DWORD dw = WaitForMultipleObjects(2, handles, FALSE, g_dwFtpWaitLimit);
        if (dw == WAIT_OBJECT_0 && m_pThread->m_pMainWnd != nullptr)
            window = m_pThread->m_pMainWnd->GetSafeHwnd();
        if (window != nullptr)
            (void)SendMessageA(window, kFtpMsgAttach, 0, reinterpret_cast<LPARAM>(this));
    }
    g_hFtpReadyEvent = nullptr;
}

CInternetFTP::~CInternetFTP()
{
    if (window != nullptr)
        (void)SendMessageA(window, WM_CLOSE, 0, 0);
    if (m_pThread != nullptr) {
        if (WaitForSingleObject(m_pThread->m_hThread, g_dwFtpWaitLimit) == WAIT_OBJECT_0)
            delete m_pThread;
    }
    if (doneEvent != nullptr)
        (void)CloseHandle(doneEvent);
    if (cancelEvent != nullptr)
        (void)CloseHandle(cancelEvent);
}

BOOL CInternetFTP::Request(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Nothing more is sent once the user cancelled.
    if (window == nullptr || cancelled) {
        lastError = ERROR_OPERATION_ABORTED;
        return FALSE;
    }
    if (!PostMessageA(window, nMsg, wParam, lParam)) {
        lastError = GetLastError();
        return FALSE;
    }
    return Wait();
}

BOOL CInternetFTP::Wait()
{
    // Messages other threads send to this one are served meanwhile: the worker writes the
    // status line, which may be a window of the waiting thread.
    const HANDLE handles[2] = {doneEvent, cancelEvent};
    const DWORD dw = FtpWaitServingSends(2, handles);
    if (dw == WAIT_OBJECT_0)
        return lastError == 0 ? TRUE : FALSE;
    cancelled = TRUE;
    lastError = ERROR_OPERATION_ABORTED;
    return FALSE;
}

void CInternetFTP::Complete(DWORD dwCode)
{
    lastError = dwCode;
    (void)SetEvent(doneEvent);
}

BOOL CInternetFTP::Connect(FTPSERVER* pServer, HWND hStatus)
{
    FTPCONNECTREQUEST request{pServer, hStatus};
    return Request(kFtpMsgConnect, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(this));
}

BOOL CInternetFTP::ChangeFolder(LPCSTR pszPath)
{
    return Request(kFtpMsgChangeFolder, reinterpret_cast<WPARAM>(pszPath), 0);
}

std::string CInternetFTP::GetFolder()
{
    char szFolder[kFtpFolderBytes] = {};
    if (!Request(kFtpMsgGetFolder, reinterpret_cast<WPARAM>(szFolder), kFtpFolderBytes))
        return {};
    szFolder[kFtpFolderBytes - 1] = '\0';
    return szFolder;
}

BOOL CInternetFTP::MakeFolder(LPCSTR pszPath)
{
    return Request(kFtpMsgMakeFolder, reinterpret_cast<WPARAM>(pszPath), 0);
}

BOOL CInternetFTP::PutFile(LPCSTR pszLocal, LPCSTR pszRemote)
{
    const DWORD dwCheck = FtpCheckBeforePut(this, pszRemote);
    if (dwCheck == kFtpSkipped)
        return TRUE;
    if (dwCheck != 0)
        return FALSE;
    return Request(kFtpMsgPutFile, reinterpret_cast<WPARAM>(pszLocal), reinterpret_cast<LPARAM>(pszRemote));
}

BOOL CInternetFTP::FindFirst(LPCSTR pszPattern)
{
    return Request(kFtpMsgFindFirst, reinterpret_cast<WPARAM>(pszPattern), 0);
}

BOOL CInternetFTP::FindNext()
{
    // The window copies the entry it holds into foundEntry, then reads the next one.
    return Request(kFtpMsgFindNext, 0, 0);
}

BOOL CInternetFTP::ConfirmReplace(LPCSTR pszName)
{
    if (yesToAll)
        return TRUE;
    return Request(kFtpMsgConfirmReplace, reinterpret_cast<WPARAM>(pszName), 0);
}

BOOL CInternetFTP::AskYesNo(UINT nText, LPCSTR pszPath)
{
    return Request(kFtpMsgAskYesNo, nText, reinterpret_cast<LPARAM>(pszPath));
}

BOOL CInternetFTP::AskOkCancel(UINT nText, LPCSTR pszPath)
{
    return Request(kFtpMsgAskOkCancel, nText, reinterpret_cast<LPARAM>(pszPath));
}

void CInternetFTP::Cancel()
{
    if (cancelEvent != nullptr)
        (void)SetEvent(cancelEvent);
}

BOOL CInternetFTP::IsFolder() const
{
    return FtpEntryIsFolder(foundEntry);
}

BOOL CInternetFTP::IsDots() const
{
    return FtpEntryIsDots(foundEntry);
}

BOOL CInternetFTP::IsPlainFile() const
{
    return FtpEntryIsPlainFile(foundEntry);
}
