// docgroupwnd.h: CDocGroupWnd, the view of a document frame, which holds the document's panes.
#pragma once

#include "platform/afx/view.h"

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

protected:
    // The view's window without the sunken edge the framework gives views: the frame draws the
    // document's own border.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;
};
