// rulerframe.cpp: the ruler frame: its window class and procedure, the three children it holds,
// their layout above the view, the origin of the scale, and the refresh and idle update that keep
// the ruler in step with the view and the document.
#include "frame/ruler/rulerframe.h"

#include "display/viewstate.h"
#include "core/errreport.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "engine/windowglue.h"
#include "format/fonts/screenfonts.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/ruler/indicators.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulermenu.h"
#include "frame/ruler/rulerres.h"
#include "dialogs/21/dlgseams.h"
#include "frame/ruler/tabrow.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/win/commctrl.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <iterator>

namespace {

ATOM s_atomRulerFrame = 0;
ATOM s_atomMarginScale = 0;
ATOM s_atomTabRow = 0;
FRMRULERFRAME s_rframeEmpty;
// The ruler's idle update is due for the current window.
BOOL s_fRFrameIdlePending = FALSE;

constexpr FRMRULERFRAME kRFrameFresh = {nullptr, nullptr, nullptr, nullptr, 0, kRulerNoGuide, kRulerNoGuide, 0, 0, 0};

ATOM RFrameRegister(ATOM& atom, LPCSTR pszClass, WNDPROC pfn)
{
    if (atom != 0)
        return atom;
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = pfn;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = pszClass;
    atom = RegisterClassA(&wc);
    return atom;
}

DOCWNDINFO* RFrameDocInfo(HWND hFrame)
{
    return hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
}

// The document frame that holds a ruler frame.
HWND RFrameOwner(HWND hRuler)
{
    return hRuler != nullptr ? GetParent(hRuler) : nullptr;
}

BOOL RFrameShown(const DOCWNDINFO* pInfo)
{
    return pInfo != nullptr && pInfo->rulerFrame != nullptr && pInfo->rulerShown != 0;
}

LRESULT RFrameOnCreate(HWND hWnd)
{
    HWND hFrame = RFrameOwner(hWnd);
    DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    auto* pRec = new (std::nothrow) FRMRULERFRAME(kRFrameFresh);
    if (pRec == nullptr)
        return -1;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pRec));
    if (pInfo != nullptr)
        pInfo->rulerFrame = hWnd;
    pRec->hScale = FrmCreateMarginScale(hWnd);
    pRec->hTabRow = pRec->hScale != nullptr ? FrmCreateTabRow(hWnd, kTabRowId, nullptr) : nullptr;
    pRec->hButton = pRec->hTabRow != nullptr ? FrmCreateRulerButton(hWnd) : nullptr;
    if (pRec->hButton == nullptr) {
        if (pInfo != nullptr && pInfo->rulerFrame == hWnd)
            pInfo->rulerFrame = nullptr;
        return -1;
    }
    char szTip[80] = {};
    FrmRulerLoadText(kRulerButtonTip, szTip, sizeof szTip);
    HWND hTip = FrmCreateToolTip(pRec->hButton, hWnd, szTip);
    SetWindowLongPtrA(pRec->hButton, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hTip));
    return 0;
}

void RFrameOnDestroy(HWND hWnd)
{
    auto* pRec = reinterpret_cast<FRMRULERFRAME*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (pRec != nullptr) {
        if (pRec->hButton != nullptr && IsWindow(pRec->hButton)) {
            HWND hTip = reinterpret_cast<HWND>(GetWindowLongPtrA(pRec->hButton, GWLP_USERDATA));
            if (hTip != nullptr && IsWindow(hTip))
                DestroyWindow(hTip);
        }
        if (pRec->hTip != nullptr && IsWindow(pRec->hTip))
            DestroyWindow(pRec->hTip);
        delete pRec;
    }
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    if (DOCWNDINFO* pInfo = RFrameDocInfo(RFrameOwner(hWnd)); pInfo != nullptr && pInfo->rulerFrame == hWnd)
        pInfo->rulerFrame = nullptr;
}

