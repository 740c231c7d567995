// tablepicker.cpp: the table size picker: its window, tracking and growth under the pointer, its
// painting (caption strip, grid, inverted choice) and the table made at the release.
#include "frame/ruler/tablepicker.h"

#include "platform/win/rect.h"
#include "bars/gridmetrics.h"
#include "cmdnumbers.h"
#include "core/errreport.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tables/tblcreate.h"
#include "tables/barstate.h"
#include "tables/ui/xcmds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

FRMTABLEPICKER g_frmTablePicker{};

namespace {

// Ceiling of n / d for positive n and d.
int TpCeilDiv(int n, int d) { return (n + d - 1) / d; }

const BARGRIDMETRICS& TpGrid() { return BarGridMetrics(); }

// The font of the caption: the menu font, the stock interface font before it is made.
HFONT TpCaptionFont()
{
    if (g_appDrawObjects.hMenuFont != nullptr)
        return g_appDrawObjects.hMenuFont;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void TpDeleteDrawingObjects()
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(p.hpenGrid), static_cast<HGDIOBJ>(p.hbrMenu),
                      static_cast<HGDIOBJ>(p.hpenHighlight), static_cast<HGDIOBJ>(p.hbrHighlight)})
        if (h != nullptr)
            DeleteObject(h);
    p.hpenGrid = nullptr;
    p.hbrMenu = nullptr;
    p.hpenHighlight = nullptr;
    p.hbrHighlight = nullptr;
}

bool TpHaveDrawingObjects()
{
    const FRMTABLEPICKER& p = g_frmTablePicker;
    return p.hpenGrid != nullptr && p.hbrMenu != nullptr && p.hpenHighlight != nullptr && p.hbrHighlight != nullptr;
}

// The picker's size for a choice: never below the least columns and rows.
SIZE TpPickerSize(int cColumns, int cRows)
{
    const BARGRIDMETRICS& g = TpGrid();
    return SIZE{std::max(cColumns, g.cMinColumns) * g.cCell + 1,
                std::max(cRows, g.cMinRows) * g.cCell + g.cyText + 1};
}

bool TpInHeader(HWND hWnd, int x, int y)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    return x >= 0 && x < rc.right && y >= 0 && y < TpGrid().cyText;
}

bool TpInGrid(HWND hWnd, int x, int y)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    return x >= 0 && x < rc.right && y >= TpGrid().cyText && y < rc.bottom;
}

// Inverts the choice's cells (one pixel inside the grid lines), moving a shown highlight: the old
// and new rectangles are inverted together as one region, so their overlap does not flicker. A
// zero count only takes the shown highlight away. The choice becomes the tracked one.
void TpHighlight(HWND hWnd, HDC hdc, int cRows, int cColumns)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    const BARGRIDMETRICS& g = TpGrid();
    if (cRows != 0 && cColumns != 0) {
        RECT rcClient{};
        GetClientRect(hWnd, &rcClient);
        RECT rcNew{1, g.cyText + 1, cColumns * g.cCell, g.cyText + cRows * g.cCell};
        IntersectRect(&rcNew, &rcNew, &rcClient);
        if (p.fHighlighted) {
            const HRGN hOld = CreateRectRgnIndirect(&p.rcHighlight);
            const HRGN hNew = CreateRectRgnIndirect(&rcNew);
            (void)CombineRgn(hNew, hNew, hOld, RGN_XOR);
            InvertRgn(hdc, hNew);
            DeleteObject(hOld);
            DeleteObject(hNew);
        } else {
            InvertRect(hdc, &rcNew);
        }
        p.fHighlighted = TRUE;
        p.rcHighlight = rcNew;
    } else if (p.fHighlighted) {
        InvertRect(hdc, &p.rcHighlight);
        p.fHighlighted = FALSE;
    }
    p.cTrackColumns = cColumns;
    p.cTrackRows = cRows;
}

