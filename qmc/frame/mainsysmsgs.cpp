// mainsysmsgs.cpp: the main frame's answers to system-wide messages: the clipboard-viewer chain,
// the end of the session, settings, colours and fonts, the timed backup's timer, help on menu
// items, the data other programs send and the wheel of old mouse drivers.
#include "frame/mainframe.h"

#include "bars/exitbarseams.h"
#include "core/app.h"
#include "core/instance.h"
#include "core/shellopen.h"
#include "core/settingreaders.h"
#include "core/shutdown.h"
#include "dialogs/21/resetfontsseams.h"
#include "display/driver/redrawflags.h"
#include "display/driver/update.h"
#include "docwnd/screen.h"
#include "engine/engstate.h"
#include "files/backup.h"
#include "core/idle.h"
#include "frame/colorseams.h"
#include "frame/enumerators.h"
#include "frame/frmseams.h"
#include "frame/mainservices.h"
#include "frame/prefdisplay.h"
#include "objects/sysmsgseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/win/clipboard.h"
#include "platform/win/cursor.h"
#include "platform/win/helpinfo.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <clocale>

namespace {

// The menu items whose help the program cannot give: the entries of lists it builds at run time
// (Send To, the user menu, the recent work, the window list).
struct SYSHELPRANGE {
    int nFirst;
    int nLast;
};
constexpr SYSHELPRANGE kSysNoHelpRanges[] = {
    {31360, 31375}, {29456, 29473}, {29440, 29448}, {65280, 65288},
};

// The bits of WM_SETTINGCHANGE's first parameter after which the document is drawn again.
constexpr WPARAM kSysSettingRedrawBits = 0x6B;
// The bars whose bitmaps follow the system colours: the first eleven records.
constexpr int kSysColorBars = 11;

}  // namespace

BOOL CMainFrame::RegisterSysMessages()
{
    if (s_uWheelRollMessage == 0)
        s_uWheelRollMessage = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    return s_uWheelRollMessage != 0;
}

BOOL CMainFrame::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
{
    if (pCopyDataStruct == nullptr)
        return 0;
    if (pCopyDataStruct->dwData == kFrmCopyDataLayoutDesigner) {
        const WPARAM wParam = reinterpret_cast<WPARAM>(pWnd != nullptr ? pWnd->m_hWnd : nullptr);
        return static_cast<BOOL>(FrmLayoutDesignerRequest(m_hWnd, wParam, pCopyDataStruct));
    }
    // While every document is being closed for exit the line would be lost: refuse it, and the
    // second start waits for this instance to end.
    if (AppExiting())
        return 0;
    // The data comes from another process: only a sound block is read.
    LPCSTR pszLine = AppHandOverText(pCopyDataStruct);
    if (pszLine == nullptr)
        return 0;
    AppPostShellOpen(pszLine, pCopyDataStruct->cbData);
    return static_cast<BOOL>(kHandOverTaken);
}

LRESULT CMainFrame::OnChangeCbChain(WPARAM wParam, LPARAM lParam)
{
    const HWND hWndRemoved = reinterpret_cast<HWND>(wParam);
    if (hWndRemoved == m_hWndNextViewer) {
        m_hWndNextViewer = reinterpret_cast<HWND>(lParam);
        return 0;
    }
    if (m_hWndNextViewer != nullptr)
        ::SendMessageA(m_hWndNextViewer, WM_CHANGECBCHAIN, wParam, lParam);
    return 0;
}

LRESULT CMainFrame::OnDrawClipboard(WPARAM wParam, LPARAM lParam)
{
    if (m_hWndNextViewer != nullptr)
        ::SendMessageA(m_hWndNextViewer, WM_DRAWCLIPBOARD, wParam, lParam);
    // The new clipboard contents are the program's own: what it put there is the clipboard again.
    if (::GetClipboardOwner() == m_hWnd)
        ObjClipboardOwnership(TRUE);
    return 0;
}

LRESULT CMainFrame::OnDestroyClipboard(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    ObjClipboardOwnership(FALSE);
    return 0;
}

