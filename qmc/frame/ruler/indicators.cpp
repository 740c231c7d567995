// indicators.cpp: the table's row and column indicator strips: making and removing the pair,
// their layout, hit tests, painting, and the mouse: selecting columns, rows or the table, and
// dragging a column border (a marker drag of the ruler) or a row border (the row's height).
#include "frame/featbar/tablebar.h"
#include "frame/ruler/indicators.h"

#include "cmdnumbers.h"
#include "commands/rulerhelp.h"
#include "commands/selection.h"
#include "commands/settingsave.h"
#include "core/prefcommands.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/scrollby.h"
#include "display/viewstate.h"
#include "docwnd/balloons.h"
#include "docwnd/cursors.h"
#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "engine/windowglue.h"
#include "format/breaks/tblstate.h"
#include "format/breaks/tablerows.h"
#include "format/fmtstate.h"
#include "format/rowheight.h"
#include "frame/ctxseams.h"
#include "frame/docwndinfo.h"
#include "frame/dragseams.h"
#include "frame/dragtip.h"
#include "frame/dftlist.h"
#include "frame/doclayout.h"
#include "frame/paneseams.h"
#include "frame/featbar/featbar.h"
#include "frame/ruler/dragcommit.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabbar.h"
#include "frame/frmseams.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "tables/colname.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/rowspanseams.h"
#include "tables/seams.h"
#include "tables/ui/formulabar.h"
#include "tables/barstate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

FRMROWCOLRES g_frmRowColRes{};
FRMROWCOLMOUSE g_frmRowColMouse{};

namespace {

// The cursors and prompts by zone.
constexpr int kRowColCursorArrow = 1;
constexpr int kRowColCursorRowBorder = 7;
constexpr int kRowColCursorColumnBorder = 16;
constexpr int kRowColCursorRow = 27;
constexpr int kRowColCursorColumn = 28;
constexpr int kRowColCursorTable = 29;
constexpr int kRowColPromptColumnBorder = 4535;
constexpr int kRowColPromptTable = 4536;
constexpr int kRowColPromptColumn = 4537;
constexpr int kRowColPromptRow = 4538;
constexpr int kRowColPromptRowBorder = 4539;
// The prompt record's kind.
constexpr WORD kRowColPromptKind = 8;
// Selection modes: a row, a column, the whole table.
constexpr int kRowColSelectRow = 2;
constexpr int kRowColSelectColumn = 3;
constexpr int kRowColSelectTable = 5;
// The bar controls refreshed after a selection.
constexpr int kRowColBarControls = 4;
// TableRowHeight's RowHeight: a fixed height.
constexpr LONG kRowColFixedHeight = 2;
// The header font's request.
constexpr LONG kRowColFontHeight = 12;
// A header selection's scroll: 200 units across, within 12 pixels of the column strip's end or
// 9 of the row strip's.
constexpr LONG kRowColScrollStep = 200;
constexpr int kRowColScrollReachColumn = 12;
constexpr int kRowColScrollReachRow = 9;
constexpr LONG kRowColFontWeight = 300;
constexpr BYTE kRowColFontPitch = 0x22;   // variable pitch, Swiss family

// Whether the strip is its frame's column strip (the frame's record, the current one or not).
bool RowColIsColumnStrip(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    return pInfo != nullptr && hWnd == pInfo->columnIndicator;
}

// The table the headers name is the current document's: the strips of a window in the
// background show no headers.
bool RowColFrameIsCurrent(HWND hFrame)
{
    const DOCWNDINFO* pCur = FrmCurDocWndInfo();
    return pCur != nullptr && pCur->frameWnd == hFrame;
}

bool RowColInTable()
{
    return g_eng.pDocCur != nullptr && (g_eng.pDocCur->bTableState & kEngTableIn) != 0;
}

const VIEWSTATE* RowColView()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->view : nullptr;
}

bool RowColMakeResources()
{
    FRMROWCOLRES& r = g_frmRowColRes;
    if (r.hFont == nullptr) {
        LOGFONTA lf{};
        lf.lfHeight = kRowColFontHeight;
        lf.lfWeight = kRowColFontWeight;
        lf.lfCharSet = 0;
        lf.lfQuality = PROOF_QUALITY;
        lf.lfPitchAndFamily = kRowColFontPitch;
        std::strcpy(lf.lfFaceName, "Helv");
        TEXTMETRICA tm{};
        r.hFont = oftCreateDisplayFont(&lf, 255, 0, 13, &tm, nullptr);
        if (r.hFont == nullptr)
            return false;
        r.cyColumnStrip = tm.tmHeight + tm.tmExternalLeading + 4;
        r.cxRowStrip = 4 * tm.tmMaxCharWidth;
    }
    if (r.hbrFace == nullptr)
        r.hbrFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (r.hbrShadow == nullptr)
        r.hbrShadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    if (r.hpenShadow == nullptr)
        r.hpenShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    if (r.hpenHighlight == nullptr)
        r.hpenHighlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    return r.hbrFace != nullptr && r.hbrShadow != nullptr && r.hpenShadow != nullptr && r.hpenHighlight != nullptr;
}

void RowColFreeResources()
{
    FRMROWCOLRES& r = g_frmRowColRes;
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(r.hFont), static_cast<HGDIOBJ>(r.hbrFace), static_cast<HGDIOBJ>(r.hbrShadow),
                      static_cast<HGDIOBJ>(r.hpenShadow), static_cast<HGDIOBJ>(r.hpenHighlight)})
        if (h != nullptr)
            DeleteObject(h);
    const int cWindows = r.cWindows;
    r = FRMROWCOLRES{};
    r.cWindows = cWindows;
}

