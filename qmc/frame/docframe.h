// docframe.h: CDocFrame, the MDI child frame around one document window.
#pragma once

#include "platform/afx/mdi.h"
#include "platform/afx/splitter.h"

#include "frame/docwndrecord.h"
#include "frame/enumerators.h"

struct OBJPART;

// The frame's private messages.
// 0x80B: the activation follow-up (wParam the frame activated, lParam the frame left or 0).
inline constexpr UINT kFrmMsgActivationFollowUp = 0x80B;
// 0x80C: an activation carried out later, with WM_MDIACTIVATE's parameters.
inline constexpr UINT kFrmMsgActivateDeferred = 0x80C;
// 0x80A: the document window stops ignoring mouse presses.
inline constexpr UINT kFrmMsgMouseIgnoreOff = 0x80A;
// 0x811: the window's document becomes current, the floating tool window follows, the frame
// takes the focus.
inline constexpr UINT kFrmMsgMakeCurrent = 0x811;
// The in-place object model's part-activation message (registered by this name).
inline constexpr char kFrmPartActivationMessage[] = "QMPartActivate";

// The document frames' program-wide state.
struct FRMFRAMESTATE {
    int cCreating;              // document windows being made (FrmCountFrameCreation)
    HWND hFocusPane;            // the pane that takes typing while a tool keeps the focus
    HWND hPendingFocus;         // the window that waits to take the focus, or null
    WORD wLastChar;             // the typing state's last character, 0xFFFF none
    BOOL fPartUpdating;         // an embedded part's update runs
    BOOL fRunningInPlace;       // the program runs in place in a container
    BOOL fShuttingDown;         // the application is shutting down
    BOOL fOpenHidden;           // documents are being opened hidden (no WS_VISIBLE)
    DWORD dwNextListEntry;      // the last document-list entry made
    BOOL fFailContainer;        // test control: the part container cannot be made
    BOOL fFailListEntry;        // test control: the document-list entry cannot be made
    BOOL fMaximizeFirst;        // the next document frame made is maximised (first of a run)
    WORD wCloseState;           // non-zero while a document window's close is under way
    WORD wBarSwitchFlag;        // the document switch sends the bar switch command when entering
                                // (1) or when leaving (0)
    BOOL fPaletteRepaintSuppressed;  // the next palette change does not repaint the client
};
extern FRMFRAMESTATE g_frmFrames;

// Makes hWnd's document current for as long as the object lives, then the window that was
// current before (when it still exists).
class CCurrentDocSwitch {
public:
    explicit CCurrentDocSwitch(HWND hWnd);
    ~CCurrentDocSwitch();
    CCurrentDocSwitch(const CCurrentDocSwitch&) = delete;
    CCurrentDocSwitch& operator=(const CCurrentDocSwitch&) = delete;

private:
    HWND m_hPrev;
};

