// mainsysmsgs.cpp: the main frame's answers to system-wide messages: the clipboard-viewer chain,
// the end of the session, settings, colours and fonts, the timed backup's timer, help on menu
// items, the data other programs send and the wheel of old mouse drivers.
#include "frame/mainframe.h"

#include "platform/win/ids.h"
#include "bars/exitbarseams.h"
#include "bars/itemcmds.h"
#include "core/app.h"
#include "core/instance.h"
#include "core/shellopen.h"
#include "core/settingreaders.h"
#include "core/shutdown.h"
#include "dialogs/21/resetfontsseams.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "docwnd/screen.h"
#include "engine/engstate.h"
#include "files/backup.h"
#include "core/idle.h"
#include "bars/barseams.h"
#include "core/settings.h"
#include "files/sendto.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/featbar/bararea.h"
#include "frame/ruler/rulerframe.h"
#include "frame/docframe.h"
#include "frame/enumerators.h"
#include "frame/seams.h"
#include "frame/mainservices.h"
#include "frame/prefdisplay.h"
#include "objects/sysmsgseams.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/win/clipboard.h"
#include "platform/win/cursor.h"
#include "platform/win/helpinfo.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <string>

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

void FrmLeaveClipboardChain(HWND hWnd)
{
    auto* pFrame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(hWnd));
    const HWND hWndNext = pFrame != nullptr ? pFrame->m_hWndNextViewer : nullptr;
    (void)::ChangeClipboardChain(hWnd, hWndNext);
    if (pFrame != nullptr) {
        pFrame->m_fInClipboardChain = FALSE;
        pFrame->m_hWndNextViewer = nullptr;
    }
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
    // The whole document window, its panes and bars with it.
    if (const HWND hDocWnd = FrmCurDocWnd(); hDocWnd != nullptr && ::IsWindow(hDocWnd))
        ::RedrawWindow(hDocWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
    FrmRulerColorsChanged();
    FrmRebuildBarColours();
    for (int iBar = 0; iBar < kSysColorBars; ++iBar) {
        if (m_barBlock.aBars[iBar].hWnd != nullptr)
            BarRebuildBitmaps(iBar);
    }
    // The current document window's panes and the status boxes are drawn again in the new
    // colours.
    (void)FrmRepaintPanes(/*hFrame=*/nullptr, /*nUpdate=*/0);
    (void)DspRefreshStatusBox(kStatusBoxKinds);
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
    // The focus is in the current document window when it is the frame or one of its windows
    // (the document pane holds it while the user types); the wheel goes where the focus is, the
    // window that scrolls.
    const HWND hDocWnd = FrmCurDocWnd();
    const HWND hFocus = ::GetFocus();
    if (hDocWnd == nullptr || hFocus == nullptr || (hFocus != hDocWnd && !::IsChild(hDocWnd, hFocus)))
        return 0;
    const WORD wKeys = (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? MK_CONTROL : 0;
    return ::SendMessageA(hFocus, WM_MOUSEWHEEL, MAKEWPARAM(wKeys, LOWORD(wParam)), lParam);
}

// ---- Palettes ----

namespace {

// Posts the palette change to every document frame, with the window that changed it.
class CPaletteChangedEnumerator : public CDocFrameEnumerator {
public:
    explicit CPaletteChangedEnumerator(HWND hWndChanger) : m_hWndChanger(hWndChanger) {}
    BOOL OnDocFrame(CDocFrame* pFrame) override
    {
        ::PostMessageA(pFrame->GetSafeHwnd(), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(m_hWndChanger), 0);
        ++m_cPosted;
        return TRUE;
    }
    HWND m_hWndChanger;
    int m_cPosted = 0;
};

}  // namespace

LRESULT CMainFrame::OnPaletteChangedMsg(WPARAM wParam, LPARAM /*lParam*/)
{
    const LRESULT lResult = Default();
    if (g_pAppPalette == nullptr)
        return lResult;
    const auto hWndChanger = reinterpret_cast<HWND>(wParam);
    if (hWndChanger != nullptr && ::GetWindowThreadProcessId(hWndChanger, nullptr) == ::GetCurrentThreadId())
        return lResult;
    CPaletteChangedEnumerator walk(hWndChanger);
    walk.m_fIncludeInPlace = 1;
    (void)walk.EnumerateAll();
    // Without a document frame the program's palette object would follow the change; the
    // displays here are true-colour and the object holds no colours, so nothing changes.
    return lResult;
}

LRESULT CMainFrame::OnQueryNewPaletteMsg(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    if (lResult != 0 || g_pAppPalette == nullptr)
        return lResult;
    if (CMDIChildWnd* pActive = MDIGetActive(); pActive != nullptr && pActive->GetSafeHwnd() != nullptr)
        return ::SendMessageA(pActive->GetSafeHwnd(), WM_QUERYNEWPALETTE, wParam, lParam);
    // The palette object realises nothing on a true-colour display.
    return 0;
}

// ---- The menu bar's right click ----

LRESULT CMainFrame::OnNcRButtonUpMsg(WPARAM wParam, LPARAM lParam)
{
    if (wParam == HTMENU) {
        BarMenuBarMenu(m_hWnd, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    }
    return Default();
}

// ---- Owner-drawn menu items ----

namespace {

// The menu font and the metrics it was made from.
struct SYSMENUFONT {
    HFONT hFont = nullptr;
    LONG lHeight = 0;
    char szFace[LF_FACESIZE] = {};
    TEXTMETRICA tm{};
};
SYSMENUFONT s_sysMenuFont;

// The text colour of an item by its state.
COLORREF SysMenuTextColour(UINT uState)
{
    const bool fSelected = (uState & ODS_SELECTED) != 0;
    const bool fGrayed = (uState & ODS_GRAYED) != 0;
    if (fSelected && fGrayed)
        return GetSysColor(COLOR_BTNSHADOW);
    if (fSelected)
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (fGrayed)
        return GetSysColor(COLOR_GRAYTEXT);
    return GetSysColor(COLOR_MENUTEXT);
}

// A check mark of the menu's check size at the left of the item, vertically centred.
void SysDrawCheckMark(HDC hdc, const RECT& rcItem, COLORREF cr)
{
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    const int cy = GetSystemMetrics(SM_CYMENUCHECK);
    const int x = rcItem.left;
    const int y = rcItem.top + ((rcItem.bottom - rcItem.top) - cy) / 2;
    const HPEN hPen = CreatePen(PS_SOLID, 2, cr);
    const HGDIOBJ hOld = SelectObject(hdc, hPen);
    MoveToEx(hdc, x + cx / 5, y + cy / 2, nullptr);
    LineTo(hdc, x + cx * 2 / 5, y + cy * 3 / 4);
    LineTo(hdc, x + cx * 4 / 5, y + cy / 4);
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
}

// The item data's text as an engine text.
std::basic_string<WCHAR16> SysItemText(ULONG_PTR itemData)
{
    const auto* psz = reinterpret_cast<const char*>(itemData);
    std::basic_string<WCHAR16> ws;
    if (psz != nullptr)
        for (; *psz != '\0'; ++psz)
            ws.push_back(static_cast<WCHAR16>(static_cast<unsigned char>(*psz)));
    return ws;
}

// TpiWzDrawText's flags of a menu item's text.
constexpr UINT kSysMenuTextFlags = 0x1084;

}  // namespace

int FrmRefreshMenuFont()
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0))
        return 0;
    const LOGFONTA& lf = ncm.lfMenuFont;
    if (s_sysMenuFont.hFont != nullptr && s_sysMenuFont.lHeight == lf.lfHeight &&
        std::strncmp(s_sysMenuFont.szFace, lf.lfFaceName, LF_FACESIZE) == 0)
        return 0;
    const HFONT hFont = CreateFontIndirectA(&lf);
    if (hFont == nullptr)
        return 0;
    if (s_sysMenuFont.hFont != nullptr)
        DeleteObject(s_sysMenuFont.hFont);
    s_sysMenuFont.hFont = hFont;
    s_sysMenuFont.lHeight = lf.lfHeight;
    std::memcpy(s_sysMenuFont.szFace, lf.lfFaceName, LF_FACESIZE);
    const HDC hdc = GetDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, hFont);
    GetTextMetricsA(hdc, &s_sysMenuFont.tm);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    return 1;
}

