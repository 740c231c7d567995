// ole_test.cpp: the framework's OLE start and end, its termination hook, the thread's message
// filter, the application lock, template servers and the shell-open atoms.
#include "platform/afx/msgfilter.h"
#include "platform/afx/olereg.h"
#include "platform/afx/oleinit.h"
#include "platform/afx/olesrv.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/com/comclass.h"
#include "platform/com/guid.h"
#include "platform/com/typelib.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/atom.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr CLSID kDocClass = {0x51AB0001, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};

// Ends whatever a test left of OLE on the main thread and puts the process-wide switches back.
class OleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cInitBefore = ComInitCount();
        m_bDllBefore = AfxGetContextIsDLL();
        m_bUserCtrlBefore = AfxOleGetUserCtrl();
    }
    void TearDown() override
    {
        AfxOleTerm();
        AfxSetOleTermHook(nullptr);
        while (AfxOleGetObjectCount() > 0)
            AfxOleUnlockApp();
        AfxSetContextIsDLL(m_bDllBefore);
        AfxOleSetUserCtrl(m_bUserCtrlBefore);
        EXPECT_EQ(ComInitCount(), m_cInitBefore);
    }
    UINT m_cInitBefore = 0;
    BOOL m_bDllBefore = TRUE;
    BOOL m_bUserCtrlBefore = TRUE;
};

std::vector<std::string> g_hookLog;

// The program's own termination hook: logs, then runs the framework's.
void LoggingTermHook(BOOL bTerm, BOOL bJustRevoke)
{
    g_hookLog.push_back(std::string("term ") + (bTerm ? "1" : "0") + (bJustRevoke ? "1" : "0"));
    AfxOleTermOrFreeLib(bTerm, bJustRevoke);
}

TEST_F(OleTest, InitStartsOleOnceWithARegisteredFilterAndTheDefaultHook)
{
    ASSERT_TRUE(AfxOleInit());
    EXPECT_TRUE(AfxOleIsInitialized());
    EXPECT_EQ(ComOleInitCount(), 1u);
    EXPECT_EQ(AfxGetOleTermHook(), &AfxOleTermOrFreeLib);
    COleMessageFilter* pFilter = AfxOleGetMessageFilter();
    ASSERT_NE(pFilter, nullptr);
    EXPECT_TRUE(pFilter->IsRegistered());
    EXPECT_EQ(AfxOleGetRegisteredFilter(), pFilter);

    ASSERT_TRUE(AfxOleInit());                           // again: nothing more counted
    EXPECT_EQ(ComOleInitCount(), 1u);
    EXPECT_EQ(AfxOleGetMessageFilter(), pFilter);

    // Revoking only keeps OLE started; the full end stops it.
    AfxOleTerm(/*bJustRevoke=*/TRUE);
    EXPECT_EQ(AfxOleGetMessageFilter(), nullptr);
    EXPECT_EQ(AfxOleGetRegisteredFilter(), nullptr);
    EXPECT_TRUE(AfxOleIsInitialized());
    AfxOleTerm();
    EXPECT_FALSE(AfxOleIsInitialized());
    EXPECT_EQ(ComOleInitCount(), 0u);
}

TEST_F(OleTest, FrameworkEndRunsTheInstalledHookOnce)
{
    ASSERT_TRUE(AfxOleInit());
    // The program replaces the hook with its own, which calls the framework's.
    EXPECT_EQ(AfxSetOleTermHook(&LoggingTermHook), &AfxOleTermOrFreeLib);
    g_hookLog.clear();
    AfxWinTerm();
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"term 10"}));
    EXPECT_FALSE(AfxOleIsInitialized());
    EXPECT_EQ(ComInitCount(), m_cInitBefore);

    // A later AfxOleInit keeps a hook that is already installed.
    ASSERT_TRUE(AfxOleInit());
    EXPECT_EQ(AfxGetOleTermHook(), &LoggingTermHook);
    // Without a hook the framework's end leaves OLE alone.
    AfxSetOleTermHook(nullptr);
    AfxWinTerm();
    EXPECT_TRUE(AfxOleIsInitialized());
}

