// mdiclient.cpp: the MDI client's creation and destruction marks and its one-repaint activation,
// and the walks over the document frames it holds.
#include "frame/mdiclient.h"
#include "frame/enumerators.h"

#include "core/endedits.h"
#include "core/wndhelpers.h"
#include "platform/win/mdi.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/zoomseams.h"
#include "commands/subdocstate.h"
#include "objects/partseams.h"
#include "objects/macseams.h"
#include "platform/win/winuser.h"

BEGIN_MESSAGE_MAP(CQMMDIClientWnd, CWnd)
    ON_MESSAGE(WM_MDICREATE, OnMDICreate)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivate)
    ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
    ON_MESSAGE(WM_MDITILE, OnMDIArrange)
    ON_MESSAGE(WM_MDICASCADE, OnMDIArrange)
END_MESSAGE_MAP()

LRESULT CQMMDIClientWnd::OnMDICreate(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    g_fAppMDIChildCreating = TRUE;
    const LRESULT lr = Default();
    g_fAppMDIChildCreating = FALSE;
    return lr;
}

LRESULT CQMMDIClientWnd::OnMDIActivate(WPARAM wParam, LPARAM /*lParam*/)
{
    const HWND hActive = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    if (hActive == nullptr || hActive == reinterpret_cast<HWND>(wParam))
        return Default();
    ::SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
    const LRESULT lr = Default();
    ::SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return lr;
}

LRESULT CQMMDIClientWnd::OnMDIDestroy(WPARAM wParam, LPARAM /*lParam*/)
{
    const HWND hWas = FrmDestroyingDocWnd();
    FrmSetDestroyingDocWnd(reinterpret_cast<HWND>(wParam));
    const LRESULT lr = Default();
    FrmSetDestroyingDocWnd(hWas);
    return lr;
}

LRESULT CQMMDIClientWnd::OnMDIArrange(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    ::SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
    const LRESULT lr = Default();
    ::SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
    return lr;
}

int WindowTile(CQMToken* /*pToken*/)
{
    if (g_hWndMDIClient != nullptr)
        ::SendMessageA(g_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    return 0;
}

int WindowTileVertical(CQMToken* /*pToken*/)
{
    if (g_hWndMDIClient != nullptr)
        ::SendMessageA(g_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
    return 0;
}

int WindowCascade(CQMToken* /*pToken*/)
{
    if (g_hWndMDIClient != nullptr)
        ::SendMessageA(g_hWndMDIClient, WM_MDICASCADE, 0, 0);
    return 0;
}

// ---- The walks over the document frames in the MDI client (frame/enumerators.h) ----
IMPLEMENT_DYNAMIC(CWindowEnumerator, CObject)
IMPLEMENT_DYNAMIC(CDocFrameEnumerator, CWindowEnumerator)
IMPLEMENT_DYNAMIC(CQueryCloseAllEnumerator, CDocFrameEnumerator)

namespace {

// The object layer's four registered message numbers, all at once.
constexpr int kObjPendingAll = 15;

}  // namespace

BOOL CALLBACK FrmEnumChildProc(HWND hWnd, LPARAM lParam)
{
    auto* pEnumerator = reinterpret_cast<CWindowEnumerator*>(lParam);
    return pEnumerator != nullptr ? pEnumerator->OnWindow(hWnd) : FALSE;
}

BOOL CWindowEnumerator::Enumerate(HWND hParent)
{
    if (hParent == nullptr || !IsWindow(hParent))
        return FALSE;
    return EnumChildWindows(hParent, FrmEnumChildProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDocFrameEnumerator::EnumerateAll()
{
    return Enumerate(g_hWndMDIClient);
}

BOOL CDocFrameEnumerator::OnWindow(HWND hWnd)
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

// After a yes the open graphics edits and their tools end (GfxEndOpenEdits, which ends them
// with Cancel as a window's own close does); a box whose in-place object refuses to close
// refuses the exit, reported, and no further window is asked.
BOOL CQueryCloseAllEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    // A sub-document being edited is left first; leaving it may close the window.
    (void)CmdLeaveSubdocState(hFrame, 1);
    if (!IsWindow(hFrame))
        return TRUE;
    m_nResult = static_cast<LONG>(SendMessageA(hFrame, WM_QUERYENDSESSION, 0, 0));
    if (m_nResult != 0)
        m_nResult = GfxEndOpenEdits(TRUE);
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

std::vector<HWND> FrmDocFrameWindows()
{
    class CCollectFramesEnumerator : public CDocFrameEnumerator {
    public:
        BOOL OnDocFrame(CDocFrame* pFrame) override
        {
            m_frames.push_back(pFrame->GetSafeHwnd());
            return TRUE;
        }
        std::vector<HWND> m_frames;
    } walk;
    walk.m_fIncludeInPlace = 1;
    (void)walk.EnumerateAll();
    return walk.m_frames;
}

BOOL FrmFrameIsEmbedded(HWND hFrame)
{
    return FrmIsSpecialDocument(FrmGetDocWndInfo(hFrame));
}

HWND FrmFrameToHide(HWND hFrame)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || pInfo->ownsBinding != 0 || pInfo->binding == nullptr)
        return hFrame;
    // A further window of the document: the window that made the shared record is its first.
    for (const DOCWNDINFO* p : FrmDocWndRecords()) {
        if (p != pInfo && p->ownsBinding != 0 && p->binding == pInfo->binding && p->frameWnd != nullptr &&
            IsWindow(p->frameWnd))
            return p->frameWnd;
    }
    return hFrame;
}
