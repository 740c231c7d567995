// docframe.cpp: the document frame's creation.
#include "frame/docframe.h"

#include "bars/barseams.h"
#include "core/wndhelpers.h"

IMPLEMENT_DYNCREATE(CDocFrame, CMDIChildWnd)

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
