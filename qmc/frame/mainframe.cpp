// mainframe.cpp: the main window's class and its answer to a second start's hand-over.
#include "frame/mainframe.h"

#include "frame/appbar/appbar.h"
#include "frame/help.h"
#include "frame/prefdisplay.h"

#include "cmdnumbers.h"
#include "frame/menurouter.h"
#include "core/app.h"
#include "core/appseams.h"
#include "core/instance.h"
#include "core/appstate.h"
#include "core/devevents.h"
#include "core/drops.h"
#include "core/shellopen.h"
#include "core/wndhelpers.h"
#include "files/tempclose.h"
#include "core/hidebars.h"
#include "core/hints.h"
#include "docwnd/mouse.h"
#include "objects/childsysmenu.h"
#include "engine/seamlog.h"
#include "frame/dftlist.h"
#include "frame/framehandlers.h"
#include "frame/seams.h"
#include "frame/fmtwindows.h"
#include "core/availability.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "objects/macseams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/afx/wnd.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/maker/qmid/menugroups.h"
#include "bars/propbar/palchoice.h"
#include "bars/propbar/propbar.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "bars/barseams.h"
#include "bars/controls/colorbtn.h"
#include "bars/menus.h"
#include "core/idle.h"
#include "core/settingreaders.h"
#include "core/shellcmds.h"
#include "commands/cmdframe.h"
#include "engine/redrawflags.h"
#include "docwnd/balloons.h"
#include "docwnd/lineseams.h"
#include "docwnd/screen.h"
#include "engine/engstate.h"
#include "engine/seams.h"
#include "engine/windowglue.h"
#include "frame/childwnds.h"
#include "frame/docframe.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/prompts.h"
#include "platform/win/clipboard.h"
#include "frame/docklayout.h"
#include "frame/mainlayout.h"
#include "frame/mainservices.h"
#include "frame/paneseams.h"
#include "frame/resizegrip.h"
#include "graphics/gfxseams.h"
#include "objects/inplaceseams.h"
#include "objects/shellseams.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

UINT g_uFrmSuiteLinkMessage = 0;

// The framework's automatic title bits: the document's name added, and put first.
inline constexpr DWORD kFrmAutoTitleBitsValue = 0xC000;

namespace {
UINT s_uShellOpenMessage = 0;   // registered when the first main frame is made
}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_COPYDATA()
    ON_REGISTERED_MESSAGE(s_uShellOpenMessage, OnShellOpenPost)
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_DROPFILES, OnDropFiles)
    ON_MESSAGE(WM_DEVICECHANGE, OnDeviceChange)
    ON_WM_GETMINMAXINFO()
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(kFrmMsgDockingList, OnGetDockingList)
    ON_MESSAGE(kFrmMsgDockingListStore, OnStoreDockingList)
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_ACTIVATEAPP, OnActivateAppMsg)
    ON_MESSAGE(WM_INITMENU, OnInitMenuMsg)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOVE()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_MESSAGE(WM_ENTERMENULOOP, OnEnterMenuLoop)
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_MENUSELECT()
    // --- System messages, window commands and services ---
    ON_MESSAGE(WM_CHANGECBCHAIN, OnChangeCbChain)
    ON_MESSAGE(WM_DESTROYCLIPBOARD, OnDestroyClipboard)
    ON_MESSAGE(WM_DRAWCLIPBOARD, OnDrawClipboard)
    ON_MESSAGE(WM_ENDSESSION, OnEndSessionMsg)
    ON_MESSAGE(WM_FONTCHANGE, OnFontChangeMsg)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_RENDERALLFORMATS, OnRenderAllFormats)
    ON_MESSAGE(WM_RENDERFORMAT, OnRenderFormat)
    ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangeMsg)
    ON_MESSAGE(WM_TIMER, OnTimerMsg)
    ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChangeMsg)
    ON_MESSAGE(WM_QUERYENDSESSION, OnQueryEndSessionMsg)
    ON_MESSAGE(WM_HELP, OnHelpMsg)
    ON_MESSAGE(CMainFrame::kMsgPointerOnCaption, OnPointerOnCaption)
    ON_REGISTERED_MESSAGE(CMainFrame::s_uWheelRollMessage, OnWheelRoll)
    ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChangedMsg)
    ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPaletteMsg)
    ON_MESSAGE(WM_NCRBUTTONUP, OnNcRButtonUpMsg)
    ON_MESSAGE(WM_DRAWITEM, OnDrawItemMsg)
    ON_MESSAGE(WM_MEASUREITEM, OnMeasureItemMsg)
    // --- end ---
