// docframe_msgs.cpp: the document frame's messages besides its creation and close: the system
// menu, the menu and keyboard messages the menu library hears, mouse activation, palettes, the
// companion components' link requests and the document switch; and the routines kept with the
// frame (its record's writer, pane repaints, releasing a window's object container and state).
#include "frame/docframe.h"

#include "cmdnumbers.h"
#include "bars/barseams.h"
#include "bars/loopseams.h"
#include "commands/cmdframe.h"
#include "commands/seams.h"
#include "core/app.h"
#include "core/hidebars.h"
#include "core/idleseams.h"
#include "core/linkwnd.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "core/wndhelpers.h"
#include "dialogs/22/soundseams.h"
#include "display/viewstate.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/mouse.h"
#include "docwnd/seams.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/windowglue.h"
#include "frame/closecmd.h"
#include "frame/ctxseams.h"
#include "frame/docgroupwnd.h"
#include "frame/docwndinfo.h"
#include "frame/featbar/featbar.h"
#include "frame/featbar/tablebar.h"
#include "frame/inplaceframe.h"
#include "frame/menustate.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "core/linkwnd.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/win/cursor.h"
#include "merge/seams.h"
#include "objects/macseams.h"
#include "objects/partseams.h"
#include "objects/seams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/mmsystem.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDisconnectEnumerator, CDocFrameEnumerator)

namespace {

// The system commands the framework answers with its own handling when the dispatcher does not
// take the token: the help invoked for SC_CONTEXTHELP.
constexpr DWORD kFrmContextHelpFlags = 0x4000;
// The menu library hears WM_SYSKEYDOWN under this number.
constexpr UINT kFrmMenuSysKeyDown = 260;
// The frame's pop-up menu at the mouse: sub-menu 20 of menu 168.
constexpr UINT kFrmNcMenu = 168;
constexpr int kFrmNcSubMenu = 20;
// The full-screen view grows the tracking maximum by this much each way.
constexpr LONG kFrmFullScreenTrackGrow = 32;
// Mouse activation.
constexpr int kFrmMouseActivate = MA_ACTIVATE;                  // 1
constexpr int kFrmMouseActivateEat = MA_ACTIVATEANDEAT;         // 2
constexpr int kFrmMouseNoActivate = MA_NOACTIVATE;              // 3
constexpr int kFrmFeatureBarKindFirst = 4096;
constexpr int kFrmFeatureBarKindLast = 4098;
// Link requests the frame answers.
constexpr WPARAM kFrmLinkHelpContext = 0x1002;
constexpr WPARAM kFrmLinkItemState = 0x1012;
constexpr WPARAM kFrmLinkTypeText = 0x1024;
constexpr WPARAM kFrmLinkFullScreen = 0x1033;
constexpr WPARAM kFrmLinkFocusDoc = 0x1034;
constexpr DWORD kFrmHelpContextFlag = 0x100000;
constexpr DWORD kFrmHelpMenuFlag = 0x8000;
constexpr DWORD kFrmHelpContextLast = 767;
constexpr LRESULT kFrmHelpAnswered = 32;
// The document switch: the leave and enter steps' commands, and the bar switch command.
constexpr WORD kFrmCmdLeaveDoc = 0x832F;
constexpr WORD kFrmCmdEnterDoc = 0x8330;
constexpr WORD kFrmCmdBarSwitch = 0x033C;
constexpr WORD kFrmSelectionMask = 0x0FFF;

// The sub-document states in which a system command's token is not recorded.
bool SubdocStateUnrecorded(WORD wState)
{
    return (wState >= 1 && wState <= 8) || wState == 13 || wState == 14 || wState == 21;
}

bool FullScreenOn() { return g_appHideBars.fActive != FALSE; }

// Whether the link record's field lies inside the size its requester filled in.
template <typename T>
bool HelpFieldIn(const LINKHELPREQ& r, const T LINKHELPREQ::* /*field*/, size_t cbOffset)
{
    return r.cbSize >= cbOffset + sizeof(T);
}
#define FRM_HELP_FIELD_IN(r, f) HelpFieldIn((r), &LINKHELPREQ::f, offsetof(LINKHELPREQ, f))

// 0x1002 at the frame: a context number the record brings is the answer while the request asks
// for a context (flag 0x100000) or comes from a menu (0x8000). Each field is read only when the
// requester's record holds it.
LRESULT AnswerHelpContext(LINKHELPREQ* pReq)
{
    if (pReq == nullptr || pReq->cbSize < sizeof(DWORD))
        return 0;
    if (!FRM_HELP_FIELD_IN(*pReq, dwRequestFlags) || !FRM_HELP_FIELD_IN(*pReq, dwRecordContext) ||
        !FRM_HELP_FIELD_IN(*pReq, dwContext))
        return 0;
    if ((pReq->dwRequestFlags & (kFrmHelpContextFlag | kFrmHelpMenuFlag)) == 0)
        return 0;
    if (pReq->dwRecordContext < 1 || pReq->dwRecordContext > kFrmHelpContextLast)
        return 0;
    pReq->dwContext = pReq->dwRecordContext;
    return kFrmHelpAnswered;
}

// Sends the bar switch command (0x033C) with nParam while text is selected and the window's
// shared record has its marker word set.
void SendBarSwitchCommand(const DOCWNDINFO* pInfo, LONG nParam)
{
    if (g_eng.hDocCurrent == nullptr || g_eng.pDocCur == nullptr)
        return;
    if ((g_eng.pDocCur->wSelection & kFrmSelectionMask) == 0)
        return;
    if (pInfo == nullptr || pInfo->binding == nullptr || pInfo->binding->markerWord == 0)
        return;
    (void)TokSendIntegers(kFrmCmdBarSwitch, {nParam});
}

// One step of the document switch on hWnd: its document current, the step's command (the bar
// switch command before it when entering, after it when leaving, each only under its value of
// the switch flag), then the document current before.
void RunSwitchStep(HWND hWnd, WORD wCommand, bool fEnter)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return;
    CCurrentDocSwitch current(hWnd);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (fEnter && g_frmFrames.wBarSwitchFlag == 1)
        SendBarSwitchCommand(pInfo, 0);
    (void)TokSendIntegers(wCommand, {});
    // The command may have closed the window; its record is read again.
    pInfo = IsWindow(hWnd) ? FrmGetDocWndInfo(hWnd) : nullptr;
    if (!fEnter && g_frmFrames.wBarSwitchFlag == 0)
        SendBarSwitchCommand(pInfo, 1);
}

}  // namespace

