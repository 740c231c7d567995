// upload.cpp: the upload driver, the questions every transfer asks, and the folder and file
// checks on the way (upload.h).
#include "files/upload.h"

#include "docwnd/windowlock.h"
#include "files/createdfiles.h"
#include "files/internetftp.h"
#include "format/interp/services.h"
#include "platform/afx/thread.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/errtext.h"
#include "platform/win/internet/internet.h"
#include "platform/win/msgbox.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <new>
#include <vector>

// Set around both forms of upload, the one on the caller's thread and the one on a thread of its
// own.
BOOL g_fWebUploadRunning = FALSE;
// The longest total wait of FtpWaitServingSends in milliseconds; INFINITE sets no limit.
DWORD g_dwFtpWaitLimit = INFINITE;

namespace {

// The question nText with the path in place of ^0.
int FtpAsk(HWND hOwner, UINT nText, LPCSTR pszPath, UINT uStyle)
{
    // Only the first ^0 is filled in, and a null path leaves it empty.
    std::string strText = WresLoadText(kWresModuleLanguage, nText);
    if (const size_t at = strText.find("^0"); at != std::string::npos)
        strText.replace(at, 2, pszPath != nullptr ? pszPath : "");
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kFtpTextCaption);
    return MessageBoxA(hOwner, strText.c_str(), strCaption.c_str(), uStyle);
}

bool FtpIsSeparator(char ch)
{
    return ch == '/' || ch == '\\';
}

// Splits at both kinds of separator. Leading, trailing and repeated ones give no empty parts, so
// "/a//b\c/" gives a, b and c.
std::vector<std::string> FtpComponents(const std::string& strPath)
{
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < strPath.size()) {
        while (i < strPath.size() && FtpIsSeparator(strPath[i]))
            ++i;
        size_t j = i;
        while (j < strPath.size() && !FtpIsSeparator(strPath[j]))
            ++j;
        if (j > i)
            parts.push_back(strPath.substr(i, j - i));
        i = j;
    }
    return parts;
}

// The file loop of an upload with its transfer object, which it destroys.
int FtpUploadWith(CreatedFileList* pList, CMyFTP* pTarget)
{
    // A null target skips the transfer, but the progress is still closed, and the answer is 1
    // either way. It does not tell whether files arrived.
    CWebProgress& progress = WebProgress();
    if (pTarget != nullptr && pList->server != nullptr) {
        FTPSERVER& server = *pList->server;
        progress.SetTarget(pTarget);
        pTarget->owner = progress.Window();
        HWND hStatus = progress.Window() != nullptr ? GetDlgItem(progress.Window(), kWebProgressStatusId) : nullptr;
        // An empty folder is the one the server or the program is in.
        const bool fFolder = server.folder[0] != '\0';
        // The order matters: FtpEnsureFolder goes back to the folder it started from, so the
        // destination must be entered afterwards for the remote names to resolve there.
        if (pTarget->Connect(&server, hStatus) && (!fFolder || FtpEnsureFolder(pTarget, server.folder)) &&
            (!fFolder || pTarget->ChangeFolder(server.folder))) {
            char szLocal[kWebNameChars];
            char szRemote[kWebNameChars];
            // A file that fails does not stop the loop; only a cancel, from the progress or from a
            // question, does.
            for (CreatedFile* pFile = pList->head;
                 pFile != nullptr && !progress.IsCancelled() && !pTarget->cancelled; pFile = pFile->next) {
                if (!pFile->GetUploadNames(szLocal, szRemote))
                    continue;
                progress.ShowName(szRemote);
                (void)pTarget->PutFile(szLocal, szRemote);
                progress.HideName();
                progress.Advance(1);
            }
        }
    }
    (void)progress.Close();
    // The progress lets go of the target before it is deleted, or it would keep a dangling
    // pointer.
    progress.SetTarget(nullptr);
    delete pTarget;
    return 1;
}

// Made by WebStartUpload and deleted by the thread that runs it. The list is only borrowed and
// must outlive the thread; the target is destroyed by FtpUploadWith.
struct FTPUPLOADJOB {
    CreatedFileList* pList;
    CMyFTP* pTarget;
};