ATOM RowColRegister()
{
    static ATOM s_atom = 0;
    WNDCLASSA wc{};
    if (s_atom != 0 && GetClassInfoA(nullptr, kRowColClass, &wc))
        return s_atom;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FrmRowColClassProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kRowColClass;
    s_atom = RegisterClassA(&wc);
    return s_atom;
}

HWND RowColCreate(HINSTANCE hInstance, HWND hFrame, WNDPROC pfnProc)
{
    HWND hWnd = CreateWindowExA(0, kRowColClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, hFrame,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRowColId)), hInstance, nullptr);
    if (hWnd == nullptr)
        return nullptr;
    ++g_frmRowColRes.cWindows;
    SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnProc));
    return hWnd;
}

// The table's column edges in the column strip's pixels: the left edge, then each column's right
// edge; answers the count of edges (columns + 1), 0 outside a table.
int RowColColumnEdges(int* pEdges, int cMax)
{
    if (!RowColInTable() || cMax < 1)
        return 0;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const LONG lOrigin = pInfo != nullptr ? FrmRulerOrigin(pInfo->frameWnd, -1, FALSE) : 0;
    const int xOrigin = static_cast<int>(FrmUnitsToPixelsX(lOrigin));
    const int cColumns = std::clamp(g_fmt.cTableColumns, 0, static_cast<int>(kFmtTableMaxColumns));
    LONG lEdge = FmtTableLeftEdge();
    int n = 0;
    pEdges[n++] = g_frmRowColRes.cxRowStrip + static_cast<int>(FrmUnitsToPixelsX(lEdge)) - xOrigin;
    for (int i = 0; i < cColumns && n < cMax; ++i) {
        lEdge += g_fmtTbl.columnDefs[static_cast<size_t>(i)].width;
        pEdges[n++] = g_frmRowColRes.cxRowStrip + static_cast<int>(FrmUnitsToPixelsX(lEdge)) - xOrigin;
    }
    return n;
}

// A displayed row's span in the row strip's pixels: [top, bottom).
struct ROWCOLSPAN {
    int nRow;
    int yTop, yBottom;
    LONG lTop;              // the row's top on the page, 1/1200 inch
};

int RowColRowSpans(ROWCOLSPAN* pSpans, int cMax)
{
    if (!RowColInTable())
        return 0;
    TBLROWSPAN aRows[kTblRowSpansMax] = {};
    const int cRows = TblVisibleRowSpans(aRows, std::min(cMax, kTblRowSpansMax));
    const VIEWSTATE* pView = RowColView();
    const int yOrigin = pView != nullptr ? static_cast<int>(FrmUnitsToPixelsY(pView->lTopPos)) : 0;
    for (int i = 0; i < cRows; ++i) {
        const int yTop = g_frmRowColRes.cyColumnStrip + static_cast<int>(FrmUnitsToPixelsY(aRows[i].lTop)) - yOrigin;
        const int yBottom =
            g_frmRowColRes.cyColumnStrip + static_cast<int>(FrmUnitsToPixelsY(aRows[i].lTop + aRows[i].lHeight)) - yOrigin;
        pSpans[i] = ROWCOLSPAN{aRows[i].nRow, yTop, yBottom, aRows[i].lTop};
    }
    return cRows;
}

int RowColClientExtent(HWND hWnd, bool bWidth)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    return bWidth ? rc.right : rc.bottom;
}

// Sets the cursor and the prompt of a zone; nothing when that cursor is set already.
void RowColSetZone(HWND hWnd, int nCursor, int nPrompt, int x, int y)
{
    if (g_frmRowColMouse.nCursor == nCursor)
        return;
    g_frmRowColMouse.nCursor = nCursor;
    (void)VwSetMouseCursor(nCursor);
    HWND hMain = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    if (nPrompt == 0) {
        (void)VwShowPrompt(hMain, nullptr, kVwPromptRemove, 0);
        return;
    }
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    POINT pt{x, y};
    ClientToScreen(hWnd, &pt);
    POINT ptOrigin{0, 0};
    ClientToScreen(hWnd, &ptOrigin);
    VWPROMPT prompt{};
    prompt.nString = nPrompt;
    if (RowColIsColumnStrip(hWnd)) {
        // A zero-width anchor at the pointer's x, moved down by 1.3 times the strip's height.
        const int dy = rcClient.bottom * 13 / 10;
        prompt.rcItem = RECT{pt.x, ptOrigin.y + dy, pt.x, ptOrigin.y + rcClient.bottom + dy};
    } else {
        prompt.rcItem = RECT{ptOrigin.x, pt.y, ptOrigin.x + rcClient.right, pt.y};
    }
    prompt.wOption1 = kRowColPromptKind;
    (void)VwShowPrompt(hMain, &prompt, 0, 0);
}

// The cursor and prompt of each zone a hit test names.
struct ROWCOLZONE {
    int nHit;
    int nCursor;
    int nPrompt;
};
constexpr ROWCOLZONE kRowColZones[] = {
    {kRowColHitColumnBorder, kRowColCursorColumnBorder, kRowColPromptColumnBorder},
    {kRowColHitColumn, kRowColCursorColumn, kRowColPromptColumn},
    {kRowColHitRowBorder, kRowColCursorRowBorder, kRowColPromptRowBorder},
    {kRowColHitRow, kRowColCursorRow, kRowColPromptRow},
    {kRowColHitCorner, kRowColCursorTable, kRowColPromptTable},
};