// ---- The system menu ----

WORD FrmSysCommandToken(UINT nID)
{
    switch (nID & 0xFFF0) {
    case SC_SIZE: return kCmdDocSize;
    case SC_MOVE: return kCmdDocMove;
    case SC_MINIMIZE: return kCmdDocMinimize;
    case SC_MAXIMIZE: return kCmdDocMaximize;
    case SC_NEXTWINDOW: return kCmdDocNext;
    case SC_PREVWINDOW: return kCmdDocPrevious;
    case SC_CLOSE: return kCmdClose;
    case SC_RESTORE: return kCmdDocRestore;
    default: return 0;
    }
}

void CDocFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT nCommand = nID & 0xFFF0;
    if (nCommand == SC_CONTEXTHELP) {
        (void)WhlpHelpInvoke(nullptr, 0, kFrmContextHelpFlags);
        return;
    }
    const WORD wToken = FrmSysCommandToken(nID);
    if (wToken == 0) {
        CMDIChildWnd::OnSysCommand(nID, lParam);
        return;
    }
    if (wToken == kCmdClose) {
        if (!FrmMergeAllowsClose(CmdInputMode() == 0))
            return;
        // An automation request holding the window, or a close under way, drops the command.
        if (MacRecordsWindow(m_hWnd) || FrmClosePending())
            return;
    }
    const HWND hFrame = m_hWnd;
    CQMToken token(wToken);
    if (token.Send() != kTokNotHandledHere)
        return;
    if (!IsWindow(hFrame))
        return;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    if (pInfo == nullptr || !SubdocStateUnrecorded(pInfo->subdocKind))
        MacRecordToken(&token);
    CMDIChildWnd::OnSysCommand(nID, lParam);
}

