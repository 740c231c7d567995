// except.cpp: the exception classes, their descriptions and the throw helpers.
#include "platform/afx/except.h"

#include "platform/afx/afxmsgbox.h"

#include "platform/win/filestat.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// Describes failures as objects thrown by pointer and turns them into text for the user. An
// AfxThrow helper supplies the object, a catcher asks it for its text with GetErrorMessage or
// shows it with ReportError, and Delete ends its life. The simple kinds answer a fixed sentence,
// while file and archive errors pick one from a table by m_cause and put the file name in it. Both
// ways end in CopyMessage, which fits the text to the caller's buffer. System error numbers are
// first mapped to a cause, and the Win32 code is kept beside it in m_lOsError.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete()
{
    // The object may be gone after this, so a catcher must read the cause or the text before it
    // calls Delete.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::CopyMessage(const CString& strMessage, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    // Set before the buffer is looked at, so the caller gets a defined value even when it passes
    // no buffer.
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // With no room even for the zero nothing is written, and the answer still tells whether a text
    // exists. This also keeps nMaxError - 1 below from wrapping round to a huge count when
    // nMaxError is 0.
    if (lpszError == nullptr || nMaxError == 0)
        return !strMessage.IsEmpty();
    // One byte is kept for the zero: a text of 20 characters with nMaxError 8 gives cch 7, and the
    // zero goes to index 7.
    const UINT cch = std::min(UINT(strMessage.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, static_cast<LPCTSTR>(strMessage), cch);
    lpszError[cch] = '\0';
    // A text that was cut still counts as success.
    return !strMessage.IsEmpty();
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    // The empty text makes CopyMessage write just a zero, so the caller's buffer is a valid string
    // even though the answer is FALSE.
    CopyMessage(CString(), lpszError, nMaxError, pnHelpContext);
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char szMessage[512];
    // A description longer than 511 characters, as a long path can make it, is shown cut.
    if (GetErrorMessage(szMessage, sizeof szMessage))
        return AfxMessageBox(szMessage, nType);
    CString strMessage;
    // The second test also catches a number whose text cannot be loaded, so the box is not left
    // without words.
    if (nMessageID == 0 || !strMessage.LoadString(nMessageID))
        strMessage = "No error message is available.";
    return AfxMessageBox(strMessage, nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    return CopyMessage(GetDefaultMessage(), lpszError, nMaxError, pnHelpContext);
}

LPCTSTR CMemoryException::GetDefaultMessage() const
{
    return "Out of memory.";
}

LPCTSTR CNotSupportedException::GetDefaultMessage() const
{
    return "The operation is not supported.";
}

LPCTSTR CResourceException::GetDefaultMessage() const
{
    return "A required resource was unavailable.";
}

LPCTSTR CUserException::GetDefaultMessage() const
{
    return "The operation was stopped.";
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

// Many codes fold into one cause: ERROR_FILE_EXISTS and ERROR_DIR_NOT_EMPTY both come out as
// accessDenied. A caller that must tell them apart has to look at m_lOsError.
int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DATA:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
        return accessDenied;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
        return hardIO;
    default:
        return generic;
    }
}

// The errno counterpart of OsErrorToException; EEXIST, for example, also becomes accessDenied, as
// ERROR_FILE_EXISTS does there.
int CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    default:
        return generic;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // OsErrorToException would turn 0 into none, and the thrown exception would then say that no
    // error occurred.
    if (lOsError == 0)
        AfxThrowFileException(generic, lOsError, lpszFileName);
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    // The errno is converted twice, to a cause for the message and to a Win32 code, so m_lOsError
    // holds the same kind of number whichever throw function was used.
    AfxThrowFileException(ErrnoToException(nErrno), LONG(PlatErrorFromErrno(nErrno)), lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    // The order must match the cause enum in CFileException, because the cause is the index:
    // diskFull is 13 and picks the fourteenth text. A new cause needs its text at the same place,
    // and each text needs exactly one %s.
    static const char* const s_apszCause[] = {
        "No error occurred while accessing %s.",
        "An unknown error occurred while accessing %s.",
        "%s was not found.",
        "%s contains an incorrect path.",
        "%s could not be opened because there are too many open files.",
        "Access to %s was denied.",
        "An incorrect file handle was associated with %s.",
        "%s could not be removed because it is the current directory.",
        "%s could not be created because the directory is full.",
        "Seek failed on %s.",
        "A hardware I/O error was reported while accessing %s.",
        "A sharing violation occurred while accessing %s.",
        "A locking violation occurred while accessing %s.",
        "The disk is full while accessing %s.",
        "An attempt was made to access %s past its end.",
    };
    // m_cause is a public int that can hold anything; a value outside the enum would read past the
    // table, so it is shown as generic.
    const int nCause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : generic;
    CString strMessage;
    strMessage.Format(s_apszCause[nCause], m_strFileName.IsEmpty() ? "an unnamed file" : static_cast<LPCTSTR>(m_strFileName));
    return CopyMessage(strMessage, lpszError, nMaxError, pnHelpContext);
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    // Ordered like the enum in CArchiveException; badIndex, for example, is 5 and gives the bad
    // format text.
    static const char* const s_apszCause[] = {
        "No error occurred while reading or writing %s.",
        "An unknown error occurred while reading or writing %s.",
        "An attempt was made to write to %s while it was being read.",
        "An attempt was made to read %s past its end.",
        "An attempt was made to read from %s while it was being written.",
        "%s has a bad format.",
        "%s contained an unexpected object.",
        "%s contained an object of an incorrect version.",
    };
    // The upper bound is the last enum value, so it must move along when a cause is added after
    // badSchema.
    const int nCause = (m_cause >= none && m_cause <= badSchema) ? m_cause : generic;
    CString strMessage;
    strMessage.Format(s_apszCause[nCause], m_strFileName.IsEmpty() ? "an unnamed file" : static_cast<LPCTSTR>(m_strFileName));
    return CopyMessage(strMessage, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowMemoryException()
{
    // The object outlives every catch block and is shared by all throws, so Delete must leave it
    // alone; hence the FALSE.
    static CMemoryException s_memoryException(/*bAutoDelete=*/FALSE);
    throw static_cast<CMemoryException*>(&s_memoryException);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // The thrown type is a pointer, so only a handler for a pointer to this class or a base of it
    // catches the exception.
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}
