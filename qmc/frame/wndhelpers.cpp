// wndhelpers.cpp: the separator label, the display fonts of the codes views, the screen's font
// record, the scanner test, the three-state switch, the icon's metafile picture and the dispatch
// of the tracked window's messages.
#include "frame/wndhelpers.h"

#include "core/app.h"
#include "core/appseams.h"
#include "core/errreport.h"
#include "core/folders.h"
#include "core/startfiles.h"
#include "frame/docgroupwnd.h"
#include "objects/ddeseams.h"
#include "platform/maker/oft/oft.h"
#include "platform/afx/winapp.h"
#include "platform/userdirs.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "platform/win/wingdix.h"

#include <string>

FRMDISPLAYFONTS g_frmDisplayFonts{{}, -1};

namespace {

// The action and the flag of WM_UPDATEUISTATE that concern the access-key underlines.
constexpr WORD kFrmUiStateSet = 1;
constexpr WORD kFrmUiStateClear = 2;
constexpr WORD kFrmUiHideAccel = 0x0002;
// Character sets whose text sits one pixel lower in the label.
bool FrmLowerTextCharset(BYTE bCharset)
{
    return bCharset == 128 || bCharset == 129 || bCharset == 134 || bCharset == 136;
}

// The label's text, its etched line after it.
void FrmPaintSeparatorLabel(HWND hWnd, HDC hdc)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    HGDIOBJ hOldFont = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    char szText[256] = {};
    const int cch = GetWindowTextA(hWnd, szText, sizeof szText);
    RECT rcText = rc;
    OffsetRect(&rcText, -1, FrmLowerTextCharset(tm.tmCharSet) ? 1 : 0);
    InflateRect(&rcText, -1, -1);
    OffsetRect(&rcText, 0, -1);
    // The access-key underline is left out while the window's keyboard cues are hidden.
    const bool fHideAccel = (SendMessageA(hWnd, WM_QUERYUISTATE, 0, 0) & kFrmUiHideAccel) != 0;
    const UINT uFormat = DT_SINGLELINE | DT_NOCLIP | (fHideAccel ? DT_HIDEPREFIX : 0u);
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(hdc, szText, cch, &rcText, uFormat);
    // The extent measured the same way; an empty text measures nothing across but a line high.
    RECT rcExtent = rcText;
    DrawTextA(hdc, szText, cch, &rcExtent, uFormat | DT_CALCRECT);
    const int cxText = cch > 0 ? rcExtent.right - rcExtent.left : 0;
    const int cyText = rcExtent.bottom - rcExtent.top > 0 ? rcExtent.bottom - rcExtent.top : tm.tmHeight;
    const int y = rcText.top + cyText / 2;
    const int xStart = rcText.left + cxText + 5;
    HPEN hShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN hHighlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ hOldPen = SelectObject(hdc, hShadow);
    MoveToEx(hdc, xStart, y, nullptr);
    LineTo(hdc, rc.right, y);
    SelectObject(hdc, hHighlight);
    MoveToEx(hdc, xStart, y + 1, nullptr);
    LineTo(hdc, rc.right, y + 1);
    SelectObject(hdc, hOldPen);
    DeleteObject(hShadow);
    DeleteObject(hHighlight);
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
    if (hOldFont != nullptr)
        SelectObject(hdc, hOldFont);
}

// The label is drawn into a compatible bitmap and copied in one piece, so the face fill never
// shows without its text; straight into the window when no bitmap can be made.
void FrmPaintSeparatorLabelBuffered(HWND hWnd, HDC hdc)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    HDC hdcMem = cx > 0 && cy > 0 ? CreateCompatibleDC(hdc) : nullptr;
    HBITMAP hbm = hdcMem != nullptr ? CreateCompatibleBitmap(hdc, cx, cy) : nullptr;
    if (hbm == nullptr) {
        if (hdcMem != nullptr)
            DeleteDC(hdcMem);
        FrmPaintSeparatorLabel(hWnd, hdc);
        return;
    }
    HGDIOBJ hOldBitmap = SelectObject(hdcMem, hbm);
    FrmPaintSeparatorLabel(hWnd, hdcMem);
    BitBlt(hdc, 0, 0, cx, cy, hdcMem, 0, 0, SRCCOPY);
    SelectObject(hdcMem, hOldBitmap);
    DeleteObject(hbm);
    DeleteDC(hdcMem);
}

BOOL s_fFrmThreeState = FALSE;

}  // namespace