UINT FtpUploadThread(LPVOID pv)
{
    auto* pJob = static_cast<FTPUPLOADJOB*>(pv);
    (void)FtpUploadWith(pJob->pList, pJob->pTarget);
    delete pJob;
    return 0;
}

} // namespace

// ---- The questions ----

BOOL CMyFTP::ConfirmReplace(LPCSTR pszName)
{
    // Once given, "yes to all" answers for the rest of this target's life without asking.
    if (yesToAll)
        return TRUE;
    const INT_PTR nAnswer = FtpRunConfirmReplace(pszName, owner);
    // Cancel sets the flag that ends the whole upload, whereas No only refuses this one file.
    if (nAnswer == IDCANCEL) {
        cancelled = TRUE;
        return FALSE;
    }
    if (nAnswer == kFtpYesToAll) {
        yesToAll = TRUE;
        return TRUE;
    }
    return nAnswer == IDNO ? FALSE : TRUE;
}

BOOL CMyFTP::AskYesNo(UINT nText, LPCSTR pszPath)
{
    const int nAnswer = FtpAsk(owner, nText, pszPath, kFtpAskYesNoStyle);
    if (nAnswer == IDCANCEL)
        cancelled = TRUE;
    return nAnswer == IDYES ? TRUE : FALSE;
}

BOOL CMyFTP::AskOkCancel(UINT nText, LPCSTR pszPath)
{
    const int nAnswer = FtpAsk(owner, nText, pszPath, kFtpAskOkCancelStyle);
    if (nAnswer == IDCANCEL)
        cancelled = TRUE;
    return nAnswer == IDOK ? TRUE : FALSE;
}

// ---- Errors ----

std::string FtpErrorText(DWORD dwError)
{
    // No error and a pending operation both give an empty text.
    if (dwError == 0 || dwError == ERROR_IO_PENDING)
        return {};
    // For this code the explanation is the server's own reply, which the system's message tables
    // do not hold.
    if (dwError == ERROR_INTERNET_EXTENDED_ERROR) {
        char szResponse[1024] = {};
        DWORD cb = sizeof szResponse;
        DWORD dwCode = 0;
        if (InternetGetLastResponseInfoA(&dwCode, szResponse, &cb))
            return szResponse;
        return {};
    }
    char szText[1024] = {};
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, dwError, 0, szText, sizeof szText, nullptr) == 0)
        return "Error " + std::to_string(dwError) + ".";
    return szText;
}

// ---- The destination ----

CMyFTP* FtpServerMakeTarget(const FTPSERVER& server)
{
    // An empty host means a plain folder as destination. The answer can be null when memory runs
    // out, and the caller owns the object.
    if (server.host[0] != '\0')
        return new (std::nothrow) CInternetFTP();
    return new (std::nothrow) CLocalFTP();
}

// Tests for the folder by entering it, offers to create it when it is missing, and then returns to
// the folder that was current before, so that later relative names still resolve.
BOOL FtpEnsureFolder(CMyFTP* pTarget, LPCSTR pszPath)
{
    const std::string strBefore = pTarget->GetFolder();
    BOOL fResult = FALSE;
    if (pTarget->ChangeFolder(pszPath)) {
        fResult = TRUE;
    } else {
        // Taken at once, since later calls on the target can change lastError. Only the codes
        // below lead to the offer to create; the extended error is among them because a server
        // reports a missing folder through its own reply.
        const DWORD dwError = pTarget->lastError;
        if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND || dwError == ERROR_INTERNET_EXTENDED_ERROR) {
            if (pTarget->AskYesNo(kFtpTextCreateFolder, pszPath))
                fResult = FtpCreateFolderPath(pTarget, pszPath);
        } else {
            pTarget->ReportError();
        }
    }
    if (!strBefore.empty())
        (void)pTarget->ChangeFolder(strBefore.c_str());
    return fResult;
}

