// mdi.h: the framework's multiple-document frames. CMDIFrameWnd is the main window that holds
// the MDI client (the window system's "MDICLIENT") with the document frames, CMDIChildWnd
// each document frame. The client keeps the children's order and their maximised state; the
// classes here wrap its messages, show the active child's shared menu in the frame's bar, and
// route commands to the active child before the frame itself.
//
// Ownership: both delete themselves when their windows are gone (PostNcDestroy of CFrameWnd).
// A child's shared menu belongs to its document template; the frame's menu to the frame.
#pragma once

#include "platform/afx/frame.h"
#include "platform/afx/menu.h"
#include "platform/win/mdi.h"

// The identifier of the first MDI child; the Window menu's list uses the following ones.
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
// The framework's Window-menu commands; the pop-up of a menu bar that holds one of them is
// the Window menu, whose end lists the children.
inline constexpr UINT AFX_IDM_WINDOW_FIRST = 0xE130;
inline constexpr UINT AFX_IDM_WINDOW_LAST = 0xE13F;
inline constexpr UINT ID_WINDOW_NEW = 0xE130;
inline constexpr UINT ID_WINDOW_ARRANGE = 0xE131;
inline constexpr UINT ID_WINDOW_CASCADE = 0xE132;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133;
inline constexpr UINT ID_WINDOW_TILE_VERT = 0xE134;

// WM_MDIACTIVATE as a child sees it: OnMDIActivate(activated?, the child gaining activation,
// the child losing it).
#define ON_WM_MDIACTIVATE()                                                                        \
    AFX_MSG_ENTRY(WM_MDIACTIVATE,                                                                  \
                  p->OnMDIActivate(BOOL(reinterpret_cast<HWND>(c.lParam) == p->m_hWnd),            \
                                   CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)),             \
                                   CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)));            \
                  return 0;)

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;      // the client window (identifier AFX_IDW_PANE_FIRST)

    // Makes the MDI client over the frame's client area, with scroll bars when lpCreateStruct's
    // style asks for them, listing the children at the end of pWindowMenu (null: nowhere).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The Window menu of a menu bar: the pop-up that holds a Window-menu command; else null.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    void MDIActivate(CWnd* pWndActivate);
    // The active child, or null; *pbMaximized tells whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIIconArrange();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDICascade(int nType);
    void MDITile();
    void MDITile(int nType);
    // Shows pFrameMenu as the menu bar and moves the list to pWindowMenu (null: unchanged);
    // answers the bar that was shown.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);

    CFrameWnd* GetActiveFrame() override;
    // The active child (its view, document and template, then itself) first, then the frame
    // and the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A menu pick or accelerator goes to the active child's window first; what nobody takes
    // and lies in the system or Window-list range goes to DefFrameProc.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Ctrl+F4, Ctrl+F6 and Ctrl+Tab for the children before anything else.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd() = default;

    HMENU m_hMenuShared = nullptr;       // the template's menu, the frame's bar while this is active

    // Makes the child through the MDI client of pParentWnd (null: the main window); the view
    // comes from pContext.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = kRectDefault,
                        CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Title from the resource text nIDResource; the template's shared menu (pContext's template)
    // instead of a menu bar of its own.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    // Goes through the client (WM_MDIDESTROY), so activation passes on as the client orders it.
    BOOL DestroyWindow() override;
    // Shows the child (maximised when the active child is) and makes it the active child.
    void ActivateFrame(int nCmdShow = -1) override;
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();

    // Its view, its document and template, itself; the MDI frame does the rest of the route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Shows the shared menu (hMenuAlt when given) in the frame while active; the frame's own
    // menu when it loses activation to nobody.
    virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
    // With FWS_ADDTOTITLE, the window's title is its document's.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    static const RECT kRectDefault;      // CW_USEDEFAULT place and size

protected:
    DECLARE_MESSAGE_MAP()
};
