// frame.h: CFrameWnd, the top-level window around views. It keeps the active view, routes
// commands to the view (and its document) first, then itself, then the application, lays its
// control bars along its edges and its view (or MDI client) over the rest of the client area,
// and deletes itself when its window is gone. The menu LoadFrame loads is the frame's and goes
// with it.
#pragma once

#include "platform/afx/view.h"
#include "platform/afx/wnd.h"
#include "platform/win/menu.h"

class CControlBar;

// Frame styles in the low word of the window style: the frame's title follows its document's.
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD FWS_PREFIXTITLE = 0x00004000;

// What RepositionBars does with the window left over after the bars took their space.
enum { reposDefault = 0, reposQuery = 1, reposExtra = 2 };

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    HMENU m_hMenuDefault = nullptr;      // the menu LoadFrame loaded, destroyed with the frame

    // Makes the frame window; the view comes from pContext in OnCreateClient.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                CCreateContext* pContext = nullptr);
    // Makes the frame with the title that the language resource library gives for nIDResource
    // (up to its first newline) and the menu resource of the same number as its menu bar, when
    // there is one.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The active frame's view's document (an MDI frame answers its active child's).
    virtual CDocument* GetActiveDocument();
    // The frame whose view has the user's attention: this one, or an MDI frame's active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Lays the visible control bars along their edges and the view (or MDI client, the window
    // AFX_IDW_PANE_FIRST) over the rest of the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Asks for a RecalcLayout at the next idle time instead of now.
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    // Whether a delayed layout waits for the idle layout message.
    [[nodiscard]] BOOL IsLayoutPending() const { return m_bLayoutPending; }
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the frame (nCmdShow -1: as it should be shown now) and brings it to the front.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Shows or hides a bar and lays the frame out again, now or (bDelay) at idle time.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // SEAM: enters the context help mode (the next click asks for help on what it hits); records
    // the call. The framework will take the mouse and turn the click into WM_HELP.
    void OnContextHelp();

    // Gives each child window whose identifier lies in [nIDFirst, nIDLast] the room it asks
    // for (WM_SIZEPARENT) out of the client area (or *lpRectClient), in Z order, then places
    // the window nIDLeftOver over what remains. reposQuery only computes what remains into
    // *lpRectParam; reposExtra first takes the border widths in *lpRectParam off the area.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs);
    // The work of WM_CREATE once the creation context is known (MDI children unwrap it).
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnClose();
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    BOOL m_bLayoutPending = FALSE;       // DelayRecalcLayout asked for a layout at idle time

    DECLARE_MESSAGE_MAP()
};