void RowColHover(HWND hWnd, int x, int y)
{
    int n = -1;
    const int nHit = RowColIsColumnStrip(hWnd) ? FrmColIndicatorHit(x, y, &n) : FrmRowIndicatorHit(x, y, &n);
    // The corner selects the table only while the insertion point is in one.
    for (const ROWCOLZONE& z : kRowColZones) {
        if (z.nHit != nHit || (nHit == kRowColHitCorner && !RowColInTable()))
            continue;
        RowColSetZone(hWnd, z.nCursor, z.nPrompt, x, y);
        return;
    }
    RowColSetZone(hWnd, kRowColCursorArrow, 0, x, y);
}

// A cell of its own: not covered by a joined neighbour and spanning one column.
bool RowColPlainCell()
{
    return (g_fmt.tblCellSpan & kFmtSpanFlag) == 0 && (g_fmt.tblCellSpan & BYTE(~kFmtSpanFlag)) <= 1;
}

// The insertion point can step between the table's cells: a document text holds the table.
bool RowColCanWalk()
{
    return g_eng.pText != nullptr && TblInTable();
}

// Back into the table when a step left it.
void RowColBackIntoTable()
{
    if (!TblInTable())
        (void)TblBackIntoTable();
}

// Selects the column or row under the point, or the table from the corner.
void RowColSelect(HWND hWnd, int x, int y, bool bExtend)
{
    FRMROWCOLMOUSE& m = g_frmRowColMouse;
    const bool bColumn = RowColIsColumnStrip(hWnd);
    int n = -1;
    const int nHit = bColumn ? FrmColIndicatorHit(x, y, &n) : FrmRowIndicatorHit(x, y, &n);
    if (nHit == kRowColHitCorner) {
        if (bExtend)
            return;
        m.fCorner = TRUE;
        FrmEndSelection();
        CmdSelectOn(kRowColSelectTable, 1);
        TblUpdatePropertyBarState(1);
        FrmUpdateBarControls(kRowColBarControls);
        return;
    }
    if (n < 0)
        return;
    if (bExtend) {
        if (m.fCorner || n == m.nAnchor)
            return;
        // The selection's end goes into that column or row, the selection mode kept.
        if (RowColCanWalk()) {
            if (bColumn)
                (void)FrmGotoColumnCell(n, FALSE);
            else
                (void)FrmGotoRowCell(n, FALSE);
            (void)FmtRefreshAtCursor(0);
        }
        InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
        m.nAnchor = n;
        FrmUpdateBarControls(kRowColBarControls);
        return;
    }
    m.fCorner = FALSE;
    FrmEndSelection();
    // The insertion point goes into the column's or row's first cell of its own, and the
    // selection starts there.
    if (RowColCanWalk()) {
        if (bColumn)
            (void)FrmGotoColumnCell(n, TRUE);
        else
            (void)FrmGotoRowCell(n, TRUE);
        (void)FmtRefreshAtCursor(0);
    }
    CmdSelectOn(bColumn ? kRowColSelectColumn : kRowColSelectRow, 1);
    TblUpdatePropertyBarState(1);
    FrmUpdateBarControls(kRowColBarControls);
    m.nAnchor = n;
}

// The row drag's tip shows the height the row would get.
void RowColShowTipValue(LONG lHeight)
{
    FrmSetDragTipValues(static_cast<WORD>(std::clamp<LONG>(lHeight, 0, 0xFFFE)), kDragTipNoValue);
    FrmShowDragTip(nullptr);
}

// A strip's point in the document window's coordinates.
POINT RowColDocPoint(HWND hWnd, int x, int y)
{
    POINT pt{x, y};
    if (HWND hDoc = FrmRulerDocWindow(); hDoc != nullptr)
        MapWindowPoints(hWnd, hDoc, &pt, 1);
    return pt;
}

// The row border drag's commit: the row's fixed height, at least the least a row may have.
void RowColCommitRowHeight(LONG lHeight)
{
    CQMToken height(kCmdTableRowHeight);
    height.SetParamCount(2);
    height.SetParamInteger(0, kRowColFixedHeight);
    height.SetParamTypeX(1, std::max(FmtMinRowHeight(), lHeight));
    (void)height.Send();
    CQMToken format(kCmdTableFormat);
    (void)format.Send();
}

void RowColOnPress(HWND hWnd, int x, int y, UINT uKeys)
{
    FRMROWCOLMOUSE& m = g_frmRowColMouse;
    const bool bColumn = RowColIsColumnStrip(hWnd);
    m.dwBits |= kRowColButtonDown;
    int n = -1;
    const int nHit = bColumn ? FrmColIndicatorHit(x, y, &n) : FrmRowIndicatorHit(x, y, &n);
    if (nHit == kRowColHitColumnBorder || nHit == kRowColHitRowBorder) {
        m.fBorderPending = TRUE;
        m.nDragRow = n;
        if (!bColumn) {
            FrmRowBorderLine(FrmRulerDocWindow(), y);
            m.yLastBorder = y;
        }
        SendMessageA(hWnd, WM_MOUSEMOVE, uKeys | MK_LBUTTON, MAKELPARAM(x, y));
        return;
    }
    if (nHit == kRowColHitColumn || nHit == kRowColHitRow) {
        m.fCapturePending = TRUE;
        if ((uKeys & MK_SHIFT) != 0 && FrmTableCellSelectionActive()) {
            m.nAnchor = -1;
            RowColSelect(hWnd, x, y, /*bExtend=*/true);
        } else {
            RowColSelect(hWnd, x, y, /*bExtend=*/false);
        }
    } else if (nHit == kRowColHitCorner) {
        RowColSelect(hWnd, x, y, /*bExtend=*/false);
    }
}