// Made by the document template (dynamic creation) inside the main frame's MDI client; deletes
// itself when its window is gone.
class CDocFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CDocFrame)
public:
    CDocFrame() = default;
    ~CDocFrame() override = default;

    // The framework's splitter object, made and destroyed with the frame.
    CSplitterWnd m_splitter;
    // The window's record, made in OnCreate and freed at WM_NCDESTROY; null before and after.
    DOCWNDINFO* m_pWndInfo = nullptr;
    // 1 while the frame runs its activation follow-up (0x80B): no new follow-up starts then.
    LONG m_fActivationRunning = 0;
    // Whether the caption is drawn active (follows WM_NCACTIVATE).
    BOOL m_fCaptionActive = FALSE;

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

    // The base layout, then (unless the application is busy and not in place) the document
    // window's own: the panes' layout with a split-pane record, else FrmLayoutDocWindow; then
    // the display state word's layout flag 0x2000.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The document-window list's and the in-place model's registered messages are taken before
    // the framework sees a message (each answered 0); the rest goes the framework's way.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Releases the window's records (the record, the in-place model's entry); WM_NCDESTROY.
    void ReleaseWindowRecords();

    // The activation's second half, run from OnMDIActivate or, deferred, as message 0x80C.
    LRESULT OnActivateDeferred(WPARAM wParam, LPARAM lParam);
    void ActivateDeferred(BOOL bActivate, HWND hActivate, HWND hDeactivate, BOOL fDeferred);

    // WM_NCPAINT: the frame's own caption and border, in the non-client area the window layer
    // reserves (defined with the frame's child windows and layout).
    void OnNcPaint();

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
    // The proofing, in-place, style and application-bar states of the window go, then the
    // base; the current document passes to the main frame's active child when it was this one.
    void OnDestroy();
    // The embedded part's update timer (FrmUpdateEmbeddedPart with the timer identifier).
    void OnTimer(UINT_PTR nIDEvent);
    // Hands the focus on: the host dialog's document control, else the document pane; a
    // minimised frame keeps it (its document is not shown, so it takes no typing).
    void OnSetFocus(CWnd* pOldWnd);
    // A frame being minimised takes the keyboard from the windows inside it; restored or
    // maximised while it holds the keyboard, it hands it on to its document pane.
    void OnSize(UINT nType, int cx, int cy);
    // WM_ENABLE: the frame's button on the application bar follows it, so that a frame the
    // program has disabled is not brought forward from its button.
    void OnEnable(BOOL bEnable);
    // WM_NCACTIVATE: FrmOnNcActivate, the caption's state, then the default handling.
    LRESULT OnNcActivateMsg(WPARAM wParam, LPARAM lParam);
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
    // WM_CLOSE: closes the document window (see docframe.cpp for the order of the steps); with
    // the window's document current for the moment.
    void OnClose();
    // WM_GETMINMAXINFO: the framework's values; in the full-screen view the maximised size is at
    // least the system's maximised size and the tracking maximum grows by 32 each way.
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // The menu and keyboard messages the menu library hears, with the program's menu.
    void OnInitMenuPopup(HMENU hPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    LRESULT OnExitMenuLoopMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpMsg(WPARAM wParam, LPARAM lParam);
    // WM_MOUSEACTIVATE: see FrmMouseActivateAnswer.
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    // WM_PALETTECHANGED, WM_QUERYNEWPALETTE.
    LRESULT OnPaletteChangedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPaletteMsg(WPARAM wParam, LPARAM lParam);
    // WM_SYSCOMMAND: the system menu's command as a command token (FrmSysCommandToken).
    void OnSysCommand(UINT nID, LPARAM lParam);
    // WM_NCRBUTTONUP: the frame's pop-up menu at the mouse.
    LRESULT OnNcRButtonUpMsg(WPARAM wParam, LPARAM lParam);
    // MM_MCINOTIFY: a sound clip's device finished; 1.
    LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);
    // 0x80B: the document switch (wParam the frame entered, lParam the frame left).
    LRESULT OnActivationFollowUp(WPARAM wParam, LPARAM lParam);
    // 0x80A and 0x811.
    LRESULT OnMouseIgnoreOff(WPARAM wParam, LPARAM lParam);
    LRESULT OnMakeCurrent(WPARAM wParam, LPARAM lParam);
    // The companion components' registered link message (wParam the request code, lParam its
    // record); see FrmDocFrameLinkAnswer.
    LRESULT OnLinkRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The command token a document frame's system command is turned into (nID with its low four
// bits cleared): DocSize, DocMove, DocMinimize, DocMaximize, DocNext, DocPrevious, Close,
// DocRestore; 0 for SC_CONTEXTHELP and for every command the framework handles itself.
[[nodiscard]] WORD FrmSysCommandToken(UINT nID);

// The answer of a document frame to WM_MOUSEACTIVATE, or -1 when the framework answers.
[[nodiscard]] int FrmMouseActivateAnswer(HWND hFrame, UINT nHitTest);

