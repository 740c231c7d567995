// revealdraw.cpp: drawing the reveal-codes pane: the layout run for the pane's size and settings,
// the rows drawn off-screen one at a time and copied (rows equal to the previous list's are not
// drawn again), the button painter, the window's size, paint, erase and border, and the line
// services the engine's run writer measures and wraps with.
#include "codes/revealpane.h"

#include "codes/revealsettings.h"
#include "codes/rvcdesc.h"
#include "codes/rvcline.h"
#include "core/app.h"
#include "core/appservices.h"
#include "core/linkwnd.h"
#include "core/settingreaders.h"
#include "core/wndhelpers.h"
#include "display/driver/enginelink.h"
#include "display/viewstate.h"
#include "docwnd/uphooks.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "codes/rvcruns.h"
#include "engine/textstore.h"
#include "format/fonts/screenfonts.h"
#include "format/markgoto.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/seams.h"
#include "platform/maker/tpi/tpi.h"
#include "platform/win/win32.h"

#include <algorithm>
#include <cstring>

// ---- The line services of the run writer ----

RVCGAPS g_rvcGaps;

RVCLINE* RvcLineStartNew(RVCLINE* pLine)
{
    auto* pNew = new RVCLINE;
    pNew->rightLimit = pLine->rightLimit;
    pNew->wrap = pLine->wrap;
    pNew->next = pLine->next;
    pLine->next = pNew;
    return pNew;
}

void RvcLineFreeFollowing(RVCLINE* pLine)
{
    RVCLINE* p = pLine->next;
    pLine->next = nullptr;
    while (p != nullptr) {
        RVCLINE* pNext = p->next;
        delete p;
        p = pNext;
    }
}

UINT RvcLineSplit(const RVCLINE* /*pLine*/, BYTE bSet, const BYTE* pBytes, UINT n, LONG lRoom, RVCWIDTHFN pfnWidth)
{
    const UINT uStep = bSet == 0 ? 1 : 2;
    // Binary search over whole characters: lo fits, hi does not.
    UINT lo = 0;
    UINT hi = n / uStep + 1;
    while (hi - lo > 1) {
        const UINT mid = (lo + hi) / 2;
        if (pfnWidth(bSet, pBytes, mid * uStep) <= lRoom)
            lo = mid;
        else
            hi = mid;
    }
    UINT uFit = lo * uStep;
    // A run of set 0 is UTF-8: a character's bytes stay together.
    while (bSet == 0 && uFit > 0 && uFit < n && (pBytes[uFit] & 0xC0) == 0x80)
        --uFit;
    // A word is not cut where a space before it leaves something on the line.
    if (bSet == 0 && uFit < n) {
        for (UINT i = uFit; i > 0; --i) {
            if (pBytes[i - 1] == ' ') {
                uFit = i;
                break;
            }
        }
    }
    return uFit;
}

void RvcLineRegisterEnd(RVCLINE* pLine, LONG x)
{
    pLine->elementEnds.push_back(x);
}

HDC RvcRunDC()
{
    if (g_dspReveal.hdcMem != nullptr)
        return g_dspReveal.hdcMem;
    static HDC s_hdc = CreateCompatibleDC(nullptr);
    return s_hdc;
}

HGDIOBJ RvcRunFont(BYTE /*bSet*/)
{
    if (g_dspReveal.hFont != nullptr)
        return g_dspReveal.hFont;
    return GetStockObject(ANSI_VAR_FONT);
}

// ---- Drawing ----

