// upload.h: sending a publish run's files to their destination (the list's FTPSERVER record): a
// folder on a local or network drive, copied on the main thread with the document windows
// locked, or a folder on an FTP server, sent from a worker thread while the progress window runs
// modally. The transfer goes through a CMyFTP: CLocalFTP works with the file system,
// CInternetFTP (internetftp.h) hands every operation to its FTP worker thread.
#pragma once

#include "files/ftpserver.h"
#include "files/webprogress.h"
#include "platform/win/filefind.h"
#include "platform/win/wintypes.h"

#include <string>

class CreatedFileList;

// Texts of the uploads.
inline constexpr UINT kFtpTextFolderIsThere = 5302;   // a remote folder has the file's name (^0)
inline constexpr UINT kFtpTextCreateFolder = 5303;    // the destination folder ^0 is missing: create it?
inline constexpr UINT kFtpTextCaption = 5318;         // caption of the upload's messages
// Styles of the questions: task-modal, question icon, Yes-No-Cancel and OK-Cancel.
inline constexpr UINT kFtpAskYesNoStyle = 0x2023;
inline constexpr UINT kFtpAskOkCancelStyle = 0x2021;
// The replace dialog's yes-to-all answer, and the check's answer for a file that is skipped.
inline constexpr int kFtpYesToAll = 5;
inline constexpr DWORD kFtpSkipped = 5;

// The transfer: its operations answer 1 for success, 0 for failure (lastError tells why).
class CMyFTP : public CWebProgressTarget {
public:
    CMyFTP() = default;
    ~CMyFTP() override = default;
    CMyFTP(const CMyFTP&) = delete;
    CMyFTP& operator=(const CMyFTP&) = delete;

    virtual BOOL ChangeFolder(LPCSTR /*pszPath*/) { return FALSE; }
    virtual std::string GetFolder() { return {}; }
    virtual BOOL MakeFolder(LPCSTR /*pszPath*/) { return FALSE; }
    virtual BOOL PutFile(LPCSTR /*pszLocal*/, LPCSTR /*pszRemote*/) { return FALSE; }
    [[nodiscard]] virtual std::string GetFoundName() const { return {}; }
    [[nodiscard]] virtual BOOL IsFolder() const { return FALSE; }
    [[nodiscard]] virtual BOOL IsDots() const { return FALSE; }
    virtual BOOL FindFirst(LPCSTR /*pszPattern*/) { return FALSE; }
    virtual BOOL FindNext() { return FALSE; }
    // yesToAll gives 1; else the replace dialog: Cancel sets cancelled (0), yes to all sets
    // yesToAll (1), No gives 0, anything else 1.
    virtual BOOL ConfirmReplace(LPCSTR pszName);
    // The question nText with the path as ^0 (0x2023): Cancel sets cancelled; 1 for Yes.
    virtual BOOL AskYesNo(UINT nText, LPCSTR pszPath);
    // The same with OK and Cancel (0x2021): 1 for OK.
    virtual BOOL AskOkCancel(UINT nText, LPCSTR pszPath);
    void Cancel() override { cancelled = TRUE; }
    [[nodiscard]] virtual BOOL IsPlainFile() const { return FALSE; }
    virtual BOOL Connect(FTPSERVER* /*pServer*/, HWND /*hStatus*/) { return TRUE; }
    virtual void ReportError() {}
    // Whether the transfer could start (a worker that cannot start can never answer).
    [[nodiscard]] virtual BOOL Started() const { return TRUE; }

    BOOL yesToAll = FALSE;     // the user chose to replace every existing file
    BOOL cancelled = FALSE;
    DWORD lastError = 0;       // the last system or internet error
    HWND owner = nullptr;      // the owner of questions and messages: the progress window
};

// The folder destination: the process's current folder walks the destination (the one before
// the upload is entered again when the object goes).
class CLocalFTP : public CMyFTP {
public:
    CLocalFTP();
    ~CLocalFTP() override;

    BOOL ChangeFolder(LPCSTR pszPath) override;
    std::string GetFolder() override;
    BOOL MakeFolder(LPCSTR pszPath) override;
    BOOL PutFile(LPCSTR pszLocal, LPCSTR pszRemote) override;
    [[nodiscard]] std::string GetFoundName() const override;
    [[nodiscard]] BOOL IsFolder() const override;
    [[nodiscard]] BOOL IsDots() const override;
    BOOL FindFirst(LPCSTR pszPattern) override;
    BOOL FindNext() override;
    [[nodiscard]] BOOL IsPlainFile() const override;
    // The system's text of lastError in a stop box owned by the progress window.
    void ReportError() override;

private:
    void CloseFind();
    HANDLE m_hFind = nullptr;          // the listing under way (INVALID_HANDLE_VALUE: none)
    BOOL m_fPending = FALSE;           // m_next holds an entry FindNext has not given yet
    WIN32_FIND_DATAA m_next{};
    WIN32_FIND_DATAA m_found{};        // the entry FindNext gave
    std::string m_strStartFolder;      // the current folder before the upload
};

// The FTP server's text of an error code (empty for 0 and pending), or the system's.
[[nodiscard]] std::string FtpErrorText(DWORD dwError);

// A new CInternetFTP for a server with a host, else a new CLocalFTP; null without memory.
[[nodiscard]] CMyFTP* FtpServerMakeTarget(const FTPSERVER& server);
// Enters pszPath, offering to create it when missing (2, 3 or the server's refusal); the folder
// current before is entered again in every case. 1 when the folder exists now.
BOOL FtpEnsureFolder(CMyFTP* pTarget, LPCSTR pszPath);
// Enters the root of pszPath ("/", "X:\" or "\\server\share"), descends the components that
// exist and makes and enters the rest: 1 when one was made and all entered.
BOOL FtpCreateFolderPath(CMyFTP* pTarget, LPCSTR pszPath);
// Before a file is sent: 0 to send it, kFtpSkipped (5) to skip it (its folder missing, a folder
// of its name, replace refused), 995 when the user cancelled, else the error. A remote name with
// a ".." component is refused (ERROR_INVALID_NAME).
DWORD FtpCheckBeforePut(CMyFTP* pTarget, LPCSTR pszRemote);

// Sends the list's files to its server record's destination: 1 when an upload ran, 0 without a
// server record or when the transfer cannot start.
[[nodiscard]] int WebStartUpload(CreatedFileList* pList);
// The upload itself (on the worker thread for a server): connect, the destination folder, each
// file to upload; then the progress window is closed. 1.
int WebUploadCreatedFiles(CreatedFileList* pList);
// True while an upload runs; the main window's Close is refused meanwhile.
[[nodiscard]] BOOL WebUploadInProgress();
extern BOOL g_fWebUploadRunning;

// How long a wait of the uploads may last (INFINITE in the program; tests bound it).
extern DWORD g_dwFtpWaitLimit;
// Waits up to g_dwFtpWaitLimit for one of the objects, serving meanwhile only the messages other
// threads send to this one (a worker's status line or question may be a window of this thread);
// WAIT_OBJECT_0 + i, or WAIT_TIMEOUT / WAIT_FAILED.
DWORD FtpWaitServingSends(DWORD nCount, const HANDLE* pHandles);
// A listing entry: a folder; "." or ".."; a plain file (none of read-only, hidden, system and
// folder).
[[nodiscard]] BOOL FtpEntryIsFolder(const WIN32_FIND_DATAA& entry);
[[nodiscard]] BOOL FtpEntryIsDots(const WIN32_FIND_DATAA& entry);
[[nodiscard]] BOOL FtpEntryIsPlainFile(const WIN32_FIND_DATAA& entry);