// The parts of the frame left and right of the margin scale take the button face.
void RFrameOnErase(HWND hWnd, HDC hdc)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(hWnd);
    RECT rcScale{};
    if (pRec->hScale != nullptr) {
        GetWindowRect(pRec->hScale, &rcScale);
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rcScale), 2);
    }
    HBRUSH hbr = GetSysColorBrush(COLOR_BTNFACE);
    RECT rcLeft = rc;
    rcLeft.right = std::clamp(rcScale.left, rc.left, rc.right);
    FillRect(hdc, &rcLeft, hbr);
    RECT rcRight = rc;
    rcRight.left = std::clamp(rcScale.right, rc.left, rc.right);
    FillRect(hdc, &rcRight, hbr);
}

// The tab-type button: sunken while pressed, raised otherwise, with the picture of the type a
// new tab gets.
void RFrameOnDrawItem(HWND hWnd, const DRAWITEMSTRUCT* pDis)
{
    if (pDis == nullptr || pDis->CtlID != static_cast<UINT>(kRulerButtonId))
        return;
    RECT rc = pDis->rcItem;
    const bool bSelected = (pDis->itemState & ODS_SELECTED) != 0;
    FillRect(pDis->hDC, &rc, bSelected ? g_frmRulerRes.hbrHighlight : GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(pDis->hDC, &rc, bSelected ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    const FRMTABROW* pRow = FrmTabRowInfo(FrmRulerFrameInfo(hWnd)->hTabRow);
    const int nType = std::clamp(pRow->nNewType, 0, kTabTypes - 1);
    HBITMAP hbm = g_frmTabBitmaps[nType].hbm;
    const SIZE sz = FrmBitmapSize(hbm);
    const int nShift = bSelected ? 1 : 0;
    const int x = (rc.left + rc.right - sz.cx) / 2 + nShift;
    const int y = (rc.top + rc.bottom - sz.cy) / 2 + nShift;
    HBRUSH hbrOld = static_cast<HBRUSH>(SelectObject(pDis->hDC, GetSysColorBrush(COLOR_BTNTEXT)));
    FrmBlitRulerBitmap(pDis->hDC, hbm, x, y, kRopTabPicture);
    SelectObject(pDis->hDC, hbrOld);
}

// Places the margin scale and the tab row in the ruler frame and the button left of the scale.
void RFramePlaceChildren(HWND hRuler, BOOL fRepaint)
{
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(hRuler);
    RECT rcScale{}, rcTabs{};
    FrmMarginScaleRect(hRuler, &rcScale);
    FrmTabRowRect(hRuler, &rcTabs);
    const UINT uFlags = SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW);
    const auto place = [&](HDWP hdwp, HWND h, const RECT& rc) {
        if (h == nullptr)
            return hdwp;
        if (hdwp != nullptr)
            return DeferWindowPos(hdwp, h, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, uFlags);
        SetWindowPos(h, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, uFlags);
        return hdwp;
    };
    HDWP hdwp = BeginDeferWindowPos(3);
    hdwp = place(hdwp, pRec->hScale, rcScale);
    hdwp = place(hdwp, pRec->hTabRow, rcTabs);
    if (hdwp != nullptr)
        EndDeferWindowPos(hdwp);
    if (pRec->hButton != nullptr) {
        RECT rc{};
        GetClientRect(hRuler, &rc);
        const int x = rcScale.left + FrmRulerScaleOffset(hRuler) - kRulerButtonGap - kRulerButtonSize;
        const int y = (rc.bottom - kRulerButtonSize) / 2;
        SetWindowPos(pRec->hButton, nullptr, std::max(0, x), std::max(0, y), kRulerButtonSize, kRulerButtonSize,
                     uFlags);
    }
}

}  // namespace