TEST_F(OleTest, InitFailsOnAThreadStartedInTheOtherMode)
{
    std::thread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EXPECT_FALSE(AfxOleInit());
        EXPECT_FALSE(AfxOleIsInitialized());
        EXPECT_EQ(AfxOleGetMessageFilter(), nullptr);
        CoUninitialize();
        EXPECT_TRUE(AfxOleInit());                       // starts once the thread is free again
        AfxOleTerm();
        EXPECT_EQ(ComInitCount(), 0u);
    }).join();
}

TEST(OleMessageFilter, DelaysAndDialogSwitches)
{
    COleMessageFilter filter;
    EXPECT_EQ(filter.GetMessagePendingDelay(), 5000u);
    EXPECT_TRUE(filter.IsBusyDialogEnabled());
    EXPECT_TRUE(filter.IsNotRespondingDialogEnabled());

    const struct {
        const char* name;
        DWORD nDelay;
        BOOL bNotResponding;
        DWORD dwElapsed;
        BOOL bDue;
    } rows[] = {
        {"before the delay", 30000, TRUE, 29999, FALSE},
        {"at the delay", 30000, TRUE, 30000, TRUE},
        {"the largest 16-bit delay", 65535, TRUE, 65535, TRUE},
        {"dialog switched off", 1000, FALSE, 100000, FALSE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        filter.SetMessagePendingDelay(row.nDelay);
        filter.EnableNotRespondingDialog(row.bNotResponding);
        EXPECT_EQ(filter.GetMessagePendingDelay(), row.nDelay);
        EXPECT_EQ(filter.IsNotRespondingDue(row.dwElapsed), row.bDue);
    }
    filter.EnableBusyDialog(FALSE);
    EXPECT_FALSE(filter.IsBusyDialogEnabled());

    // Incoming calls get the busy reply only while busy states are open.
    EXPECT_EQ(filter.IncomingCallReply(), SERVERCALL_ISHANDLED);
    filter.BeginBusyState();
    filter.BeginBusyState();
    EXPECT_EQ(filter.IncomingCallReply(), SERVERCALL_RETRYLATER);
    filter.SetBusyReply(SERVERCALL_REJECTED);
    filter.EndBusyState();
    EXPECT_EQ(filter.IncomingCallReply(), SERVERCALL_REJECTED);
    filter.EndBusyState();
    filter.EndBusyState();                               // unbalanced: stays at 0
    EXPECT_EQ(filter.IncomingCallReply(), SERVERCALL_ISHANDLED);
}

TEST(OleMessageFilter, RegistrationPerThread)
{
    std::thread([] {
        COleMessageFilter first;
        EXPECT_FALSE(first.Register());                  // the thread has not started OLE
        ASSERT_EQ(OleInitialize(nullptr), S_OK);
        ASSERT_TRUE(first.Register());
        {
            COleMessageFilter second;
            ASSERT_TRUE(second.Register());
            EXPECT_FALSE(first.IsRegistered());          // replaced
            EXPECT_EQ(AfxOleGetRegisteredFilter(), &second);
        }
        EXPECT_EQ(AfxOleGetRegisteredFilter(), nullptr); // destroyed: revoked
        first.Revoke();                                  // not registered: nothing
        EXPECT_FALSE(first.IsRegistered());
        OleUninitialize();
    }).join();
}

TEST_F(OleTest, ApplicationLockCountsAndEndsAnAutomatedStartAtZero)
{
    CWinApp app("Lock Test");
    EXPECT_TRUE(AfxOleCanExitApp());
    AfxOleLockApp();
    AfxOleLockApp();
    EXPECT_FALSE(AfxOleCanExitApp());
    EXPECT_EQ(AfxOleGetObjectCount(), 2);

    // The user is in control: the last unlock ends nothing.
    AfxOleSetUserCtrl(TRUE);
    AfxOleUnlockApp();
    AfxOleUnlockApp();
    EXPECT_TRUE(AfxOleCanExitApp());
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    AfxOleUnlockApp();                                   // unbalanced: ignored
    EXPECT_EQ(AfxOleGetObjectCount(), 0);

    // Started for a client, no main window, an application: the last unlock posts the quit,
    // once, and hands control to the user.
    AfxSetContextIsDLL(FALSE);
    AfxOleSetUserCtrl(FALSE);
    AfxOleLockApp();
    AfxOleUnlockApp();
    EXPECT_TRUE(AfxOleGetUserCtrl());
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    AfxOleLockApp();
    AfxOleUnlockApp();
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(OleTest, LastUnlockDestroysAnEnabledMainWindowOnly)
{
    CWinApp app("Lock Test");
    const struct {
        const char* name;
        BOOL bEnabled;
        BOOL bDestroyed;
    } rows[] = {
        {"enabled main window", TRUE, TRUE},
        {"disabled under a modal dialog", FALSE, FALSE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        const HWND hWnd = wnd.m_hWnd;
        EnableWindow(hWnd, row.bEnabled);
        app.m_pMainWnd = &wnd;
        AfxOleSetUserCtrl(FALSE);
        AfxOleLockApp();
        AfxOleUnlockApp();
        EXPECT_EQ(!IsWindow(hWnd), bool(row.bDestroyed));
        // The main window's end ends the loop; taken here so that no later test sees it.
        MSG msg;
        EXPECT_EQ(bool(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)), bool(row.bDestroyed));
        app.m_pMainWnd = nullptr;
        if (IsWindow(hWnd))
            wnd.DestroyWindow();
    }
}

TEST_F(OleTest, TemplateServerPublishesOnlyAsAnApplicationAndIsRevokedAtTheEnd)
{
    ASSERT_TRUE(AfxOleInit());
    const UINT cBefore = ComClassObjectCount();
    {
        COleTemplateServer unconnected;
        EXPECT_FALSE(unconnected.Register());           // no class id yet
    }
    COleTemplateServer server;
    server.ConnectTemplate(kDocClass, nullptr, /*bMultiInstance=*/TRUE);
    EXPECT_TRUE(server.IsMultiInstance());

    // A shared-library context counts as registered and publishes nothing.
    AfxSetContextIsDLL(TRUE);
    ASSERT_TRUE(server.Register());
    EXPECT_TRUE(server.IsRegistered());
    EXPECT_EQ(server.GetRegisterCookie(), 0u);
    EXPECT_EQ(ComClassObjectCount(), cBefore);
    server.Revoke();
    EXPECT_FALSE(server.IsRegistered());

    // An application publishes; multi-instance means one client per publication.
    AfxSetContextIsDLL(FALSE);
    ASSERT_TRUE(server.Register());
    EXPECT_NE(server.GetRegisterCookie(), 0u);
    EXPECT_EQ(ComClassObjectCount(), cBefore + 1);
    IUnknown* pUnk = nullptr;
    ASSERT_EQ(CoGetClassObject(kDocClass, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<LPVOID*>(&pUnk)),
              S_OK);
    EXPECT_EQ(pUnk, server.GetClassObject());
    pUnk->Release();
    EXPECT_EQ(CoGetClassObject(kDocClass, CLSCTX_LOCAL_SERVER, nullptr, IID_IUnknown,
                               reinterpret_cast<LPVOID*>(&pUnk)),
              REGDB_E_CLASSNOTREG);
    EXPECT_TRUE(server.Register());                      // registered already: no second publication
    EXPECT_EQ(ComClassObjectCount(), cBefore + 1);

    // The framework's OLE end revokes every factory.
    AfxOleTerm();
    EXPECT_FALSE(server.IsRegistered());
    EXPECT_EQ(ComClassObjectCount(), cBefore);
    EXPECT_EQ(server.GetClassObjectRefs(), 0u);

    // Without OLE started the component library refuses the publication.
    EXPECT_FALSE(server.Register());
    EXPECT_FALSE(server.IsRegistered());
}

// Publishing every factory skips the ones without a class id and those published already; the
// registry entries name the program's file and go away again.
TEST_F(OleTest, AllFactoriesArePublishedAndTheirEntriesWrittenAndRemoved)
{
    constexpr CLSID kOtherClass = {0x51AB0002, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 9}};
    ASSERT_TRUE(AfxOleInit());
    AfxSetContextIsDLL(FALSE);
    PlatSetProgramPathForTest("/opt/qm/quillmark");
    const UINT cBefore = ComClassObjectCount();
    COleTemplateServer unconnected;
    COleTemplateServer first;
    first.ConnectTemplate(kDocClass, nullptr, FALSE);
    COleTemplateServer second;
    second.ConnectTemplate(kOtherClass, nullptr, TRUE);
    ASSERT_TRUE(first.Register());
    const DWORD dwCookie = first.GetRegisterCookie();

    EXPECT_TRUE(COleObjectFactory::RegisterAll());
    EXPECT_TRUE(second.IsRegistered());
    EXPECT_FALSE(unconnected.IsRegistered());
    EXPECT_EQ(first.GetRegisterCookie(), dwCookie) << "published once";
    EXPECT_EQ(ComClassObjectCount(), cBefore + 2);

    EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll(TRUE));
    for (REFCLSID clsid : {kDocClass, kOtherClass}) {
        const std::string strKey = "CLSID\\" + ComGuidToString(clsid) + "\\LocalServer32";
        char szValue[MAX_PATH] = {};
        LONG cb = sizeof szValue;
        ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, strKey.c_str(), szValue, &cb), ERROR_SUCCESS);
        EXPECT_STREQ(szValue, "/opt/qm/quillmark");
    }
    EXPECT_FALSE(unconnected.UpdateRegistry(TRUE));
    EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll(FALSE));
    HKEY h = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CLASSES_ROOT, ("CLSID\\" + ComGuidToString(kDocClass)).c_str(), 0, KEY_READ, &h),
              ERROR_SUCCESS);
    EXPECT_TRUE(COleObjectFactory::UpdateRegistryAll(FALSE)) << "nothing left to remove is no failure";
    PlatSetProgramPathForTest(nullptr);
}

