// mainframe.h: the application's main window, under its own window class so that a second
// start finds it, and its answer to a command line handed over by that start. It is an MDI
// frame: its client holds the document frames.
#pragma once

#include "bars/bartable.h"
#include "frame/mdiclient.h"
#include "platform/afx/mdi.h"

class DftList;
struct IDispatch;
class CQMResizeGrip;

// The name under which the browser panel was added to the utility drawer.
inline constexpr char kFrmBrowserPanelName[] = "Quillmark Browser";
// Leaves the clipboard-viewer chain the main frame hWnd joined when it made its bar
// (ChangeClipboardChain with the next viewer it kept) and clears its flags (mainsysmsgs.cpp).
void FrmLeaveClipboardChain(HWND hWnd);
// The size-grip window of the main frame hWndFrame; null when it is no main frame or has none.
[[nodiscard]] HWND FrmSizeGripOf(HWND hWndFrame);

// The control identifier of the size grip in the frame's lower right corner.
inline constexpr UINT kFrmSizeGripId = 4400;
// The suite link message's codes that the frame answers (OnSuiteLinkMessage).
inline constexpr WPARAM kFrmLinkHelpQuery = 4098;
inline constexpr WPARAM kFrmLinkFeatureBarCommand = 4114;
inline constexpr WPARAM kFrmLinkPlaceWindow = 4146;
inline constexpr WPARAM kFrmLinkToolPrompt = 4147;
inline constexpr WPARAM kFrmLinkMacroServer = 4151;

// The main frame deletes itself when its window is gone.
class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // Clears the members, initialises the bar block and binds the program-wide bar pointers to
    // it; menu states come from the menu library, never from command-UI handlers.
    CMainFrame();
    ~CMainFrame() override;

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

    // Sends the token of a menu or accelerator command (origin user) after giving the focus
    // back from a docked tool and sending the waiting typed characters; the handler's result.
    int SendCommandId(WORD wNumber);
    // The one layout pass: the application bar, the docked toolbars, the docking panes and the
    // MDI client, in one deferred-position pass (nothing while minimised).
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The client rectangle less the in-place border space and the application bar's strip; the
    // application bar is moved into that strip through *phdwp.
    void GetLayoutRect(RECT* prc, HDWP* phdwp);
    // Moves a child through DeferWindowPos when hdwp is given (the new handle), else through
    // SetWindowPos (null).
    static HDWP DeferChildPos(HDWP hdwp, HWND hWnd, const RECT& rc, UINT uFlags);
    // The bar block: the bar table the program-wide bar pointers point at while this frame holds
    // the bars.
    BARTABLE m_barBlock{};
    // The redraw suspension count of FrmSuspendMainRedraw.
    LONG m_cRedrawSuspended = 0;

    // --- System messages, window commands and services ---
    // The registered messages the frame answers (the wheel of old mouse drivers); registered
    // when the first frame is made (m_fSysMessagesRegistered's initialiser).
    static inline UINT s_uWheelRollMessage = 0;
    static constexpr UINT kMsgPointerOnCaption = 0x22B;
    static BOOL RegisterSysMessages();
    BOOL m_fSysMessagesRegistered = RegisterSysMessages();
    // The next window of the clipboard-viewer chain, whose messages the frame passes on; null
    // when the frame is the chain's last viewer or not in it.
    HWND m_hWndNextViewer = nullptr;
    BOOL m_fInClipboardChain = FALSE;   // the frame joined the clipboard-viewer chain
    BOOL m_fDrawerShown = FALSE;        // the utility drawer shows its browser panel
    IDispatch* m_pDrawer = nullptr;     // the utility drawer's dispatch driver (not owned); null none
    // The size grip's window (made by OnCreate); null when there is none.
    [[nodiscard]] HWND SizeGripWindow() const;
    // The menu bar the frame shows and its Window pop-up, where the MDI client lists the
    // document windows (FrmSetMdiMenu); null until the program's menu is handed over.
    HMENU m_hMenuBarShown = nullptr;
    HMENU m_hWindowPopup = nullptr;

