// recovery_test.cpp: the translator switch, CSeException and the translator, and the
// crash-recovery library's loader, supplied here by a test component.
#include "core/boottest.h"
#include "core/app.h"
#include "core/recovery.h"
#include "core/regkey.h"
#include "core/seexception.h"
#include "platform/win/library.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// SysRegDeleteTree takes the root apart from the path, so this is spelled without it. It has to
// name the same key as kRecoveryKeyPath, or an Enable value stored by one row would still be there
// for the next.
constexpr char kRecoverySubKey[] = "Software\\Tavix\\Quillmark Recovery";

// What the test component's entries saw.
struct RCVLOG {
    int nThreadHandler = 0;
    APPCRASHCALLBACK pfnCallback = nullptr;
    CException* pException = nullptr;
    UINT nMessage = 0;
};
// The library's entries are plain functions with no context argument, so they report through this
// one object. Clean puts it back to its defaults.
RCVLOG s_rcv;

int RcvInitThreadHandler()
{
    ++s_rcv.nThreadHandler;
    return 1;
}
// Answers 5, a value the program would not give by itself, so a test can tell the entry's answer
// from the 0 that means no library is loaded.
int RcvSetNotificationProc(APPCRASHCALLBACK pfn)
{
    s_rcv.pfnCallback = pfn;
    return 5;
}
LRESULT RcvProcessWndProcException(CException* e, const MSG* pMsg)
{
    s_rcv.pException = e;
    s_rcv.nMessage = pMsg->message;
    return 0;
}
int RcvUnused()
{
    ADD_FAILURE() << "the program calls only three of the library's entries";
    return 0;
}
int CrashCallback(int, LONG_PTR) { return 0; }

// Goes through void (*)(), the function type compilers accept in casts without a mismatch warning.
// The pointer has to be cast back to its real type before it is called.
template <typename PFN>
FARPROC AsEntry(PFN pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

// Picks the function by the text of the name; a name that is none of the three gets RcvUnused,
// never null.
FARPROC Entry(const char* pszName)
{
    if (std::strcmp(pszName, "_RCV_InitThreadHandler") == 0)
        return AsEntry(&RcvInitThreadHandler);
    if (std::strcmp(pszName, "_RCV_SetNotificationProc") == 0)
        return AsEntry(&RcvSetNotificationProc);
    if (std::strcmp(pszName, "_RCV_ProcessWndProcException") == 0)
        return AsEntry(&RcvProcessWndProcException);
    return AsEntry(&RcvUnused);
}

// Registers the recovery component with every entry, pszLeftOut (when not null) exported under
// a name the program does not look for.
void RegisterRecovery(const char* pszLeftOut)
{
    PLATENTRY a[kRecoveryEntryCount];
    for (int i = 0; i < kRecoveryEntryCount; ++i) {
        const char* pszName = g_apszRecoveryEntries[i];
        const bool bLeftOut = pszLeftOut != nullptr && std::strcmp(pszName, pszLeftOut) == 0;
        // The entry left out is renamed, not dropped, so the array stays full and the component
        // has the same number of entries in each case.
        a[i] = {bLeftOut ? "_RCV_Other" : pszName, Entry(pszName)};
    }
    // The list is written out by hand and has to grow with kRecoveryEntryCount, or the last
    // entries would not be registered and the library would count as incomplete. A failed ASSERT
    // leaves only this function; the calling test runs on.
    ASSERT_TRUE(PlatRegisterComponent(kRecoveryLibraryName, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]}));
}

// Each test starts with no library loaded or registered and nothing logged.
class RecoveryTest : public ::testing::Test {
protected:
    // Runs before and after each test: a library stays loaded for the rest of the run, so without
    // this one test's component would serve the next.
    void SetUp() override { Clean(); }
    CBootResources m_boot;
    void TearDown() override { Clean(); }
    static void Clean()
    {
        AppRecoveryLibraryReset();
        PlatUnregisterComponent(kRecoveryLibraryName);
        s_rcv = {};
        SysRegDeleteTree(HKEY_CURRENT_USER, kRecoverySubKey);
    }
};

