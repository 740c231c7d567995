// ftpwnd.cpp: the FTP worker's thread and its hidden window (internetftp.h). Everything here
// runs on the worker's thread except StatusCallback, which only posts what it is told.
#include "files/internetftp.h"

#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/sync.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <cstring>

// Runs FTP requests on a worker thread that owns a hidden window: each request arrives as a window
// message, starts its work and ends by telling the target a result code. A WinINet call that ends
// at once posts a completion message; one that answers ERROR_IO_PENDING is ended later by a status
// report, which the callback posts to the same window. Requests are numbered, so that a late
// completion of one that was given up does not end a newer one. Transfers, folder requests and
// searches use the connection that a connect request leaves behind.
IMPLEMENT_DYNCREATE(CFTPThread, CWinThread)

namespace {

constexpr UINT_PTR kFtpDotsTimer = 1;
constexpr UINT kFtpDotsMs = 500;
constexpr int kFtpDotsMax = 10;

std::string FtpText(UINT nText)
{
    return WresLoadText(kWresModuleLanguage, nText);
}

// A server's answer 550 (at the start, or at the start of a later line) is "not found".
bool FtpResponseIsNotFound(const std::string& strResponse)
{
    size_t at = 0;
    while (at != std::string::npos && at < strResponse.size()) {
        if (strResponse.compare(at, 3, "550") == 0)
            return true;
        // Going on just after the line feed means that only the start of a line is compared: "226
        // sent 550 bytes" does not match, while a second line that begins with 550 does.
        at = strResponse.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    return false;
}

} // namespace

BOOL CFTPThread::InitInstance()
{
    auto* pWnd = new CFTPWnd();
    const BOOL fMade = pWnd->CreateHidden();
    if (fMade)
        m_pMainWnd = pWnd;
    else
        delete pWnd;
    // The event is set after a failure too, so that a thread waiting for it is released either
    // way.
    if (g_hFtpReadyEvent != nullptr)
        (void)SetEvent(g_hFtpReadyEvent);
    return fMade;
}

CFTPWnd::CFTPWnd() = default;

// OnDestroy sets the handle to null, so there is something to close here only when the window
// never went through WM_DESTROY.
CFTPWnd::~CFTPWnd()
{
    if (internet != nullptr)
        (void)InternetCloseHandle(internet);
}

BOOL CFTPWnd::CreateHidden()
{
    // With the asynchronous flag a call on a handle below this one may answer ERROR_IO_PENDING and
    // report its end through the status callback.
    internet = InternetOpenA(kFtpAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, INTERNET_FLAG_ASYNC);
    if (internet == nullptr) {
        StoreError(GetLastError());
        ShowError();
        return FALSE;
    }
    // The callback needs the window's handle: it is set once the window exists.
    if (!CreateEx(0, AfxDefaultWndClass(), "FTPWnd", 0, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    (void)InternetSetStatusCallback(internet, &CFTPWnd::StatusCallback);
    return TRUE;
}

void CFTPWnd::PostNcDestroy()
{
    // The object was made with new and has no other owner once its window is gone; no member may
    // be used after this.
    delete this;
}

// WinINet may call this on a thread of its own, so it touches no member of the window object. What
// pInfo points to is copied, because it is only good during the call. The context is the window
// handle that was passed with the request, and the window frees the record when it handles the
// message.
void CFTPWnd::StatusCallback(HINTERNET /*hInternet*/, DWORD_PTR dwContext, DWORD dwStatus, LPVOID pInfo, DWORD cbInfo)
{
    auto* pStatus = new FTPSTATUS{dwStatus, {}, nullptr, {0, 0}};
    switch (dwStatus) {
    case INTERNET_STATUS_RESOLVING_NAME:
    case INTERNET_STATUS_NAME_RESOLVED:
        if (pInfo != nullptr && cbInfo != 0)
            pStatus->text.assign(static_cast<const char*>(pInfo), strnlen(static_cast<const char*>(pInfo), cbInfo));
        break;
    case INTERNET_STATUS_CONNECTING_TO_SERVER:
        if (pInfo != nullptr && cbInfo > 2)
            pStatus->text.assign(static_cast<const char*>(pInfo) + 2,
                                 strnlen(static_cast<const char*>(pInfo) + 2, cbInfo - 2));
        break;
    case INTERNET_STATUS_HANDLE_CREATED:
        if (pInfo != nullptr && cbInfo >= sizeof(HINTERNET))
            std::memcpy(&pStatus->handle, pInfo, sizeof(HINTERNET));
        break;
    case INTERNET_STATUS_REQUEST_COMPLETE:
        if (pInfo != nullptr && cbInfo >= sizeof(INTERNET_ASYNC_RESULT))
            std::memcpy(&pStatus->result, pInfo, sizeof(INTERNET_ASYNC_RESULT));
        else
            pStatus->result.dwError = cbInfo;
        break;
    default:
        break;
    }
    // Posting fails when the window is gone; the record would then have no one to free it.
    if (!PostMessageA(reinterpret_cast<HWND>(dwContext), kFtpMsgStatus, 0, reinterpret_cast<LPARAM>(pStatus)))
        delete pStatus;
}

// ---- Messages ----

LRESULT CFTPWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kFtpMsgComplete:
        OnCompletion(static_cast<DWORD>(wParam), static_cast<UINT>(lParam));
        return 0;
    case kFtpMsgStatus:
        OnStatus(reinterpret_cast<FTPSTATUS*>(lParam));
        return 0;
    case kFtpMsgAttach:
        // Only the receiver of results changes: the connection, the request number and the pending
        // flag stay as they are.
        target = reinterpret_cast<CInternetFTP*>(lParam);
        return 0;
    case kFtpMsgConnect:
        BeginRequest();
        OnConnect(reinterpret_cast<const FTPCONNECTREQUEST*>(wParam), reinterpret_cast<CInternetFTP*>(lParam));
        return 0;
    case kFtpMsgPutFile: {
        BeginRequest();
        const auto* pszLocal = reinterpret_cast<LPCSTR>(wParam);
        const auto* pszRemote = reinterpret_cast<LPCSTR>(lParam);
        BeginOperation(message, kFtpOpPut, pszRemote);
        // The file handle field is shared by transfers and listings. The old handle is closed
        // here, before the report of the new one overwrites the field.
        if (fileHandle != nullptr)
            (void)InternetCloseHandle(fileHandle);
        fileHandle = nullptr;
        Judge(FtpPutFileA(connection, pszLocal, pszRemote, FTP_TRANSFER_TYPE_BINARY, reinterpret_cast<DWORD_PTR>(m_hWnd)));
        return 0;
    }
    case kFtpMsgChangeFolder: {
        BeginRequest();
        const auto* pszFolder = reinterpret_cast<LPCSTR>(wParam);
        BeginOperation(message, kFtpOpChangeFolder, pszFolder);
        Judge(FtpSetCurrentDirectoryA(connection, pszFolder));
        return 0;
    }
    case kFtpMsgGetFolder: {
        BeginRequest();
        BeginOperation(message, kFtpOpGetFolder, "");
        DWORD cb = static_cast<DWORD>(lParam);
        Judge(FtpGetCurrentDirectoryA(connection, reinterpret_cast<LPSTR>(wParam), &cb), FALSE);
        return 0;
    }
    case kFtpMsgMakeFolder: {
        BeginRequest();
        const auto* pszFolder = reinterpret_cast<LPCSTR>(wParam);
        BeginOperation(message, kFtpOpMakeFolder, pszFolder);
        Judge(FtpCreateDirectoryA(connection, pszFolder));
        return 0;
    }
    case kFtpMsgFindFirst: {
        BeginRequest();
        const auto* pszPattern = reinterpret_cast<LPCSTR>(wParam);
        BeginOperation(message, kFtpOpFindFirst, pszPattern);
        // WinINet allows one open listing in an FTP session, so the earlier one has to be closed
        // before the new search starts.
        if (fileHandle != nullptr)
            (void)InternetCloseHandle(fileHandle);
        fileHandle = nullptr;
        findEntry = WIN32_FIND_DATAA{};
        // The first entry is read on this thread once the listing is there.
        const HINTERNET hFind = FtpFindFirstFileA(connection, pszPattern, nullptr, 0, reinterpret_cast<DWORD_PTR>(m_hWnd));
        Judge(hFind != nullptr);
        return 0;
    }
    case kFtpMsgFindNext:
        BeginRequest();
        operation = message;
        // One entry is read ahead. For a listing of A and B the search itself reads A; the first
        // call here hands over A, reads B and ends with 0; the second hands over B and ends with
        // ERROR_NO_MORE_FILES. The code thus tells whether more follows, not whether the entry
        // handed over is good.
        if (target != nullptr)
            target->foundEntry = findEntry;
        if (fileHandle == nullptr) {
            StoreError(ERROR_NO_MORE_FILES);
            PostCompletion(ERROR_NO_MORE_FILES);
            return 0;
        }
        if (!InternetFindNextFileA(fileHandle, &findEntry)) {
            // Emptied so that one more call after the last entry hands over an empty entry and not
            // the last one again.
            findEntry = WIN32_FIND_DATAA{};
            StoreError(GetLastError());
            PostCompletion(lastError);
            return 0;
        }
        StoreError(0);
        PostCompletion(0);
        return 0;
    case kFtpMsgConfirmReplace:
    case kFtpMsgAskYesNo:
    case kFtpMsgAskOkCancel:
        BeginRequest();
        OnQuestion(message, wParam, lParam);
        return 0;
    case WM_TIMER:
        if (wParam == kFtpDotsTimer) {
            // Counts 1 to 10 and starts over: 9 % 10 + 1 is 10, and 10 % 10 + 1 is 1.
            dots = dots % kFtpDotsMax + 1;
            if (statusWindow != nullptr)
                (void)SetWindowTextA(statusWindow, (baseText + std::string(static_cast<size_t>(dots), '.')).c_str());
            return 0;
        }
        break;
    case WM_CLOSE:
        (void)DestroyWindow();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Gives the request the number its completion will carry and marks it as waited for. A completion
// still queued for request 4 is ignored once request 5 has begun.
void CFTPWnd::BeginRequest()
{
    ++m_nRequest;
    m_fPending = TRUE;
}

// The operation kept here later decides which field a new handle goes into and which failures are
// shown. The text is the fixed front part of the status line.
void CFTPWnd::BeginOperation(UINT nOperation, UINT nText, const std::string& strArgument)
{
    operation = nOperation;
    baseText = FtpText(nText) + " " + strArgument;
}

// Sorts the outcome of a WinINet call: success posts 0, a pending call is left to its status
// report, and a failure posts its code. It reads GetLastError first, so no other call may stand
// between the WinINet call and this one.
void CFTPWnd::Judge(BOOL fDone, BOOL fShowFailure)
{
    const DWORD dwError = fDone ? 0 : GetLastError();
    StoreError(dwError);
    if (fDone) {
        PostCompletion(0);
        return;
    }
    if (dwError == ERROR_IO_PENDING) {
        // Reports carry no request number, so the queue keeps the order of the pending calls. A
        // report is posted to this same thread and is therefore handled only after the number is
        // in the queue, however fast the call ends.
        m_started.push_back(m_nRequest);
        return;
    }
    if (fShowFailure)
        ShowError();
    PostCompletion(dwError);
}

// Posting lets the request's handler return before the target hears of the result, and gives
// immediate and pending calls the same ending. The number goes along for the check in
// OnCompletion.
void CFTPWnd::PostCompletion(DWORD dwCode)
{
    (void)PostMessageA(m_hWnd, kFtpMsgComplete, dwCode, static_cast<LPARAM>(m_nRequest));
}

void CFTPWnd::OnCompletion(DWORD dwCode, UINT nRequest)
{
    // The completion of a request the caller no longer waits for finds no one.
    if (nRequest != m_nRequest || !m_fPending)
        return;
    // Must come before the silent cases are worked out: a 550 answer then counts as a missing file
    // or folder there.
    if (dwCode == ERROR_INTERNET_EXTENDED_ERROR && FtpResponseIsNotFound(errorText)) {
        dwCode = ERROR_FILE_NOT_FOUND;
        StoreError(dwCode);
    }
    // These results are answers the requester can act on, so no message box is shown. A folder
    // change answered with 550 stays silent, while a transfer answered with 550 is shown.
    const bool fSilent = dwCode == 0 || dwCode == ERROR_NO_MORE_FILES || dwCode == ERROR_INSUFFICIENT_BUFFER ||
                         (operation == kFtpMsgChangeFolder &&
                          (dwCode == ERROR_FILE_NOT_FOUND || dwCode == ERROR_PATH_NOT_FOUND)) ||
                         (operation == kFtpMsgFindFirst && dwCode == ERROR_FILE_NOT_FOUND);
    if (!fSilent)
        ShowError();
    // Falls before the target is told, so that another completion with the same number is dropped
    // from here on.
    m_fPending = FALSE;
    if (target != nullptr)
        target->Complete(dwCode);
}

void CFTPWnd::OnStatus(FTPSTATUS* pStatus)
{
    // The record is copied and freed first, so that the early returns below leave nothing behind.
    const FTPSTATUS status = *pStatus;
    delete pStatus;
    // A new handle or a finished call belongs to the oldest pending call; other reports are taken
    // as the current request's. When request 4 was given up while pending and 5 is pending behind
    // it, the next finish counts for 4 and does not end 5.
    const UINT nOwner = status.status == INTERNET_STATUS_REQUEST_COMPLETE || status.status == INTERNET_STATUS_HANDLE_CREATED
                            ? (m_started.empty() ? 0 : m_started.front())
                            : m_nRequest;
    const bool fCurrent = nOwner == m_nRequest && m_fPending;
    std::string strText;
    switch (status.status) {
    case INTERNET_STATUS_RESOLVING_NAME:
    case INTERNET_STATUS_NAME_RESOLVED:
        strText = status.text;
        break;
    case INTERNET_STATUS_CONNECTING_TO_SERVER:
        // The address joins the base text, so it stays on the status line with the later texts
        // until another operation builds a new one.
        baseText += " (" + status.text + ")";
        strText = FtpText(kFtpStatusConnecting);
        break;
    case INTERNET_STATUS_CONNECTED_TO_SERVER:
        strText = FtpText(kFtpStatusConnected);
        break;
    case INTERNET_STATUS_SENDING_REQUEST:
    case INTERNET_STATUS_REQUEST_SENT:
        break;
    case INTERNET_STATUS_RECEIVING_RESPONSE:
        // The reply is now awaited and the timer adds dots until the call is finished. Starting
        // from 0 makes the first tick show one dot.
        dots = 0;
        (void)::SetTimer(m_hWnd, kFtpDotsTimer, kFtpDotsMs, nullptr);
        break;
    case INTERNET_STATUS_RESPONSE_RECEIVED:
    case INTERNET_STATUS_REQUEST_COMPLETE:
        strText = FtpText(kFtpStatusReceived);
        break;
    case INTERNET_STATUS_CLOSING_CONNECTION:
        strText = FtpText(kFtpStatusClosing);
        break;
    case INTERNET_STATUS_CONNECTION_CLOSED:
    case INTERNET_STATUS_HANDLE_CLOSING:
        strText = FtpText(kFtpStatusClosed);
        break;
    case INTERNET_STATUS_HANDLE_CREATED:
        if (!fCurrent) {
            // A handle of an operation nobody waits for any more.
            (void)InternetCloseHandle(status.handle);
            return;
        }
        // The report does not say what kind of handle it brings; only the running operation tells
        // a transfer or listing from a connection.
        if (operation == kFtpMsgPutFile || operation == kFtpMsgFindFirst)
            fileHandle = status.handle;
        else
            connection = status.handle;
        strText = FtpText(kFtpStatusHandle);
        break;
    default:
        strText = FtpText(kFtpStatusOther);
        break;
    }
    // The end of a call that was given up is not shown, because the status line may already belong
    // to a newer request.
    if (fCurrent || status.status != INTERNET_STATUS_REQUEST_COMPLETE)
        SetStatusText(strText);
    if (status.status != INTERNET_STATUS_REQUEST_COMPLETE)
        return;
    // The number leaves the queue whether or not its request is current. Left in, it would make
    // every later finish count for the wrong request.
    if (!m_started.empty())
        m_started.pop_front();
    (void)::KillTimer(m_hWnd, kFtpDotsTimer);
    // A call that returns a BOOL reports 1 as its result, so only a greater value is taken as a
    // handle to close.
    if (!fCurrent) {
        // The operation was left when the caller cancelled: what it made goes.
        if (status.result.dwError == 0 && status.result.dwResult > 1)
            (void)InternetCloseHandle(reinterpret_cast<HINTERNET>(status.result.dwResult));
        return;
    }
    const DWORD dwCode = status.result.dwError;
    StoreError(dwCode);
    if (operation == kFtpMsgConnect && dwCode != 0) {
        // A connection that failed is no connection: the next connect tries again.
        if (connection != nullptr)
            (void)InternetCloseHandle(connection);
        // Handle and server record are cleared together, as OnConnect reuses a connection only
        // when both the handle exists and the record matches.
        connection = nullptr;
        FtpServerClear(&server);
    }
    // kFtpMsgFindNext hands over findEntry before it reads, so the first entry must be there
    // already. When none can be read the entry is empty and the request still ends with 0.
    if (operation == kFtpMsgFindFirst && dwCode == 0 && fileHandle != nullptr &&
        !InternetFindNextFileA(fileHandle, &findEntry))
        findEntry = WIN32_FIND_DATAA{};
    // This sends the current request number, which is right because fCurrent has shown that the
    // finished call is the current request's.
    PostCompletion(dwCode);
}

void CFTPWnd::OnConnect(const FTPCONNECTREQUEST* pRequest, CInternetFTP* pTarget)
{
    // The request lives in the caller's frame: it is read here, before anything waits.
    FTPSERVER* pServer = pRequest != nullptr ? pRequest->pServer : nullptr;
    statusWindow = pRequest != nullptr ? pRequest->hStatus : nullptr;
    target = pTarget;
    operation = kFtpMsgConnect;
    if (internet == nullptr) {
        PostCompletion(lastError);
        return;
    }
    if (pServer == nullptr) {
        StoreError(ERROR_INTERNET_INVALID_URL);
        PostCompletion(ERROR_INTERNET_INVALID_URL);
        return;
    }
    // The folder is not compared: another folder on the same server keeps the connection, and the
    // server's current folder stays where earlier requests left it.
    if (connection != nullptr && FtpServerSameConnection(&server, pServer)) {
        PostCompletion(0);
        return;
    }
    FtpServerCopyConnection(&server, pServer);
    if (fileHandle != nullptr)
        (void)InternetCloseHandle(fileHandle);
    if (connection != nullptr)
        (void)InternetCloseHandle(connection);
    // Both are cleared before the password is asked, because a refusal returns early and would
    // leave closed handles in the fields.
    fileHandle = nullptr;
    connection = nullptr;
    if (!FtpServerAskPassword(&server, Owner())) {
        // Refused: the request ends as cancelled.
        FtpServerClear(&server);
        // The target is told directly; no completion is posted for this request.
        if (target != nullptr)
            target->Cancel();
        return;
    }
    // The password given serves the rest of the run without asking again.
    if (server.passwordGiven && !pServer->passwordGiven) {
        // FtpServerSameConnection compares passwords. Without this copy the caller's record would
        // differ from the worker's at the next connect, and a good connection would be dropped.
        std::memcpy(pServer->password, server.password, sizeof pServer->password);
        pServer->passwordGiven = TRUE;
    }
    BeginOperation(kFtpMsgConnect, kFtpOpConnect, server.host);
    // The window handle given as context is where StatusCallback posts; with a context of 0
    // WinINet sends no reports.
    const HINTERNET hConnect = InternetConnectA(internet, server.host, server.port, server.user, server.password,
                                                INTERNET_SERVICE_FTP, 0, reinterpret_cast<DWORD_PTR>(m_hWnd));
    // A handle returned at once is kept here; for a pending call OnStatus takes it from the
    // handle-created report.
    if (hConnect != nullptr)
        connection = hConnect;
    Judge(hConnect != nullptr);
}

// Asks the user and turns the answer into a code: 0 to go ahead, kFtpSkipped for a refusal. Cancel
// also sets the target's cancelled flag, which a plain No does not. wParam is the file name for
// the replace question and a text id for the others.
void CFTPWnd::OnQuestion(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    DWORD dwCode = 0;
    if (nMsg == kFtpMsgConfirmReplace) {
        const INT_PTR nAnswer = FtpRunConfirmReplace(reinterpret_cast<LPCSTR>(wParam), Owner());
        if (nAnswer == IDCANCEL) {
            if (target != nullptr)
                target->cancelled = TRUE;
            dwCode = kFtpSkipped;
        } else if (nAnswer == kFtpYesToAll) {
            if (target != nullptr)
                target->yesToAll = TRUE;
        } else if (nAnswer == IDNO) {
            dwCode = kFtpSkipped;
        }
    } else {
        const bool fYesNo = nMsg == kFtpMsgAskYesNo;
        std::string strText = FtpText(static_cast<UINT>(wParam));
        // Only the first mark is filled: "Delete ^0?" with a.htm reads "Delete a.htm?". A null
        // argument gives an empty text in its place.
        if (const size_t at = strText.find("^0"); at != std::string::npos)
            strText.replace(at, 2, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
        const int nAnswer = MessageBoxA(Owner(), strText.c_str(), FtpText(kFtpTextCaption).c_str(),
                                        fYesNo ? kFtpAskYesNoStyle : kFtpAskOkCancelStyle);
        if (nAnswer == IDCANCEL && target != nullptr)
            target->cancelled = TRUE;
        // Only the agreeing button gives 0. MessageBoxA answers 0 when it cannot show the box, and
        // that counts as skipped.
        dwCode = nAnswer == (fYesNo ? IDYES : IDOK) ? 0 : kFtpSkipped;
    }
    // An answer is no error: the request completes without the error rules.
    m_fPending = FALSE;
    if (target != nullptr)
        target->Complete(dwCode);
}

void CFTPWnd::OnDestroy()
{
    (void)::KillTimer(m_hWnd, kFtpDotsTimer);
    statusWindow = nullptr;
    // Handles are closed from the inside out: the file or listing, the connection it was opened
    // on, then the root.
    if (fileHandle != nullptr)
        (void)InternetCloseHandle(fileHandle);
    if (connection != nullptr)
        (void)InternetCloseHandle(connection);
    // Closing the root waits for its worker: no report comes after this.
    if (internet != nullptr)
        (void)InternetCloseHandle(internet);
    fileHandle = connection = internet = nullptr;
    // Reports already posted are freed here.
    MSG msg;
    // Messages still queued are lost with the window, and each of these holds a heap record that
    // only its handler would free.
    while (PeekMessageA(&msg, m_hWnd, kFtpMsgStatus, kFtpMsgStatus, PM_REMOVE))
        delete reinterpret_cast<FTPSTATUS*>(msg.lParam);
}

void CFTPWnd::SetStatusText(const std::string& strText)
{
    // An empty text leaves the line as it is, which is how reports without a wording of their own
    // pass.
    if (strText.empty() || statusWindow == nullptr)
        return;
    (void)SetWindowTextA(statusWindow, (baseText + " " + strText).c_str());
}

// The text is made together with the code, because OnCompletion and ShowError read it later, when
// other calls may have run.
void CFTPWnd::StoreError(DWORD dwError)
{
    lastError = dwError;
    errorText = FtpErrorText(dwError);
}

void CFTPWnd::ShowError()
{
    (void)MessageBoxA(Owner(), errorText.c_str(), FtpText(kFtpTextCaption).c_str(), MB_ICONSTOP);
}

// Boxes belong to the parent of the status control, so that it is disabled while they are open. A
// status window without a parent is the owner itself, and without a status window the box has no
// owner.
HWND CFTPWnd::Owner() const
{
    if (statusWindow == nullptr)
        return nullptr;
    const HWND hParent = ::GetParent(statusWindow);
    return hParent != nullptr ? hParent : statusWindow;
}