protected:
    // The clipboard-viewer chain: a removed next viewer is replaced by its successor; anything
    // else is passed on. WM_DRAWCLIPBOARD also tells the clipboard layer when the frame owns it.
    LRESULT OnChangeCbChain(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawClipboard(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyClipboard(WPARAM wParam, LPARAM lParam);
    LRESULT OnRenderFormat(WPARAM wParam, LPARAM lParam);
    LRESULT OnRenderAllFormats(WPARAM wParam, LPARAM lParam);
    // Windows' end: FALSE when an object in place or a document frame refuses; the end itself
    // raises the ending flags.
    LRESULT OnQueryEndSessionMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndSessionMsg(WPARAM wParam, LPARAM lParam);
    // The locale and, for bits 0x6B, the current document window's redraw.
    LRESULT OnSettingChangeMsg(WPARAM wParam, LPARAM lParam);
    // The window brush, the colour globals and the bars' bitmaps in the new colours.
    LRESULT OnSysColorChangeMsg(WPARAM wParam, LPARAM lParam);
    // Timer 1: the timed backup (0); other timers the default.
    LRESULT OnTimerMsg(WPARAM wParam, LPARAM lParam);
    // Help on menu items: none for the run-time lists, the menu processing for the rest; 0.
    LRESULT OnHelpMsg(WPARAM wParam, LPARAM lParam);
    // Message 0x22B (FrmIsPointerOnCaption): 1 over the caption, system menu, menu bar or a
    // caption button, else 0.
    LRESULT OnPointerOnCaption(WPARAM wParam, LPARAM lParam);
    LRESULT OnFontChangeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    // The wheel of old mouse drivers: WM_MOUSEWHEEL to the current document window when it has
    // the focus, else 0.
    LRESULT OnWheelRoll(WPARAM wParam, LPARAM lParam);
    // Palettes (nothing beyond the framework while the program keeps no palette): a change by a
    // window of another thread is posted to every document frame; a new palette that the
    // framework does not realise is asked of the active document frame.
    LRESULT OnPaletteChangedMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryNewPaletteMsg(WPARAM wParam, LPARAM lParam);
    // A right click on the menu bar opens the menu bar's context menu.
    LRESULT OnNcRButtonUpMsg(WPARAM wParam, LPARAM lParam);
    // Owner-drawn menu items: the Send To entries are the file layer's, a control's item the
    // framework's; any other menu item is measured in the menu font and drawn with its text (the
    // item data), its check mark and the selection and greyed colours.
    LRESULT OnDrawItemMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeasureItemMsg(WPARAM wParam, LPARAM lParam);

public:
    // --- end ---

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Makes the size grip (control kFrmSizeGripId); -1 when it cannot be made.
    int OnCreate(LPCREATESTRUCT lpcs);
    // Bar notifications to the toolbar handler, the recent-values and custom-control windows to
    // theirs (TRUE with the handler's value); anything else to the base.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The subclass hook first, the pending redraw before a key message, then the framework.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEnterMenuLoop(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    // Keys and highlighted menu items reach the menu library, then the frame's own handling.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnSetFocus(CWnd* pOldWnd);
    // The in-place object model hears that the frame lost the focus, then the default handling.
    void OnKillFocus(CWnd* pNewWnd);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSize(UINT nType, int cx, int cy);
    // The suite link window's requests (kFrmLink*).
    LRESULT OnSuiteLinkMessage(WPARAM wParam, LPARAM lParam);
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
    // WM_GETTEXT: the title as the default handling copies it, the first "[" taken out and the
    // text ended at the first "]" after it; answers the new length.
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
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
    // WM_CLOSE: the temporary copies are deleted first (a copy in use the user keeps refuses the
    // close); while a macro client holds the server the exit command is posted instead, once;
    // otherwise the framework's close of the application.
    void OnClose();
    // WM_ACTIVATEAPP: the activation kept (m_fAppActive, m_cAppActivations); on deactivation the
    // hint is hidden and the document window's mouse capture released.
    LRESULT OnActivateAppMsg(WPARAM wParam, LPARAM lParam);
    // WM_INITMENU: the framework's handling, then the active document window's system menu items
    // by its state (ObjUpdateChildSystemMenu, all arrangements greyed in hide-bars mode).
    LRESULT OnInitMenuMsg(WPARAM wParam, LPARAM lParam);
public:
    // Whether the program is the active one, and how many activations are not yet matched by a
    // deactivation (never below 0).
    BOOL m_fAppActive = FALSE;
    LONG m_cAppActivations = 0;
protected:
    DECLARE_MESSAGE_MAP()

    CQMMDIClientWnd m_wndMDIClient;
    DftList* m_pDockingList = nullptr;   // kept for EngGetDftList; freed by FrmFreeDftList
    CQMResizeGrip* m_pResizeGrip = nullptr;   // the size grip made by OnCreate
    // The two engine states the last notification saw (OnNotify).
    BOOL m_fNotifyInColumns = FALSE;
    BOOL m_fNotifyInTable = FALSE;
    HWND m_hWndChildEntry = nullptr;   // the window entered in the child-window table
    BOOL m_fExitCommandPosted = FALSE;  // OnClose posted the exit command for the macro server
};

// Reads the system menu font of the non-client metrics again; the font and its metrics are made
// anew only when its height or face name changed (1), else 0.
int FrmRefreshMenuFont();
// The menu font owner-drawn menu items are drawn in (made by the first FrmRefreshMenuFont).
[[nodiscard]] HFONT FrmMenuFont();

// The bar block's initial state: every record and the layout fields cleared, the three context
// words 255.
void FrmInitBarBlock(BARTABLE* pBlock);
// 1 when the program-wide bar pointers point into this block, else 0.
[[nodiscard]] int FrmBarGlobalsBound(const BARTABLE* pBlock);
