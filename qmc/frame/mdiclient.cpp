// mdiclient.cpp: the MDI client's creation flag.
#include "frame/mdiclient.h"
#include "frame/enumerators.h"

#include "core/wndhelpers.h"
#include "platform/win/mdi.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "objects/macseams.h"
#include "platform/win/winuser.h"

BEGIN_MESSAGE_MAP(CQMMDIClientWnd, CWnd)
    ON_MESSAGE(WM_MDICREATE, OnMDICreate)
END_MESSAGE_MAP()

LRESULT CQMMDIClientWnd::OnMDICreate(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    g_fAppMDIChildCreating = TRUE;
    const LRESULT lr = Default();
    g_fAppMDIChildCreating = FALSE;
    return lr;
}

// ---- The walks over the document frames in the MDI client (frame/enumerators.h) ----
IMPLEMENT_DYNAMIC(CWindowEnumerator, CObject)
IMPLEMENT_DYNAMIC(CMdiDocFrameEnumerator, CWindowEnumerator)
IMPLEMENT_DYNAMIC(CQueryCloseAllEnumerator, CMdiDocFrameEnumerator)

namespace {

// The object layer's four registered message numbers, all at once.
constexpr int kObjPendingAll = 15;

BOOL CALLBACK FrmEnumWindowProc(HWND hWnd, LPARAM lParam)
{
    return reinterpret_cast<CWindowEnumerator*>(lParam)->OnWindow(hWnd);
}

}  // namespace

BOOL CWindowEnumerator::Enumerate(HWND hParent)
{
    if (hParent == nullptr || !IsWindow(hParent))
        return FALSE;
    return EnumChildWindows(hParent, FrmEnumWindowProc, reinterpret_cast<LPARAM>(this));
}

BOOL CMdiDocFrameEnumerator::EnumerateAll()
{
    return Enumerate(g_hWndMDIClient);
}

BOOL CMdiDocFrameEnumerator::OnWindow(HWND hWnd)
{
    // Panes, bars and views inside a frame come by in the walk too; they are passed over.
    if ((GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) == 0)
        return TRUE;
    auto* pFrame = DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hWnd));
    if (pFrame == nullptr)
        return TRUE;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo != nullptr && pInfo->inPlace != 0 && m_fIncludeInPlace == 0)
        return TRUE;
    return OnDocFrame(pFrame);
}

// FIXME: a frame editing a sub-document leaves it first and the graphics tools close after a
// yes, once the editing commands and the graphics editing keep that state.
BOOL CQueryCloseAllEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    m_nResult = static_cast<LONG>(SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0));
    return m_nResult != 0;
}

int FrmQueryCloseAll()
{
    ObjDispatchPendingMessages(kObjPendingAll);
    CQueryCloseAllEnumerator query;
    query.m_fIncludeInPlace = 1;
    query.EnumerateAll();
    return query.m_nResult != 0 ? 1 : 0;
}

int FrmDispatchPendingMessages(UINT uMsg)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, uMsg, uMsg, PM_REMOVE | PM_NOYIELD))
        DispatchMessageA(&msg);
    return 0;
}