// Enters the root, walks down the parts that exist and makes the rest. On success the target is
// left inside the last folder; FtpEnsureFolder moves it back.
BOOL FtpCreateFolderPath(CMyFTP* pTarget, LPCSTR pszPath)
{
    std::string strRest = pszPath != nullptr ? pszPath : "";
    std::string strRoot;
    const size_t iColon = strRest.find(':');
    // "C:\a\b" splits into the root "C:\" and the rest "\a\b". A colon in first place does not
    // count as a drive.
    if (iColon != std::string::npos && iColon > 0) {
        strRoot = strRest.substr(0, iColon + 1) + "\\";
        strRest = strRest.substr(iColon + 1);
    } else if (strRest.compare(0, 2, "\\\\") == 0) {
        // "\\server" and, when a share follows, "\share".
        size_t i = strRest.find('\\', 2);
        // For "\\srv\share\x" the root becomes "\\srv\share" and the rest "\x", so neither server
        // nor share is ever taken for a folder to make.
        strRoot = strRest.substr(0, i);
        if (i != std::string::npos) {
            const size_t j = strRest.find('\\', i + 1);
            strRoot += strRest.substr(i, j == std::string::npos ? std::string::npos : j - i);
            i = j;
        }
        strRest = i == std::string::npos ? std::string() : strRest.substr(i);
    } else if (!strRest.empty() && strRest[0] == '/') {
        // A path from the root of this system or of the server.
        strRoot = "/";
    }
    if (!strRoot.empty() && !pTarget->ChangeFolder(strRoot.c_str()))
        return FALSE;
    const std::vector<std::string> parts = FtpComponents(strRest);
    size_t i = 0;
    while (i < parts.size() && pTarget->ChangeFolder(parts[i].c_str()))
        ++i;
    // Nothing is left to make when every part could be entered, or when the path has none, and the
    // answer is FALSE.
    if (i == parts.size())
        return FALSE;
    // Each new folder is entered before the next is made, because the parts are relative names. A
    // failure midway leaves the folders already made.
    for (; i < parts.size(); ++i)
        if (!pTarget->MakeFolder(parts[i].c_str()) || !pTarget->ChangeFolder(parts[i].c_str()))
            return FALSE;
    return TRUE;
}

// Answers 0 when the file may be sent, kFtpSkipped when this file is to be left out, or an error
// code.
DWORD FtpCheckBeforePut(CMyFTP* pTarget, LPCSTR pszRemote)
{
    const std::string strRemote = pszRemote != nullptr ? pszRemote : "";
    // A name from a document never climbs out of the destination.
    for (const std::string& part : FtpComponents(strRemote)) {
        // Only a whole part matches: "a/../b" is refused, "a..b" passes.
        if (part == "..") {
            pTarget->lastError = ERROR_INVALID_NAME;
            return ERROR_INVALID_NAME;
        }
    }
    // "img/a.gif" needs the folder "img"; "a.gif" and "/a.gif" need none.
    const size_t iLast = strRemote.find_last_of("/\\");
    if (iLast != std::string::npos && iLast > 0 && !FtpEnsureFolder(pTarget, strRemote.substr(0, iLast).c_str()))
        return kFtpSkipped;
    if (pTarget->FindFirst(strRemote.c_str())) {
        (void)pTarget->FindNext();
        // Something other than a plain file is never replaced. The answer matters only through the
        // cancelled flag, as the file is skipped in both cases.
        if (!pTarget->IsPlainFile()) {
            (void)pTarget->AskOkCancel(kFtpTextFolderIsThere, strRemote.c_str());
            return kFtpSkipped;
        }
        if (!pTarget->ConfirmReplace(strRemote.c_str()))
            return kFtpSkipped;
        return pTarget->cancelled ? ERROR_OPERATION_ABORTED : 0;
    }
    // Finding nothing is the good case here: the name is free. Any other error goes back to the
    // caller.
    const DWORD dwError = pTarget->lastError;
    if (dwError == ERROR_NO_MORE_FILES || dwError == ERROR_FILE_NOT_FOUND)
        return pTarget->cancelled ? ERROR_OPERATION_ABORTED : 0;
    return dwError;
}

// ---- The driver ----

int WebUploadCreatedFiles(CreatedFileList* pList)
{
    CMyFTP* pTarget = pList != nullptr && pList->server != nullptr ? FtpServerMakeTarget(*pList->server) : nullptr;
    return FtpUploadWith(pList, pTarget);
}