// Starts the border drag the press asked for.
void RowColBeginBorderDrag(HWND hWnd, int x, int y)
{
    FRMROWCOLMOUSE& m = g_frmRowColMouse;
    m.fBorderPending = FALSE;
    if (RowColIsColumnStrip(hWnd)) {
        // The border is the ruler's marker at the same document position.
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        const LONG lOrigin = pInfo != nullptr ? FrmRulerOrigin(pInfo->frameWnd, -1, FALSE) : 0;
        const int xScale = x - g_frmRowColRes.cxRowStrip + static_cast<int>(FrmUnitsToPixelsX(lOrigin));
        RULERMARKER* pMarker = FrmRulerHitTest(xScale, 0, FALSE);
        if (pMarker == nullptr) {
            m.dwBits &= ~kRowColButtonDown;
            return;
        }
        FrmBeginMarkerDrag(FrmRulerDocWindow(), pMarker, /*fFromDoc=*/TRUE);
        SetCapture(hWnd);
        m.dwBits |= kRowColBorderDrag | kRowColBorderActive | kRowColCapture;
        return;
    }
    SetCapture(hWnd);
    m.dwBits |= kRowColBorderDrag | kRowColBorderActive | kRowColCapture;
    RowColSetZone(hWnd, kRowColCursorRowBorder, 0, x, y);
    (void)FrmCreateDragTip(FrmRulerDocWindow(), kDragTipThreshold, nullptr, nullptr);
    RowColShowTipValue(FrmRowBorderPosition(y));
}

// A header selection dragged to a strip's end scrolls the view on: the column strip left by 200
// units while the pointer lies left of the document area (over the corner or beyond the strip),
// right by 200 within 12 pixels of its right end; the row strip one line up above the strip, one
// line down within 9 pixels of its bottom. After a scroll a move is posted to the strip, unless
// one waits already, so the selection keeps growing while the pointer stays there.
void RowColAutoScroll(HWND hWnd, int x, int y, UINT uKeys)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->view == nullptr)
        return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    bool fScrolled = false;
    if (RowColIsColumnStrip(hWnd)) {
        LONG dx = 0;
        if (x < g_frmRowColRes.cxRowStrip)
            dx = -kRowColScrollStep;
        else if (x >= rc.right - kRowColScrollReachColumn)
            dx = kRowColScrollStep;
        fScrolled = dx != 0 && EngScrollViewBy(pInfo->view, dx, 0) != FALSE;
    } else {
        const HWND hVBar = pInfo->vBar != nullptr ? pInfo->vBar : FrmRulerDocWindow();
        const LONG lTopBefore = pInfo->view->lTopPos;
        if (y < 0)
            SendMessageA(hVBar, WM_VSCROLL, SB_LINEUP, 0);
        else if (y >= rc.bottom - kRowColScrollReachRow)
            SendMessageA(hVBar, WM_VSCROLL, SB_LINEDOWN, 0);
        fScrolled = pInfo->view->lTopPos != lTopBefore;
    }
    if (!fScrolled)
        return;
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
    MSG msg{};
    if (!PeekMessageA(&msg, hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE))
        PostMessageA(hWnd, WM_MOUSEMOVE, uKeys | MK_LBUTTON, MAKELPARAM(x, y));
}

void RowColOnMove(HWND hWnd, int x, int y, UINT uKeys)
{
    FRMROWCOLMOUSE& m = g_frmRowColMouse;
    if ((m.dwBits & kRowColButtonDown) == 0) {
        RowColHover(hWnd, x, y);
        return;
    }
    if (m.fBorderPending) {
        RowColBeginBorderDrag(hWnd, x, y);
        return;
    }
    if ((m.dwBits & kRowColBorderDrag) != 0) {
        if (RowColIsColumnStrip(hWnd)) {
            const POINT pt = RowColDocPoint(hWnd, x, y);
            FrmDragOnMouseMove(FrmRulerDocWindow(), pt.x, pt.y, /*fFromDoc=*/TRUE);
            return;
        }
        if (y == m.yLastBorder)
            return;
        FrmRowBorderLine(FrmRulerDocWindow(), m.yLastBorder);
        FrmRowBorderLine(FrmRulerDocWindow(), y);
        m.yLastBorder = y;
        RowColShowTipValue(FrmRowBorderPosition(y));
        return;
    }
    if (m.fCapturePending) {
        m.fCapturePending = FALSE;
        SetCapture(hWnd);
        m.dwBits |= kRowColCapture;
    }
    RowColAutoScroll(hWnd, x, y, uKeys);
    RowColSelect(hWnd, x, y, /*bExtend=*/true);
}

void RowColOnRelease(HWND hWnd, int x, int y)
{
    FRMROWCOLMOUSE& m = g_frmRowColMouse;
    m.dwBits &= ~kRowColButtonDown;
    m.fBorderPending = FALSE;
    m.fCapturePending = FALSE;
    if ((m.dwBits & kRowColBorderDrag) != 0) {
        m.dwBits &= ~(kRowColBorderDrag | kRowColBorderActive | kRowColCapture);
        if (GetCapture() == hWnd)
            ReleaseCapture();
        if (RowColIsColumnStrip(hWnd)) {
            const POINT pt = RowColDocPoint(hWnd, x, y);
            FrmEndMarkerDrag(FrmRulerDocWindow(), pt.x, pt.y, /*fFromDoc=*/TRUE, /*fSendUnchanged=*/FALSE);
            return;
        }
        FrmRowBorderLine(FrmRulerDocWindow(), m.yLastBorder);
        FrmDestroyDragTip();
        RowColCommitRowHeight(FrmRowBorderPosition(m.yLastBorder));
        return;
    }
    if ((m.dwBits & kRowColCapture) != 0) {
        m.dwBits &= ~kRowColCapture;
        if (GetCapture() == hWnd)
            ReleaseCapture();
    }
}

