// oleinit.cpp: OLE start and end per thread, the termination hook, the application lock.
#include "platform/afx/oleinit.h"

#include "platform/afx/msgfilter.h"
#include "platform/afx/olesrv.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/com/comclass.h"
#include "platform/win/winuser.h"

#include <atomic>
#include <memory>

namespace {

struct THREADOLE {
    bool bNeedTerm = false;                              // AfxOleInit started OLE here
    AFX_OLETERMPROC pfnTerm = nullptr;
    std::unique_ptr<COleMessageFilter> pFilter;
};
thread_local THREADOLE t_ole;

std::atomic<LONG> g_nObjectCount{0};
BOOL g_bContextIsDLL = TRUE;
BOOL g_bControlContainer = FALSE;

// The last object a client held is gone: unless the user runs the program, end it.
void AfxOleOnReleaseAllObjects()
{
    if (AfxOleGetUserCtrl())
        return;
    AfxOleSetUserCtrl(TRUE);                             // once: a later unlock changes nothing
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr) {
        // A disabled main window sits under a modal dialog; it is left to close normally.
        if (IsWindowEnabled(pMainWnd->m_hWnd))
            DestroyWindow(pMainWnd->m_hWnd);
        return;
    }
    if (!g_bContextIsDLL)
        PostQuitMessage(0);
}

}  // namespace

BOOL AfxOleInit()
{
    if (t_ole.bNeedTerm)
        return TRUE;
    if (FAILED(OleInitialize(nullptr)))
        return FALSE;
    t_ole.bNeedTerm = true;
    if (t_ole.pfnTerm == nullptr)
        t_ole.pfnTerm = &AfxOleTermOrFreeLib;
    t_ole.pFilter = std::make_unique<COleMessageFilter>();
    t_ole.pFilter->Register();
    return TRUE;
}

void AfxOleTerm(BOOL bJustRevoke)
{
    COleObjectFactory::RevokeAll();
    t_ole.pFilter.reset();                               // its destructor revokes it
    if (bJustRevoke || !t_ole.bNeedTerm)
        return;
    t_ole.bNeedTerm = false;
    OleUninitialize();
}

void AfxOleTermOrFreeLib(BOOL bTerm, BOOL bJustRevoke)
{
    if (bTerm)
        AfxOleTerm(bJustRevoke);
}

BOOL AfxOleIsInitialized() { return t_ole.bNeedTerm; }

AFX_OLETERMPROC AfxSetOleTermHook(AFX_OLETERMPROC pfn)
{
    const AFX_OLETERMPROC pfnOld = t_ole.pfnTerm;
    t_ole.pfnTerm = pfn;
    return pfnOld;
}

AFX_OLETERMPROC AfxGetOleTermHook() { return t_ole.pfnTerm; }

COleMessageFilter* AfxOleGetMessageFilter() { return t_ole.pFilter.get(); }

void AfxOleLockApp()
{
    ++g_nObjectCount;
}

void AfxOleUnlockApp()
{
    LONG n = g_nObjectCount.load();
    // Never below 0: an unbalanced unlock is ignored rather than hiding a later lock.
    while (n > 0 && !g_nObjectCount.compare_exchange_weak(n, n - 1)) {
    }
    if (n == 1)
        AfxOleOnReleaseAllObjects();
}

BOOL AfxOleCanExitApp() { return g_nObjectCount.load() == 0; }
LONG AfxOleGetObjectCount() { return g_nObjectCount.load(); }

BOOL AfxGetContextIsDLL() { return g_bContextIsDLL; }
void AfxSetContextIsDLL(BOOL bDLL) { g_bContextIsDLL = bDLL; }

void AfxEnableControlContainer() { g_bControlContainer = TRUE; }
BOOL AfxIsControlContainerEnabled() { return g_bControlContainer; }