END_MESSAGE_MAP()

void FrmInitBarBlock(BARTABLE* pBlock)
{
    *pBlock = BARTABLE{};
}

int FrmBarGlobalsBound(const BARTABLE* pBlock)
{
    return pBlock != nullptr && g_pBarTable == pBlock ? 1 : 0;
}

CMainFrame::CMainFrame()
{
    FrmInitBarBlock(&m_barBlock);
    FmtSetBarPointers(&m_barBlock);
}

CMainFrame::~CMainFrame()
{
    // The bar pointers must not outlive the block they point into.
    if (g_pBarTable == &m_barBlock)
        FmtSetBarPointers(nullptr);
    // The grip's window went with the frame's; the object is the frame's to free.
    delete m_pResizeGrip;
    if (m_hWndChildEntry != nullptr && g_appChildWnds.aEntries[kAppChildMainIndex].hWnd == m_hWndChildEntry)
        g_appChildWnds.aEntries[kAppChildMainIndex] = APPCHILDWND{};
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    FrmFrameOnActivate(this, nState, pWndOther, bMinimized);
}

void CMainFrame::OnEnable(BOOL bEnable)
{
    FrmFrameOnEnable(this, bEnable);
}

LRESULT CMainFrame::OnGetDockingList(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(m_pDockingList);
}

LRESULT CMainFrame::OnStoreDockingList(WPARAM /*wParam*/, LPARAM lParam)
{
    m_pDockingList = reinterpret_cast<DftList*>(lParam);
    return 1;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // A server start (automation or embedding) registers the class a second start does not look
    // for, so command lines are never handed to a server.
    const char* pszClass = FrmMainClassName();
    WNDCLASSA wc{};
    if (!GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc)) {
        wc.style = 0;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kIdrMainFrame));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // The workspace colour, where the MDI client will lie, rather than an unpainted area.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
        wc.lpszClassName = pszClass;
        if (RegisterClassA(&wc) == 0)
            return FALSE;
    }
    cs.lpszClass = pszClass;
    // The saved placement (the system's default position and size when none was saved), which
    // the frame keeps current from here on.
    const APPFRAMEPOS pos = AppReadFramePosition();
    cs.x = pos.x;
    cs.y = pos.y;
    cs.cx = pos.cx;
    cs.cy = pos.cy;
    if (!g_appFrameSave.fChanged)
        g_appFrameSave = APPFRAMESAVE{{pos.x, pos.y, pos.cx, pos.cy, pos.nShowCmd, pos.lFlags}, FALSE};
    cs.dwExStyle = (cs.dwExStyle & ~DWORD(WS_EX_CONTEXTHELP)) | WS_EX_ACCEPTFILES;
    cs.style = (cs.style & ~kFrmAutoTitleBitsValue) | WS_CLIPCHILDREN;
    s_uShellOpenMessage = AppShellOpenMessage();
    g_uFrmSuiteLinkMessage = WutlLinkHelpMessage();
    return CMDIFrameWnd::PreCreateWindow(cs);
}

LRESULT CMainFrame::OnShellOpenPost(WPARAM /*wParam*/, LPARAM lParam)
{
    AppShellOpen(reinterpret_cast<LPSTR>(lParam));
    return 0;
}

LRESULT CMainFrame::OnGetText(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lLength = Default();
    auto* psz = reinterpret_cast<char*>(lParam);
    if (psz == nullptr || wParam == 0 || lLength <= 0)
        return lLength;
    const size_t cch = std::min(static_cast<size_t>(lLength), static_cast<size_t>(wParam) - 1);
    psz[cch] = '\0';
    char* pOpen = std::strchr(psz, '[');
    if (pOpen == nullptr)
        return lLength;
    std::memmove(pOpen, pOpen + 1, std::strlen(pOpen + 1) + 1);
    if (char* pClose = std::strchr(pOpen, ']'); pClose != nullptr)
        *pClose = '\0';
    return static_cast<LRESULT>(std::strlen(psz));
}