int WebStartUpload(CreatedFileList* pList)
{
    // 0 means that no upload was started; 1 says only that one was run.
    if (pList == nullptr || pList->server == nullptr)
        return 0;
    const int nCount = pList->CountToUpload();
    if (pList->server->host[0] == '\0') {
        // A folder: on this thread, the document windows locked.
        (void)EngStatusNotifyA(1);
        (void)CmdBeginWindowLock(0);
        g_fWebUploadRunning = TRUE;
        (void)WebProgress().OpenForUpload(kWebProgressUploadTemplate, nCount, FALSE, nullptr);
        (void)WebUploadCreatedFiles(pList);
        g_fWebUploadRunning = FALSE;
        (void)CmdEndWindowLock();
        (void)EngStatusNotifyB(1);
        return 1;
    }
    // A server: the transfer must be able to answer before anything waits on it.
    CMyFTP* pTarget = FtpServerMakeTarget(*pList->server);
    if (pTarget == nullptr || !pTarget->Started()) {
        delete pTarget;
        return 0;
    }
    // Ownership of the job and the target passes to the thread once it runs.
    auto* pJob = new (std::nothrow) FTPUPLOADJOB{pList, pTarget};
    CWinThread* pThread =
        pJob != nullptr ? AfxBeginThread(FtpUploadThread, pJob, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED) : nullptr;
    // The thread never ran, so both objects still belong to this function.
    if (pThread == nullptr) {
        delete pJob;
        delete pTarget;
        return 0;
    }
    // Set while the thread is still suspended. Otherwise the object could delete itself at the
    // thread's end, and the handle used below would go with it.
    pThread->m_bAutoDelete = FALSE;
    g_fWebUploadRunning = TRUE;
    WebProgress().SetTarget(pTarget);
    // The modal window resumes the thread and ends when the thread closes it; where no window
    // can be shown the thread is resumed here. Either way the thread has ended before the list
    // it walks can go.
    (void)WebProgress().OpenForUpload(kWebProgressUploadTemplate, nCount, TRUE, pThread->m_hThread);
    (void)pThread->ResumeThread();
    (void)FtpWaitServingSends(1, &pThread->m_hThread);
    // With a wait limit set, the wait can end before the thread does; the thread object is then
    // kept, not deleted under a running thread.
    if (WaitForSingleObject(pThread->m_hThread, 0) == WAIT_OBJECT_0)
        delete pThread;
    g_fWebUploadRunning = FALSE;
    return 1;
}

BOOL WebUploadInProgress()
{
    return g_fWebUploadRunning;
}

// Waits for one of the handles while still serving messages sent from other threads. A plain wait
// could deadlock with a thread whose SendMessage to a window of this one has not returned. Answers
// the wait's own result, a timeout or failure included.
DWORD FtpWaitServingSends(DWORD nCount, const HANDLE* pHandles)
{
    const ULONGLONG ullStart = GetTickCount64();
    for (;;) {
        DWORD dwLeft = INFINITE;
        // The limit covers the whole wait, not each round, so a stream of messages cannot extend
        // it. With a limit of 5000 and 1200 gone, 3800 remain; once it is used up, 0 makes the
        // next wait a mere poll.
        if (g_dwFtpWaitLimit != INFINITE) {
            const ULONGLONG ullGone = GetTickCount64() - ullStart;
            dwLeft = ullGone >= g_dwFtpWaitLimit ? 0 : static_cast<DWORD>(g_dwFtpWaitLimit - ullGone);
        }
        const DWORD dw = MsgWaitForMultipleObjects(nCount, pHandles, FALSE, dwLeft, QS_SENDMESSAGE);
        // Only the value just past the handles means that a sent message is waiting.
        if (dw != WAIT_OBJECT_0 + nCount)
            return dw;
        // PeekMessageA delivers pending sent messages by itself, so nothing is dispatched here and
        // msg is not used.
        MSG msg;
        (void)PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

BOOL FtpEntryIsFolder(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TRUE : FALSE;
}

BOOL FtpEntryIsDots(const WIN32_FIND_DATAA& entry)
{
    // The folder test comes first, so the names "." and ".." count only on folder entries.
    return FtpEntryIsFolder(entry) && (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0)
               ? TRUE
               : FALSE;
}

BOOL FtpEntryIsPlainFile(const WIN32_FIND_DATAA& entry)
{
    // Read-only, hidden, system or folder make an entry something else.
    return (entry.dwFileAttributes & 0x17) == 0 ? TRUE : FALSE;
}