LRESULT CALLBACK FrmSeparatorLabelProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const auto pfnPrev = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (uMsg) {
    case WM_SETTEXT: {
        // One repaint for the new text, not one per change the control makes.
        SendMessageA(hWnd, WM_SETREDRAW, FALSE, 0);
        const LRESULT lr = pfnPrev != nullptr ? CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam) : 0;
        SendMessageA(hWnd, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
        return lr;
    }
    case WM_PAINT: {
        if (!GetUpdateRect(hWnd, nullptr, FALSE))
            break;
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            FrmPaintSeparatorLabelBuffered(hWnd, hdc);
        EndPaint(hWnd, &ps);
        return 1;
    }
    case WM_ERASEBKGND:
        return 0;
    case WM_UPDATEUISTATE: {
        // The label draws by its own cue state (WM_QUERYUISTATE), which the replaced procedure
        // keeps: it takes the change first, so the repaint below shows the new state.
        if (pfnPrev != nullptr)
            (void)CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
        const WORD wAction = LOWORD(wParam);
        if ((wAction == kFrmUiStateSet || wAction == kFrmUiStateClear) && (HIWORD(wParam) & kFrmUiHideAccel) != 0)
            InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
        return 1;
    }
    default:
        break;
    }
    return pfnPrev != nullptr ? CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam) : 0;
}

BOOL FrmSubclassSeparatorLabel(HWND hDlg, int nId)
{
    HWND hCtl = hDlg != nullptr ? GetDlgItem(hDlg, nId) : nullptr;
    if (hCtl == nullptr)
        return FALSE;
    const auto pfnLabel = reinterpret_cast<LONG_PTR>(&FrmSeparatorLabelProc);
    // A second call would keep the label's own procedure as the one it replaced: it would then
    // call itself for every message it passes on.
    if (GetWindowLongPtrA(hCtl, GWLP_WNDPROC) == pfnLabel)
        return FALSE;
    const LONG_PTR pfnPrev = GetWindowLongPtrA(hCtl, GWLP_WNDPROC);
    SetWindowLongPtrA(hCtl, GWLP_USERDATA, pfnPrev);
    SetWindowLongPtrA(hCtl, GWLP_WNDPROC, pfnLabel);
    InvalidateRect(hCtl, /*lpRect=*/nullptr, /*bErase=*/FALSE);
    return TRUE;
}

void FrmSubclassSeparatorLabels(HWND hDlg, const int* aIds, int n)
{
    for (int i = 0; i < n; ++i)
        (void)FrmSubclassSeparatorLabel(hDlg, aIds[i]);
}

void FrmSelectDisplayFont(HDC hdc, int iFont)
{
    FRMDISPLAYFONTS& c = g_frmDisplayFonts;
    if (iFont == kFrmDisplayFonts)
        iFont = 0;
    if (iFont == c.iLast)
        return;
    HFONT hBase = c.ahFonts[0];
    if (hBase == nullptr)
        return;
    HFONT hFont = hBase;
    if (iFont > 0 && iFont < kFrmDisplayFonts) {
        if (c.ahFonts[iFont] == nullptr) {
            LOGFONTA lf{};
            if (GetObjectA(hBase, sizeof lf, &lf) != 0) {
                lf.lfFaceName[0] = 0;
                const bool bBold = iFont >= 15;
                c.ahFonts[iFont] = oftCreateDisplayFont(&lf, bBold ? iFont - 15 : iFont, bBold ? 1 : 0, -1, nullptr,
                                                        nullptr);
            }
        }
        if (c.ahFonts[iFont] != nullptr)
            hFont = c.ahFonts[iFont];
        else
            iFont = 0;
    } else {
        iFont = iFont > kFrmDisplayFonts ? iFont : 0;
    }
    SelectObject(hdc, hFont);
    c.iLast = iFont;
}

void FrmFreeDisplayFonts()
{
    for (int i = 1; i < kFrmDisplayFonts; ++i) {
        if (g_frmDisplayFonts.ahFonts[i] != nullptr)
            DeleteObject(g_frmDisplayFonts.ahFonts[i]);
        g_frmDisplayFonts.ahFonts[i] = nullptr;
    }
    g_frmDisplayFonts.iLast = -1;
}

FRMSCREENFONTS* FrmInitScreenFontRecord(FRMSCREENFONTS* pRec)
{
    *pRec = FRMSCREENFONTS{};
    pRec->hdcScreen = GetDC(nullptr);
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    if (pRec->hdcScreen != nullptr && SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
        pRec->hMessageFont = CreateFontIndirectA(&ncm.lfMessageFont);
        if (pRec->hMessageFont != nullptr)
            pRec->hOldFont = SelectObject(pRec->hdcScreen, pRec->hMessageFont);
    }
    pRec->cxScreen = GetSystemMetrics(SM_CXSCREEN);
    pRec->cxDefault = pRec->cxScreen > 800 ? pRec->cxScreen / 4 : pRec->cxScreen / 2;
    return pRec;
}

