// mainframe.h: the application's main window, under its own window class so that a second
// start finds it, and its answer to a command line handed over by that start. It is an MDI
// frame: its client holds the document frames.
#pragma once

#include "frame/mdiclient.h"
#include "platform/afx/mdi.h"

class DftList;

// The main frame deletes itself when its window is gone.
class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    // After an embedding start, before the user took control, the first destruction becomes a
    // close (WM_CLOSE posted, TRUE answered); otherwise the window is destroyed.
    BOOL DestroyWindow() override;
    // The framework's own handling of a command (the Window menu's list, the active child's
    // commands): what the command router falls back on.
    BOOL DefaultCommand(WPARAM wParam, LPARAM lParam) { return CMDIFrameWnd::OnCommand(wParam, lParam); }
    // Makes the application bar along the bottom of the client area and keeps its window; TRUE
    // when it exists. The frame's layout gives it its room (it answers WM_SIZEPARENT).
    BOOL CreateAppBar();
    HWND m_hWndAppBar = nullptr;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The client gets both scroll bars, is subclassed by m_wndMDIClient and kept in
    // g_hWndMDIClient.
    BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // A menu pick or accelerator (lParam 0) goes to the command router (CmdRouteFrameCommand);
    // a control's notification to the framework.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The window's system commands: recorded for macros as their product commands (size, move,
    // minimise, maximise, close, restore, task list) before the framework carries them out; the
    // settings command and the help commands run here; nothing while the document is held in
    // place by an embedded object.
    void OnSysCommand(UINT nID, LPARAM lParam);
    // The framework's activation, then the assistant list hears of it (FrmFrameOnActivate).
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // The framework's enabling, then the macro host's window follows (FrmFrameOnEnable).
    void OnEnable(BOOL bEnable);
    // kHandOverTaken when the handed-over line was taken, 0 when refused.
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    // The handed-over line that OnCopyData posted: AppShellOpen takes and frees the block.
    LRESULT OnShellOpenPost(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    // Files dropped on the main window itself: every one is opened.
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceChange(WPARAM wParam, LPARAM lParam);
    // Message 0x812: the frame's docking list (its left and right tools), or 0.
    LRESULT OnGetDockingList(WPARAM wParam, LPARAM lParam);
    // Message 0x813: keeps the docking list in lParam (0 forgets it); answers 1.
    LRESULT OnStoreDockingList(WPARAM wParam, LPARAM lParam);
    // While the program starts (g_fAppStartupUnfinished) the wait cursor and TRUE; otherwise the
    // frame window's own handling (files/teardown.cpp).
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // The main window's teardown (files/teardown.cpp): when this is the application's main
    // window, releases what the application built around it in a fixed order, forgets the main
    // window, posts the quit message and sets g_fAppQuitting; any other frame only runs the
    // framework's handling.
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CQMMDIClientWnd m_wndMDIClient;
    DftList* m_pDockingList = nullptr;   // kept for EngGetDftList; freed by FrmFreeDftList
};
