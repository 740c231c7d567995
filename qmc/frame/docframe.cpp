// docframe.cpp: the document frame's creation.
#include "frame/docframe.h"

#include "bars/barseams.h"
#include "core/wndhelpers.h"
#include "core/settingreaders.h"
#include "engine/windowglue.h"
#include "frame/dockseams.h"
#include "frame/docwndrecord.h"
#include "frame/framehandlers.h"
#include "frame/paneseams.h"

IMPLEMENT_DYNCREATE(CDocFrame, CMDIChildWnd)

namespace {
// The framework's automatic title bits: the program sets a document frame's title itself.
constexpr DWORD kFrmAutoTitleBits = FWS_ADDTOTITLE | FWS_PREFIXTITLE;
}  // namespace

BEGIN_MESSAGE_MAP(CDocFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
    ON_WM_MDIACTIVATE()
    ON_MESSAGE(kFrmMsgDockingList, OnQueryWndInfo)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(kFrmMsgDockingListStore, OnStoreDockingList)
END_MESSAGE_MAP()

// FIXME: the rest of a frame's activation (sound clips, rulers, scroll bars, docking tools, the
// follow-up message) comes with the frame windows.
void CDocFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate)
        (void)EngActivateDocWindow(m_hWnd, TRUE);
}

LRESULT CDocFrame::OnQueryWndInfo(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    return pInfo != nullptr ? reinterpret_cast<LRESULT>(pInfo->dockingList) : 0;
}

LRESULT CDocFrame::OnSetText(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    FrmDocFrameOnSetText(m_hWnd);
    return Default();
}

LRESULT CDocFrame::OnStoreDockingList(WPARAM /*wParam*/, LPARAM lParam)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd);
    if (pInfo == nullptr)
        return 0;
    pInfo->dockingList = reinterpret_cast<DftList*>(lParam);
    return 1;
}

BOOL CDocFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    if (const FRMFRAMEPARAMS* pParams = FrmNextFrameParams(); pParams != nullptr) {
        cs.x = pParams->x;
        cs.y = pParams->y;
        cs.cx = pParams->cx;
        cs.cy = pParams->cy;
        cs.style = (cs.style & ~kFrmAutoTitleBits) | pParams->dwStyle;
    }
    return TRUE;
}

int CDocFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (!FrmCreateDocWndInfo(m_hWnd, FrmNextFrameView()))
        return -1;
    if (DOCWNDINFO* pInfo = FrmGetDocWndInfo(m_hWnd); pInfo != nullptr)
        pInfo->rulerShown = g_appEnvSettings.fRulerOnNew != 0 ? 1 : 0;
    if (CMDIChildWnd::OnCreate(lpcs) == -1) {
        FrmReleaseDocWndInfo(m_hWnd);
        return -1;
    }
    return 0;
}

void CDocFrame::OnNcDestroy()
{
    FrmReleaseDocWndInfo(m_hWnd);
    CMDIChildWnd::OnNcDestroy();
}

BOOL CDocFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // SEAM: the document windows' work puts the ruler, the feature bars and the panes around
    // the group view here; until then the frame holds the group view alone.
    return CMDIChildWnd::OnCreateClient(lpcs, pContext);
}

BOOL CDocFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // With the menu library's menu loaded, its Window pop-up lists the new frame.
    if (QMIDMENU* hMenu = BarAppMenu())
        AppUpdateWindowMenu(hMenu);
    m_nPending = 0;
    return TRUE;
}