void FrmFreeScreenFontRecord(FRMSCREENFONTS* pRec)
{
    if (pRec->hdcScreen != nullptr && pRec->hOldFont != nullptr)
        SelectObject(pRec->hdcScreen, pRec->hOldFont);
    if (pRec->hMessageFont != nullptr)
        DeleteObject(pRec->hMessageFont);
    if (pRec->hdcScreen != nullptr)
        ReleaseDC(nullptr, pRec->hdcScreen);
    *pRec = FRMSCREENFONTS{};
}

void FrmDetectScanner()
{
    if (SysFileExists(SysPathJoin(PlatUserDataDir(), kAppScannerLibrary)))
        g_fAppScannerLibrary = TRUE;
}

int FrmThreeStateSwitch(int nOperation)
{
    switch (nOperation) {
    case 0: s_fFrmThreeState = FALSE; return 1;
    case 1: s_fFrmThreeState = TRUE; return 1;
    case 2: return s_fFrmThreeState;
    default: return 1;
    }
}

HWND FrmGroupPane1Hwnd(HWND hGroupView)
{
    CWnd* pWnd = hGroupView != nullptr ? CWnd::FromHandlePermanent(hGroupView) : nullptr;
    const auto* pGroup = pWnd != nullptr ? DYNAMIC_DOWNCAST(CDocGroupWnd, pWnd) : nullptr;
    return pGroup != nullptr ? pGroup->m_panes.hPane1 : nullptr;
}

BOOL FrmDdeCallActive()
{
    return ObjDdeRequestWaiting();
}

HGLOBAL FrmIconMetafilePicture(HWND hWnd)
{
    return FrmIconMetafilePictureOf(hWnd, LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kIdrMainFrame)));
}

HGLOBAL FrmIconMetafilePictureOf(HWND hWnd, HICON hIcon)
{
    if (hIcon == nullptr) {
        AppErrorSetFatal(kFrmIconPictureNoIcon);
        return nullptr;
    }
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    HDC hdcMeta = CreateMetaFileA(nullptr);
    if (hdcMeta == nullptr) {
        AppErrorSetFatal(kFrmIconPictureNoContext);
        return nullptr;
    }
    SetMapMode(hdcMeta, MM_ANISOTROPIC);
    SetWindowOrgEx(hdcMeta, 0, 0, nullptr);
    SetWindowExtEx(hdcMeta, cxIcon, cyIcon, nullptr);
    DrawIcon(hdcMeta, 0, 0, hIcon);
    HMETAFILE hMeta = CloseMetaFile(hdcMeta);
    if (hMeta == nullptr) {
        AppErrorSetFatal(kFrmIconPictureNotClosed);
        return nullptr;
    }
    HGLOBAL hPict = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, sizeof(METAFILEPICT));
    auto* pPict = hPict != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(hPict)) : nullptr;
    if (pPict == nullptr) {
        if (hPict != nullptr)
            GlobalFree(hPict);
        DeleteMetaFile(hMeta);
        AppErrorSetFatal(kFrmIconPictureNoBlock);
        return nullptr;
    }
    // The extent in hundredths of a millimetre at the window's resolution: twice the icon.
    HDC hdc = GetDC(hWnd);
    const int nDpiX = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSX) : 0;
    const int nDpiY = hdc != nullptr ? GetDeviceCaps(hdc, LOGPIXELSY) : 0;
    if (hdc != nullptr)
        ReleaseDC(hWnd, hdc);
    const auto himetric = [](int nPixels, int nDpi) {
        return nDpi > 0 ? LONG((nPixels * 2540 + nDpi / 2) / nDpi) : 0;
    };
    pPict->mm = MM_ANISOTROPIC;
    pPict->xExt = himetric(2 * cxIcon, nDpiX);
    pPict->yExt = himetric(2 * cyIcon, nDpiY);
    pPict->hMF = hMeta;
    GlobalUnlock(hPict);
    return hPict;
}

namespace {

// Whether hWnd is hRoot or lies below it: its first child, that child's siblings, and theirs.
bool FrmWindowInTree(HWND hRoot, HWND hWnd)
{
    if (hRoot == hWnd)
        return true;
    for (HWND hChild = GetWindow(hRoot, GW_CHILD); hChild != nullptr; hChild = GetWindow(hChild, GW_HWNDNEXT))
        if (FrmWindowInTree(hChild, hWnd))
            return true;
    return false;
}

}  // namespace

BOOL FrmDispatchIfInTree(const MSG* pMsg)
{
    const HWND hTracked = AppTrackedWindow();
    if (hTracked == nullptr || pMsg->hwnd == nullptr || !FrmWindowInTree(hTracked, pMsg->hwnd))
        return FALSE;
    TranslateMessage(pMsg);
    DispatchMessageA(pMsg);
    return TRUE;
}
