// mainframe.cpp: the main window's class and its answer to a second start's hand-over.
#include "frame/mainframe.h"

#include "frame/appbar/appbar.h"

#include "cmdnumbers.h"
#include "commands/menurouter.h"
#include "core/app.h"
#include "core/appseams.h"
#include "core/instance.h"
#include "core/appstate.h"
#include "core/devevents.h"
#include "core/drops.h"
#include "core/shellopen.h"
#include "core/wndhelpers.h"
#include "engine/seamlog.h"
#include "frame/dftlist.h"
#include "frame/framehandlers.h"
#include "frame/seams.h"
#include "format/fonts/fmtwindows.h"
#include "core/availability.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "objects/macseams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/afx/wnd.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {
UINT s_uShellOpenMessage = 0;   // registered when the first main frame is made
}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_COPYDATA()
    ON_REGISTERED_MESSAGE(s_uShellOpenMessage, OnShellOpenPost)
    ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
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

// SEAM: the frame's own work (the MDI client, the bars, the saved position, the close that
// asks every document) replaces this; it keeps the window class a second start looks for.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    EngSeamRecord("CMainFrame::LoadFrame");
    const CQMApp* pApp = AppGetApp();
    const char* pszClass = pApp != nullptr && pApp->m_bRunEmbedded ? kMainFrameClassEmbedded : kMainFrameClass;
    WNDCLASSA wc{};
    if (!GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        // The workspace colour, where the MDI client will lie, rather than an unpainted area.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = pszClass;
        if (RegisterClassA(&wc) == 0)
            return FALSE;
    }
    cs.lpszClass = pszClass;
    s_uShellOpenMessage = AppShellOpenMessage();
    return CMDIFrameWnd::PreCreateWindow(cs);
}

LRESULT CMainFrame::OnShellOpenPost(WPARAM /*wParam*/, LPARAM lParam)
{
    AppShellOpen(reinterpret_cast<LPSTR>(lParam));
    return 0;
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
    m_hWndAppBar = FrmCreateAppBarForFrame(m_hWnd);
    return m_hWndAppBar != nullptr;
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0)
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    return CmdRouteFrameCommand(this, wParam, lParam);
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
WORD FrmSysCommandToken(UINT uCmd)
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
    const WORD wToken = FrmSysCommandToken(uCmd);
    if (wToken != 0) {
        CQMToken token(wToken);
        if (token.Send() != kTokNotHandledHere)
            return;
        if (TokCheckAvailable(&token) != 0)
            MacRecordToken(&token);
    }
    CMDIFrameWnd::OnSysCommand(nID, lParam);
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    CMDIFrameWnd::RecalcLayout(bNotify);
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CMDIFrameWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}
