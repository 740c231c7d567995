// barpopups.cpp: the font sample popup, the feature preview's mouse hook with the end of a font
// list's preview, and the colour picker host's procedure.
#include "frame/barpopups.h"

#include "bars/bartable.h"
#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "cmdnumbers.h"
#include "core/undoback.h"
#include "dialogs/21/fontsampleseams.h"
#include "docwnd/winroutines.h"
#include "platform/afx/wnd.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <cstring>

FRMFONTSAMPLE g_frmFontSample{};
FRMPREVIEWHOOK g_frmPreviewHook{};

namespace {

// The top edge of the bar a font list sits on (the list's parent, found through its
// "Toolbar Index"); false when the parent is not a bar of the table.
bool BarTopOfList(HWND hList, LONG* pyTop)
{
    const BARINFO* pBar = BarFromWindow(GetParent(hList));
    RECT rcBar{};
    if (pBar == nullptr || !GetWindowRect(pBar->hWnd, &rcBar))
        return false;
    *pyTop = rcBar.top;
    return true;
}

// Makes the popup beside the anchor; false (the hook removed again) when it cannot be made.
bool MakeSamplePopup(HWND hList, HWND hAnchor)
{
    FRMFONTSAMPLE& s = g_frmFontSample;
    RECT rc{};
    GetWindowRect(hAnchor, &rc);
    LONG yTop = rc.top;
    if (LONG yBar = 0; BarTopOfList(hList, &yBar) && yBar >= rc.top)
        yTop = rc.bottom - kFrmSampleHeight;
    const FRMSAMPLEPLACE place = FrmPlaceFontSample(rc.left, rc.right, GetSystemMetrics(SM_CXFULLSCREEN));
    (void)VwRegisterPreviewClass();
    s.hCbtHook = SetWindowsHookExA(WH_CBT, BarFontSampleCbtHook, nullptr, GetCurrentThreadId());
    s.hPopup = CreateWindowExA(WS_EX_TOPMOST, kVwPreviewClass, "", WS_POPUP | WS_VISIBLE | WS_DISABLED | WS_BORDER,
                               place.x, yTop, place.cx, kFrmSampleHeight, hList, nullptr, nullptr, nullptr);
    if (s.hPopup != nullptr)
        return true;
    if (s.hCbtHook != nullptr)
        UnhookWindowsHookEx(s.hCbtHook);
    s.hCbtHook = nullptr;
    return false;
}

void DrawSample(const FRMFONTENTRY& font, int nPoints)
{
    const HWND hPopup = g_frmFontSample.hPopup;
    const HDC hdc = GetDC(hPopup);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hPopup, &rc);
    // A black window colour: the sample is white on black, as the user's windows are.
    COLORREF crBack = RGB(255, 255, 255);
    COLORREF crText = RGB(0, 0, 0);
    if (GetSysColor(COLOR_WINDOW) == RGB(0, 0, 0)) {
        crBack = RGB(0, 0, 0);
        crText = RGB(255, 255, 255);
    }
    LOGFONTA lf{};
    std::strncpy(lf.lfFaceName, font.szFace, sizeof lf.lfFaceName - 1);
    lf.lfWeight = font.lWeight;
    lf.lfItalic = font.fItalic;
    lf.lfCharSet = font.bCharSet;
    lf.lfPitchAndFamily = font.bPitchAndFamily;
    // A size is a point font: size x 10 tenths of a point at the display's resolution.
    if (nPoints > 0)
        lf.lfHeight = -((nPoints * 10 * GetDeviceCaps(hdc, LOGPIXELSY) + 360) / 720);
    else
        lf.lfHeight = kFrmSampleDefaultHeight;
    const HFONT hFont = CreateFontIndirectA(&lf);
    const HGDIOBJ hOld = SelectObject(hdc, hFont);
    TEXTMETRICA tm{};
    const int y = GetTextMetricsA(hdc, &tm) ? (kFrmSampleHeight - tm.tmHeight) / 2 : kFrmSampleTextX;
    SetBkColor(hdc, crBack);
    SetTextColor(hdc, crText);
    const DLGFONTSAMPLE sample = DlgFontSampleText(font.bCharSet);
    if (sample.fWide)
        ExtTextOutW(hdc, kFrmSampleTextX, y, ETO_CLIPPED | ETO_OPAQUE, &rc, sample.wide.c_str(),
                    static_cast<UINT>(sample.wide.size()), nullptr);
    else
        ExtTextOutA(hdc, kFrmSampleTextX, y, ETO_CLIPPED | ETO_OPAQUE, &rc, sample.narrow.c_str(),
                    static_cast<UINT>(sample.narrow.size()), nullptr);
    SelectObject(hdc, hOld);
    if (hFont != nullptr)
        DeleteObject(hFont);
    ReleaseDC(hPopup, hdc);
}

}  // namespace

// ---- The font sample popup ----

FRMSAMPLEPLACE FrmPlaceFontSample(int xLeft, int xRight, int cxScreen)
{
    if (xRight + kFrmSampleWidth < cxScreen)
        return FRMSAMPLEPLACE{xRight, kFrmSampleWidth};
    const int cxRoomLeft = xLeft;
    const int cxRoomRight = cxScreen - xRight;
    if (cxRoomLeft < cxRoomRight)
        return FRMSAMPLEPLACE{xRight, kFrmSampleWidth};
    if (cxRoomLeft >= kFrmSampleWidth)
        return FRMSAMPLEPLACE{xLeft - kFrmSampleWidth, kFrmSampleWidth};
    return FRMSAMPLEPLACE{0, cxRoomLeft};
}