// The brushes and pens follow the system colours: the column strip makes them anew before it
// paints.
void RowColRemakeBrushes()
{
    FRMROWCOLRES& r = g_frmRowColRes;
    for (HGDIOBJ* p : {reinterpret_cast<HGDIOBJ*>(&r.hbrFace), reinterpret_cast<HGDIOBJ*>(&r.hbrShadow),
                       reinterpret_cast<HGDIOBJ*>(&r.hpenShadow), reinterpret_cast<HGDIOBJ*>(&r.hpenHighlight)}) {
        if (*p != nullptr)
            DeleteObject(*p);
        *p = nullptr;
    }
}

void RowColLine(HDC hdc, HGDIOBJ hPen, int x1, int y1, int x2, int y2)
{
    const HGDIOBJ hOld = SelectObject(hdc, hPen);
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
    SelectObject(hdc, hOld);
}

int RowColCellState(bool bSelected, bool bCurrent)
{
    if (bSelected)
        return bCurrent ? kRowColCellCurrentSelected : kRowColCellSelected;
    return bCurrent ? kRowColCellCurrent : kRowColCellPlain;
}

// The strip window of the frame's pair, and whether the whole table is selected.
HWND RowColStripOf(HWND hFrame, bool bColumn)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr)
        return nullptr;
    return bColumn ? pInfo->columnIndicator : pInfo->rowIndicator;
}

bool RowColWholeTable()
{
    return g_eng.pDocCur != nullptr && (g_eng.doc.wSelection & kSelTable) == kSelTable;
}

RECT RowColCornerRect()
{
    return RECT{0, 0, g_frmRowColRes.cxRowStrip, g_frmRowColRes.cyColumnStrip};
}

void RowColPaint(HWND hWnd, HDC hdc)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : GetParent(hWnd);
    if (RowColIsColumnStrip(hWnd))
        FrmPaintColIndicator(hdc, hFrame);
    else
        FrmPaintRowIndicator(hdc, hFrame);
}

LRESULT RowColProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int x = static_cast<SHORT>(LOWORD(lParam));
    const int y = static_cast<SHORT>(HIWORD(lParam));
    switch (uMsg) {
    case WM_ERASEBKGND: {
        RECT rc{};
        GetClientRect(hWnd, &rc);
        if (RowColMakeResources())
            FillRect(reinterpret_cast<HDC>(wParam), &rc, g_frmRowColRes.hbrFace);
        return 1;
    }
    case WM_SETCURSOR: return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        RowColPaint(hWnd, hdc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        RowColOnPress(hWnd, x, y, static_cast<UINT>(wParam));
        return 0;
    case WM_MOUSEMOVE: RowColOnMove(hWnd, x, y, static_cast<UINT>(wParam)); break;
    case WM_LBUTTONUP: RowColOnRelease(hWnd, x, y); break;
    case WM_DESTROY:
        if (--g_frmRowColRes.cWindows <= 0) {
            g_frmRowColRes.cWindows = 0;
            RowColFreeResources();
        }
        break;
    default: break;
    }
    return FrmRowColClassProc(hWnd, uMsg, wParam, lParam);
}

}  // namespace

BOOL FrmShowRowColIndicators(HINSTANCE hInstance, HWND hFrame)
{
    DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr || FrmDocWndHasPanes())
        return FALSE;
    if (pInfo->rowIndicator != nullptr && IsWindow(pInfo->rowIndicator))
        return TRUE;
    if (g_frmRowColRes.cWindows == 0 && !RowColMakeResources()) {
        RowColFreeResources();
        return FALSE;
    }
    if (g_eng.wZoomH == 0)
        EngSetZoomScale(100);
    if (RowColRegister() == 0)
        return FALSE;
    HWND hRows = RowColCreate(hInstance, hFrame, FrmRowIndicatorProc);
    HWND hCols = hRows != nullptr ? RowColCreate(hInstance, hFrame, FrmColIndicatorProc) : nullptr;
    if (hCols == nullptr) {
        // One alone is no indicator: both go, and the resources with the last window.
        if (hRows != nullptr)
            DestroyWindow(hRows);
        if (g_frmRowColRes.cWindows == 0)
            RowColFreeResources();
        return FALSE;
    }
    SendMessageA(hRows, WM_SETREDRAW, TRUE, 0);
    SendMessageA(hCols, WM_SETREDRAW, TRUE, 0);
    pInfo->rowIndicator = hRows;
    pInfo->columnIndicator = hCols;
    pInfo->indicatorState = kIndicatorsShown;
    EngSetZoomScale(pInfo->view != nullptr && pInfo->view->wZoom != 0 ? pInfo->view->wZoom : 100);
    FrmLayoutDocWindow(hFrame);
    InvalidateRect(hFrame, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    return TRUE;
}

void FrmHideRowColIndicators()
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (g_frmRowColRes.cWindows == 0)
        RowColFreeResources();
    if (pInfo == nullptr)
        return;
    if (pInfo->indicatorState == kIndicatorsShown) {
        for (HWND h : {pInfo->rowIndicator, pInfo->columnIndicator}) {
            if (h != nullptr && IsWindow(h)) {
                ShowWindow(h, SW_HIDE);
                DestroyWindow(h);
            }
        }
        pInfo->rowIndicator = pInfo->columnIndicator = nullptr;
        pInfo->indicatorState = kIndicatorsNone;
        FrmLayoutDocWindow(pInfo->frameWnd);
        return;
    }
    pInfo->rowIndicator = pInfo->columnIndicator = nullptr;
    pInfo->indicatorState = kIndicatorsNone;
}