// ---- Size limits, menus and keys ----

void CDocFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
    if (!FullScreenOn() || lpMMI == nullptr)
        return;
    lpMMI->ptMaxSize.x = std::max<LONG>(lpMMI->ptMaxSize.x, GetSystemMetrics(SM_CXMAXIMIZED));
    lpMMI->ptMaxSize.y = std::max<LONG>(lpMMI->ptMaxSize.y, GetSystemMetrics(SM_CYMAXIMIZED));
    lpMMI->ptMaxTrackSize.x += kFrmFullScreenTrackGrow;
    lpMMI->ptMaxTrackSize.y += kFrmFullScreenTrackGrow;
}

void CDocFrame::OnInitMenuPopup(HMENU hPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CMDIChildWnd::OnInitMenuPopup(hPopupMenu, nIndex, bSysMenu);
    (void)WmtMenuProcessing(m_hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopupMenu),
                            MAKELPARAM(nIndex, bSysMenu ? 1 : 0), g_hQmidAppMenu);
}

void CDocFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)WmtMenuProcessing(m_hWnd, WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags), g_hQmidAppMenu);
    Default();
}

void CDocFrame::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)WmtMenuProcessing(m_hWnd, kFrmMenuSysKeyDown, nChar, MAKELPARAM(nRepCnt, nFlags), g_hQmidAppMenu);
    Default();
}

void CDocFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    CMDIChildWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
    (void)WmtMenuProcessing(m_hWnd, WM_MENUSELECT, MAKEWPARAM(nItemID, nFlags), reinterpret_cast<LPARAM>(hSysMenu),
                            g_hQmidAppMenu);
}

LRESULT CDocFrame::OnExitMenuLoopMsg(WPARAM wParam, LPARAM lParam)
{
    (void)WmtMenuProcessing(m_hWnd, WM_EXITMENULOOP, wParam, lParam, g_hQmidAppMenu);
    return Default();
}

LRESULT CDocFrame::OnHelpMsg(WPARAM wParam, LPARAM lParam)
{
    (void)WmtMenuProcessing(m_hWnd, WM_HELP, wParam, lParam, g_hQmidAppMenu);
    return 0;
}

LRESULT CDocFrame::OnNcRButtonUpMsg(WPARAM /*wParam*/, LPARAM lParam)
{
    const HMENU hMenu = LoadMenuA(nullptr, MAKEINTRESOURCEA(kFrmNcMenu));
    if (hMenu == nullptr)
        return 0;
    const HMENU hPopup = GetSubMenu(hMenu, kFrmNcSubMenu);
    const HWND hOwner = FrmCurDocWnd() != nullptr ? FrmCurDocWnd() : m_hWnd;
    if (hPopup != nullptr)
        (void)TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)), 0, hOwner, nullptr);
    DestroyMenu(hMenu);
    return 0;
}

// ---- Mouse activation and palettes ----

int FrmMouseActivateAnswer(HWND hFrame, UINT nHitTest)
{
    if (nHitTest != HTCLIENT)
        return -1;
    MSG msg;
    const bool fActivationWaits = PeekMessageA(&msg, hFrame, kFrmMsgActivateDeferred, kFrmMsgActivateDeferred, PM_NOREMOVE) != FALSE;
    if (GetActiveWindow() == g_hWndMain && !fActivationWaits)
        return -1;
    const HWND hActive = GetActiveWindow();
    RECT rcTool{};
    const HWND hTool = FrmFloatingToolWnd(&rcTool);
    if (hTool != nullptr && hActive == hTool) {
        POINT pt{};
        GetCursorPos(&pt);
        const int nBar = FrmFeatureBarIdOf(FrmCurDocWnd());
        if (PtInRect(&rcTool, pt) && FrmEditedBoxInCurrentDoc() && nBar >= kFrmFeatureBarKindFirst &&
            nBar <= kFrmFeatureBarKindLast)
            return kFrmMouseNoActivate;
        return kFrmMouseActivate;
    }
    // The table tools dialog (template 549) leaves the click to the framework.
    if (FrmTableToolsDialogOpen())
        return -1;
    return FrmIsAppToolWnd(hActive) ? kFrmMouseActivate : kFrmMouseActivateEat;
}