void BarFontSampleShow(HWND hList, HWND hAnchor, const FRMFONTENTRY& font, int nPoints)
{
    FRMFONTSAMPLE& s = g_frmFontSample;
    if (s.hPopup != nullptr && !IsWindow(s.hPopup))
        s.hPopup = nullptr;
    if (s.hPopup == nullptr && !MakeSamplePopup(hList, hAnchor))
        return;
    DrawSample(font, nPoints);
}

LRESULT CALLBACK BarFontSampleCbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The popup never takes the activation from the list it explains, also not while it is being
    // made: its class procedure names it at WM_NCCREATE, before it could be activated.
    const auto hWnd = reinterpret_cast<HWND>(wParam);
    if (nCode == HCBT_ACTIVATE && hWnd != nullptr && (hWnd == g_frmFontSample.hPopup || hWnd == VwPreviewWindow()))
        return 1;
    return CallNextHookEx(g_frmFontSample.hCbtHook, nCode, wParam, lParam);
}

void FrmEndPopupHook()
{
    FRMFONTSAMPLE& s = g_frmFontSample;
    if (s.hPopup == nullptr)
        return;
    if (s.hCbtHook != nullptr)
        UnhookWindowsHookEx(s.hCbtHook);
    s.hCbtHook = nullptr;
    const HWND hPopup = s.hPopup;
    s.hPopup = nullptr;
    if (IsWindow(hPopup))
        DestroyWindow(hPopup);
}

// ---- The feature preview's mouse hook ----

BOOL FrmWatchPreviewList(HWND hList)
{
    RECT rc{};
    GetWindowRect(hList, &rc);
    return FrmWatchPreviewRect(rc);
}

BOOL FrmWatchPreviewRect(const RECT& rcScreen)
{
    FRMPREVIEWHOOK& h = g_frmPreviewHook;
    if (h.hHook != nullptr)
        return TRUE;
    if (g_pFeaturePreview == nullptr || (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) == 0)
        return FALSE;
    h.hHook = SetWindowsHookExA(WH_MOUSE, FrmPreviewMouseHook, nullptr, GetCurrentThreadId());
    if (h.hHook == nullptr)
        return FALSE;
    h.rcList = rcScreen;
    h.fOutside = TRUE;
    return TRUE;
}

LRESULT CALLBACK FrmPreviewMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    FRMPREVIEWHOOK& h = g_frmPreviewHook;
    CFeaturePreview* pPreview = g_pFeaturePreview;
    const bool fMove = wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE;
    if (nCode >= 0 && fMove && lParam != 0 && pPreview != nullptr &&
        (pPreview->m_dwState & CFeaturePreview::kStateApplying) == 0) {
        const POINT pt = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
        if (PtInRect(&h.rcList, pt)) {
            pPreview->RestartTimer();
            h.fOutside = FALSE;
        } else if (!h.fOutside) {
            // Leaving the list takes the previewed choice back once, until the pointer returns.
            pPreview->VwKillTimer();
            (void)EngUndoBackTo(EngPreviewUndoMark(), TRUE);
            h.fOutside = TRUE;
        }
    }
    return CallNextHookEx(h.hHook, nCode, wParam, lParam);
}

LRESULT FrmEndComboPreview(WORD wItemCommand)
{
    if (wItemCommand != kCmdPowerFont && wItemCommand != kCmdPowerSize)
        return 0;
    FrmEndPopupHook();
    if (g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0) {
        (void)EngUndoBackTo(EngPreviewUndoMark(), TRUE);
        (void)BarEndFeaturePreview();
    }
    FRMPREVIEWHOOK& h = g_frmPreviewHook;
    if (h.hHook != nullptr)
        UnhookWindowsHookEx(h.hHook);
    h.hHook = nullptr;
    return 0;
}

// ---- The colour picker host ----

LRESULT CALLBACK FrmColorPickerHostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const auto pfnOriginal = reinterpret_cast<WNDPROC>(GetPropA(hWnd, kFrmOriginalProcProp));
    auto* pPicker = static_cast<CWnd*>(GetPropA(hWnd, kFrmColorPickerProp));
    switch (uMsg) {
    case WM_DESTROY:
        if (pPicker != nullptr) {
            // The page gets its own procedure back before the picker object goes.
            if (pfnOriginal != nullptr)
                SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOriginal));
            RemovePropA(hWnd, kFrmColorPickerProp);
            (void)pPicker->Detach();
            delete pPicker;
        }
        break;
    case WM_NOTIFY: {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pPicker != nullptr && pHeader != nullptr && pHeader->code == kFrmNotifyClick &&
            pPicker->m_hWnd != nullptr && pHeader->idFrom == static_cast<UINT_PTR>(GetDlgCtrlID(pPicker->m_hWnd))) {
            const auto crColor = static_cast<COLORREF>(SendMessageA(pPicker->m_hWnd, kFrmMsgPickerGetColor, 0, 0));
            SendMessageA(hWnd, kFrmMsgPageColor, 0, static_cast<LPARAM>(crColor & 0x00FFFFFF));
            return 0;
        }
        break;
    }
    default:
        break;
    }
    if (pfnOriginal == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return CallWindowProcA(pfnOriginal, hWnd, uMsg, wParam, lParam);
}
