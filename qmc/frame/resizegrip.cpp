// resizegrip.cpp: the main frame's size grip: its drawing and its mouse handling.
#include "frame/resizegrip.h"

#include "platform/afx/wndmsg.h"
#include "platform/afx/wnddc.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

BEGIN_MESSAGE_MAP(CQMResizeGrip, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// The class background colour: the system colour 10 (as a brush index, colour + 1).
constexpr int kGripBackgroundColor = 10;

// Twice the signed area of the triangle a, b, p: its sign says on which side of a-b p lies.
LONG GripSide(POINT a, POINT b, POINT p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

void FrmPaintResizeGrip(HDC hdc, const RECT& rc)
{
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    HPEN hLight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN hShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ hOld = SelectObject(hdc, hShadow);
    // Three ridges, 4 pixels apart: each a light line with two shadow lines below it, running
    // from the right edge to the bottom edge.
    for (int nOffset = 4; nOffset <= 12; nOffset += 4) {
        for (int i = 0; i < 3; ++i) {
            SelectObject(hdc, i == 0 ? hLight : hShadow);
            const int d = nOffset - i;
            MoveToEx(hdc, rc.right - 1, rc.bottom - 1 - d, nullptr);
            LineTo(hdc, rc.right - 1 - d, rc.bottom - 1);
        }
    }
    SelectObject(hdc, hOld);
    DeleteObject(hLight);
    DeleteObject(hShadow);
}

BOOL CQMResizeGrip::CreateGrip(HWND hWndParent, const RECT& rc, UINT nId)
{
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr,
                                           reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(kGripBackgroundColor + 1)));
    if (!CreateEx(0, pszClass, "", WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  hWndParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nId))))
        return FALSE;
    SetTriangle(rc.right - rc.left, rc.bottom - rc.top);
    return TRUE;
}

void CQMResizeGrip::SetTriangle(int cx, int cy)
{
    m_aptTriangle[0] = POINT{cx, 0};
    m_aptTriangle[1] = POINT{cx, cy};
    m_aptTriangle[2] = POINT{0, cy};
}

BOOL CQMResizeGrip::HitTriangle(POINT pt) const
{
    // Inside (or on an edge) when the point is on the same side of all three edges.
    const LONG s0 = GripSide(m_aptTriangle[0], m_aptTriangle[1], pt);
    const LONG s1 = GripSide(m_aptTriangle[1], m_aptTriangle[2], pt);
    const LONG s2 = GripSide(m_aptTriangle[2], m_aptTriangle[0], pt);
    const bool fNeg = s0 < 0 || s1 < 0 || s2 < 0;
    const bool fPos = s0 > 0 || s1 > 0 || s2 > 0;
    return !(fNeg && fPos);
}

HWND CQMResizeGrip::GripOwner() const
{
    return ::GetParent(m_hWnd);
}

void CQMResizeGrip::OnPaint()
{
    // A maximised window cannot be sized: the grip shows only its class background.
    const HWND hOwner = GripOwner();
    if (hOwner != nullptr && ::IsZoomed(hOwner)) {
        Default();
        return;
    }
    CPaintDC dc(this);
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    FrmPaintResizeGrip(dc.m_hDC, rc);
}

void CQMResizeGrip::OnSize(UINT /*nType*/, int cx, int cy)
{
    SetTriangle(cx, cy);
}

void CQMResizeGrip::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const HWND hOwner = GripOwner();
    if (hOwner == nullptr || ::IsZoomed(hOwner)) {
        Default();
        return;
    }
    if (!HitTriangle(POINT{point.x, point.y}))
        return;
    ::SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE));
    m_fTracking = TRUE;
    m_ptLast = POINT{point.x, point.y};
    ::ClientToScreen(m_hWnd, &m_ptLast);
    ::SetCapture(m_hWnd);
}

void CQMResizeGrip::OnMouseMove(UINT nFlags, CPoint point)
{
    const HWND hOwner = GripOwner();
    if (hOwner == nullptr || ::IsZoomed(hOwner)) {
        Default();
        return;
    }
    const POINT ptClient{point.x, point.y};
    if (HitTriangle(ptClient))
        ::SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE));
    else if (!m_fTracking)
        ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (!m_fTracking || (nFlags & MK_LBUTTON) == 0)
        return;
    // The grip moves with the window's corner, so distances are measured on the screen.
    POINT ptScreen = ptClient;
    ::ClientToScreen(m_hWnd, &ptScreen);
    if (ptScreen.x == m_ptLast.x && ptScreen.y == m_ptLast.y)
        return;
    RECT rcOwner{};
    ::GetWindowRect(hOwner, &rcOwner);
    const int cxOld = rcOwner.right - rcOwner.left;
    const int cyOld = rcOwner.bottom - rcOwner.top;
    ::SetWindowPos(hOwner, nullptr, 0, 0, cxOld + ptScreen.x - m_ptLast.x, cyOld + ptScreen.y - m_ptLast.y,
                   SWP_NOMOVE | SWP_NOZORDER);
    ::UpdateWindow(hOwner);
    // The window may have kept a limit: the remembered position moves by what the window really
    // grew, so the grip stays under the pointer's part of it.
    ::GetWindowRect(hOwner, &rcOwner);
    m_ptLast.x += (rcOwner.right - rcOwner.left) - cxOld;
    m_ptLast.y += (rcOwner.bottom - rcOwner.top) - cyOld;
}

void CQMResizeGrip::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    const HWND hOwner = GripOwner();
    if (hOwner == nullptr || ::IsZoomed(hOwner)) {
        Default();
        return;
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_fTracking = FALSE;
}