// Repaints the document window hFrame (the current one when null): a page-layout view object is
// asked to repaint; otherwise the document client window is invalidated and erased, and updated
// at once when the low byte of nUpdate is non-zero. 0 when there is no window, else 1.
int FrmRepaintPanes(HWND hFrame, int nUpdate);

// Releases a closing window's engine state: its view objects and modal state when it has panes,
// its box selection, its two work files, its in-place part and object container; the window's
// last position is recorded for its document kind.
void FrmReleaseWindowState(HWND hFrame);
// Releases the in-place object container of hFrame's document and answers the pointer it held;
// nullptr (nothing done) without a container or when the record's first word is not 1.
void* FrmReleaseObjectContainer(HWND hFrame);
// Maximises hFrame in its MDI client when it is the first document frame of the run
// (g_frmFrames.fMaximizeFirst), and clears the flag.
void FrmMaximizeChild(HWND hFrame);
// Removes and dispatches every queued 0x80C of this thread.
void FrmPumpDocSwitchMessages();

// Clears the link-object reference of every other document frame whose record has no view and
// refers to the given link object.
class CDisconnectEnumerator : public CDocFrameEnumerator {
    DECLARE_DYNAMIC(CDisconnectEnumerator)
public:
    CDisconnectEnumerator(HWND hExcept, void* pLink) : m_hExcept(hExcept), m_pLink(pLink) {}
    BOOL OnDocFrame(CDocFrame* pFrame) override;

    HWND m_hExcept;
    void* m_pLink;
};

// A buffer and whether its holder owns it; Release frees an owned buffer only.
struct FRMOWNEDBUFFER {
    void* pBuffer = nullptr;
    BOOL fOwned = FALSE;
};
void FrmOwnedBufferRelease(FRMOWNEDBUFFER* pHolder);

// 0 raises, non-zero lowers the count of document windows being made; display work waits while
// it is non-zero.
void FrmCountFrameCreation(int nFlag);
[[nodiscard]] int FrmFrameCreationCount();
// Gives the keyboard to the document pane hPane: straight SetFocus when the focus is in this
// thread, no docking tool holds it and hExtra is null; otherwise the focus stays, the pane becomes
// the focus document pane, the caret is placed again and typed characters are routed to the pane
// ("QM_CHAR"). 0 for a pane that is no window.
HWND FrmRestoreDocFocus(HWND hPane, HWND hExtra);
// The pane that keeps the keyboard for typing while the focus is elsewhere, or null.
[[nodiscard]] HWND FrmFocusDocPane();
// Makes pView's frame the active MDI child when it is not the current document window, then
// FrmRestoreDocFocus with its pane and the pending-focus window.
void FrmActivatePaneWindow(VIEWSTATE* pView);
// Tells the in-place object model's window interface of a focus gain (1) or loss (0).
void FrmNotifyInPlaceFocus(int nFlag);
// The frame's caption activation: stored in the group view, the second pane repainted, and the
// window that asked for activation messages told (WM_ACTIVATE).
void FrmOnNcActivate(HWND hFrame, BOOL bActive);
// Activates or deactivates the frame's embedded part; 0 when its document has none.
LRESULT FrmActivateEmbeddedPart(HWND hPrevious, HWND hFrame, BOOL bActivate, BOOL bKeepCurrent);
// The embedded part's update: on its own timer tick (part number + 257) or untimed.
void FrmUpdateEmbeddedPart(OBJPART* pPart, BOOL bTimer, UINT_PTR nTimerId);
// (Re)starts the part's update timer: 3000 ms, identifier part number + 257.
void FrmRestartPartTimer(OBJPART* pPart);
// The frame's embedded-part container; 1 when it exists (made here or before), 0 (error 3
// reported) when it cannot be made.
int FrmCreatePartContainer(HWND hFrame);
// The document's entry in the document-window list; shared by the windows of one document. 0
// (error 4 reported) when it cannot be made.
int FrmAddDocListEntry(HWND hFrame);