int CDocFrame::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nAnswer = FrmMouseActivateAnswer(m_hWnd, nHitTest);
    if (nAnswer >= 0)
        return nAnswer;
    return CMDIChildWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

// The program keeps no palette object on this true-colour display: nothing is realised, so the
// one-shot repaint suppression is simply cleared.
LRESULT CDocFrame::OnPaletteChangedMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    (void)Default();
    g_frmFrames.fPaletteRepaintSuppressed = FALSE;
    return 0;
}

LRESULT CDocFrame::OnQueryNewPaletteMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Nothing to realise: no entry changes, so the client is not invalidated.
    return Default();
}

// ---- Private messages ----

LRESULT CDocFrame::OnMciNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == MCI_NOTIFY_SUCCESSFUL)
        DlgSoundClipDeviceDone(m_hWnd, static_cast<DWORD>(lParam));
    return 1;
}

LRESULT CDocFrame::OnMouseIgnoreOff(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    g_vwMouse.leftButtonIgnored = false;
    return 0;
}

LRESULT CDocFrame::OnMakeCurrent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    (void)EngActivateDocWindow(m_hWnd, TRUE);
    FrmUpdateFloatingTool();
    ::SetFocus(m_hWnd);
    return 0;
}

LRESULT CDocFrame::OnActivationFollowUp(WPARAM wParam, LPARAM lParam)
{
    const HWND hEntered = reinterpret_cast<HWND>(wParam);
    const HWND hLeft = reinterpret_cast<HWND>(lParam);
    const HWND hFrame = m_hWnd;
    m_fActivationRunning = 1;
    CQMApp* pApp = AppGetApp();
    if (pApp != nullptr)
        pApp->FireBeforeSwitchDocument();
    const HWND hMain = g_hWndMain;
    const BOOL fMainWasEnabled = hMain != nullptr && ::IsWindowEnabled(hMain);
    if (hMain != nullptr)
        ::EnableWindow(hMain, FALSE);
    RunSwitchStep(hLeft, kFrmCmdLeaveDoc, false);
    RunSwitchStep(hEntered, kFrmCmdEnterDoc, true);
    if (fMainWasEnabled && IsWindow(hMain))
        ::EnableWindow(hMain, TRUE);
    if (pApp != nullptr)
        pApp->FireAfterSwitchDocument();
    // The steps may have closed this frame: its members are touched only while it exists.
    if (CWnd::FromHandlePermanent(hFrame) == this)
        m_fActivationRunning = 0;
    // Another document or window is current: its editing context is looked at again at idle
    // (the bars follow it; the first window of the run makes the toolbars and the property bar).
    g_appIdleRequests.fContextChanged = TRUE;
    BarRefreshAll();
    CmdRefreshAfterChange();
    return 0;
}

LRESULT CDocFrame::OnLinkRequest(WPARAM wParam, LPARAM lParam)
{
    switch (wParam) {
    case kFrmLinkHelpContext:
        return AnswerHelpContext(reinterpret_cast<LINKHELPREQ*>(lParam));
    case kFrmLinkItemState:
        return static_cast<LRESULT>(FrmMenuItemState(reinterpret_cast<WMTITEMSTATEREQ*>(lParam)));
    case kFrmLinkTypeText: {
        const auto* pwzText = reinterpret_cast<LPCWSTR16>(lParam);
        if (pwzText == nullptr)
            return 0;
        CQMToken type(kCmdKeyType);
        if (type.SetParamCount(1) == 0 || type.SetParamString(0, pwzText) == 0)
            return 0;
        (void)type.Send();
        (void)TokSendIntegers(kCmdHardReturn, {});
        (void)FrmRepaintPanes(FrmCurDocWnd(), 1);
        return 0;
    }
    case kFrmLinkFullScreen:
        if (FullScreenOn())
            return 1;
        return g_hWndMain != nullptr ? SendMessageA(g_hWndMain, WutlLinkHelpMessage(), wParam, lParam) : 0;
    case kFrmLinkFocusDoc:
        if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr && IsWindow(pInfo->paneWnd))
            ::SetFocus(pInfo->paneWnd);
        return 0;
    default:
        return 0;
    }
}