BOOL FrmCreateRuler(HWND hFrame)
{
    DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (pInfo == nullptr)
        return FALSE;
    // The ruler's start-up makes the font and the shared resources the first time a ruler shows.
    if (!g_frmRulerRes.fMade && (DspSetupRulerFont() == 0 || !FrmRulerSetupParts(g_dspRuler.nTextHeight)))
        return FALSE;
    if (g_frmRulerRes.nRowHeight == 0)
        FrmRulerSetRowHeight(g_dspRuler.nRowHeight);
    if (pInfo->rulerFrame == nullptr && FrmCreateRulerFrame(hFrame) == nullptr) {
        pInfo->rulerFrame = nullptr;
        return FALSE;
    }
    g_engCursorShown.dwMask |= kRulerUpdAll;
    FrmRulerIdleUpdate(hFrame);
    // The frame is usually still being made: its document's template and its view's layout come
    // later, and nothing else would tell the ruler. The first idle round builds it again.
    g_engCursorShown.dwMask |= kRulerUpdAll;
    s_fRFrameIdlePending = TRUE;
    return TRUE;
}

HWND FrmCreateRulerFrame(HWND hFrame)
{
    if (RFrameRegister(s_atomRulerFrame, kRulerFrameClass, FrmRulerFrameProc) == 0)
        return nullptr;
    RECT rc{};
    GetClientRect(hFrame, &rc);
    RECT rcPlace{};
    FrmRulerFrameRect(hFrame, &rcPlace, &rc);
    return CreateWindowExA(0, kRulerFrameClass, "", WS_CHILD | WS_VISIBLE, rcPlace.left, rcPlace.top,
                           rcPlace.right - rcPlace.left, rcPlace.bottom - rcPlace.top, hFrame,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRulerFrameId)), AfxGetInstanceHandle(),
                           nullptr);
}

HWND FrmCreateMarginScale(HWND hRuler)
{
    if (RFrameRegister(s_atomMarginScale, kMarginScaleClass, FrmMarginScaleProc) == 0)
        return nullptr;
    RECT rc{};
    FrmMarginScaleRect(hRuler, &rc);
    return CreateWindowExA(0, kMarginScaleClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc.left, rc.top,
                           rc.right - rc.left, rc.bottom - rc.top, hRuler,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMarginScaleId)), AfxGetInstanceHandle(),
                           nullptr);
}

HWND FrmCreateTabRow(HWND hParent, int nId, const RECT* prc)
{
    if (RFrameRegister(s_atomTabRow, kTabRowClass, FrmTabRowProc) == 0)
        return nullptr;
    RECT rc{};
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (prc != nullptr) {
        rc = *prc;
        dwStyle |= WS_BORDER;
    } else {
        FrmTabRowRect(hParent, &rc);
    }
    return CreateWindowExA(0, kTabRowClass, "", dwStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                           hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), AfxGetInstanceHandle(),
                           nullptr);
}

HWND FrmCreateRulerButton(HWND hRuler)
{
    return CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kRulerButtonSize,
                           kRulerButtonSize, hRuler, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRulerButtonId)),
                           AfxGetInstanceHandle(), nullptr);
}

HWND FrmCreateToolTip(HWND hWnd, HWND hParent, LPCSTR pszText)
{
    InitCommonControls();
    HWND hTip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0, hParent, nullptr,
                                AfxGetInstanceHandle(), nullptr);
    if (hTip == nullptr)
        return nullptr;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hParent;
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    ti.lpszText = const_cast<LPSTR>(pszText != nullptr ? pszText : "");
    if (SendMessageA(hTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) == 0) {
        DestroyWindow(hTip);
        return nullptr;
    }
    return hTip;
}

