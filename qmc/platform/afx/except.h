// except.h: the framework's exceptions. They are thrown as pointers to heap objects
// (throw new CFileException(...), or through the AfxThrow functions) and caught as pointers;
// a plain catch block ends with e->Delete(), while the TRY/CATCH macros delete the caught
// exception themselves unless it is thrown on with THROW_LAST.
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/afx/object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    // An exception made with bAutoDelete FALSE (a static one) survives Delete.
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    // Frees a heap exception once the catcher is done with it.
    void Delete();
    // Copies the text that describes the error, cut to nMaxError bytes with its zero; FALSE and
    // an empty text when this kind of exception has none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr);
    // Shows the error's description in a message box (or, when it has none, the language
    // resource library's text nMessageID, or a general text) and answers the button pressed.
    virtual int ReportError(UINT nType = 0 /*MB_OK*/, UINT nMessageID = 0);

    BOOL m_bAutoDelete;

protected:
    // Copies a description into the caller's buffer for GetErrorMessage.
    static BOOL CopyMessage(const CString& strMessage, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext);
};

// The base of the exceptions that carry no data: only their kind says what went wrong.
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

protected:
    virtual LPCTSTR GetDefaultMessage() const = 0;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetDefaultMessage() const override;
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetDefaultMessage() const override;
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetDefaultMessage() const override;
};

// Thrown after the user has already been told what went wrong, to end an operation quietly.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetDefaultMessage() const override;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

    // The cause that a Win32 error code or an errno value stands for; generic for the rest.
    static int OsErrorToException(LONG lOsError);
    static int ErrnoToException(int nErrno);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);
    [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

    int m_cause;
    LONG m_lOsError;             // the Win32 error code, or -1 when there was none
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        generic,
        readOnly,                // stored into an archive that is loading
        endOfFile,               // read past the end of the data
        writeOnly,               // loaded from an archive that is storing
        badIndex,                // a damaged object reference or length
        badClass,                // an object of an unexpected class
        badSchema,               // an object written by another version of its class
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

    int m_cause;
    CString m_strFileName;
};

// Memory exhaustion throws one static exception, since making a new one could fail too.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();

// The scope of one CATCH block: it deletes the caught exception when the block ends, unless
// the block threw it on with THROW_LAST.
class AFX_CATCH_SCOPE {
public:
    explicit AFX_CATCH_SCOPE(CException* pException) : m_pException(pException) {}
    ~AFX_CATCH_SCOPE()
    {
        if (!m_bRethrown && m_pException != nullptr)
            m_pException->Delete();
    }
    AFX_CATCH_SCOPE(const AFX_CATCH_SCOPE&) = delete;
    AFX_CATCH_SCOPE& operator=(const AFX_CATCH_SCOPE&) = delete;
    void MarkRethrown() { m_bRethrown = true; }

private:
    CException* m_pException;
    bool m_bRethrown = false;
};

#define TRY try {
#define CATCH(class_name, e) } catch (class_name* e) { AFX_CATCH_SCOPE _afxCatchScope(e);
#define AND_CATCH(class_name, e) } catch (class_name* e) { AFX_CATCH_SCOPE _afxCatchScope(e);
#define END_CATCH }
#define CATCH_ALL(e) } catch (CException* e) { AFX_CATCH_SCOPE _afxCatchScope(e);
#define AND_CATCH_ALL(e) } catch (CException* e) { AFX_CATCH_SCOPE _afxCatchScope(e);
#define END_CATCH_ALL }
#define THROW(e) throw e
#define THROW_LAST() do { _afxCatchScope.MarkRethrown(); throw; } while (0)
