// localftp.cpp: CLocalFTP, the transfer to a folder on a local or network drive (upload.h).
#include "files/upload.h"

#include "files/webprogress.h"
#include "platform/win/errtext.h"
#include "platform/win/filedirs.h"
#include "platform/win/filefind.h"
#include "platform/win/fileops.h"
#include "platform/win/msgbox.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winerror.h"

#include <cstring>

// Notes the process's current folder, so the destructor can put it back after ChangeFolder calls
// have moved it.
CLocalFTP::CLocalFTP()
{
    m_hFind = INVALID_HANDLE_VALUE;
    m_strStartFolder = GetFolder();
}

CLocalFTP::~CLocalFTP()
{
    CloseFind();
    if (!m_strStartFolder.empty())
        (void)SetCurrentDirectoryA(m_strStartFolder.c_str());
}

void CLocalFTP::CloseFind()
{
    // The handle is reset after closing, so a second call, as from FindFirst and then the
    // destructor, closes nothing twice.
    if (m_hFind != INVALID_HANDLE_VALUE)
        (void)FindClose(m_hFind);
    m_hFind = INVALID_HANDLE_VALUE;
    m_fPending = FALSE;
}

BOOL CLocalFTP::ChangeFolder(LPCSTR pszPath)
{
    const BOOL fDone = SetCurrentDirectoryA(pszPath);
    lastError = fDone ? 0 : GetLastError();
    // Only a missing path brings up a message; any other failure is left to the caller in
    // lastError.
    if (!fDone && lastError == ERROR_PATH_NOT_FOUND)
        ReportError();
    return fDone;
}

std::string CLocalFTP::GetFolder()
{
    char szFolder[300] = {};
    const DWORD cch = GetCurrentDirectoryA(sizeof szFolder, szFolder);
    // With a buffer too small the call answers the size it needs and not a length, so a count of
    // 300 or more is a failure and gives an empty string.
    lastError = cch != 0 && cch < sizeof szFolder ? 0 : GetLastError();
    return cch != 0 && cch < sizeof szFolder ? std::string(szFolder) : std::string();
}

BOOL CLocalFTP::MakeFolder(LPCSTR pszPath)
{
    const BOOL fDone = CreateDirectoryA(pszPath, nullptr);
    lastError = fDone ? 0 : GetLastError();
    if (!fDone)
        ReportError();
    return fDone;
}

BOOL CLocalFTP::PutFile(LPCSTR pszLocal, LPCSTR pszRemote)
{
    const DWORD dwCheck = FtpCheckBeforePut(this, pszRemote);
    // A skipped file counts as done, so the caller goes on with the next one.
    if (dwCheck == kFtpSkipped)
        return TRUE;
    if (dwCheck != 0)
        return FALSE;
    // FALSE lets the copy replace a file already there; whether to go ahead was settled by the
    // check above.
    const BOOL fDone = CopyFileA(pszLocal, pszRemote, FALSE);
    lastError = fDone ? 0 : GetLastError();
    if (!fDone)
        ReportError();
    return fDone;
}

std::string CLocalFTP::GetFoundName() const
{
    return m_found.cFileName;
}

BOOL CLocalFTP::IsFolder() const
{
    return FtpEntryIsFolder(m_found);
}

BOOL CLocalFTP::IsDots() const
{
    return FtpEntryIsDots(m_found);
}

// Reads the first match into m_next only. m_found stays blank until FindNext is called, so the
// name and the folder tests mean nothing before that.
BOOL CLocalFTP::FindFirst(LPCSTR pszPattern)
{
    CloseFind();
    m_found = WIN32_FIND_DATAA{};
    m_hFind = FindFirstFileA(pszPattern, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE) {
        lastError = GetLastError();
        if (lastError != ERROR_NO_MORE_FILES && lastError != ERROR_FILE_NOT_FOUND)
            ReportError();
        return FALSE;
    }
    lastError = 0;
    m_fPending = TRUE;
    return TRUE;
}

// FALSE can still come with a valid entry. With files a and b, FindFirst answers TRUE, the first
// FindNext TRUE with a current, the second FALSE with b current; a third fails and leaves b in
// place.
BOOL CLocalFTP::FindNext()
{
    // As the framework's finder: the entry found last becomes the current one, and the next
    // one is read ahead.
    if (!m_fPending) {
        lastError = ERROR_NO_MORE_FILES;
        return FALSE;
    }
    m_found = m_next;
    if (FindNextFileA(m_hFind, &m_next)) {
        lastError = 0;
        return TRUE;
    }
    lastError = GetLastError();
    m_fPending = FALSE;
    if (lastError != ERROR_NO_MORE_FILES)
        ReportError();
    return FALSE;
}

BOOL CLocalFTP::IsPlainFile() const
{
    return FtpEntryIsPlainFile(m_found);
}

// Takes its text from lastError, which must be set before the call.
void CLocalFTP::ReportError()
{
    const std::string strText = FtpErrorText(lastError);
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kFtpTextCaption);
    (void)MessageBoxA(owner, strText.c_str(), strCaption.c_str(), MB_ICONSTOP);
}
