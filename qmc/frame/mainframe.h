// mainframe.h: the application's main window, under its own window class so that a second
// start finds it, and its answer to a command line handed over by that start. It is an MDI
// frame: its client holds the document frames.
#pragma once

#include "platform/afx/mdi.h"

// The main frame deletes itself when its window is gone.
class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // kHandOverTaken when the handed-over line was taken, 0 when refused.
    BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    // Message 0x812: the frame's docking-pane list.
    LRESULT OnGetDockingList(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