// ---- Routines kept with the frame ----

void FrmSetDocWndInfo(HWND hWnd, DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr)
        return;
    CWnd* pWnd = hWnd != nullptr ? CWnd::FromHandlePermanent(hWnd) : nullptr;
    if (auto* pFrame = pWnd != nullptr ? DYNAMIC_DOWNCAST(CDocFrame, pWnd) : nullptr; pFrame != nullptr)
        pFrame->m_pWndInfo = pInfo;
    else if (auto* pInPlace = pWnd != nullptr ? DYNAMIC_DOWNCAST(CInPlaceFrame, pWnd) : nullptr; pInPlace != nullptr)
        pInPlace->m_pWndInfo = pInfo;
    else if (hWnd != nullptr && IsWindow(hWnd) &&
             GetClassLongA(hWnd, GCL_CBWNDEXTRA) >= LONG(kFrmWndInfoExtraIndex + sizeof(LONG_PTR)))
        (void)SetWindowLongPtrA(hWnd, kFrmWndInfoExtraIndex, reinterpret_cast<LONG_PTR>(pInfo));
}

void FrmSetDocWndInfo(DOCWNDINFO* pInfo)
{
    if (pInfo != nullptr)
        FrmSetDocWndInfo(pInfo->frameWnd, pInfo);
}

int FrmRepaintPanes(HWND hFrame, int nUpdate)
{
    if (hFrame == nullptr)
        hFrame = FrmCurDocWnd();
    if (hFrame == nullptr || !IsWindow(hFrame))
        return 0;
    // No page-layout view object exists on this platform: the document client window repaints.
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    const HWND hClient = pInfo != nullptr && pInfo->paneWnd != nullptr ? pInfo->paneWnd : hFrame;
    InvalidateRect(hClient, nullptr, /*bErase=*/TRUE);
    if ((nUpdate & 0xFF) != 0)
        UpdateWindow(hClient);
    return 1;
}

void* FrmReleaseObjectContainer(HWND hFrame)
{
    DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->ownsBinding != 1 || pInfo->binding == nullptr)
        return nullptr;
    OBJCONTAINER* pContainer = FrmGetDocWndExtra(pInfo);
    if (pContainer == nullptr)
        return nullptr;
    ObjReleaseContainerParts(pContainer);
    pInfo->binding->inPlaceContainer = nullptr;
    return pContainer;
}

void FrmReleaseWindowState(HWND hFrame)
{
    DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr)
        return;
    VwReleaseWindowEngineState(hFrame, pInfo->facingPages != nullptr, pInfo->documentKind);
    ObjDeactivateWindowPart(hFrame);
    delete static_cast<OBJCONTAINER*>(FrmReleaseObjectContainer(hFrame));
}

void FrmMaximizeChild(HWND hFrame)
{
    if (!g_frmFrames.fMaximizeFirst)
        return;
    g_frmFrames.fMaximizeFirst = FALSE;
    if (hFrame == nullptr || !IsWindow(hFrame))
        return;
    if (const HWND hClient = GetParent(hFrame); hClient != nullptr)
        SendMessageA(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hFrame), 0);
}

void FrmPumpDocSwitchMessages()
{
    (void)FrmDispatchPendingMessages(kFrmMsgActivateDeferred);
}

BOOL CDisconnectEnumerator::OnDocFrame(CDocFrame* pFrame)
{
    if (pFrame == nullptr || pFrame->m_hWnd == m_hExcept)
        return TRUE;
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(pFrame->m_hWnd);
    if (pInfo == nullptr || pInfo->view != nullptr || pInfo->binding == nullptr)
        return TRUE;
    if (pInfo->binding->links == m_pLink)
        pInfo->binding->links = nullptr;
    return TRUE;
}

void FrmOwnedBufferRelease(FRMOWNEDBUFFER* pHolder)
{
    if (pHolder == nullptr || pHolder->pBuffer == nullptr)
        return;
    if (pHolder->fOwned)
        ::operator delete(pHolder->pBuffer);
    pHolder->pBuffer = nullptr;
    pHolder->fOwned = FALSE;
}