// The caption strip (the client width less one by the caption height): "3x2" for three columns
// and two rows, the grid's caption text while nothing is chosen. Without a device context the
// strip is first filled and framed (left, top and right).
void TpCaption(HWND hWnd, HDC hdcGiven, int cRows, int cColumns, BOOL fGreyed)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    const BARGRIDMETRICS& g = TpGrid();
    if (!TpHaveDrawingObjects())
        return;
    const HDC hdc = hdcGiven != nullptr ? hdcGiven : GetDC(hWnd);
    if (hdc == nullptr)
        return;
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    RECT rcStrip{0, 0, rcClient.right - 1, g.cyText};
    if (hdcGiven == nullptr) {
        RECT rcFill = rcStrip;
        InflateRect(&rcFill, -1, -1);
        rcFill.bottom = rcStrip.bottom;
        FillRect(hdc, &rcFill, p.hbrMenu);
        const HGDIOBJ hOldPen = SelectObject(hdc, p.hpenGrid);
        MoveToEx(hdc, 0, rcStrip.bottom, nullptr);
        LineTo(hdc, 0, 0);
        LineTo(hdc, rcStrip.right, 0);
        LineTo(hdc, rcStrip.right, rcStrip.bottom);
        SelectObject(hdc, hOldPen);
    }
    if (cRows != 0 || cColumns != 0)
        std::snprintf(p.szCaption, sizeof p.szCaption, "%dx%d", cColumns, cRows);
    else
        std::snprintf(p.szCaption, sizeof p.szCaption, "%s", g.szCaption);
    const HGDIOBJ hOldFont = SelectObject(hdc, TpCaptionFont());
    const int nOldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = SetTextColor(hdc, GetSysColor(fGreyed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    DrawTextA(hdc, p.szCaption, -1, &rcStrip, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldMode);
    SelectObject(hdc, hOldFont);
    if (hdcGiven == nullptr)
        ReleaseDC(hWnd, hdc);
}

// The caption strip's background and its frame on the left, top and right.
void TpPaintHeader(HWND hWnd, HDC hdc)
{
    const FRMTABLEPICKER& p = g_frmTablePicker;
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    const int cyText = TpGrid().cyText;
    RECT rcStrip{0, 0, rcClient.right, cyText};
    FillRect(hdc, &rcStrip, p.hbrMenu);
    const HGDIOBJ hOldPen = SelectObject(hdc, p.hpenGrid);
    MoveToEx(hdc, 0, cyText, nullptr);
    LineTo(hdc, 0, 0);
    LineTo(hdc, rcClient.right - 1, 0);
    LineTo(hdc, rcClient.right - 1, cyText);
    SelectObject(hdc, hOldPen);
}

// The grid lines every C pixels from the left edge and from the caption strip down; then the
// highlight of the tracked choice while tracking, else of the committed one.
void TpPaintGrid(HWND hWnd, HDC hdc)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    const BARGRIDMETRICS& g = TpGrid();
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    RECT rcGrid{0, g.cyText, rcClient.right, rcClient.bottom};
    FillRect(hdc, &rcGrid, p.hbrMenu);
    const HGDIOBJ hOldPen = SelectObject(hdc, p.hpenGrid);
    for (int x = 0; x < rcClient.right; x += g.cCell) {
        MoveToEx(hdc, x, g.cyText, nullptr);
        LineTo(hdc, x, rcClient.bottom);
    }
    for (int y = g.cyText; y < rcClient.bottom; y += g.cCell) {
        MoveToEx(hdc, 0, y, nullptr);
        LineTo(hdc, rcClient.right, y);
    }
    SelectObject(hdc, hOldPen);
    // The grid was drawn over the old highlight: draw it afresh.
    p.fHighlighted = FALSE;
    if (p.fTracking)
        TpHighlight(hWnd, hdc, p.cTrackRows, p.cTrackColumns);
    else
        TpHighlight(hWnd, hdc, p.cCommitRows, p.cCommitColumns);
}