LRESULT CMainFrame::OnDisplayChange(WPARAM wParam, LPARAM lParam)
{
    AppOnDisplayChange(m_hWnd, static_cast<UINT>(wParam), static_cast<DWORD>(lParam));
    return Default();
}

LRESULT CMainFrame::OnDropFiles(WPARAM wParam, LPARAM /*lParam*/)
{
    return AppDropFiles(m_hWnd, reinterpret_cast<HDROP>(wParam));
}

LRESULT CMainFrame::OnDeviceChange(WPARAM wParam, LPARAM lParam)
{
    return AppOnDeviceChange(static_cast<UINT>(wParam), reinterpret_cast<const void*>(lParam));
}

BOOL CMainFrame::DestroyWindow()
{
    // OLE started the program for an object, and the user never took over: the window closes
    // the ordinary way, asking what a close asks, rather than vanishing.
    if (g_fAppEmbeddingStart && !AfxOleGetUserCtrl()) {
        g_fAppEmbeddingStart = FALSE;
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        return TRUE;
    }
    return CMDIFrameWnd::DestroyWindow();
}

BOOL CMainFrame::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    CREATESTRUCT cs{};
    if (lpCreateStruct != nullptr)
        cs = *lpCreateStruct;
    cs.style |= WS_VSCROLL | WS_HSCROLL;
    if (!CMDIFrameWnd::CreateClient(&cs, pWindowMenu))
        return FALSE;
    m_wndMDIClient.SubclassWindow(m_hWndMDIClient);
    g_hWndMDIClient = m_hWndMDIClient;
    CreateAppBar();
    return TRUE;
}

BOOL CMainFrame::CreateAppBar()
{
    // The frame joins the clipboard-viewer chain: a change of the clipboard refreshes the
    // program's clipboard state (OnDrawClipboard).
    if (!m_fInClipboardChain) {
        m_fInClipboardChain = TRUE;
        m_hWndNextViewer = ::SetClipboardViewer(m_hWnd);
    }
    m_hWndAppBar = FrmCreateAppBarForFrame(m_hWnd);
    return m_hWndAppBar != nullptr;
}

namespace {

// The shape palette's identifiers.
inline constexpr UINT kFrmShapeFirst = 28673;
inline constexpr UINT kFrmShapeLast = 29183;
// The help command that context-help mode runs for a command.
inline constexpr DWORD kFrmHelpContextCommand = 0x1008;
// A click in the menu closed the menu loop: the document pane's mouse state hears of it.
inline constexpr BYTE kFrmMouseMenuClick = 0x20;

// While a run-time library's dialog is up, a keyboard command becomes the dialog's own
// navigation for the active window; every other command is dropped.
void FrmLibraryDialogKey(UINT uId)
{
    const HWND hActive = GetActiveWindow();
    if (hActive == nullptr)
        return;
    auto click = [hActive](int nButton) {
        PostMessageA(hActive, WM_COMMAND, WPARAM(nButton), reinterpret_cast<LPARAM>(GetDlgItem(hActive, nButton)));
    };
    switch (uId) {
    case kCmdSetCancel: click(IDCANCEL); break;
    case kCmdEnterKey: click(IDOK); break;
    case kCmdTabKey: PostMessageA(hActive, WM_NEXTDLGCTL, 0, 0); break;
    case kCmdShiftTabKey: PostMessageA(hActive, WM_NEXTDLGCTL, 1, 0); break;
    default: break;
    }
}

}  // namespace

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT uId = LOWORD(wParam);
    if (g_fFrmSgmlLibraryDialog || g_fFrmXmlLibraryDialog) {
        FrmLibraryDialogKey(uId);
        return 0;
    }
    (void)VwFlushPendingRedraw();
    if (ObjInPlaceBusy())
        return 0;
    if (FrmDocWndIsSpecial() && ObjInPlaceHelpModeQuery()) {
        WhlpHelpInvoke(m_hWnd, kFrmHelpContextCommand, uId);
        return 0;
    }
    if (uId == kCmdExternalMacro) {
        // A token the macro server posted; an exit asked for while a client holds the server
        // waits as the server's pending request.
        CQMToken token(kCmdExternalMacro);
        token.SetInternal(kTokOriginReplayed);
        if (MacServerFlagWord() != 0 && MacTokenRecordCommand(lParam) == kCmdExitQuillmarkInterface) {
            MacServerStorePendingExit(lParam);
            return 0;
        }
        return static_cast<BOOL>(MacRunServerToken(&token, lParam));
    }
    if (uId >= kFrmShapeFirst && uId <= kFrmShapeLast)
        return GfxStartShapeTool(kGfxShapePaletteKind);
    if (lParam != 0)
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    return CmdRouteFrameCommand(this, wParam, lParam);
}