void FrmRulerShowTip(HWND hTool, HWND hRuler, LPCSTR pszText, BOOL fNewText)
{
    FRMRULERFRAME* pRec = FrmRulerFrameInfo(hRuler);
    if (pszText == nullptr || pszText[0] == '\0') {
        if (pRec->hTip != nullptr) {
            SendMessageA(pRec->hTip, TTM_POP, 0, 0);
            DestroyWindow(pRec->hTip);
        }
        pRec->hTip = nullptr;
        pRec->fTip = 0;
        return;
    }
    if (pRec->fTip != 0 && pRec->hTip != nullptr) {
        if (fNewText) {
            TOOLINFOA ti{};
            ti.cbSize = sizeof ti;
            ti.uFlags = TTF_IDISHWND;
            ti.hwnd = hRuler;
            ti.uId = reinterpret_cast<UINT_PTR>(hTool);
            ti.lpszText = const_cast<LPSTR>(pszText);
            SendMessageA(pRec->hTip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
        }
        return;
    }
    if (pRec->hTip != nullptr)
        DestroyWindow(pRec->hTip);
    pRec->hTip = FrmCreateToolTip(hTool, hRuler, pszText);
    if (pRec->hTip != nullptr) {
        SendMessageA(pRec->hTip, TTM_ACTIVATE, TRUE, 0);
        pRec->fTip = 1;
    }
}

LRESULT CALLBACK FrmRulerFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        return RFrameOnCreate(hWnd);
    case WM_DESTROY:
        RFrameOnDestroy(hWnd);
        return 0;
    case WM_PAINT: {
        // The children draw the scale and the tab row; the frame only erases around them. Its
        // own update region goes through BeginPaint: validating it by hand would validate the
        // children under it too (the frame does not clip its children), so they never painted.
        PAINTSTRUCT ps{};
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        RFrameOnErase(hWnd, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_DRAWITEM:
        RFrameOnDrawItem(hWnd, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return FrmRulerChildProc(hWnd, uMsg, wParam, lParam);
    }
}

LRESULT CALLBACK FrmRulerChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_COMMAND:
        FrmRulerOnCommand(hWnd, LOWORD(wParam));
        return 0;
    case WM_MENUSELECT: {
        // The context menu's highlight goes to the menu library under the item's command, so the
        // status line shows its prompt as the main menus' items do.
        const UINT uFlags = HIWORD(wParam);
        const bool fItem = !(uFlags == 0xFFFF && lParam == 0) && (uFlags & (MF_POPUP | MF_SEPARATOR)) == 0;
        const UINT uPrompt = fItem ? FrmRulerMenuPromptId(LOWORD(wParam)) : LOWORD(wParam);
        return WmtMenuProcessing(hWnd, WM_MENUSELECT, MAKEWPARAM(uPrompt, uFlags), lParam, g_hQmidAppMenu);
    }
    case WM_RBUTTONUP:
        return FrmRulerOnRButtonUp(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                                   static_cast<UINT>(wParam));
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

void FrmLayoutRuler(HWND hFrame, BOOL fRepaint, RECT* prc)
{
    DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (!RFrameShown(pInfo))
        return;
    if (pInfo->view != nullptr)
        EngSetZoomScale(pInfo->view->wZoom != 0 ? pInfo->view->wZoom : 1);
    HWND hRuler = pInfo->rulerFrame;
    if (prc != nullptr) {
        RECT rcPlace{};
        FrmRulerFrameRect(hFrame, &rcPlace, prc);
        MoveWindow(hRuler, rcPlace.left, rcPlace.top, rcPlace.right - rcPlace.left, rcPlace.bottom - rcPlace.top,
                   fRepaint);
    }
    FrmRulerFrameInfo(hRuler)->lOrigin = FrmRulerOrigin(hFrame, -1, FALSE);
    // A new place comes with the frame's layout: the view takes its new size and page offset when
    // it paints, after this, so the next idle pass checks the origin against the view again.
    if (prc != nullptr) {
        s_fRFrameIdlePending = TRUE;
        g_engCursorShown.dwMask |= kRulerUpdPageLeft;
    }
    RFramePlaceChildren(hRuler, fRepaint);
}

void FrmRulerFrameRect(HWND hFrame, RECT* pOut, RECT* prc)
{
    const DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (prc == nullptr) {
        *pOut = RECT{};
        if (pInfo != nullptr && pInfo->rulerFrame != nullptr) {
            GetClientRect(pInfo->rulerFrame, pOut);
            MapWindowPoints(pInfo->rulerFrame, hFrame, reinterpret_cast<POINT*>(pOut), 2);
        }
        return;
    }
    const LONG cy = FrmRulerBand(hFrame);
    *pOut = RECT{prc->left, prc->top, prc->right, prc->top + cy};
    prc->top += cy;
}

void FrmMarginScaleRect(HWND hRuler, RECT* pOut)
{
    RECT rc{};
    GetClientRect(hRuler, &rc);
    const DOCWNDINFO* pInfo = RFrameDocInfo(RFrameOwner(hRuler));
    const int x = FrmRulerLeftOffset(RFrameOwner(hRuler)) - FrmRulerScaleOffset(hRuler);
    const int cx = std::min<int>(rc.right - x, FrmRulerPageWidth(hRuler) + 1);
    const int cy = RFrameShown(pInfo) ? g_frmRulerRes.cyScale : 0;
    *pOut = RECT{x, 0, x + std::max(0, cx), cy};
}

void FrmTabRowRect(HWND hRuler, RECT* pOut)
{
    RECT rc{};
    GetClientRect(hRuler, &rc);
    const DOCWNDINFO* pInfo = RFrameDocInfo(RFrameOwner(hRuler));
    const int x = FrmRulerLeftOffset(RFrameOwner(hRuler)) - FrmRulerScaleOffset(hRuler);
    const int cx = std::min<int>(rc.right - x, FrmRulerPageWidth(hRuler));
    const bool bShown = RFrameShown(pInfo);
    const int top = bShown ? g_frmRulerRes.cyScale : 0;
    *pOut = RECT{x, top, x + std::max(0, cx), top + (bShown ? g_frmRulerRes.cyTabRow : 0)};
}

int FrmRulerLeftOffset(HWND hFrame)
{
    const DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (pInfo == nullptr || pInfo->rowIndicator == nullptr || !IsWindowVisible(pInfo->rowIndicator))
        return 0;
    RECT rc{};
    GetWindowRect(pInfo->rowIndicator, &rc);
    return rc.right - rc.left;
}

LONG FrmRulerOrigin(HWND hFrame, LONG lPos, BOOL fRelative)
{
    const DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (fRelative)
        return lPos + (pInfo != nullptr ? FrmRulerFrameInfo(pInfo->rulerFrame)->lOrigin : 0);
    if (lPos != -1)
        return lPos;
    if (pInfo == nullptr || pInfo->view == nullptr || g_eng.pDocCur == nullptr)
        return 0;
    // The document position at the view's left edge: the scroll position, and in page view less
    // the page's offset on the screen.
    const VIEWSTATE& view = *pInfo->view;
    LONG lOrigin = view.lLeftPos;
    if (view.wViewMode == kVwViewPage)
        lOrigin -= view.draw.pageLeft;
    // A box's text typed in place measures from its box's text room, which stands on the page
    // where the box does: the ruler's nought is the room's left edge, its margins the room's.
    if (LONG xRoom = 0, yRoom = 0, lPageTop = 0; EngInPlaceRoomOnPage(&xRoom, &yRoom, &lPageTop, view.wViewMode == kVwViewPage))
        lOrigin -= xRoom;
    return lOrigin;
}

int FrmRulerScaleOffset(HWND hRuler)
{
    return FrmUnitsToPixelsX(FrmRulerFrameInfo(hRuler)->lOrigin);
}

int FrmRulerPageWidth(HWND hRuler)
{
    const DOCWNDINFO* pInfo = RFrameDocInfo(RFrameOwner(hRuler));
    if (pInfo == nullptr || pInfo->view == nullptr)
        return 0;
    return FrmUnitsToPixelsX(pInfo->view->lDocWidth);
}

LONG FrmRulerBand(HWND hFrame)
{
    const DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (!RFrameShown(pInfo))
        return 0;
    return g_frmRulerRes.cyScale + g_frmRulerRes.cyTabRow;
}

void FrmRefreshRuler(HWND hFrame, LONG lPos, BOOL fRelative)
{
    DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
        return;
    if (pInfo->view != nullptr)
        EngSetZoomScale(pInfo->view->wZoom != 0 ? pInfo->view->wZoom : 1);
    HWND hRuler = pInfo->rulerFrame;
    FRMRULERFRAME* pRec = FrmRulerFrameInfo(hRuler);
    const LONG lOrigin = FrmRulerOrigin(hFrame, lPos, fRelative);
    // The guides are drawn against the old origin: take them off first, draw them again after.
    const BYTE fMargin = pRec->fMarginGuide;
    const BYTE fTab = pRec->fTabGuide;
    const LONG xMargin = pRec->xMarginGuide;
    const LONG xTab = pRec->xTabGuide;
    if (fMargin != 0)
        FrmDrawGuideLine(pRec->hScale, kRulerGuideMargin, xMargin, FALSE, TRUE);
    if (fTab != 0)
        FrmDrawGuideLine(pRec->hTabRow, kRulerGuideTab, xTab, FALSE, TRUE);
    pRec->lOrigin = lOrigin;
    FrmLayoutRuler(hFrame, TRUE, nullptr);
    InvalidateRect(hRuler, nullptr, TRUE);
    UpdateWindow(hRuler);
    RedrawWindow(pRec->hScale, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (fMargin != 0)
        FrmDrawGuideLine(pRec->hScale, kRulerGuideMargin, xMargin, TRUE, TRUE);
    if (fTab != 0)
        FrmDrawGuideLine(pRec->hTabRow, kRulerGuideTab, xTab, TRUE, TRUE);
}

void FrmRulerIdleUpdate(HWND hFrame)
{
    s_fRFrameIdlePending = FALSE;
    if (g_eng.pDocCur == nullptr || hFrame == nullptr)
        return;
    // The table indicators show the insertion point's cell, which a command may have moved.
    FrmRefreshRowColIndicators(hFrame);
    (void)EngCursorStateChanged();
    DWORD& dwMask = g_engCursorShown.dwMask;
    if ((dwMask & ~static_cast<DWORD>(kRulerUpdDragFinish)) == 0 || (dwMask & kRulerUpdDragFinish) != 0)
        return;
    if ((dwMask & kRulerUpdAll) != 0) {
        EngRulerRefreshAll(hFrame);
        return;
    }
    switch (FrmRulerMarkerState(hFrame)) {
    case kRulerStateSame:
        break;
    case kRulerUpdPageLeft:
        FrmRefreshRuler(hFrame, -1, FALSE);
        break;
    case kRulerUpdDivisor:
        FrmRefreshRuler(hFrame, -1, FALSE);
        FrmRedrawRuler(hFrame);
        break;
    default:
        // Markers rebuilt at a nought that moved too (a box's text typed in place was entered or
        // left) are laid out at the new one.
        if (const DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
            pInfo != nullptr && FrmRulerOrigin(hFrame, -1, FALSE) != FrmRulerFrameInfo(pInfo->rulerFrame)->lOrigin)
            FrmRefreshRuler(hFrame, -1, FALSE);
        FrmRedrawRuler(hFrame);
        break;
    }
    // -1: the row changed as a whole; a position: it changed from there on (relative tabs moved).
    if (const LONG lChanged = FrmTabRowChanged(hFrame); lChanged == -1)
        FrmRedrawTabRow(hFrame);
    else if (lChanged != 0)
        FrmRedrawTabRowFrom(hFrame, lChanged);
    EngCursorStateShown();
    DlgSnapshotRulerState(hFrame);
}

void FrmRulerCaretNote(LONG /*x*/)
{
    s_fRFrameIdlePending = TRUE;
    // Without the pending flag the engine's change test compares nothing and the idle pass would
    // never see a changed paragraph; the marker check covers what that test does not compare.
    g_engCursorShown.fPending = 1;
    g_engCursorShown.dwMask |= kRulerUpdCaretMoved;
}

BOOL FrmRulerIdlePending()
{
    return s_fRFrameIdlePending;
}

FRMRULERFRAME* FrmRulerFrameInfo(HWND hWnd)
{
    if (FrmRulerIsFrame(hWnd)) {
        if (auto* p = reinterpret_cast<FRMRULERFRAME*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)))
            return p;
    }
    s_rframeEmpty = kRFrameFresh;
    return &s_rframeEmpty;
}

BOOL FrmRulerIsFrame(HWND hWnd)
{
    return hWnd != nullptr && IsWindow(hWnd) && GetDlgCtrlID(hWnd) == kRulerFrameId;
}

BOOL FrmRulerIsScale(HWND hWnd)
{
    return hWnd != nullptr && IsWindow(hWnd) && GetDlgCtrlID(hWnd) == kMarginScaleId;
}

BOOL FrmDestroyFloatingTabRow()
{
    HWND hFloating = FrmFloatingTabRow();
    if (hFloating != nullptr)
        DestroyWindow(hFloating);
    HWND hFrame = FrmCurDocWnd();
    if (hFrame == nullptr)
        return FALSE;
    FrmRedrawRuler(hFrame);
    DlgSnapshotRulerState(hFrame);
    return TRUE;
}

void FrmRemoveRuler()
{
    for (DOCWNDINFO* pInfo : FrmDocWndRecords()) {
        if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
            continue;
        HWND hRuler = pInfo->rulerFrame;
        DestroyWindow(hRuler);
        pInfo->rulerFrame = nullptr;
        // The view takes the ruler's strip back.
        if (pInfo->frameWnd != nullptr && IsWindow(pInfo->frameWnd)) {
            RECT rc{};
            GetClientRect(pInfo->frameWnd, &rc);
            SendMessageA(pInfo->frameWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
        }
    }
}

void EngRulerRefreshAll(HWND hFrame)
{
    const DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
        return;
    FrmRefreshRuler(hFrame, -1, FALSE);
    FrmRedrawRuler(hFrame);
    FrmRedrawTabRow(hFrame);
    EngCursorStateShown();
    g_engCursorShown.dwMask = 0;
    DlgSnapshotRulerState(hFrame);
    s_fRFrameIdlePending = FALSE;
}

void FrmRefreshViewAndRuler()
{
    HWND hFrame = FrmCurDocWnd();
    const DOCWNDINFO* pInfo = RFrameDocInfo(hFrame);
    if (pInfo == nullptr)
        return;
    if (pInfo->paneWnd != nullptr)
        RedrawWindow(pInfo->paneWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    FrmRedrawRuler(hFrame);
}

void FrmRulerColorsChanged()
{
    FRMRULERRES& res = g_frmRulerRes;
    if (!res.fMade)
        return;
    // The markers and the drag records hold the pictures as they were: each is given the one made
    // anew in its place, since the old ones are deleted with the rest.
    HBITMAP ahOld[std::size(res.hbmMarkers)];
    std::copy(std::begin(res.hbmMarkers), std::end(res.hbmMarkers), ahOld);
    if (!FrmRulerRebuildResources()) {
        AppErrorSet(g_pAppErrorReport, kErrClassStartup, kDspRulerFontError, 0);
        FrmRemoveRuler();
        return;
    }
    const auto renewed = [&](HBITMAP hbm) {
        for (size_t i = 0; i < std::size(ahOld); ++i)
            if (hbm != nullptr && hbm == ahOld[i])
                return res.hbmMarkers[i];
        return hbm;
    };
    FrmTabBitmapsStale();
    FrmInitTabBitmapTable();
    for (RULERDRAG* r = g_frmRulerDrag.pRecords; r != nullptr; r = r->pNext)
        r->hImage = renewed(r->hImage);
    for (RULERMARKER* p = FrmGuidelineMarkers(); p != nullptr; p = p->pNext)
        p->hImage = renewed(p->hImage);
    for (DOCWNDINFO* pInfo : FrmDocWndRecords()) {
        if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
            continue;
        const FRMRULERFRAME* pRec = FrmRulerFrameInfo(pInfo->rulerFrame);
        for (RULERMARKER* p = FrmRulerScaleInfo(pRec->hScale)->pMarkers; p != nullptr; p = p->pNext)
            p->hImage = renewed(p->hImage);
        RedrawWindow(pInfo->rulerFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void* FmtWindowRecordValue(HWND hWnd)
{
    if (FrmRulerIsFrame(hWnd))
        return FrmRulerFrameInfo(hWnd);
    if (FrmRulerIsScale(hWnd))
        return FrmRulerScaleInfo(hWnd);
    if (FrmIsTabRow(hWnd))
        return FrmTabRowInfo(hWnd);
    return FrmRulerFrameInfo(nullptr);
}