void TpRepaint(HWND hWnd)
{
    const FRMTABLEPICKER& p = g_frmTablePicker;
    if (!TpHaveDrawingObjects())
        return;
    const HDC hdc = GetDC(hWnd);
    if (hdc == nullptr)
        return;
    TpPaintHeader(hWnd, hdc);
    const int cColumns = p.fTracking ? p.cTrackColumns : p.cCommitColumns;
    const int cRows = p.fTracking ? p.cTrackRows : p.cCommitRows;
    TpCaption(hWnd, hdc, cRows, cColumns, cRows == 0 && cColumns == 0);
    TpPaintGrid(hWnd, hdc);
    ReleaseDC(hWnd, hdc);
}

// Shows the hidden picker at the stored rectangle's top-left corner, sized for the choice in
// force and kept on the screen.
void TpShow(HWND hWnd)
{
    const FRMTABLEPICKER& p = g_frmTablePicker;
    if (IsWindowVisible(hWnd))
        return;
    const SIZE size = p.fTracking ? TpPickerSize(p.cTrackColumns, p.cTrackRows)
                                  : TpPickerSize(p.cCommitColumns, p.cCommitRows);
    const int x = FrmClampToScreenX(p.rcAnchor.left, size.cx);
    const int y = FrmClampToScreenY(p.rcAnchor.top, size.cy);
    SetWindowPos(hWnd, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(hWnd);
}

// Grows the picker by whole cells toward a point beyond its client area, up to 32 by 45 cells.
void TpGrowToward(HWND hWnd, int x, int y)
{
    const BARGRIDMETRICS& g = TpGrid();
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    if (x < rcClient.right && y < rcClient.bottom)
        return;
    int cx = rcClient.right;
    int cy = rcClient.bottom;
    if (y - rcClient.bottom + 1 > 0)
        cy = std::min(cy + TpCeilDiv(y - rcClient.bottom + 1, g.cCell) * g.cCell,
                      kFrmPickerMaxRows * g.cCell + g.cyText + 1);
    if (x - rcClient.right + 2 > 0)
        cx = std::min(cx + TpCeilDiv(x - rcClient.right + 2, g.cCell) * g.cCell, kFrmPickerMaxColumns * g.cCell + 1);
    if (cx == rcClient.right && cy == rcClient.bottom)
        return;
    RECT rcWnd{};
    GetWindowRect(hWnd, &rcWnd);
    const int xLeft = FrmClampToScreenX(rcWnd.left, cx);
    const int yTop = FrmClampToScreenY(rcWnd.top, cy);
    SetWindowPos(hWnd, nullptr, xLeft, yTop, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    TpRepaint(hWnd);
}

// One step of tracking at a client point.
void TpTrack(HWND hWnd, int x, int y)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    const BARGRIDMETRICS& g = TpGrid();
    TpGrowToward(hWnd, x, y);
    if (TpInHeader(hWnd, x, y) && !TpInGrid(hWnd, x, y)) {
        // Over the caption strip the committed choice (nothing, during a drag) is shown again.
        if (p.cTrackColumns != p.cCommitColumns || p.cTrackRows != p.cCommitRows) {
            if (const HDC hdc = GetDC(hWnd); hdc != nullptr) {
                TpHighlight(hWnd, hdc, p.cCommitRows, p.cCommitColumns);
                ReleaseDC(hWnd, hdc);
            }
            TpCaption(hWnd, nullptr, p.cCommitRows, p.cCommitColumns, p.cCommitRows == 0 && p.cCommitColumns == 0);
        }
        return;
    }
    const int cColumns = x + 1 <= 0 ? 0 : std::min(TpCeilDiv(x + 1, g.cCell), kFrmPickerMaxColumns);
    const int cRows = y - g.cyText <= 0 ? 0 : std::min(TpCeilDiv(y - g.cyText, g.cCell), kFrmPickerMaxRows);
    if (cColumns != p.cTrackColumns || cRows != p.cTrackRows) {
        if (const HDC hdc = GetDC(hWnd); hdc != nullptr) {
            TpHighlight(hWnd, hdc, cRows, cColumns);
            ReleaseDC(hWnd, hdc);
        }
    }
    TpCaption(hWnd, nullptr, cRows, cColumns, cRows == 0 && cColumns == 0);
    bool fRepaint = false;
    if (cColumns > 0) {
        p.fColumnsChosen = TRUE;
    } else if (p.fColumnsChosen) {
        p.fColumnsChosen = FALSE;
        fRepaint = true;
    }
    if (cRows > 0) {
        p.fRowsChosen = TRUE;
    } else if (p.fRowsChosen) {
        p.fRowsChosen = FALSE;
        fRepaint = true;
    }
    // Back out of the grid after a choice: the whole picker again, without a highlight.
    if (fRepaint)
        TpRepaint(hWnd);
}

// The release's choice: nothing unless both counts are set; else it is committed and made.
void TpCommit()
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    if (p.cTrackColumns == 0 || p.cTrackRows == 0) {
        p.cTrackColumns = 0;
        p.cTrackRows = 0;
        return;
    }
    p.cCommitColumns = p.cTrackColumns;
    p.cCommitRows = p.cTrackRows;
    FrmCreateTableOfSize(static_cast<WORD>(p.cCommitRows), static_cast<WORD>(p.cCommitColumns));
    AppRefreshDocWindow(FrmCurDocWnd());
}