namespace {

WORD DrawGetW(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

// The measures of the pane: row height H, pointed end A, diamond B.
struct RVCMEASURES {
    int h, a, b;
};
RVCMEASURES DrawMeasures()
{
    const DSPREVEALFONT& r = g_dspReveal;
    return RVCMEASURES{std::max(r.rcRowHeight, 8), std::max(r.rcCodeInset, 3), std::max(r.rcLineHeight, 3)};
}

COLORREF DrawTextColour()
{
    const APPREVEALSETTINGS& s = g_appRevealSettings;
    if (s.fSystemColors == 0 && s.dwTextColor != 0xFFFFFFFF)
        return COLORREF(s.dwTextColor);
    return GetSysColor(COLOR_BTNTEXT);
}

COLORREF DrawBackColour()
{
    const APPREVEALSETTINGS& s = g_appRevealSettings;
    if (s.fSystemColors == 0 && s.dwBackgroundColor != 0xFFFFFFFF)
        return COLORREF(s.dwBackgroundColor);
    return GetSysColor(COLOR_BTNFACE);
}

// The text of a run: set 0 bytes as they stand; wide characters through their Unicode forms.
std::string DrawRunText(BYTE bSet, const BYTE* p, UINT n)
{
    if (bSet == 0)
        return std::string(reinterpret_cast<const char*>(p), n);
    std::vector<WCHAR16> aw;
    for (UINT i = 0; i + 1 < n; i += 2) {
        const BYTE lo = bSet == BYTE(kRvcEscWideLowZero) ? 0 : p[i];
        aw.push_back(WCHAR16(lo | (p[i + 1] << 8)));
    }
    aw.push_back(0);
    char sz[kTpiAnsiBuffMax];
    (void)TpiQmToAnsiBuff(aw.data(), sz, sizeof sz);
    return sz;
}

void DrawOneRow(HDC hdcMem, const RVCROW& row, LONG lOrigin, int cx, const RVCMEASURES& m, HBRUSH hbrBack)
{
    const RECT rc{0, 0, cx, m.h + 1};
    FillRect(hdcMem, &rc, hbrBack);
    SetBkMode(hdcMem, TRANSPARENT);
    const BYTE* p = row.p;
    LONG lLabelRight = -1;
    size_t i = 0;
    while (i < row.cb) {
        const BYTE k = p[i];
        if (k == kRvcListRun) {
            const LONG x = DrawGetW(p + i + 2);
            const UINT n = DrawGetW(p + i + 4);
            if (n != 0) {
                const bool bLabel = x < lLabelRight;
                SetTextColor(hdcMem, bLabel ? GetSysColor(COLOR_BTNTEXT) : DrawTextColour());
                const std::string str = DrawRunText(p[i + 1], p + i + 6, n);
                TextOutA(hdcMem, int(x - lOrigin), 3, str.c_str(), int(str.size()));
            }
            i += 6 + n;
            continue;
        }
        if (k == kRvcListButton || k == kRvcListSelEnd) {
            const WORD wLeft = DrawGetW(p + i + 2);
            const WORD wRight = DrawGetW(p + i + 4);
            const DWORD dwShape = p[i + 1] == kRvcShapeStart ? kRvcItemPairStart
                                  : p[i + 1] == kRvcShapeEnd ? kRvcItemPairEnd
                                                             : 0;
            const int left = wLeft == kRvcContinued ? kRvcContinued : int(wLeft - lOrigin);
            const int right = wRight == kRvcContinued ? kRvcContinued : int(wRight - lOrigin);
            (void)RvcDrawButton(hdcMem, left, 0, right, dwShape, FALSE);
            lLabelRight = wRight == kRvcContinued ? 0x7FFFFFFF : LONG(wRight);
            i += 6;
            continue;
        }
        const LONG x = DrawGetW(p + i + 1) - lOrigin;
        if (k == kRvcListCursor) {
            HBRUSH hbrRed = CreateSolidBrush(RGB(255, 0, 0));
            HPEN hPen = CreatePen(PS_SOLID, 1, DrawTextColour());
            HGDIOBJ hOldBrush = SelectObject(hdcMem, hbrRed != nullptr ? hbrRed : GetSysColorBrush(COLOR_3DDKSHADOW));
            HGDIOBJ hOldPen = SelectObject(hdcMem, hPen);
            Rectangle(hdcMem, int(x), 4, int(x + m.a), m.h - 2);
            SelectObject(hdcMem, hOldPen);
            SelectObject(hdcMem, hOldBrush);
            DeleteObject(hPen);
            if (hbrRed != nullptr)
                DeleteObject(hbrRed);
        } else if (k == kRvcListDiamond) {
            HPEN hPen = CreatePen(PS_SOLID, 1, DrawTextColour());
            HGDIOBJ hOldPen = SelectObject(hdcMem, hPen);
            HGDIOBJ hOldBrush = SelectObject(hdcMem, GetStockObject(NULL_BRUSH));
            const int b = m.b;
            const POINT apt[4] = {{int(x) + b / 2, 6}, {int(x) + b - 1, 6 + b / 2}, {int(x) + b / 2, b + 5}, {int(x), 6 + b / 2}};
            Polygon(hdcMem, apt, 4);
            SelectObject(hdcMem, hOldBrush);
            SelectObject(hdcMem, hOldPen);
            DeleteObject(hPen);
        }
        i += 3;
    }
}

bool DrawSameRow(const RVCROW& a, const RVCROW& b)
{
    return a.cb == b.cb && a.dwStart == b.dwStart && std::memcmp(a.p, b.p, a.cb) == 0;
}

// Keeps the new list in the record, its buffer grown in steps of 512 bytes; false (the error
// reported) when it cannot grow.
bool DrawStoreList(RCWSTATE* pRec, const std::vector<BYTE>& list)
{
    if (pRec->pList == nullptr || pRec->dwValue < list.size()) {
        DWORD cb = std::max<DWORD>(pRec->dwValue, kRvcListStep);
        while (cb < list.size())
            cb += kRvcListStep;
        void* p = pRec->pList == nullptr ? HeapAlloc(AppHeap(), 0, cb) : HeapReAlloc(AppHeap(), 0, pRec->pList, cb);
        if (p == nullptr) {
            RvcReportNoMemory();
            return false;
        }
        pRec->pList = static_cast<BYTE*>(p);
        pRec->dwValue = cb;
    }
    std::memcpy(pRec->pList, list.data(), list.size());
    pRec->cbList = DWORD(list.size());
    return true;
}

}  // namespace

RVCLAYOUTIN RvcLayoutInput(const RCWSTATE* pRec)
{
    const RVCMEASURES m = DrawMeasures();
    const APPREVEALSETTINGS& s = g_appRevealSettings;
    RVCLAYOUTIN in;
    in.width = pRec->width;
    in.rowsVisible = pRec->rowsVisible;
    in.fWrap = s.fWrapAtWindow != 0;
    in.fDiamonds = s.fSpacesAsDiamonds != 0;
    in.originX = pRec->originX;
    in.dwCursor = EngTextCursorOffset();
    in.nInset = m.a;
    in.nDiamond = m.b;
    const RCWSHARED* pShared = RcwShared();
    in.pszSelEnd = pShared != nullptr ? pShared->szSelectionEnd : "";
    if (g_eng.doc.wSelection != 0) {
        if (const ENGMARK* pAnchor = EngMarkSlot(g_eng.doc.hSelAnchor); pAnchor != nullptr) {
            const DWORD dwLength = EngTextLength();
            if (pAnchor->dwDist <= dwLength)
                in.lAnchor = LONG(dwLength - pAnchor->dwDist);
        }
    }
    return in;
}

void RvcDrawPane(HWND hWnd, RCWSTATE* pRec, HDC hdc, BOOL fPaint)
{
    if (g_dspReveal.hdcMem == nullptr)
        DspSetupRevealCodesFont(GetDesktopWindow());
    const RVCMEASURES m = DrawMeasures();
    g_rvc.fDetail = g_appRevealSettings.fCodesInDetail != 0;
    const bool bCaret = pRec->hFocusWnd != nullptr && GetFocus() == hWnd;
    if (bCaret)
        HideCaret(hWnd);
    if (fPaint)
        pRec->originX = 0;
    const int nOldOrigin = pRec->originX;
    RVCLAYOUTIN in = RvcLayoutInput(pRec);
    if (!in.fWrap) {
        pRec->originX = RvcScrollToCursor(in, pRec->originX);
        in.originX = pRec->originX;
    } else {
        pRec->originX = 0;
        in.originX = 0;
    }
    RVCLAYOUTOUT out;
    RvcBuildDisplayList(in, RvcFindFirstRow(in.dwCursor, std::max(1, in.rowsVisible / 2)), out);
    RvcClearHitCache();

    const std::vector<RVCROW> rowsNew = RvcListRows(out.list.data(), out.list.size());
    const std::vector<RVCROW> rowsOld =
        fPaint || pRec->pList == nullptr ? std::vector<RVCROW>{} : RvcListRows(pRec->pList, pRec->cbList);
    HDC hdcMem = g_dspReveal.hdcMem;
    HBRUSH hbrBack = CreateSolidBrush(DrawBackColour());
    if (hbrBack == nullptr)
        hbrBack = GetSysColorBrush(COLOR_BTNFACE);
    HGDIOBJ hOldFont = SelectObject(hdcMem, RvcRunFont(0));
    const int pitch = m.h + 1;
    int xCaret = -1, yCaret = 0;
    for (size_t i = 0; i < rowsNew.size(); ++i) {
        const int y = int(i) * pitch;
        // A row the same as before, seen from the same origin, is on the screen already.
        if (!fPaint && i < rowsOld.size() && DrawSameRow(rowsNew[i], rowsOld[i]) && pRec->originX == nOldOrigin)
            continue;
        DrawOneRow(hdcMem, rowsNew[i], pRec->originX, pRec->width, m, hbrBack);
        BitBlt(hdc, 0, y, pRec->width, pitch, hdcMem, 0, 0, SRCCOPY);
    }
    // The caret stands at the cursor block.
    for (size_t i = 0; i < rowsNew.size() && xCaret < 0; ++i) {
        for (size_t j = 0; j + 3 <= rowsNew[i].cb;) {
            const BYTE k = rowsNew[i].p[j];
            if (k == kRvcListCursor) {
                xCaret = DrawGetW(rowsNew[i].p + j + 1) - pRec->originX + 1;
                yCaret = int(i) * pitch + 5;
                break;
            }
            j += k == kRvcListRun ? 6 + DrawGetW(rowsNew[i].p + j + 4) : (k == kRvcListButton || k == kRvcListSelEnd) ? 6 : 3;
        }
    }
    const RECT rcBelow{0, int(rowsNew.size()) * pitch, pRec->width, std::max(pRec->height, int(rowsNew.size()) * pitch)};
    if (rcBelow.bottom > rcBelow.top)
        FillRect(hdc, &rcBelow, hbrBack);
    SelectObject(hdcMem, hOldFont);
    DeleteObject(hbrBack);
    if (DrawStoreList(pRec, out.list)) {
        pRec->rowsLaidOut = out.rows;
        pRec->full = out.fFull;
        pRec->rowFull = out.fRowFull;
    }
    if (bCaret) {
        if (xCaret >= 0)
            SetCaretPos(xCaret, yCaret);
        ShowCaret(hWnd);
    }
}

HRGN RvcDrawButton(HDC hdc, int left, int y, int right, DWORD dwShape, BOOL fRegion)
{
    const RVCMEASURES m = DrawMeasures();
    const bool bLeftOpen = left == int(kRvcContinued);
    const bool bRightOpen = right == int(kRvcContinued);
    const int l = bLeftOpen ? 0 : left;
    int r = right;
    if (bRightOpen) {
        RECT rc{};
        const HWND hWnd = WindowFromDC(hdc);
        if (hWnd != nullptr)
            GetClientRect(hWnd, &rc);
        r = rc.right > 0 ? rc.right : GetSystemMetrics(SM_CXSCREEN);
    }
    const int top = y + 1;
    const int bottom = y + 1 + m.h - 1;
    const int a = m.a;
    // The outline: a rectangle, or six corners with the pointed end cut by A pixels.
    POINT apt[6];
    int n = 0;
    if ((dwShape & kRvcItemPairStart) != 0) {
        apt[n++] = {l, top};
        apt[n++] = {r - a, top};
        apt[n++] = {r, (top + bottom) / 2};
        apt[n++] = {r - a, bottom};
        apt[n++] = {l, bottom};
    } else if ((dwShape & kRvcItemPairEnd) != 0) {
        apt[n++] = {l + a, top};
        apt[n++] = {r, top};
        apt[n++] = {r, bottom};
        apt[n++] = {l + a, bottom};
        apt[n++] = {l, (top + bottom) / 2};
    } else {
        apt[n++] = {l, top};
        apt[n++] = {r, top};
        apt[n++] = {r, bottom};
        apt[n++] = {l, bottom};
    }
    HGDIOBJ hOldBrush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, apt, n);
    // Bevel: highlight inside the top and left, shadow inside the bottom and right.
    HPEN hHi = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN hSh = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    SelectObject(hdc, hHi);
    MoveToEx(hdc, apt[0].x + 1, top + 1, nullptr);
    LineTo(hdc, apt[1].x - 1, top + 1);
    if (!bLeftOpen && (dwShape & kRvcItemPairEnd) == 0) {
        MoveToEx(hdc, l + 1, top + 1, nullptr);
        LineTo(hdc, l + 1, bottom);
    }
    SelectObject(hdc, hSh);
    MoveToEx(hdc, l + 1, bottom - 1, nullptr);
    LineTo(hdc, r - ((dwShape & kRvcItemPairStart) != 0 ? a : 1), bottom - 1);
    if (!bRightOpen && (dwShape & kRvcItemPairStart) == 0) {
        MoveToEx(hdc, r - 1, top + 1, nullptr);
        LineTo(hdc, r - 1, bottom);
    }
    // The black outline, open on a continued side.
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    for (int i = 0; i < n; ++i) {
        const POINT p0 = apt[i];
        const POINT p1 = apt[(i + 1) % n];
        const bool bVertical = p0.x == p1.x;
        if (bVertical && p0.x == l && bLeftOpen)
            continue;
        if (bVertical && p0.x == r && bRightOpen)
            continue;
        MoveToEx(hdc, p0.x, p0.y, nullptr);
        LineTo(hdc, p1.x, p1.y);
    }
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    DeleteObject(hHi);
    DeleteObject(hSh);
    if (!fRegion)
        return nullptr;
    for (int i = 0; i < n; ++i) {
        apt[i].x += apt[i].x > (l + r) / 2 ? 1 : 0;
        apt[i].y += apt[i].y > (top + bottom) / 2 ? 1 : 0;
    }
    return CreatePolygonRgn(apt, n, ALTERNATE);
}

