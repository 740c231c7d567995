// file.cpp: CFile over the Win32 file functions: the open flags become CreateFileA's access,
// share and creation arguments, and every failure becomes a CFileException with the Win32 code.
#include "platform/afx/file.h"

#include "platform/path.h"
#include "platform/win/filehandle.h"
#include "platform/win/fileops.h"
#include "platform/win/winerror.h"

// Gives a Win32 file handle an object interface that reports failures as exceptions. Open splits
// the packed flags into access, sharing and creation arguments, then stores the handle and marks
// it as owned in m_bCloseOnDelete. Reading, writing and seeking all work on m_hFile and its single
// file position, and their errors carry m_strFileName. Close and Abort both bring the object back
// to the state without a file, but only Close reports a failure. Rename and Remove take paths and
// need no object.
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

DWORD FileAccessFromFlags(UINT nOpenFlags)
{
    // The low two bits hold a number, not separate flags. modeRead is 0 and cannot be tested with
    // a mask, so it is reached through the default.
    switch (nOpenFlags & 3) {
    case CFile::modeWrite:
        return GENERIC_WRITE;
    case CFile::modeReadWrite:
        return GENERIC_READ | GENERIC_WRITE;
    default:
        return GENERIC_READ;
    }
}

DWORD FileShareFromFlags(UINT nOpenFlags)
{
    // The share mode is also a number, here in bits 4 to 6. shareDenyRead (0x30) contains the bits
    // of shareExclusive (0x10) and shareDenyWrite (0x20), so the field must be compared as a
    // whole.
    switch (nOpenFlags & 0x70) {
    case CFile::shareDenyWrite:
        // Win32 names what others may still do, the flags what they may not, so denying writes
        // means sharing reads.
        return FILE_SHARE_READ;
    case CFile::shareDenyRead:
        return FILE_SHARE_WRITE;
    case CFile::shareDenyNone:
        return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default:                                         // compatibility and exclusive
        return 0;
    }
}

DWORD FileCreationFromFlags(UINT nOpenFlags)
{
    // Without modeCreate a missing file is an error, and modeNoTruncate has no effect.
    if ((nOpenFlags & CFile::modeCreate) == 0)
        return OPEN_EXISTING;
    // modeCreate alone empties an existing file; together with modeNoTruncate its contents stay
    // and only a missing file is created.
    return (nOpenFlags & CFile::modeNoTruncate) != 0 ? OPEN_ALWAYS : CREATE_ALWAYS;
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The object has no file name until SetFilePath, so its errors speak of an unnamed file.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    // This record lives on the stack and only collects the details. It must not be thrown itself,
    // since catchers call Delete on what they catch; AfxThrowFileException makes a heap copy.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort is used because it does not throw, and an exception leaving a destructor would end the
    // program.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Cleared before any check, so a failed Open leaves neither a handle nor a name behind.
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName.Empty();
    if (lpszFileName == nullptr || *lpszFileName == '\0') {
        if (pError != nullptr) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = ERROR_INVALID_NAME;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    const HANDLE hFile = CreateFileA(lpszFileName, FileAccessFromFlags(nOpenFlags), FileShareFromFlags(nOpenFlags),
                                     /*lpSecurityAttributes=*/nullptr, FileCreationFromFlags(nOpenFlags),
                                     /*dwFlagsAndAttributes=*/0, /*hTemplateFile=*/nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        if (pError != nullptr) {
            // Read first, before other calls can change the thread's last error.
            pError->m_lOsError = LONG(GetLastError());
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    // The absolute path keeps its meaning when the current directory changes later.
    m_strFileName = PathAbsolute(lpszFileName).c_str();
    return TRUE;
}

DWORD CFile::GetPosition() const
{
    // Moving by 0 from the current place changes nothing and answers the position.
    const DWORD dwPos = SetFilePointer(m_hFile, 0, nullptr, FILE_CURRENT);
    if (dwPos == INVALID_SET_FILE_POINTER)
        CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
    return dwPos;
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    // nFrom goes through unconverted: begin, current and end have the values of FILE_BEGIN,
    // FILE_CURRENT and FILE_END.
    const DWORD dwPos = SetFilePointer(m_hFile, lOff, nullptr, nFrom);
    if (dwPos == INVALID_SET_FILE_POINTER)
        CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
    return LONG(dwPos);
}

DWORD CFile::GetLength() const
{
    const DWORD dwLen = GetFileSize(m_hFile, nullptr);
    if (dwLen == INVALID_FILE_SIZE)
        CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
    return dwLen;
}

void CFile::SetLength(DWORD dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the current position, so the seek has to come
    // first. The position stays at the new end afterwards.
    Seek(LONG(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    // A count of 0 touches neither the handle nor the buffer.
    if (nCount == 0)
        return 0;
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, nullptr))
        CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD dwWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &dwWritten, nullptr))
        CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
    // A short write without an error means the disk ran out of room.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(LONG(GetLastError()), m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    DWORD dwError = 0;
    if (m_hFile != hFileNull) {
        bError = !CloseHandle(m_hFile);
        // Taken at once, since the string work below could change the last error.
        dwError = GetLastError();
    }
    // The name is saved for the exception and the members are reset before the throw, so the
    // object counts as closed even when Close fails and the destructor does not close the handle
    // again.
    const CString strFileName = m_strFileName;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (bError)
        CFileException::ThrowOsError(LONG(dwError), strFileName);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(LONG(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
        CFileException::ThrowOsError(LONG(GetLastError()), lpszFileName);
}

CString CFile::GetFileName() const
{
    return CString(PathFileName(static_cast<LPCTSTR>(m_strFileName)).c_str());
}

CString CFile::GetFileTitle() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind('.');
    // A name without a dot gives -1 and one that starts with its only dot gives 0; both stay
    // whole. "data.tar.gz" becomes "data.tar".
    return nDot <= 0 ? strName : strName.Left(nDot);
}