void TpOnButtonDown(HWND hWnd, int x, int y)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    p.cCommitColumns = 0;
    p.cCommitRows = 0;
    TpShow(hWnd);
    GetClientRect(hWnd, &p.rcPress);
    p.ptPress = POINT{x, y};
    p.fGrown = FALSE;
    if (p.fTracking) {
        TpTrack(hWnd, x, y);
        return;
    }
    if (!TpInGrid(hWnd, x, y) && !TpInHeader(hWnd, x, y))
        return;
    p.fTracking = TRUE;
    p.cTrackColumns = p.cCommitColumns;
    p.cTrackRows = p.cCommitRows;
    p.fHighlighted = FALSE;
    p.fColumnsChosen = FALSE;
    p.fRowsChosen = FALSE;
    p.hPrevCapture = GetCapture();
    SetCapture(hWnd);
}

void TpOnButtonUp(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    ShowWindow(hWnd, SW_HIDE);
    if (p.fTracking) {
        // Tracking ends first, so the capture given away here does not restart it.
        p.fTracking = FALSE;
        p.fHighlighted = FALSE;
        ReleaseCapture();
        const HWND hPrev = p.hPrevCapture;
        p.hPrevCapture = nullptr;
        if (hPrev != nullptr && IsWindow(hPrev)) {
            SetCapture(hPrev);
            // The bar button sees its own release.
            SendMessageA(hPrev, WM_LBUTTONUP, wParam, lParam);
        }
        TpCommit();
    }
    if (IsWindow(hWnd))
        DestroyWindow(hWnd);
}

}  // namespace

int FrmClampToScreenX(int x, int cx)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    if (x + cx < cxScreen)
        return x;
    POINT pt{};
    if (GetCursorPos(&pt) && pt.x > cxScreen - 1)
        SetCursorPos(cxScreen - 2, pt.y);
    return cxScreen - cx - 1;
}

int FrmClampToScreenY(int y, int cy)
{
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    if (y + cy < cyScreen)
        return y;
    POINT pt{};
    if (GetCursorPos(&pt) && pt.y > cyScreen - 1)
        SetCursorPos(pt.x, cyScreen - 2);
    return cyScreen - cy - 1;
}

BOOL FrmTablePickerColors()
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    TpDeleteDrawingObjects();
    p.hpenGrid = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_MENUTEXT));
    p.hbrMenu = CreateSolidBrush(GetSysColor(COLOR_MENU));
    p.hpenHighlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHTTEXT));
    p.hbrHighlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    if (TpHaveDrawingObjects())
        return TRUE;
    TpDeleteDrawingObjects();
    (void)AppErrorSetFatal(kFrmPickerFatalNoObjects);
    return FALSE;
}

