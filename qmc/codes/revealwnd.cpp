// revealwnd.cpp: creating a reveal-codes window and the state it keeps.
#include "codes/revealwnd.h"

#include "codes/codewords.h"
#include "commands/apphooks.h"
#include "core/appheap.h"
#include "core/errclasses.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/imm.h"
#include "platform/win/win32.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNCREATE(CRevealCodesWnd, CWnd)

BEGIN_MESSAGE_MAP(CRevealCodesWnd, CWnd)  // the rest of the pane's messages: WindowProc
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

inline constexpr UINT kRcwIdsSelectionEnd = 6152;
RCWSHARED* s_pShared = nullptr;

bool RcwMakeShared()
{
    if (s_pShared != nullptr)
        return true;
    auto* p = static_cast<RCWSHARED*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(RCWSHARED)));
    if (p == nullptr)
        return false;
    p->hPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    // The panes draw with resources made once for the screen, which the desktop window stands for.
    if (g_cmdAppHooks.pfnSetupRevealCodesFont != nullptr)
        g_cmdAppHooks.pfnSetupRevealCodesFont(GetDesktopWindow());
    const std::string str = WresLoadText(kWresModuleLanguage, kRcwIdsSelectionEnd);
    std::strncpy(p->szSelectionEnd, str.c_str(), kRcwLabelMax);
    s_pShared = p;
    return true;
}

}  // namespace

const RCWSHARED* RcwShared()
{
    return s_pShared;
}

void RcwFreeShared()
{
    if (s_pShared == nullptr)
        return;
    HeapFree(AppHeap(), 0, s_pShared);
    s_pShared = nullptr;
}

BOOL CRevealCodesWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A child window shows no icon: the class needs none.
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    return CWnd::PreCreateWindow(cs);
}

int CRevealCodesWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* pState = RcwMakeShared()
                       ? static_cast<RCWSTATE*>(HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, sizeof(RCWSTATE)))
                       : nullptr;
    if (pState == nullptr) {
        CmdAppErrorSet(kErrClassEngine, kRcwErrNoMemory, 0);
        return -1;
    }
    // The panes name codes with the shared code words: loaded once, by the first pane that
    // finds them missing (a missing text leaves them unloaded, and the window is made all the same).
    (void)RvcLoadCodeWords();
    pState->hFrame = ::GetParent(m_hWnd);
    pState->dwValue = kRcwStateValue;
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pState));
    // Typing goes on in the codes: the document window's input context comes along.
    if (const HWND hDoc = CmdAppCurDocWnd(); hDoc != nullptr) {
        if (const HIMC hImc = ImmGetContext(hDoc); hImc != nullptr) {
            ImmAssociateContext(m_hWnd, hImc);
            ImmReleaseContext(hDoc, hImc);
        }
    }
    return 0;
}

void CRevealCodesWnd::OnDestroy()
{
    auto* pState = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(m_hWnd, GWLP_USERDATA));
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    if (pState != nullptr) {
        if (pState->pList != nullptr)
            HeapFree(AppHeap(), 0, pState->pList);
        HeapFree(AppHeap(), 0, pState);
    }
    CWnd::OnDestroy();
}

void CRevealCodesWnd::PostNcDestroy()
{
    delete this;
}

void RvcReportNoMemory()
{
    CmdAppErrorSet(kErrClassEngine, kRcwErrNoMemory, 0);
}
