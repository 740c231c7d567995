// resizegrip.h: the size grip in the main frame's lower right corner: a small child window whose
// triangle, dragged with the left button, resizes the main window.
#pragma once

#include "platform/afx/wnd.h"

// The grip's side in pixels, as the frame's layout places it.
inline constexpr int kFrmSizeGripSide = 16;

// Draws the grip's diagonal ridges into the rectangle (the classic three pairs of light and
// shadow lines rising from the lower right corner), over the button face colour.
void FrmPaintResizeGrip(HDC hdc, const RECT& rc);

// The grip is made by the main frame (CMainFrame::OnCreate, control kFrmSizeGripId) with
// CreateGrip below; it is deleted by the frame that made it after its window is gone.
class CQMResizeGrip : public CWnd {
public:
    // Registers the grip's anonymous class (double-click style, background colour 10) once and
    // makes the grip as a visible child of hWndParent in rc with the control identifier nId.
    BOOL CreateGrip(HWND hWndParent, const RECT& rc, UINT nId);
    // Whether a client point lies inside the grip triangle (the half below the diagonal from the
    // upper right to the lower left corner, edges included).
    [[nodiscard]] BOOL HitTriangle(POINT pt) const;

    POINT m_ptLast{};          // the pointer's last position while tracking, screen coordinates
    POINT m_aptTriangle[3]{};  // the triangle's corners: upper right, lower right, lower left
    BOOL m_fTracking = FALSE;  // a press in the triangle is being tracked

protected:
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The main window the grip sizes: its parent; null without one.
    [[nodiscard]] HWND GripOwner() const;
    void SetTriangle(int cx, int cy);
};