int CMainFrame::SendCommandId(WORD wNumber)
{
    return CmdSendMenuCommand(wNumber);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    Default();
    AppHideBarsMinMaxInfo(lpMMI);
}

namespace {

inline constexpr UINT kFrmSysSettings = 33003;         // the system menu's settings item
inline constexpr UINT kFrmSysHelpTopic = 0xF710;
inline constexpr DWORD kFrmHelpTopicSysMenu = 546;

// The product command that records a system command, or 0.
WORD MainSysCommandToken(UINT uCmd)
{
    switch (uCmd) {
    case SC_SIZE: return 0x8124;        // AppSize
    case SC_MOVE: return 0x8120;        // AppMove
    case SC_MINIMIZE: return 0x811F;    // AppMinimize
    case SC_MAXIMIZE: return 0x811E;    // AppMaximize
    case SC_CLOSE: return 0x811D;       // ExitQuillmarkInterface
    case SC_RESTORE: return 0x8123;     // AppRestore
    case SC_TASKLIST: return 0x8168;    // AppTaskList
    default: return 0;
    }
}

}  // namespace

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (FrmDocWndInPlace() != 0)
        return;
    if (nID == kFrmSysSettings) {
        CQMToken token(kCmdSettingsDlg);
        (void)token.Send();
        return;
    }
    const UINT uCmd = nID & 0xFFF0;
    if (uCmd == SC_CONTEXTHELP) {
        WhlpHelpInvoke(m_hWnd, kWhlpContents, 0);
        return;
    }
    if (uCmd == kFrmSysHelpTopic) {
        WhlpHelpInvoke(m_hWnd, kWhlpTopicFlags, kFrmHelpTopicSysMenu);
        return;
    }
    // A close sent from another thread waits for this thread's own turn.
    if (uCmd == SC_CLOSE && InSendMessage()) {
        PostMessageA(m_hWnd, WM_SYSCOMMAND, nID, lParam);
        return;
    }
    // While the exit is locked the window does not close.
    if (uCmd == SC_CLOSE && FrmExitLocked())
        return;
    // A mapped command's handler does the window's work itself (and is recorded with it); only
    // a command no handler took is recorded here and left to the framework, so the work is
    // never done twice (a cancelled close would otherwise ask twice).
    const WORD wToken = MainSysCommandToken(uCmd);
    if (wToken != 0) {
        CQMToken token(wToken);
        if (token.Send() != kTokNotHandledHere)
            return;
        if (TokCheckAvailable(&token) != 0)
            MacRecordToken(&token);
    }
    CMDIFrameWnd::OnSysCommand(nID, lParam);
}


// ---- Creation ----

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The grip waits unseen with an empty rectangle until the first WM_SIZE places it.
    m_pResizeGrip = new CQMResizeGrip();
    if (!m_pResizeGrip->CreateGrip(m_hWnd, RECT{0, 0, 0, 0}, kFrmSizeGripId)) {
        delete m_pResizeGrip;
        m_pResizeGrip = nullptr;
        return -1;
    }
    ::ShowWindow(m_pResizeGrip->m_hWnd, SW_HIDE);
    // The application bar shows and hides the grip with itself (FrmSizeGripOf); the teardown
    // destroys it.
    // The main window's entry of the child-window table, which a freeze subclasses.
    g_appChildWnds.aEntries[kAppChildMainIndex] = APPCHILDWND{m_hWnd, nullptr, FALSE};
    if (g_appChildWnds.cEntries <= kAppChildMainIndex)
        g_appChildWnds.cEntries = kAppChildMainIndex + 1;
    m_hWndChildEntry = m_hWnd;
    // The contrast colour the drawing uses follows the system colours from the start.
    (void)FrmChooseContrastColour();
    return 0;
}

// ---- Closing ----

