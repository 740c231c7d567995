// ctlbar.cpp: CControlBar: its window, and the room it takes along its frame's edge.
#include "platform/afx/ctlbar.h"

#include <algorithm>

// Creates a bar's window and lets it claim a strip of its parent's free area. Creation records
// edge and thickness but gives the window an empty rectangle; its place comes later, when
// WM_SIZEPARENT reaches OnSizeParent. That handler asks CalcFixedLayout for the wanted size, cuts
// it to the space left, shrinks the shared rectangle for the next bar and joins the deferred move
// if there is one.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

BOOL CControlBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, int nThickness)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Set before the window exists, so messages sent during creation already find the edge and
    // thickness.
    m_dwStyle = dwStyle & CBRS_ALIGN_ANY;
    m_nThickness = std::max(0, nThickness);
    const DWORD dwWndStyle = (dwStyle & WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS;
    return CWnd::Create(nullptr, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CControlBar::IsVisible() const
{
    return (GetStyle() & WS_VISIBLE) != 0;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const int nAlong = bStretch ? 32767 : m_nLength;
    return bHorz ? CSize(nAlong, m_nThickness) : CSize(m_nThickness, nAlong);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar, or one without an edge, takes no room.
    if (pLayout == nullptr || !IsVisible() || (m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;
    // A reference into the caller's structure: shrinking it is how the next bar learns what is
    // left.
    RECT& free = pLayout->rect;
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    const LONG cxFree = std::max<LONG>(0, free.right - free.left);
    const LONG cyFree = std::max<LONG>(0, free.bottom - free.top);
    const LONG cx = std::min<LONG>(size.cx, cxFree);
    const LONG cy = std::min<LONG>(size.cy, cyFree);
    // With a free area of (0, 0, 640, 480), a stretched top bar 28 thick gets (0, 0, 640, 28), and
    // free.top becomes 28.
    RECT rc = free;
    if ((m_dwStyle & CBRS_ALIGN_TOP) != 0) {
        rc.right = rc.left + cx;
        rc.bottom = rc.top + cy;
        free.top += cy;
    } else if ((m_dwStyle & CBRS_ALIGN_BOTTOM) != 0) {
        rc.right = rc.left + cx;
        rc.top = rc.bottom - cy;
        free.bottom -= cy;
    } else if ((m_dwStyle & CBRS_ALIGN_LEFT) != 0) {
        rc.right = rc.left + cx;
        rc.bottom = rc.top + cy;
        free.left += cx;
    } else {
        rc.left = rc.right - cx;
        rc.bottom = rc.top + cy;
        free.right -= cx;
    }
    if (bHorz)
        pLayout->sizeTotal.cy += cy;
    else
        pLayout->sizeTotal.cx += cx;
    if (pLayout->hDWP != nullptr) {
        // The call may return a different handle, which must replace the old one. On failure it
        // returns null, and the bars after this one then only measure.
        pLayout->hDWP = ::DeferWindowPos(pLayout->hDWP, m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left,
                                         rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

void CControlBar::PostNcDestroy()
{
    // Nothing may touch the object after this.
    if (m_bAutoDelete)
        delete this;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CControlBar::Create(pParentWnd, dwStyle, nID, kDefaultHeight);
}
