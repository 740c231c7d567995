// docgroupwnd.cpp: the document group view's window and its size for a client rectangle.
#include "frame/docgroupwnd.h"

IMPLEMENT_DYNCREATE(CDocGroupWnd, CView)

CDocGroupWnd::CDocGroupWnd() : m_rcInsetOuter{0, 0, 0, 0}, m_rcInsetInner{0, 0, 0, 0}
{
}

BOOL CDocGroupWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CView::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

void CDocGroupWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CView::CalcWindowRect(lpClientRect, nAdjustType);
    if (nAdjustType != adjustOutside)
        return;
    lpClientRect->left -= m_rcInsetOuter.left + m_rcInsetInner.left;
    lpClientRect->top -= m_rcInsetOuter.top + m_rcInsetInner.top;
    lpClientRect->right += m_rcInsetOuter.right + m_rcInsetInner.right;
    lpClientRect->bottom += m_rcInsetOuter.bottom + m_rcInsetInner.bottom;
}

// SEAM: the panes are child windows that draw the document; the group view itself draws
// nothing over its background until the document windows' work lays them out.
void CDocGroupWnd::OnDraw(CDC*)
{
}