void CMainFrame::OnClose()
{
    // A modeless dialog that holds a document (the styles editor's host) is cancelled first; the
    // program stays open, so the user sees what the dialog leaves before closing again.
    if (g_hFrmDocHostDlg != nullptr && ::IsWindow(g_hFrmDocHostDlg) &&
        ::GetWindowLongPtrA(g_hFrmDocHostDlg, DWLP_USER) != 0) {
        ::PostMessageA(g_hFrmDocHostDlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The temporary copies handed to other programs go first; one still in use that the user
    // will not leave behind keeps the program open.
    if (FilDeleteTempCopies() == IDNO)
        return;
    // A client of the macro server holds it: the exit goes through the queue as the exit command,
    // which ends the client's nested loops first. The close that command brings back is the
    // ordinary one, so the exit is posted once and never again in a loop.
    if (MacServerFlagWord() != 0 && !m_fExitCommandPosted) {
        m_fExitCommandPosted = TRUE;
        ::PostMessageA(m_hWnd, WM_COMMAND, kCmdExitQuillmark, 0);
        return;
    }
    m_fExitCommandPosted = FALSE;
    CMDIFrameWnd::OnClose();
}

// ---- Activation and the menu bar ----

LRESULT CMainFrame::OnActivateAppMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    if (g_hWndMain == nullptr)
        return lResult;
    m_fAppActive = wParam != 0 ? TRUE : FALSE;
    if (m_fAppActive) {
        ++m_cAppActivations;
        return lResult;
    }
    // Another program takes over: a hint and its mouse hook go, and a drag the document window
    // held the mouse for lets go, so no button release is waited for that will never come.
    (void)AppHideHint();
    EngReleaseMouseCapture();
    if (m_cAppActivations > 0)
        --m_cAppActivations;
    return lResult;
}

LRESULT CMainFrame::OnInitMenuMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    // The active document window's system menu, which a maximised window shows in the menu bar,
    // offers what its state allows; hide-bars mode allows none of the window arrangements.
    (void)ObjUpdateChildSystemMenu(m_hWnd, EngGetAppContext() ? FALSE : TRUE);
    return lResult;
}

HWND CMainFrame::SizeGripWindow() const
{
    return m_pResizeGrip != nullptr ? m_pResizeGrip->m_hWnd : nullptr;
}

HWND FrmSizeGripOf(HWND hWndFrame)
{
    const auto* pFrame = dynamic_cast<const CMainFrame*>(CWnd::FromHandlePermanent(hWndFrame));
    return pFrame != nullptr ? pFrame->SizeGripWindow() : nullptr;
}

// ---- Notifications ----

void (*g_pfnFrmRefreshAfterChange)() = CmdRefreshAfterChange;
BOOL g_fFrmColumnsMarker = FALSE;
BOOL g_fFrmTableMarker = FALSE;
BOOL g_fFrmSgmlLibraryDialog = FALSE;
BOOL g_fFrmXmlLibraryDialog = FALSE;

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader == nullptr)
        return CMDIFrameWnd::OnNotify(wParam, lParam, pResult);
    int iRecord = -1;
    for (int i = 0; i < kBarRecords && iRecord < 0; ++i)
        if (m_barBlock.aBars[i].hWnd != nullptr && m_barBlock.aBars[i].hWnd == pHeader->hwndFrom)
            iRecord = i;

    // The states the bars' go-to and table items follow: each that moved since the last
    // notification is refreshed once with its marker raised.
    const BOOL fInColumns = g_eng.doc.bColumns != 0 ? TRUE : FALSE;
    const BOOL fInTable = (g_eng.doc.bTableState & kEngTableIn) != 0 ? TRUE : FALSE;
    if (fInColumns != m_fNotifyInColumns) {
        g_fFrmColumnsMarker = TRUE;
        g_pfnFrmRefreshAfterChange();
        g_fFrmColumnsMarker = FALSE;
        m_fNotifyInColumns = fInColumns;
    }
    if (fInTable != m_fNotifyInTable) {
        g_fFrmTableMarker = TRUE;
        g_pfnFrmRefreshAfterChange();
        g_fFrmTableMarker = FALSE;
        m_fNotifyInTable = fInTable;
    }

    LRESULT lr = 0;
    if (iRecord >= 0) {
        const int fToolbar = iRecord == kBarPropertySlot || iRecord == kBarRecords - 1 ? 0 : 1;
        lr = BarDispatchNotify(reinterpret_cast<const BARNOTIFY*>(pHeader), &m_barBlock.aBars[iRecord], fToolbar);
    } else if (pHeader->hwndFrom != nullptr && GetPropA(pHeader->hwndFrom, "PropertyBarMRU") != nullptr) {
        lr = BarPaletteEvent(reinterpret_cast<const PALETTENOTIFY*>(pHeader));
    } else if (pHeader->hwndFrom != nullptr && GetPropA(pHeader->hwndFrom, "PropBarCustom") != nullptr) {
        lr = BarCustomControlNotify(pHeader);
    } else {
        return CMDIFrameWnd::OnNotify(wParam, lParam, pResult);
    }
    if (pResult != nullptr)
        *pResult = lr;
    return TRUE;
}