void FrmMoveRowColIndicators(HWND hFrame, BOOL fRepaint, RECT* prc)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->rowIndicator == nullptr || pInfo->columnIndicator == nullptr)
        return;
    RECT rcRows{}, rcCols{};
    FrmRowColIndicatorRects(hFrame, &rcRows, &rcCols, prc);
    MoveWindow(pInfo->rowIndicator, rcRows.left, rcRows.top, rcRows.right - rcRows.left, rcRows.bottom - rcRows.top, fRepaint);
    MoveWindow(pInfo->columnIndicator, rcCols.left, rcCols.top, rcCols.right - rcCols.left, rcCols.bottom - rcCols.top,
               fRepaint);
}

int FrmColIndicatorHit(int x, int /*y*/, int* pnColumn)
{
    *pnColumn = -1;
    if (x < g_frmRowColRes.cxRowStrip)
        return kRowColHitCorner;
    int aEdges[kFmtTableMaxColumns + 1] = {};
    const int cEdges = RowColColumnEdges(aEdges, static_cast<int>(std::size(aEdges)));
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const int xEnd = pInfo != nullptr && pInfo->columnIndicator != nullptr ? RowColClientExtent(pInfo->columnIndicator, true)
                                                                           : x + 1;
    for (int i = 0; i + 1 < cEdges; ++i) {
        const int xStart = std::max(aEdges[i], g_frmRowColRes.cxRowStrip);
        const int xStop = std::min(aEdges[i + 1], xEnd);   // exclusive
        if (aEdges[i] >= xEnd)
            break;
        if (x < xStart || x >= xStop)
            continue;
        *pnColumn = i;
        // The first two pixels and the last of a column's span are its borders.
        if (x - aEdges[i] < 2 || x == aEdges[i + 1] - 1)
            return kRowColHitColumnBorder;
        return kRowColHitColumn;
    }
    return kRowColHitNone;
}

int FrmRowIndicatorHit(int /*x*/, int y, int* pnRow)
{
    *pnRow = -1;
    if (y < g_frmRowColRes.cyColumnStrip)
        return kRowColHitCorner;
    ROWCOLSPAN aSpans[kTblRowSpansMax] = {};
    const int cSpans = RowColRowSpans(aSpans, kTblRowSpansMax);
    for (int i = 0; i < cSpans; ++i) {
        const ROWCOLSPAN& s = aSpans[i];
        if (y < std::max(s.yTop, g_frmRowColRes.cyColumnStrip) || y >= s.yBottom)
            continue;
        // The last pixel of a row is its bottom border; its first two belong to the border of
        // the row above (the first row has none above).
        if (y == s.yBottom - 1) {
            *pnRow = s.nRow;
            return kRowColHitRowBorder;
        }
        if (i > 0 && y - s.yTop < 2) {
            *pnRow = aSpans[i - 1].nRow;
            return kRowColHitRowBorder;
        }
        *pnRow = s.nRow;
        return kRowColHitRow;
    }
    return kRowColHitNone;
}

LONG FrmRowBorderPosition(int y)
{
    const VIEWSTATE* pView = RowColView();
    const LONG lScale = std::max<LONG>(1, g_eng.wZoomV);
    const LONG lTopPos = pView != nullptr ? pView->lTopPos : 0;
    const LONG lAt = LONG(y - g_frmRowColRes.cyColumnStrip) * lScale + lTopPos;
    ROWCOLSPAN aSpans[kTblRowSpansMax] = {};
    const int cSpans = RowColRowSpans(aSpans, kTblRowSpansMax);
    LONG lRowTop = lAt;
    for (int i = 0; i < cSpans; ++i)
        if (aSpans[i].nRow == g_frmRowColMouse.nDragRow)
            lRowTop = aSpans[i].lTop;
    return std::max<LONG>(0, lAt - lRowTop);
}

BOOL FrmGotoColumnCell(int nColumn, BOOL fFirstRow)
{
    if (!RowColCanWalk() || nColumn < 0)
        return FALSE;
    const WORD wColumn = WORD(nColumn);
    WORD wRow = fFirstRow || TblCurrentRow() == kTblNoCell ? WORD(0) : TblCurrentRow();
    for (WORD r = wRow; r < kTblNoCell - 1; ++r) {
        (void)TblGotoCell(r, wColumn);
        if (!TblInTable() || TblCurrentRow() != r)
            break;   // past the last row
        if (TblCurrentColumn() == wColumn && RowColPlainCell())
            return TRUE;
    }
    // No cell of its own: the column's cell in the row the walk started from.
    RowColBackIntoTable();
    (void)TblGotoCell(wRow, wColumn);
    RowColBackIntoTable();
    return FALSE;
}

BOOL FrmGotoRowCell(int nRow, BOOL fFirstColumn)
{
    if (!RowColCanWalk() || nRow < 0)
        return FALSE;
    const WORD wRow = WORD(nRow);
    WORD wColumn = fFirstColumn || TblCurrentColumn() == kTblNoCell ? WORD(0) : TblCurrentColumn();
    for (WORD c = wColumn; c < WORD(kFmtTableMaxColumns); ++c) {
        (void)TblGotoCell(wRow, c);
        if (!TblInTable() || TblCurrentRow() != wRow || TblCurrentColumn() < c)
            break;   // past the row's last cell
        if (TblCurrentColumn() == c && RowColPlainCell())
            return TRUE;
    }
    RowColBackIntoTable();
    (void)TblGotoCell(wRow, wColumn);
    RowColBackIntoTable();
    return FALSE;
}