// Only a four-byte zero turns the switch off. A missing key, a missing value and a value of the
// wrong size all leave it on, even when the bytes stored are zero, as in the last row.
TEST_F(RecoveryTest, SwitchIsOffOnlyForEnableZero)
{
    struct ROW {
        const char* name;
        bool bKey;              // make the key
        const void* pValue;     // "Enable", or null for none
        DWORD cb;
        BOOL bEnabled;
    };
    const DWORD dw0 = 0, dw1 = 1, dw7 = 7;
    const WORD w0 = 0;
    const ROW rows[] = {
        {"no key", false, nullptr, 0, TRUE},
        {"key without the value", true, nullptr, 0, TRUE},
        {"Enable 0", true, &dw0, 4, FALSE},
        {"Enable 1", true, &dw1, 4, TRUE},
        {"Enable 7", true, &dw7, 4, TRUE},
        {"Enable of two bytes is not a 4-byte value", true, &w0, 2, TRUE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SysRegDeleteTree(HKEY_CURRENT_USER, kRecoverySubKey);
        if (row.bKey) {
            // Opening the key also creates it: the row without a value stores nothing and still
            // expects KeyExists to find the key. The object closes at the end of the block, before
            // the switch is read.
            CSysRegKey key(kRecoveryKeyPath);
            ASSERT_TRUE(key.IsOpen());
            if (row.pValue != nullptr) {
                ASSERT_EQ(key.SetValue(kRecoveryEnableValue, REG_DWORD, static_cast<const BYTE*>(row.pValue), row.cb,
                                       FALSE, FALSE),
                          ERROR_SUCCESS);
            }
        }
        EXPECT_EQ(AppSeTranslatorEnabled(), row.bEnabled);
        EXPECT_EQ(CSysRegKey::KeyExists(kRecoveryKeyPath, KEY_READ) == ERROR_SUCCESS, row.bKey)
            << "reading the switch makes no key";
    }
}

TEST_F(RecoveryTest, SeExceptionIsCreatableAndSaysNothing)
{
    CObject* pObject = RUNTIME_CLASS(CSeException)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CException)));
    auto* pException = static_cast<CSeException*>(pObject);
    EXPECT_EQ(pException->GetSeCode(), 0u);
    EXPECT_EQ(pException->GetSePointers(), nullptr);

    // The buffer and the help number are filled beforehand, so the checks show that
    // GetErrorMessage leaves both alone when it returns FALSE.
    char szText[] = "untouched";
    UINT nHelp = 77;
    EXPECT_FALSE(pException->GetErrorMessage(szText, sizeof szText, &nHelp));
    EXPECT_STREQ(szText, "untouched");
    EXPECT_EQ(nHelp, 77u);

    PlatMsgBoxReset();
    EXPECT_EQ(pException->ReportError(MB_OK, 1234), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    // CreateObject made it on the heap, and a framework exception is released through its own
    // Delete.
    pException->Delete();
}

TEST_F(RecoveryTest, TranslatorThrowsEveryCodeButTheBreakpoint)
{
    EXCEPTION_RECORD record{};
    EXCEPTION_POINTERS pointers{&record, nullptr};
    struct ROW {
        const char* name;
        UINT nCode;
        bool bThrows;
    } rows[] = {
        {"access violation", EXCEPTION_ACCESS_VIOLATION, true},
        {"division by zero", EXCEPTION_INT_DIVIDE_BY_ZERO, true},
        {"code 0", 0, true},
        {"breakpoint", EXCEPTION_BREAKPOINT, false},
        {"breakpoint's neighbour", EXCEPTION_BREAKPOINT + 1, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        record.ExceptionCode = row.nCode;
        // Starts false in each row, so for the breakpoint it stays false only if AppSeTranslate
        // returns normally.
        bool bCaught = false;
        // The framework's handlers catch it as any of their exceptions.
        TRY {
            AppSeTranslate(row.nCode, &pointers);
        }
        // Caught by the base class, as the framework does, then checked for the derived type
        // before the cast. The macros delete the exception at END_CATCH, so nothing here does.
        CATCH(CException, e) {
            bCaught = true;
            ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CSeException)));
            const auto* pSe = static_cast<CSeException*>(e);
            EXPECT_EQ(pSe->GetSeCode(), row.nCode);
            EXPECT_EQ(pSe->GetSePointers(), &pointers);
        }
        END_CATCH
        EXPECT_EQ(bCaught, row.bThrows);
    }
}