TEST_F(OleTest, ShellOpenAtomsControlContainerAndThreeDimensionalControls)
{
    {
        CWinApp app("Shell Test");
        app.EnableShellOpen();
        ASSERT_NE(app.m_atomApp, 0);
        ASSERT_NE(app.m_atomSystemTopic, 0);
        EXPECT_EQ(GlobalFindAtomA("system"), app.m_atomSystemTopic);
        EXPECT_EQ(GlobalFindAtomA(app.m_pszExeName), app.m_atomApp);
        const ATOM atomApp = app.m_atomApp;
        app.EnableShellOpen();                           // once only
        EXPECT_EQ(app.m_atomApp, atomApp);
        EXPECT_TRUE(app.Enable3dControls());
    }
    // The application's end frees its atoms.
    EXPECT_EQ(GlobalFindAtomA("system"), 0);
    AfxEnableControlContainer();
    EXPECT_TRUE(AfxIsControlContainerEnabled());
}

}  // namespace

namespace {

std::string TypeLibText(const std::string& strKey)
{
    char sz[512];
    LONG cb = sizeof(sz);
    if (RegQueryValueA(HKEY_CLASSES_ROOT, strKey.c_str(), sz, &cb) != ERROR_SUCCESS)
        return "<missing>";
    return sz;
}

TEST(AfxOleTypeLib, RegisteredFromTheNamedFileOrTheModuleAndRemovedByVersion)
{
    constexpr GUID kLib = {0x51AB0002, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 9}};
    const std::string strKey = "TypeLib\\" + ComGuidToString(kLib) + "\\a.0";
    EXPECT_FALSE(AfxOleRegisterTypeLib(nullptr, kLib, "/opt/qm/quillmark.TLB"));   // never declared
    ASSERT_TRUE(ComDeclareTypeLib({kLib, 10, 0, 0, "Quillmark Test Library"}));

    ASSERT_TRUE(AfxOleRegisterTypeLib(nullptr, kLib, "/opt/qm/quillmark.TLB", "/opt/help"));
    EXPECT_EQ(TypeLibText(strKey + "\\0\\win32"), "/opt/qm/quillmark.TLB");
    EXPECT_EQ(TypeLibText(strKey + "\\HELPDIR"), "/opt/help");

    // No file named: the module's own file.
    ASSERT_TRUE(AfxOleRegisterTypeLib(nullptr, kLib));
    char szProgram[4096];
    const DWORD cch = GetModuleFileNameA(nullptr, szProgram, sizeof(szProgram));
    ASSERT_GT(cch, 0u);
    EXPECT_EQ(TypeLibText(strKey + "\\0\\win32"), std::string(szProgram, cch));

    EXPECT_FALSE(AfxOleUnregisterTypeLib(kLib, 9, 0, 0));
    EXPECT_TRUE(AfxOleUnregisterTypeLib(kLib, 10, 0, 0));
    EXPECT_EQ(TypeLibText(strKey), "<missing>");
    EXPECT_FALSE(AfxOleUnregisterTypeLib(kLib, 10, 0, 0));
}

}  // namespace
