// except_test.cpp: exceptions thrown as pointers, deleted by their catcher, and the causes
// that system error codes stand for.
#include "platform/afx/except.h"

#include "platform/win/filestat.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Counts its own destruction, so a test can see who deleted it.
class CCountedException : public CUserException {
public:
    // Only the address is kept, so the counter must outlive the exception; the tests use a local
    // declared before the throw.
    explicit CCountedException(int* pnDeleted) : m_pnDeleted(pnDeleted) {}
    ~CCountedException() override { ++*m_pnDeleted; }
    int* m_pnDeleted;
};

TEST(Exceptions, CatchMacrosDeleteTheCaughtException)
{
    int nDeleted = 0;
    bool bCaught = false;
    TRY {
        throw new CCountedException(&nDeleted);
    }
    // CUserException does not derive from CFileException, so this handler must be passed over and
    // the next one in the chain tried.
    CATCH(CFileException, e) {
        ADD_FAILURE() << "a user exception was caught as a file exception";
    }
    AND_CATCH(CUserException, e) {
        bCaught = true;
        // Inside the handler the exception is still alive; the macros delete it only when the
        // handler is left.
        EXPECT_EQ(nDeleted, 0);
    }
    END_CATCH
    EXPECT_TRUE(bCaught);
    // Exactly one: 0 would mean a leak and 2 a double deletion.
    EXPECT_EQ(nDeleted, 1);
}

TEST(Exceptions, ThrowLastPassesTheSameExceptionOnUndeleted)
{
    int nDeleted = 0;
    CException* pInner = nullptr;
    CException* pOuter = nullptr;
    try {
        TRY {
            throw new CCountedException(&nDeleted);
        }
        CATCH_ALL(e) {
            pInner = e;
            // Leaves the handler with the same pointer in flight. The macros' own cleanup must not
            // delete it on this path, or the outer catch would receive a dead object.
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        pOuter = e;
        EXPECT_EQ(nDeleted, 0);
        // A plain C++ catch has no automatic cleanup, so the handler must delete the exception
        // itself.
        e->Delete();
    }
    EXPECT_EQ(pOuter, pInner);
    EXPECT_EQ(nDeleted, 1);
}

TEST(Exceptions, MemoryExceptionIsStaticAndSurvivesDelete)
{
    CException* pFirst = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        pFirst = e;
        // With the flag off, Delete leaves the object alone, which is what allows the single
        // static instance to be thrown again.
        EXPECT_FALSE(e->m_bAutoDelete);
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        // The same address on the second throw shows that one object is reused instead of a new
        // one being allocated when memory is short.
        EXPECT_EQ(e, pFirst);
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CSimpleException)));
        e->Delete();
    }
}

TEST(Exceptions, ThrowHelpersMakeTheirKind)
{
    // Lambdas without captures convert to plain function pointers, so each row can hold its own
    // throwing call.
    struct ROW { const char* name; void (*pfnThrow)(); CRuntimeClass* pClass; };
    const ROW rows[] = {
        {"not supported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {"resource", [] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::badClass, "a.qmd"); }, RUNTIME_CLASS(CArchiveException)},
        {"file", [] { AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "b.qmd"); }, RUNTIME_CLASS(CFileException)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CException* pCaught = nullptr;
        try {
            r.pfnThrow();
        } catch (CException* e) {
            pCaught = e;
        }
        ASSERT_NE(pCaught, nullptr);
        // Compares the exact runtime class; IsKindOf would also accept a derived class.
        EXPECT_EQ(pCaught->GetRuntimeClass(), r.pClass);
        EXPECT_TRUE(pCaught->m_bAutoDelete);
        // Frees the exception, so nothing may touch pCaught after this point in the iteration.
        pCaught->Delete();
    }
}

TEST(FileException, CarriesCauseErrorAndName)
{
    try {
        CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, "/tmp/x.qmd");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::sharingViolation);
        EXPECT_EQ(e->m_lOsError, LONG(ERROR_SHARING_VIOLATION));
        EXPECT_STREQ(e->m_strFileName, "/tmp/x.qmd");
        char sz[200];
        // Starts at a value other than 0, so the check below proves that GetErrorMessage wrote to
        // it.
        UINT nHelp = 99;
        EXPECT_TRUE(e->GetErrorMessage(sz, sizeof sz, &nHelp));
        EXPECT_NE(std::string(sz).find("/tmp/x.qmd"), std::string::npos) << sz;
        EXPECT_EQ(nHelp, 0u);
        e->Delete();
    }
}

TEST(FileException, OsErrorsAndErrnoMapToCauses)
{
    struct ROW { LONG lOsError; int nCause; };
    // ERROR_INVALID_PARAMETER stands for codes without a cause of their own, which become generic,
    // while NO_ERROR becomes none instead of falling into that group.
    const ROW osRows[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_INVALID_PARAMETER, CFileException::generic},
        {NO_ERROR, CFileException::none},
    };
    for (const ROW& r : osRows) {
        SCOPED_TRACE("os error " + std::to_string(r.lOsError));
        EXPECT_EQ(CFileException::OsErrorToException(r.lOsError), r.nCause);
    }
    // Reuses ROW, with the errno value held in lOsError; the call below casts it back to int.
    const ROW errnoRows[] = {
        {ENOENT, CFileException::fileNotFound},
        {EACCES, CFileException::accessDenied},
        {ENOSPC, CFileException::diskFull},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EBADF, CFileException::invalidFile},
        {EINVAL, CFileException::generic},
    };
    for (const ROW& r : errnoRows) {
        SCOPED_TRACE("errno " + std::to_string(r.lOsError));
        EXPECT_EQ(CFileException::ErrnoToException(int(r.lOsError)), r.nCause);
    }
}

TEST(ExceptionMessages, CutToTheCallersBufferAndEmptyForTheBase)
{
    CMemoryException memory;
    // Eight bytes hold seven characters and the terminating null, so the message is cut to "Out of
    // ", whose seventh character is the space.
    char sz[8];
    EXPECT_TRUE(memory.GetErrorMessage(sz, sizeof sz));
    EXPECT_EQ(std::string(sz), "Out of ");
    EXPECT_EQ(std::string(sz).size(), sizeof sz - 1);

    // Overrides nothing, so the call reaches the base GetErrorMessage. It returns FALSE but must
    // still replace "junk" with an empty string, so a caller that ignores the result does not show
    // old buffer contents.
    class CPlain : public CException {} plain;
    char szPlain[8] = "junk";
    EXPECT_FALSE(plain.GetErrorMessage(szPlain, sizeof szPlain));
    EXPECT_STREQ(szPlain, "");
}

} // namespace