LRESULT CMainFrame::OnRenderFormat(WPARAM wParam, LPARAM /*lParam*/)
{
    ObjRenderClipboardFormat(static_cast<UINT>(wParam));
    return 0;
}

LRESULT CMainFrame::OnRenderAllFormats(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    ObjRenderAllClipboardFormats();
    return 0;
}

LRESULT CMainFrame::OnQueryEndSessionMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (ObjInPlaceRefusesEnd())
        return FALSE;
    // While the documents are asked, a second start's command line would be lost.
    g_bAppClosing = TRUE;
    if (FrmQueryCloseAll() == 0) {
        g_bAppClosing = FALSE;
        return FALSE;
    }
    return TRUE;
}

LRESULT CMainFrame::OnEndSessionMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam != 0) {
        g_fAppSessionEnding = TRUE;
        g_bAppClosing = TRUE;
    }
    return Default();
}

LRESULT CMainFrame::OnSettingChangeMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    (void)Default();
    // The run-time locale follows the user's new settings; the date and time routines read the
    // locale's pictures on every call, so nothing of them is cached to read again.
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_ALL, "");
    if ((wParam & kSysSettingRedrawBits) == 0)
        return 0;
    if (const HWND hDocWnd = FrmCurrentDocWnd(); hDocWnd != nullptr)
        ::InvalidateRect(hDocWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    DspUpdateDisplay();
    return 0;
}

LRESULT CMainFrame::OnSysColorChangeMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    (void)Default();
    const BOOL fSystemColors = g_appDisplaySettings.fWindowsSystemColors != 0;
    g_hbrFrmWindowBackground = fSystemColors ? GetSysColorBrush(COLOR_WINDOW)
                                             : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    g_bBlackWindowBackground = fSystemColors && GetSysColor(COLOR_WINDOW) == 0;
    (void)FrmChooseContrastColour();
    FrmRefreshColorObjects();
    for (int iBar = 0; iBar < kSysColorBars; ++iBar) {
        if (m_barBlock.aBars[iBar].hWnd != nullptr)
            BarRebuildBitmaps(iBar);
    }
    return 0;
}

LRESULT CMainFrame::OnTimerMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam != kAppBackupTimerId)
        return Default();
    if (!g_filBackup.fBlocked)
        FilRunTimedBackup(/*fForce=*/FALSE, /*fReport=*/TRUE);
    return 0;
}

LRESULT CMainFrame::OnHelpMsg(WPARAM wParam, LPARAM lParam)
{
    const auto* pInfo = reinterpret_cast<const HELPINFO*>(lParam);
    if (pInfo != nullptr && pInfo->iContextType == HELPINFO_MENUITEM) {
        for (const SYSHELPRANGE& range : kSysNoHelpRanges) {
            if (pInfo->iCtrlId >= range.nFirst && pInfo->iCtrlId <= range.nLast)
                return 0;
        }
    }
    (void)WmtMenuProcessing(m_hWnd, WM_HELP, wParam, lParam, g_hQmidAppMenu);
    return 0;
}

LRESULT CMainFrame::OnPointerOnCaption(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    POINT pt{};
    if (!GetCursorPos(&pt))
        return 0;
    const LRESULT lHit = ::SendMessageA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    switch (lHit) {
    case HTCAPTION:
    case HTSYSMENU:
    case HTMENU:
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
        return 1;
    default:
        return 0;
    }
}

LRESULT CMainFrame::OnFontChangeMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    if (!g_fDlgFontResetsSuppressed) {
        CResetDocFontsEnumerator walk;
        (void)walk.EnumerateAll();
    }
    return lResult;
}

LRESULT CMainFrame::OnMouseMoveMsg(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    (void)VwFlushPendingRedraw();
    return Default();
}

LRESULT CMainFrame::OnWheelRoll(WPARAM wParam, LPARAM lParam)
{
    const HWND hDocWnd = FrmCurrentDocWnd();
    if (hDocWnd == nullptr || ::GetFocus() != hDocWnd)
        return 0;
    const WORD wKeys = (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? MK_CONTROL : 0;
    return ::SendMessageA(hDocWnd, WM_MOUSEWHEEL, MAKEWPARAM(wKeys, LOWORD(wParam)), lParam);
}