void FrmRefreshRowColIndicators(HWND hFrame)
{
    // What the headers show: the current cell's row and column and the selection.
    struct SHOWN {
        HWND hFrame;
        WORD wRow, wColumn, wSelection;
        bool operator==(const SHOWN&) const = default;
    };
    static SHOWN s_shown{};
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->indicatorState != kIndicatorsShown)
        return;
    const bool bIn = RowColInTable();
    const SHOWN now{hFrame, bIn ? TblCurrentRow() : kTblNoCell, bIn ? TblCurrentColumn() : kTblNoCell,
                    g_eng.pDocCur != nullptr ? g_eng.doc.wSelection : WORD(0)};
    if (now == s_shown)
        return;
    s_shown = now;
    for (HWND h : {pInfo->columnIndicator, pInfo->rowIndicator})
        if (h != nullptr)
            InvalidateRect(h, nullptr, FALSE);
}

void FrmDrawShadowLine(HDC hdc, int x1, int y1, int x2, int y2)
{
    RowColLine(hdc, g_frmRowColRes.hpenShadow, x1, y1, x2, y2);
}

void FrmDrawHeaderCell(HDC hdc, const RECT& rc, LPCSTR pszText, int nState)
{
    const FRMROWCOLRES& r = g_frmRowColRes;
    const bool bSelected = nState == kRowColCellSelected || nState == kRowColCellCurrentSelected;
    FillRect(hdc, &rc, bSelected ? r.hbrShadow : r.hbrFace);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(bSelected ? COLOR_BTNHIGHLIGHT : COLOR_BTNTEXT));
    RECT rcText = rc;
    DrawTextA(hdc, pszText, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const bool bBlackTopLeft = nState == kRowColCellSelected || nState == kRowColCellCurrent;
    const HGDIOBJ hTopLeft = bBlackTopLeft ? GetStockObject(BLACK_PEN) : static_cast<HGDIOBJ>(r.hpenHighlight);
    const HGDIOBJ hBottomRight = nState == kRowColCellPlain ? r.hpenShadow : r.hpenHighlight;
    RowColLine(hdc, hTopLeft, rc.left, rc.bottom - 1, rc.left, rc.top);
    RowColLine(hdc, hTopLeft, rc.left, rc.top, rc.right, rc.top);
    RowColLine(hdc, hBottomRight, rc.right - 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    RowColLine(hdc, hBottomRight, rc.left + 1, rc.bottom - 1, rc.right, rc.bottom - 1);
}

void FrmDrawCornerBox(HDC hdc, const RECT& rc, BOOL fPressed)
{
    const FRMROWCOLRES& r = g_frmRowColRes;
    FillRect(hdc, &rc, fPressed ? r.hbrShadow : r.hbrFace);
    if (fPressed) {
        const HGDIOBJ hBlack = GetStockObject(BLACK_PEN);
        RowColLine(hdc, hBlack, rc.left, rc.bottom - 1, rc.left, rc.top);
        RowColLine(hdc, hBlack, rc.left, rc.top, rc.right - 1, rc.top);
        RowColLine(hdc, hBlack, rc.right - 1, rc.top, rc.right - 1, rc.bottom - 1);
        RowColLine(hdc, hBlack, rc.right - 1, rc.bottom - 1, rc.left, rc.bottom - 1);
        return;
    }
    RowColLine(hdc, r.hpenHighlight, rc.left, rc.bottom - 1, rc.left, rc.top);
    RowColLine(hdc, r.hpenHighlight, rc.left, rc.top, rc.right, rc.top);
    RowColLine(hdc, r.hpenShadow, rc.right - 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
    RowColLine(hdc, r.hpenShadow, rc.left + 1, rc.bottom - 1, rc.right, rc.bottom - 1);
}

namespace {

// A strip's face: filled, with its edge line along the document (the column strip's bottom, the
// row strip's right side). True when its headers are to be drawn: a document is current and the
// strip is its frame's; a strip of a window in the background shows the corner box alone.
bool RowColPaintFace(HDC hdc, HWND hFrame, const RECT& rcClient, bool fColumns)
{
    FillRect(hdc, &rcClient, g_frmRowColRes.hbrFace);
    if (g_eng.pDocCur == nullptr)
        return false;
    if (fColumns)
        FrmDrawShadowLine(hdc, 0, rcClient.bottom - 1, rcClient.right, rcClient.bottom - 1);
    else
        FrmDrawShadowLine(hdc, rcClient.right - 1, 0, rcClient.right - 1, rcClient.bottom);
    if (!RowColFrameIsCurrent(hFrame)) {
        FrmDrawCornerBox(hdc, RowColCornerRect(), FALSE);
        return false;
    }
    return true;
}

}  // namespace

void FrmPaintColIndicator(HDC hdc, HWND hFrame)
{
    const HWND hWnd = RowColStripOf(hFrame, true);
    RECT rcClient{};
    if (hWnd == nullptr || !GetClientRect(hWnd, &rcClient))
        return;
    RowColRemakeBrushes();
    if (!RowColMakeResources())
        return;
    if (!RowColPaintFace(hdc, hFrame, rcClient, true))
        return;
    const HGDIOBJ hOldFont = SelectObject(hdc, g_frmRowColRes.hFont);
    TBLCELLRANGE range{};
    const bool bRange = TblGetSelectedCellRange(&range) != FALSE;
    // Columns count as selected only while the selection covers every row.
    const bool bAllRows = bRange && range.iFirstRow == 0 && range.iLastRow == range.cRows - 1;
    const WORD wCurrent = RowColInTable() ? TblCurrentColumn() : kTblNoCell;
    int aEdges[kFmtTableMaxColumns + 1] = {};
    const int cEdges = RowColColumnEdges(aEdges, static_cast<int>(std::size(aEdges)));
    char szText[16] = {};
    for (int i = 0; i + 1 < cEdges; ++i) {
        if (aEdges[i] >= rcClient.right)
            break;
        TblColumnName(i, szText, sizeof szText);
        const bool bSelected = bAllRows && i >= range.iFirstCol && i <= range.iLastCol;
        const RECT rc{std::max(aEdges[i], g_frmRowColRes.cxRowStrip), 0, aEdges[i + 1], rcClient.bottom};
        FrmDrawHeaderCell(hdc, rc, szText, RowColCellState(bSelected, WORD(i) == wCurrent));
    }
    FrmDrawCornerBox(hdc, RowColCornerRect(), RowColWholeTable() ? TRUE : FALSE);
    SelectObject(hdc, hOldFont);
}

void FrmPaintRowIndicator(HDC hdc, HWND hFrame)
{
    const HWND hWnd = RowColStripOf(hFrame, false);
    RECT rcClient{};
    if (hWnd == nullptr || !GetClientRect(hWnd, &rcClient) || !RowColMakeResources())
        return;
    if (!RowColPaintFace(hdc, hFrame, rcClient, false))
        return;
    const HGDIOBJ hOldFont = SelectObject(hdc, g_frmRowColRes.hFont);
    TBLCELLRANGE range{};
    const bool bRange = TblGetSelectedCellRange(&range) != FALSE;
    // Rows count as selected only while the selection covers every column.
    const bool bAllColumns = bRange && range.iFirstCol == 0 && range.iLastCol == range.cCols - 1;
    const WORD wCurrent = RowColInTable() ? TblCurrentRow() : kTblNoCell;
    ROWCOLSPAN aSpans[kTblRowSpansMax] = {};
    const int cSpans = RowColRowSpans(aSpans, kTblRowSpansMax);
    char szText[16] = {};
    for (int i = 0; i < cSpans; ++i) {
        std::snprintf(szText, sizeof szText, "%d", aSpans[i].nRow + 1);
        const bool bSelected = bAllColumns && aSpans[i].nRow >= range.iFirstRow && aSpans[i].nRow <= range.iLastRow;
        const RECT rc{0, std::max(aSpans[i].yTop, g_frmRowColRes.cyColumnStrip), rcClient.right, aSpans[i].yBottom};
        FrmDrawHeaderCell(hdc, rc, szText, RowColCellState(bSelected, WORD(aSpans[i].nRow) == wCurrent));
    }
    // The strips overlap in the corner: whichever paints last shows the same box.
    FrmDrawCornerBox(hdc, RowColCornerRect(), RowColWholeTable() ? TRUE : FALSE);
    SelectObject(hdc, hOldFont);
}

void FrmRowBorderLine(HWND hDocWnd, int y)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (hDocWnd == nullptr || pInfo == nullptr || pInfo->rowIndicator == nullptr)
        return;
    POINT pt{0, y};
    MapWindowPoints(pInfo->rowIndicator, hDocWnd, &pt, 1);
    RECT rc{};
    GetClientRect(hDocWnd, &rc);
    HDC hdc = GetDC(hDocWnd);
    if (hdc == nullptr)
        return;
    const int nOldRop = SetROP2(hdc, R2_NOTXORPEN);
    const HGDIOBJ hOld = SelectObject(hdc, g_frmRulerRes.hpenGuide != nullptr ? g_frmRulerRes.hpenGuide
                                                                              : GetStockObject(BLACK_PEN));
    MoveToEx(hdc, rc.left, pt.y, nullptr);
    LineTo(hdc, rc.right, pt.y);
    SelectObject(hdc, hOld);
    SetROP2(hdc, nOldRop);
    ReleaseDC(hDocWnd, hdc);
}

LRESULT CALLBACK FrmColIndicatorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return RowColProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK FrmRowIndicatorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return RowColProc(hWnd, uMsg, wParam, lParam);
}