HFONT FrmMenuFont()
{
    return s_sysMenuFont.hFont;
}

LRESULT CMainFrame::OnMeasureItemMsg(WPARAM wParam, LPARAM lParam)
{
    auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (pmis == nullptr || wParam != 0 || pmis->CtlType != ODT_MENU)
        return Default();
    (void)FrmRefreshMenuFont();
    if (pmis->itemID >= kFilSendToFirstId && pmis->itemID < kFilSendToFirstId + kFilSendToMaxEntries) {
        FilSendToMeasureItem(m_hWnd, pmis);
        return TRUE;
    }
    // The text's extent in the menu font, after room for the check mark.
    const std::basic_string<WCHAR16> ws = SysItemText(pmis->itemData);
    const HDC hdc = ::GetDC(m_hWnd);
    const HGDIOBJ hOld = s_sysMenuFont.hFont != nullptr ? SelectObject(hdc, s_sysMenuFont.hFont) : nullptr;
    RECT rc{0, 0, 0, 0};
    (void)TpiWzDrawText(hdc, ws.c_str(), &rc, kSysMenuTextFlags | kTpiMeasureWidth | kTpiMeasureHeight);
    if (hOld != nullptr)
        SelectObject(hdc, hOld);
    ::ReleaseDC(m_hWnd, hdc);
    pmis->itemWidth = UINT(rc.right - rc.left + GetSystemMetrics(SM_CXMENUCHECK));
    pmis->itemHeight = UINT(std::max<LONG>(rc.bottom - rc.top + 2, GetSystemMetrics(SM_CYMENUCHECK)));
    return TRUE;
}