// ---- Window procedure, menu loop, focus ----


LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (EngSubclassHookProc(m_hWnd, message, wParam, lParam) != 0)
        return 1;
    if (message >= WM_KEYDOWN && message <= WM_KEYLAST) {
        (void)CmdReturnFalse();
        if ((g_eng.redraw.flags & kRedrawWhole) != 0)
            (void)VwFlushPendingRedraw();
    }
    if (g_uFrmSuiteLinkMessage != 0 && message == g_uFrmSuiteLinkMessage)
        return OnSuiteLinkMessage(wParam, lParam);
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CMainFrame::OnEnterMenuLoop(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    (void)WmtMenuProcessing(m_hWnd, WM_ENTERMENULOOP, 0, 0, g_hQmidAppMenu);
    return Default();
}

// The framework's own handling first; then the bars': the Send To pop-up's entries on its first
// opening, the system menu's help items and the menu library's item states of the pop-up.
LRESULT CMainFrame::OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lr = Default();
    const auto hPopup = reinterpret_cast<HMENU>(wParam);
    BarInitMenuPopup(hPopup, LOWORD(lParam), HIWORD(lParam) != 0 ? TRUE : FALSE);
    return lr;
}

LRESULT CMainFrame::OnExitMenuLoop(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // A click that closed the menu is still waiting for the document pane: its mouse state
    // hears of it before the click arrives.
    const HWND hPane = FrmFocusDocPane();
    MSG msg{};
    if (hPane != nullptr && PeekMessageA(&msg, hPane, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
        g_vwLineSeams.abMouseState[0] |= kFrmMouseMenuClick;
    (void)WmtMenuProcessing(m_hWnd, WM_EXITMENULOOP, 0, 0, g_hQmidAppMenu);
    return Default();
}

void CMainFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)WmtMenuProcessing(m_hWnd, WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags), g_hQmidAppMenu);
    Default();
}

// Default handling keeps the layer's menu keys working: Alt released alone and Alt with a
// mnemonic open the menu bar, Alt+F4 closes.
void CMainFrame::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)WmtMenuProcessing(m_hWnd, WM_SYSKEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags), g_hQmidAppMenu);
    Default();
}

// The library keeps the highlighted command (the item whose prompt and help are asked for).
void CMainFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    CMDIFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
    (void)WmtMenuProcessing(m_hWnd, WM_MENUSELECT, MAKEWPARAM(nItemID, nFlags), reinterpret_cast<LPARAM>(hSysMenu),
                            g_hQmidAppMenu);
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd)
{
    FrmNotifyInPlaceFocus(1);
    CMDIFrameWnd::OnSetFocus(pOldWnd);
}

void CMainFrame::OnKillFocus(CWnd* /*pNewWnd*/)
{
    FrmNotifyInPlaceFocus(0);
    Default();
}

// ---- Placement and size ----

void CMainFrame::OnMove(int /*x*/, int /*y*/)
{
    FrmRememberMainPlacement();
    Default();
}

