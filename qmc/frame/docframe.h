// docframe.h: CDocFrame, the MDI child frame around one document window.
#pragma once

#include "platform/afx/mdi.h"

// Made by the document template (dynamic creation) inside the main frame's MDI client; deletes
// itself when its window is gone.
class CDocFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CDocFrame)
public:
    CDocFrame() = default;

    // The child's LoadFrame; once the window exists the Window menu lists it and the frame has
    // no pending work. FALSE when the window cannot be made.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;

    // Decides whether the window may close and what becomes of unsaved changes; uFlags bits 0
    // and 1 say the close needs a decision (bit 0 is added for a modified document). Sends the
    // before-close event, then, when there is something to decide (a modified document, the
    // save-on-close setting with a named document, or kFrmCloseAlwaysDecide), asks
    // FrmAskSaveChanges with the window's document current: cancel keeps the window (0), no
    // discards (-1, the after-close event, the timed backup deleted), yes saves (2 with the
    // after-close event; 0 when the save fails). With nothing to decide: 1, and the AfterClose
    // event. The file activity log, when on, records the close. Never destroys the window: the
    // caller does, for a non-zero result.
    int QueryClose(UINT uFlags);

    // Work the frame owes once it is up (for example a layout asked for while it was made);
    // cleared when the frame has loaded.
    LONG m_nPending = 0;

protected:
    // The pending frame parameters' place, size and style (the framework's automatic title
    // bits left out) when a frame is opened for a view record; without them the framework's.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window's record first (with the pending view record), so that the windows made
    // during the creation find it; the ruler follows its setting; then the framework's
    // creation. -1, with nothing left behind, when either fails.
    int OnCreate(LPCREATESTRUCT lpcs);
    // The window's record goes with the window, then the framework's handling.
    void OnNcDestroy();
    // After the framework's handling, a frame gaining activation makes its document current
    // with display (EngActivateDocWindow).
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Message 0x812: the docking list of the frame's DOCWNDINFO (the field message 0x813
    // stores); 0 without a record.
    LRESULT OnQueryWndInfo(WPARAM wParam, LPARAM lParam);
    // WM_SETTEXT: the cached title is stale (FrmDocFrameOnSetText), then the default handling.
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    // Message 0x813: keeps the docking list lParam in the frame's DOCWNDINFO; 0 without a record.
    LRESULT OnStoreDockingList(WPARAM wParam, LPARAM lParam);
    // WM_QUERYENDSESSION: 0 when the framework refuses or the last command failed; otherwise
    // QueryClose with the document's close flags, non-zero when the window may go.
    BOOL OnQueryEndSession();
    // WM_CLOSE: with the window's document current for the moment, asks QueryClose; when the
    // window may go, the framework closes its document (and with it the window), else the window
    // and its changes stay.
    void OnClose();
    DECLARE_MESSAGE_MAP()
};
