// internetftp.h: CInternetFTP, the transfer to an FTP server. It calls no internet function
// itself: its worker thread (CFTPThread) owns a hidden window (CFTPWnd) that owns the
// asynchronous internet handles. Each operation is posted to that window as a private message;
// the caller then waits for the window's done event or the Cancel event. The window's state is
// touched only on its own thread: the internet callback hands what it reports over by a posted
// message, every request carries a sequence number, and a completion of an earlier request (one
// the caller stopped waiting for) is dropped.
#pragma once

#include "files/upload.h"
#include "platform/afx/winthread.h"
#include "platform/afx/wnd.h"
#include "platform/win/filefind.h"
#include "platform/win/internet/internet.h"

#include <deque>
#include <string>

// The window's requests (wParam and lParam as posted), and the completion.
inline constexpr UINT kFtpMsgComplete = 0x400;       // code; the request's number
inline constexpr UINT kFtpMsgConnect = 0x401;        // FTPCONNECTREQUEST*; the CInternetFTP
inline constexpr UINT kFtpMsgPutFile = 0x402;        // local name; remote name
inline constexpr UINT kFtpMsgChangeFolder = 0x403;   // folder
inline constexpr UINT kFtpMsgGetFolder = 0x404;      // buffer; its size (500)
inline constexpr UINT kFtpMsgMakeFolder = 0x405;     // folder
inline constexpr UINT kFtpMsgFindFirst = 0x406;      // pattern
inline constexpr UINT kFtpMsgFindNext = 0x407;
inline constexpr UINT kFtpMsgConfirmReplace = 0x408; // name
inline constexpr UINT kFtpMsgAskYesNo = 0x409;       // text number; path
inline constexpr UINT kFtpMsgAskOkCancel = 0x40A;    // text number; path
// What the internet callback reports, handed to the window's thread (an FTPSTATUS*).
inline constexpr UINT kFtpMsgStatus = 0x420;
// Sent once by the CInternetFTP that started the thread (lParam): the target of every completion,
// also of requests that come before a connect.
inline constexpr UINT kFtpMsgAttach = 0x421;
inline constexpr int kFtpFolderBytes = 500;

// Texts of the status line and the errors.
inline constexpr UINT kFtpStatusConnecting = 5304;
inline constexpr UINT kFtpStatusConnected = 5305;
inline constexpr UINT kFtpStatusClosing = 5306;
inline constexpr UINT kFtpStatusClosed = 5307;
inline constexpr UINT kFtpStatusReceived = 5308;
inline constexpr UINT kFtpStatusHandle = 5309;
inline constexpr UINT kFtpStatusOther = 5487;
inline constexpr UINT kFtpOpConnect = 5319;
inline constexpr UINT kFtpOpPut = 5320;
inline constexpr UINT kFtpOpChangeFolder = 5321;
inline constexpr UINT kFtpOpGetFolder = 5322;
inline constexpr UINT kFtpOpMakeFolder = 5323;
inline constexpr UINT kFtpOpFindFirst = 5324;
inline constexpr char kFtpAgent[] = "Quillmark9";

struct FTPCONNECTREQUEST {
    FTPSERVER* pServer;
    HWND hStatus;   // the progress window's status line, or null
};

class CInternetFTP : public CMyFTP {
public:
    // Starts the worker thread and waits until its window exists (or could not be made).
    CInternetFTP();
    // Closes the window (which ends the thread) and waits for the thread.
    ~CInternetFTP() override;

    BOOL ChangeFolder(LPCSTR pszPath) override;
    std::string GetFolder() override;
    BOOL MakeFolder(LPCSTR pszPath) override;
    BOOL PutFile(LPCSTR pszLocal, LPCSTR pszRemote) override;
    [[nodiscard]] std::string GetFoundName() const override { return foundEntry.cFileName; }
    [[nodiscard]] BOOL IsFolder() const override;
    [[nodiscard]] BOOL IsDots() const override;
    BOOL FindFirst(LPCSTR pszPattern) override;
    BOOL FindNext() override;
    BOOL ConfirmReplace(LPCSTR pszName) override;
    BOOL AskYesNo(UINT nText, LPCSTR pszPath) override;
    BOOL AskOkCancel(UINT nText, LPCSTR pszPath) override;
    // Signals the Cancel event: the request waited for ends as cancelled.
    void Cancel() override;
    [[nodiscard]] BOOL IsPlainFile() const override;
    BOOL Connect(FTPSERVER* pServer, HWND hStatus) override;
    [[nodiscard]] BOOL Started() const override { return window != nullptr; }

    // Posts a request and waits for it: 1 when it completed with 0.
    BOOL Request(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // The done event: 1 for code 0, else 0; the Cancel event or a failed wait set cancelled, 0.
    BOOL Wait();
    // Called by the window on its thread: the code, then the done event.
    void Complete(DWORD dwCode);

    HWND window = nullptr;        // the worker's window; null when the thread could not start
    HANDLE doneEvent = nullptr;
    HANDLE cancelEvent = nullptr;
    WIN32_FIND_DATAA foundEntry{};

private:
    CWinThread* m_pThread = nullptr;
};

class CFTPThread : public CWinThread {
    DECLARE_DYNCREATE(CFTPThread)
public:
    // Makes the window, makes it the thread's main window and signals the ready event.
    BOOL InitInstance() override;
};

// The internet callback's report as the window's thread receives it.
struct FTPSTATUS {
    DWORD status;
    std::string text;             // a name, or the address after its two leading bytes
    HINTERNET handle;             // a created handle
    INTERNET_ASYNC_RESULT result;
};

class CFTPWnd : public CWnd {
public:
    CFTPWnd();
    ~CFTPWnd() override;
    // Opens the asynchronous root handle and makes the hidden window; FALSE when either fails
    // (the error is shown).
    BOOL CreateHidden();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // The internet callback: hands the report to the window's thread.
    static void StatusCallback(HINTERNET hInternet, DWORD_PTR dwContext, DWORD dwStatus, LPVOID pInfo, DWORD cbInfo);

    FTPSERVER server{};           // the data of the open connection
    std::string errorText;
    HWND statusWindow = nullptr;  // the progress window's status line
    std::string baseText;         // the status line of the current operation
    HINTERNET internet = nullptr;
    HINTERNET connection = nullptr;
    HINTERNET fileHandle = nullptr;
    CInternetFTP* target = nullptr;
    DWORD lastError = 0;
    UINT operation = 0;
    int dots = 0;
    WIN32_FIND_DATAA findEntry{};

private:
    void BeginRequest();
    void BeginOperation(UINT nOperation, UINT nText, const std::string& strArgument);
    // Judges the result of a call: done at once, pending, or an error shown and completed.
    void Judge(BOOL fDone, BOOL fShowFailure = TRUE);
    void PostCompletion(DWORD dwCode);
    void OnCompletion(DWORD dwCode, UINT nRequest);
    void OnStatus(FTPSTATUS* pStatus);
    void OnConnect(const FTPCONNECTREQUEST* pRequest, CInternetFTP* pTarget);
    void OnQuestion(UINT nMsg, WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void SetStatusText(const std::string& strText);
    void StoreError(DWORD dwError);
    void ShowError();
    [[nodiscard]] HWND Owner() const;

    UINT m_nRequest = 0;                 // the number of the request under way
    BOOL m_fPending = FALSE;             // that request has not completed
    std::deque<UINT> m_started;          // the requests of the operations still under way, in order
};

// The thread's window is handed over through this event while a CInternetFTP starts.
extern HANDLE g_hFtpReadyEvent;
