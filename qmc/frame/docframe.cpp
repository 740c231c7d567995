// docframe.cpp: the document frame's creation.
#include "frame/docframe.h"

#include "bars/barseams.h"
#include "core/wndhelpers.h"
#include "frame/dockseams.h"
#include "frame/framehandlers.h"
#include "frame/paneseams.h"

IMPLEMENT_DYNCREATE(CDocFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CDocFrame, CMDIChildWnd)
    ON_MESSAGE(kFrmMsgDockingList, OnQueryWndInfo)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(kFrmMsgDockingListStore, OnStoreDockingList)
END_MESSAGE_MAP()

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
