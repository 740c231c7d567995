// ctlbar.h: CControlBar, a bar (tool bar, status bar, application bar) kept along one edge of
// its frame as a plain child window. The frame's RecalcLayout asks each bar in turn, with
// WM_SIZEPARENT, to take its room out of the free client area; the view or MDI client gets
// what is left. A bar is usually a member of its frame and goes with it; one made with new
// sets m_bAutoDelete to delete itself when its window is gone.
#pragma once

#include "platform/afx/wnd.h"

// Sent by RepositionBars to each child in the bar range; lParam is an AFX_SIZEPARENTPARAMS.
inline constexpr UINT WM_SIZEPARENT = 0x0361;

struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;           // the deferred move the bars join; null when only measuring
    RECT rect;           // the free area, in the parent's client coordinates; each bar shrinks it
    SIZE sizeTotal;      // the room the bars took so far
    BOOL bStretch;       // bars span the whole free length
};

// The edge a bar keeps to (its style's alignment bits).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_LEFT CBRS_ALIGN_LEFT
#define CBRS_TOP CBRS_ALIGN_TOP
#define CBRS_RIGHT CBRS_ALIGN_RIGHT
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)

// The identifiers of the framework's bars; RecalcLayout lays out every child from 0 up.
inline constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
inline constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_RESIZE_BAR = 0xE803;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;

    // Makes the bar's window: a child of pParentWnd with identifier nID, visible when dwStyle
    // holds WS_VISIBLE, along the edge of its CBRS_ALIGN_ bit, nThickness pixels across (high
    // for the top and bottom, wide for the sides).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, int nThickness);

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    BOOL IsVisible() const;
    // The size the bar wants: its thickness across its edge; along it, 32767 (all there is)
    // when bStretch, else its own length (m_nLength).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

    BOOL m_bAutoDelete = FALSE;
    int m_nLength = 0;                   // along its edge when not stretched

protected:
    DWORD m_dwStyle = 0;                 // CBRS_ bits
    int m_nThickness = 0;

    DECLARE_MESSAGE_MAP()
};

// A tool bar as far as the program's frames use the class: a frame may hold one as a member
// and lay it out; it has no buttons of its own (the program's tool bars are windows of the
// menu library, laid out by the frames themselves).
class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    // The height of a tool bar without buttons: its borders and one row of the standard size.
    static constexpr int kDefaultHeight = 28;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
};