TEST_F(RecoveryTest, LibraryWithoutOneEntryIsAbsentAndTriedAgainLater)
{
    // Each entry is missing once, which shows that none is optional. Nothing is unregistered
    // between turns, so registering under the same name has to replace the earlier component.
    for (const char* pszLeftOut : g_apszRecoveryEntries) {
        SCOPED_TRACE(pszLeftOut);
        RegisterRecovery(pszLeftOut);
        EXPECT_EQ(AppInstallSeTranslator(), 0);
        EXPECT_EQ(s_rcv.nThreadHandler, 0);
        EXPECT_FALSE(AppRecoveryLibraryLoaded());
        EXPECT_EQ(PlatLibraryFind(kRecoveryLibraryName), nullptr) << "the incomplete library was let go";
    }
    // The complete library is found by the next call.
    RegisterRecovery(nullptr);
    EXPECT_EQ(AppInstallSeTranslator(), 1);
    EXPECT_EQ(s_rcv.nThreadHandler, 1);
    const HMODULE hModule = PlatLibraryFind(kRecoveryLibraryName);
    ASSERT_NE(hModule, nullptr);
    // Loaded once for the run: later calls neither load it again nor let it go.
    PlatUnregisterComponent(kRecoveryLibraryName);
    // The component is no longer registered, so a second load could not succeed. An answer of 1
    // with the reference count still at 1 means the module from the first call is used, while the
    // thread handler entry runs again on each call.
    EXPECT_EQ(AppInstallSeTranslator(), 1);
    EXPECT_EQ(s_rcv.nThreadHandler, 2);
    EXPECT_EQ(PlatLibraryRefCount(hModule), 1u);
}

TEST_F(RecoveryTest, NoLibraryMeansNoThreadHandler)
{
    EXPECT_EQ(AppInstallSeTranslator(), 0);
    EXPECT_FALSE(AppRecoveryLibraryLoaded());
}

TEST_F(RecoveryTest, CrashCallbackGoesOnlyToALoadedLibrary)
{
    RegisterRecovery(nullptr);
    // Being registered is not enough: until AppInstallSeTranslator has loaded the library the
    // callback is refused with 0.
    EXPECT_EQ(AppSetCrashCallback(CrashCallback), 0);
    EXPECT_EQ(s_rcv.pfnCallback, nullptr);
    EXPECT_EQ(PlatLibraryFind(kRecoveryLibraryName), nullptr) << "the callback loads nothing";

    ASSERT_EQ(AppInstallSeTranslator(), 1);
    EXPECT_EQ(AppSetCrashCallback(CrashCallback), 5) << "the entry's own answer";
    EXPECT_EQ(s_rcv.pfnCallback, &CrashCallback);
}

TEST_F(RecoveryTest, WindowProcedureHookAnswersOneOnlyWhenTheLibraryTookTheException)
{
    const MSG msg{nullptr, WM_PAINT, 0, 0, 0, {0, 0}};
    // FALSE turns off automatic deletion, which an exception on the stack needs.
    CNotSupportedException e(FALSE);
    struct ROW {
        const char* name;
        bool bRegistered;
        CException* pException;
        LRESULT lHook;
    } rows[] = {
        {"no library: the framework reports it", false, &e, 0},
        {"null exception", true, nullptr, 0},
        {"library loaded on demand takes it", true, &e, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Needed in each row, since a library loaded for one row would stay loaded and the logged
        // exception would carry over.
        Clean();
        if (row.bRegistered)
            RegisterRecovery(nullptr);
        // The test entry itself returns 0, yet the hook answers 1 in the last row: the answer says
        // that the library was given the exception, not what the entry returned.
        EXPECT_EQ(AppWndProcExceptionHook(row.pException, &msg), row.lHook);
        EXPECT_EQ(s_rcv.pException, row.lHook != 0 ? row.pException : nullptr);
        EXPECT_EQ(s_rcv.nMessage, row.lHook != 0 ? static_cast<UINT>(WM_PAINT) : 0u);
    }
}

TEST_F(RecoveryTest, StartUpStartsTheThreadHandlerAndHandsOverTheCrashCallback)
{
    // Has to come before InitInstance, which loads the library during start-up.
    RegisterRecovery(nullptr);
    {
        CQMApp app;
        char szLine[] = "";
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, szLine, SW_SHOW));
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(s_rcv.nThreadHandler, 1);
        EXPECT_EQ(s_rcv.pfnCallback, &AppCrashCallback);
        app.ExitInstance();
    }
    MSG msg;
    // Takes out messages the application left in the thread's queue, which a later test would
    // otherwise receive. The limit of 100 ends the loop even if PeekMessageA keeps finding one, as
    // it can with WM_PAINT.
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
}

} // namespace