LRESULT CMainFrame::OnDrawItemMsg(WPARAM wParam, LPARAM lParam)
{
    const auto* pdis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (pdis == nullptr || wParam != 0 || pdis->CtlType != ODT_MENU)
        return Default();
    if (pdis->itemID >= kFilSendToFirstId && pdis->itemID < kFilSendToFirstId + kFilSendToMaxEntries) {
        FilSendToDrawItem(pdis);
        return TRUE;
    }
    const HDC hdc = pdis->hDC;
    const RECT& rcItem = pdis->rcItem;
    const bool fSelected = (pdis->itemState & ODS_SELECTED) != 0;
    const COLORREF crText = SysMenuTextColour(pdis->itemState);
    const COLORREF crOldBk = SetBkColor(hdc, GetSysColor(fSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const COLORREF crOldText = SetTextColor(hdc, crText);
    ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &rcItem, nullptr, 0, nullptr);
    if ((pdis->itemState & ODS_CHECKED) != 0)
        SysDrawCheckMark(hdc, rcItem, crText);
    const HGDIOBJ hOldFont = s_sysMenuFont.hFont != nullptr ? SelectObject(hdc, s_sysMenuFont.hFont) : nullptr;
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    RECT rcText = rcItem;
    rcText.left += GetSystemMetrics(SM_CXMENUCHECK);
    rcText.top += 1;
    const std::basic_string<WCHAR16> ws = SysItemText(pdis->itemData);
    (void)TpiWzDrawText(hdc, ws.c_str(), &rcText, kSysMenuTextFlags);
    SetBkMode(hdc, nOldMode);
    if (hOldFont != nullptr)
        SelectObject(hdc, hOldFont);
    SetTextColor(hdc, crOldText);
    SetBkColor(hdc, crOldBk);
    return TRUE;
}