// ---- The window ----

namespace {

void DrawOnSize(HWND hWnd, RCWSTATE* pRec, int cx, int cy)
{
    const RVCMEASURES m = DrawMeasures();
    pRec->width = cx;
    pRec->height = cy;
    pRec->fSized = TRUE;
    BOOL fPartial = FALSE;
    pRec->rowsVisible = RvcRowsForHeight(cy, m.h + 1, &fPartial);
    pRec->partialRow = fPartial ? 1 : 0;
    if (pRec->hFocusWnd == nullptr && IsWindowVisible(hWnd)) {
        // The pane's share is the one the frame laid it out by: 100 less its tracker bar's word
        // (the splitter's place in percent). Worked out again from pixels, each layout's
        // rounding and the bars above the document moved it a little every time.
        int nShare = -1;
        if (cy >= m.h + 1) {
            const FRMWNDEXTRA* pExtra = FrmWndExtra(pRec->hFrame);
            const int nWord = pExtra != nullptr && pExtra->hTrackerBar != nullptr
                                  ? int(GetWindowWord(pExtra->hTrackerBar, kFrmTrackerWordShare))
                                  : 0;
            if (nWord > 0 && nWord < 100)
                nShare = 100 - nWord;
        }
        RvcNotePaneSize(cy > 0, nShare);
    }
    pRec->cbList = 0;   // laid out again at the next paint
    // The next paint reads the text at the cursor: a cursor moved without the formatter has its
    // line laid out first, the cursor kept where it is.
    if (IsWindowVisible(hWnd) && g_eng.pDocCur != nullptr && (g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0) {
        const BYTE hHere = EngMarkSave();
        EngReformatLine();
        EngMarkGoto(hHere);
        EngMarkFree(hHere);
    }
}

// The border: a sunken edge round the window; beside the document's vertical bar the right side
// stays open and the edge stops that bar's edge short of it.
void DrawOnNcPaint(HWND hWnd, const RCWSTATE* pRec)
{
    HDC hdc = GetWindowDC(hWnd);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    OffsetRect(&rc, -rc.left, -rc.top);
    UINT uSides = BF_RECT;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(pRec->hFrame);
    if (pInfo != nullptr && AppCanEditDocument(pInfo->vBar)) {
        uSides = BF_LEFT | BF_TOP | BF_BOTTOM;
        rc.right -= GetSystemMetrics(SM_CYEDGE);
    }
    DrawEdge(hdc, &rc, EDGE_SUNKEN, uSides);
    ReleaseDC(hWnd, hdc);
}

void DrawOnPaint(HWND hWnd, RCWSTATE* pRec)
{
    PAINTSTRUCT ps{};
    // While the object layer waits in a DDE request the pane only validates, keeping what it
    // shows, and is drawn again at its next refresh.
    if (EngCallHook(g_wndUpHooks.pfnFrmDdeCallActive, FALSE)) {
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        pRec->bFlags &= BYTE(~kRcwFlagUpToDate);
        return;
    }
    HDC hdc = BeginPaint(hWnd, &ps);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(pRec->hFrame);
    // The pane of a window other than the current one shows that window's own document: the
    // current document is the current window's (or a sub-document edited in it). It is made
    // current for the drawing, as the window's page pane is for its paint.
    DOCSTATE* const hBefore = g_eng.hDocCurrent;
    DOCSTATE* const hOwn = pInfo != nullptr && pInfo->view != nullptr ? pInfo->view->hDoc : nullptr;
    const bool fOther = hOwn != nullptr && hOwn != hBefore && pInfo != FrmCurDocWndInfo();
    const bool fOwnCurrent = !fOther || EngSelectDocument(hOwn) != nullptr;
    if (hdc != nullptr && fOwnCurrent && DspPaintSuppressed() == 0 && !AppModalFlag() && hOwn != nullptr &&
        g_eng.pText != nullptr) {
        RvcDrawPane(hWnd, pRec, hdc, /*fPaint=*/TRUE);
        pRec->bChanges = 0;
        pRec->bFlags |= kRcwFlagUpToDate;
        if (fOther && hBefore != nullptr)
            (void)EngSelectDocument(hBefore);
    } else if (hdc != nullptr) {
        if (fOther && hBefore != nullptr && g_eng.hDocCurrent != hBefore)
            (void)EngSelectDocument(hBefore);
        HBRUSH hbr = CreateSolidBrush(DrawBackColour());
        FillRect(hdc, &ps.rcPaint, hbr != nullptr ? hbr : GetSysColorBrush(COLOR_BTNFACE));
        if (hbr != nullptr)
            DeleteObject(hbr);
    }
    EndPaint(hWnd, &ps);
}

}  // namespace

LRESULT CRevealCodesWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pRec = reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(m_hWnd, GWLP_USERDATA));
    if (pRec != nullptr) {
        switch (message) {
        case WM_SIZE:
            DrawOnSize(m_hWnd, pRec, LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_PAINT:
            DrawOnPaint(m_hWnd, pRec);
            return 0;
        case WM_NCPAINT:
            DrawOnNcPaint(m_hWnd, pRec);
            return 0;
        case WM_DESTROY:
            // The window's handle may come back for another window: the mouse forgets it.
            RvcMouseForgetWindow(m_hWnd);
            break;
        case WM_ERASEBKGND: {
            RECT rc{};
            ::GetClientRect(m_hWnd, &rc);
            HBRUSH hbr = CreateSolidBrush(DrawBackColour());
            FillRect(reinterpret_cast<HDC>(wParam), &rc, hbr != nullptr ? hbr : GetSysColorBrush(COLOR_BTNFACE));
            if (hbr != nullptr)
                DeleteObject(hbr);
            return 1;
        }
        default: {
            LRESULT lr = 0;
            if (RvcPaneMouseMessage(m_hWnd, message, wParam, lParam, &lr))
                return lr;
            break;
        }
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
