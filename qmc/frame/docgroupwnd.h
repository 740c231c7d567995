// docgroupwnd.h: CDocGroupWnd, the view of a document frame, which holds the document's panes.
#pragma once

#include "core/wndhelpers.h"
#include "platform/afx/view.h"

class COleClientItem;

// Made by its frame from the creation context (dynamic creation); deletes itself when its
// window is gone.
class CDocGroupWnd : public CView {
    DECLARE_DYNCREATE(CDocGroupWnd)
public:
    CDocGroupWnd();

    // The view's rectangle for a client rectangle; for adjustOutside each side also grows by
    // the two insets of that side (the room the panes keep around the text).
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

    // Two sets of insets, in pixels, around the panes; 0 until the panes set them.
    RECT m_rcInsetOuter;
    RECT m_rcInsetInner;
    // The view's panes and splitter bar; its size changes lay them out.
    FRMGROUPVIEW m_panes{};
    // The document window the group view made, null before its creation.
    HWND m_hClient = nullptr;
    // The embedded object last inserted here, the view's selection; null for none.
    COleClientItem* m_pSelection = nullptr;

    // The insert-object command: the dialog, then the new item made, shown and selected. A
    // failure deletes the half-made item and shows message 6646.
    void OnInsertObject();
    // Printing is prepared by the view's default, the framework's print dialog
    // (CView::OnPreparePrinting calls DoPreparePrinting).

protected:
    // The view's window without the sunken edge the framework gives views: the frame draws the
    // document's own border.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;
    // After the view's own creation the document window of the pane (control 4297, accepting
    // dropped files); -1 when it cannot be made.
    int OnCreate(LPCREATESTRUCT lpcs);
    // The open modeless dialog gets its control's focus back (unless the styles editor holds
    // it); without one the document pane gets the focus.
    void OnSetFocus(CWnd* pOldWnd);
    // After the view's default handling, the panes are laid out again (FrmGroupOnSize).
    void OnSize(UINT nType, int cx, int cy);
public:
    // Erases the background with the class brush (the gaps the panes leave show it); TRUE.
    BOOL OnEraseBkgnd(HDC hDC);
    // Paints nothing: the panes paint themselves. The update region is validated.
    void OnPaint();
protected:
    DECLARE_MESSAGE_MAP()
};