LRESULT CALLBACK FrmTablePickerProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        TpOnButtonDown(hWnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE: {
        const LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        // Only the newest move counts: a move still waiting makes this one stale.
        MSG msg{};
        if (p.fTracking && !PeekMessageA(&msg, hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) {
            TpTrack(hWnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            RECT rc{};
            GetClientRect(hWnd, &rc);
            if (!EqualRect(&rc, &p.rcPress))
                p.fGrown = TRUE;
        }
        return lr;
    }
    case WM_LBUTTONUP:
        TpOnButtonUp(hWnd, wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Someone took the capture: tracking starts again from the press.
        if (p.fTracking && reinterpret_cast<HWND>(lParam) != hWnd) {
            p.fTracking = FALSE;
            PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.ptPress.x, p.ptPress.y));
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        TpRepaint(hWnd);
        return 0;
    }
    case WM_SYSCOLORCHANGE:
        (void)FrmTablePickerColors();
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_DESTROY:
        if (p.hWnd == hWnd)
            p.hWnd = nullptr;
        p.fTracking = FALSE;
        TpDeleteDrawingObjects();
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

int FrmCreateTablePicker(HINSTANCE hInstance, HWND hOwner)
{
    FRMTABLEPICKER& p = g_frmTablePicker;
    if (p.hWnd != nullptr && IsWindow(p.hWnd))
        return 1;
    WNDCLASSA wc{};
    if (!GetClassInfoA(hInstance, kFrmTablePickerClass, &wc)) {
        wc = WNDCLASSA{};
        wc.style = 0;
        wc.lpfnWndProc = FrmTablePickerProc;
        wc.hInstance = hInstance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = kFrmTablePickerClass;
        if (RegisterClassA(&wc) == 0)
            return 0;
    }
    if (!TpHaveDrawingObjects() && !FrmTablePickerColors())
        return 0;
    const SIZE size = TpPickerSize(0, 0);
    p.hWnd = CreateWindowExA(0, kFrmTablePickerClass, "", WS_POPUP, 0, 0, size.cx, size.cy, hOwner, nullptr,
                             hInstance, nullptr);
    if (p.hWnd == nullptr) {
        TpDeleteDrawingObjects();
        return 0;
    }
    p.cCommitColumns = 0;
    p.cCommitRows = 0;
    p.fTracking = FALSE;
    return 1;
}

void FrmSetTablePickerRect(const RECT& rcScreen) { g_frmTablePicker.rcAnchor = rcScreen; }

int FrmDropTablePicker(HWND hBar, const RECT& rcScreen)
{
    const auto hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hBar, GWLP_HINSTANCE));
    if (g_frmTablePicker.hWnd == nullptr && !FrmCreateTablePicker(hInstance, hBar))
        return 0;
    FrmSetTablePickerRect(rcScreen);
    POINT pt{};
    GetCursorPos(&pt);
    SendMessageA(g_frmTablePicker.hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(pt.x - rcScreen.left, pt.y - rcScreen.top));
    return 1;
}

void FrmCreateTableOfSize(WORD wRows, WORD wColumns)
{
    (void)EngBatchBegin();
    const bool fDragToCreate = g_appTableSettings.fDragToCreate != 0 && (g_eng.bBoxModeFlags & kEngBoxModeTableInText) == 0;
    if (fDragToCreate) {
        // The user places the table with the mouse: the token is the user's own.
        CQMToken box(kCmdTableTextBoxCreate);
        (void)box.SetParamCount(2);
        box.SetParamU16(0, wColumns);
        box.SetParamU16(1, wRows);
        box.SetInternal(0);
        (void)box.Send();
        (void)EngBatchEnd();
        return;
    }
    (void)TokSendIntegers(kFrmCmdEventBeforeTable, {});
    TblCreateTableOfSize(wRows, wColumns);
    (void)TokSendIntegers(kFrmCmdEventAfterTable, {});
    const HWND hFrame = FrmCurDocWnd();
    AppRefreshDocWindow(hFrame);
    TblUpdatePropertyBarState(0);
    if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr && pInfo->rulerShown != 0 &&
                                                      pInfo->rulerFrame != nullptr && IsWindow(pInfo->rulerFrame)) {
        if (const HWND hScale = GetDlgItem(pInfo->rulerFrame, kMarginScaleId); hScale != nullptr)
            InvalidateRect(hScale, nullptr, TRUE);
    }
    (void)EngBatchEnd();
}