void CMainFrame::OnShowWindow(BOOL /*bShow*/, UINT /*nStatus*/)
{
    FrmRememberMainPlacement();
    Default();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    FrmRememberMainPlacement();
    CMDIFrameWnd::OnSize(nType, cx, cy);
    // The grip sits in the lower right corner, above the bars, while the application bar it
    // belongs to is shown; a maximised frame, which cannot be sized, hides it, and the size that
    // restores the frame shows it again (the bar's own showing and hiding take it along too).
    if (m_pResizeGrip != nullptr && m_pResizeGrip->m_hWnd != nullptr && ::IsWindow(m_pResizeGrip->m_hWnd)) {
        const BOOL fShown = nType != SIZE_MAXIMIZED && nType != SIZE_MINIMIZED && m_hWndAppBar != nullptr &&
                            ::IsWindowVisible(m_hWndAppBar);
        ::SetWindowPos(m_pResizeGrip->m_hWnd, HWND_TOP, cx - kFrmSizeGripSide, cy - kFrmSizeGripSide,
                       kFrmSizeGripSide, kFrmSizeGripSide,
                       SWP_NOACTIVATE | (fShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
}

// ---- The suite link window's requests ----

LRESULT CMainFrame::OnSuiteLinkMessage(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case kFrmLinkHelpQuery:
        // The help layer asks which topic belongs to the window under the mouse.
        return FrmAnswerHelpRequest(reinterpret_cast<LINKHELPREQ*>(lParam));
    case kFrmLinkFeatureBarCommand:
        (void)FrmRunFeatureBarCommand(lParam);
        return 0;
    case kFrmLinkPlaceWindow:
        BarPlaceLinkedWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    case kFrmLinkToolPrompt:
        // The menu library's request for the highlighted item's prompt on the status line.
        return FrmShowMenuItemPrompt(reinterpret_cast<const WMTPROMPTREQ*>(lParam));
    case kFrmLinkMacroServer:
        (void)MacEnsureServer();
        return 0;
    default:
        return 0;
    }
}

// ---- Layout ----

HDWP CMainFrame::DeferChildPos(HDWP hdwp, HWND hWnd, const RECT& rc, UINT uFlags)
{
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (hdwp != nullptr)
        return DeferWindowPos(hdwp, hWnd, nullptr, rc.left, rc.top, cx, cy, uFlags);
    ::SetWindowPos(hWnd, nullptr, rc.left, rc.top, cx, cy, uFlags);
    return nullptr;
}

void CMainFrame::GetLayoutRect(RECT* prc, HDWP* phdwp)
{
    ::GetClientRect(m_hWnd, prc);
    RECT rcBorder{};
    if (::IsWindowVisible(m_hWnd) && ObjInPlaceBorderWidths(&rcBorder)) {
        prc->left += rcBorder.left;
        prc->top += rcBorder.top;
        prc->right -= rcBorder.right;
        prc->bottom -= rcBorder.bottom;
    }
    if (m_hWndAppBar != nullptr && ::IsWindowVisible(m_hWndAppBar)) {
        RECT rcBar{};
        ::GetClientRect(m_hWndAppBar, &rcBar);
        const LONG cyBar = rcBar.bottom - rcBar.top;
        const RECT rcStrip{prc->left, prc->bottom - cyBar, prc->right, prc->bottom};
        *phdwp = DeferChildPos(*phdwp, m_hWndAppBar, rcStrip, SWP_NOZORDER | SWP_NOACTIVATE);
        prc->bottom -= cyBar;
    }
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    if (m_bLayoutPending && !FmtNotifyAppObject(m_hWnd, FALSE))
        return;
    m_bLayoutPending = FALSE;
    if (m_hWnd == nullptr)
        return;
    if (!FrmBarGlobalsBound(&m_barBlock)) {
        // The bars belong to an in-place frame: its layout runs instead.
        FrmForwardInPlaceLayout();
        return;
    }
    if (::IsIconic(m_hWnd))
        return;
    HDWP hdwp = BeginDeferWindowPos(kFrmLayoutWindows);
    RECT rc{};
    GetLayoutRect(&rc, &hdwp);
    if (m_barBlock.cCreated != 0)
        hdwp = FrmLayoutDockedBars(m_barBlock, &rc, hdwp, nullptr);
    UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_pDockingList != nullptr) {
        m_pDockingList->FitLeftRight(&rc);
        uFlags |= SWP_NOCOPYBITS;
    }
    if (m_hWndMDIClient != nullptr)
        hdwp = DeferChildPos(hdwp, m_hWndMDIClient, rc, uFlags);
    if (hdwp != nullptr)
        EndDeferWindowPos(hdwp);
    (void)bNotify;
}