// ---- What the document window asks of the indicators ----

BOOL FrmIndicatorsShown(HWND hFrame)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    return pInfo != nullptr && pInfo->indicatorState == kIndicatorsShown ? TRUE : FALSE;
}

void FrmShowIndicators(HWND hFrame, BOOL fShow)
{
    if (fShow) {
        (void)FrmShowRowColIndicators(AfxGetInstanceHandle(), hFrame);
        return;
    }
    const DOCWNDINFO* pCur = FrmCurDocWndInfo();
    if (pCur != nullptr && pCur->frameWnd == hFrame)
        FrmHideRowColIndicators();
}

BOOL FrmIndicatorsAvailable()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && pInfo->frameWnd != nullptr && !FrmDocWndHasPanes() ? TRUE : FALSE;
}

int TableRowColIndicators(CQMToken* /*pToken*/)
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    if (hFrame == nullptr)
        return kTokFailed;
    const BOOL fShow = FrmIndicatorsShown(hFrame) ? FALSE : TRUE;
    FrmShowIndicators(hFrame, fShow);
    // The choice is kept for the next windows and the next run.
    g_appTableSettings.fIndicators = fShow;
    g_cmdSettingFlags.fTables = 1;
    (void)CmdSaveSettings();
    if (FrmFeatureBarIdOf(hFrame) == kFrmBarFormula)
        TblFormulaBarRefreshShown();
    return 0;
}
