// vscroll.cpp: the virtual-scroll grids: shape and scroll range, painting through the owner's
// callback, the selection frame, keys, the scroll bar and the mouse.
#include "bars/controls/vscroll.h"

#include "platform/win/cursor.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <algorithm>

namespace {

// One grid's state. Each window keeps its own client size and scroll maximum, so two grids of
// one class on a dialog do not share them.
struct VSGRID {
    bool fOutline = false;
    int cRows = 1, cColumns = 4;
    int cxCell = 0, cyCell = 0;
    // -1 means no cell is selected.
    int iSelection = 0;
    int yOffset = 0;              // scroll position x cell height
    bool fCaptured = false;
    // Kept by DrawFrame and read by Select, which erases an old frame only when one is on the
    // screen.
    bool fFrameShown = false;
    bool fPressHit = false;       // the last press hit a cell (outline array's double click)
    UINT uDataId = 0;
    HWND hDataList = nullptr;
    VSDRAWPROC pfnDraw = nullptr;
    // Followed by the outline array only; while false its wells are painted without calling the
    // draw callback.
    bool fEnabled = true;
    SIZE client{};
    // The highest row that may stand at the top; 0 when all rows fit.
    int nScrollMax = 0;
};

// The pointer is there from WM_NCCREATE until WM_NCDESTROY; outside that span the result is null
// and callers must test it.
VSGRID* GridOf(HWND hWnd)
{
    return reinterpret_cast<VSGRID*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

// The count is asked from the data list each time and not cached. A missing or destroyed list
// counts as empty, and an error answer of -1 is raised to 0.
int ItemCount(const VSGRID& g)
{
    if (g.hDataList == nullptr || !IsWindow(g.hDataList))
        return 0;
    return std::max(0, int(SendMessageA(g.hDataList, LB_GETCOUNT, 0, 0)));
}

// The division drops the remainder: a client 203 pixels wide with 4 columns gives cells 50 wide
// and 3 spare pixels at the right.
void Resize(VSGRID& g)
{
    g.cxCell = g.cColumns > 0 ? g.client.cx / g.cColumns : 0;
    g.cyCell = g.cRows > 0 ? g.client.cy / g.cRows : 0;
}

// Gives client coordinates, so a cell scrolled off the top has a negative y. With 4 columns, cells
// of 50 by 40 and yOffset 40, cell 6 is column 2 of row 1 and starts at (100, 0). The column count
// must not be zero.
RECT CellRect(const VSGRID& g, int i)
{
    const int x = (i % g.cColumns) * g.cxCell;
    const int y = (i / g.cColumns) * g.cyCell - g.yOffset;
    return RECT{x, y, x + g.cxCell, y + g.cyCell};
}

// Only the vertical position is tested, because the grid does not scroll sideways. DrawFrame gives
// no frame to a cell that is cut off at the top or bottom.
bool WhollyVisible(const VSGRID& g, int i)
{
    if (i < 0 || g.cColumns <= 0)
        return false;
    const RECT rc = CellRect(g, i);
    return rc.top >= 0 && rc.bottom <= g.client.cy;
}

// Draws the outline of rc with a solid pen nWidth pixels wide, leaving the inside as it is.
void FrameWithPen(HDC hdc, const RECT& rc, int nWidth, COLORREF cr)
{
    const HPEN hPen = CreatePen(PS_SOLID, nWidth, cr);
    const HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    const HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    // The old objects are selected back first, since a pen must not be deleted while it is
    // selected into a device context.
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
}

// Draws directly on the window through its own device context, so it also works outside WM_PAINT.
// The outline array erases its frame by invalidating the cell and letting Paint redraw it; the
// list box draws over the frame in white.
void DrawFrame(HWND hWnd, VSGRID& g, bool fShow)
{
    if (!WhollyVisible(g, g.iSelection)) {
        g.fFrameShown = false;
        return;
    }
    RECT rc = CellRect(g, g.iSelection);
    if (g.fOutline) {
        if (!fShow) {
            // The pen is centred on the cell's edge, so up to 2 pixels of a 4-pixel frame lie
            // outside the cell and must be invalidated too.
            InflateRect(&rc, 2, 2);
            InvalidateRect(hWnd, &rc, TRUE);
            g.fFrameShown = false;
            return;
        }
        const HDC hdc = GetDC(hWnd);
        // With a black window colour the frame is 4 pixels wide instead of 2.
        FrameWithPen(hdc, rc, GetSysColor(COLOR_WINDOW) == 0 ? 4 : 2, GetSysColor(COLOR_HIGHLIGHT));
        if (GetFocus() == hWnd) {
            RECT rcFocus = rc;
            InflateRect(&rcFocus, -5, -5);
            DrawFocusRect(hdc, &rcFocus);
        }
        ReleaseDC(hWnd, hdc);
        g.fFrameShown = true;
        return;
    }
    // Moved by one pixel so that the 2-pixel pen does not spill over the cell's top and left
    // edges.
    OffsetRect(&rc, 1, 1);
    const HDC hdc = GetDC(hWnd);
    // White is also the colour Paint fills the list box with, so drawing the same outline in it
    // removes the frame without a repaint.
    FrameWithPen(hdc, rc, 2, fShow ? GetSysColor(COLOR_ACTIVECAPTION) : RGB(255, 255, 255));
    ReleaseDC(hWnd, hdc);
    g.fFrameShown = fShow;
}

// A sunken well around a cell of the outline array.
void DrawWell(HDC hdc, RECT rc)
{
    // LineTo leaves out its end point: the left edge, drawn upwards, stops just short of the top
    // corner, which the top edge then fills.
    auto line = [hdc](int x1, int y1, int x2, int y2, int nColor) {
        const HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(nColor));
        const HGDIOBJ hOld = SelectObject(hdc, hPen);
        MoveToEx(hdc, x1, y1, nullptr);
        LineTo(hdc, x2, y2);
        SelectObject(hdc, hOld);
        DeleteObject(hPen);
    };
    // Three rings, each one pixel thick, are drawn from the outside inwards. Paint insets the
    // callback's rectangle by the same 3 pixels, so change both together.
    FrameRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    InflateRect(&rc, -1, -1);
    line(rc.left, rc.bottom - 1, rc.left, rc.top, COLOR_BTNSHADOW);
    line(rc.left, rc.top, rc.right, rc.top, COLOR_BTNSHADOW);
    // The light lines come after the dark ones and so take the two corners they share.
    line(rc.right - 1, rc.top, rc.right - 1, rc.bottom, COLOR_BTNHIGHLIGHT);
    line(rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, COLOR_BTNHIGHLIGHT);
    InflateRect(&rc, -1, -1);
    line(rc.left, rc.bottom - 1, rc.left, rc.top, COLOR_3DDKSHADOW);
    line(rc.left, rc.top, rc.right, rc.top, COLOR_3DDKSHADOW);
    line(rc.right - 1, rc.top, rc.right - 1, rc.bottom, COLOR_3DLIGHT);
    line(rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, COLOR_3DLIGHT);
}

// Rows are walked in unscrolled grid coordinates: cells above the paint rectangle only advance the
// item index, and the walk ends at the first row below it. The cost of a repaint in callback calls
// thus depends on the visible area, not on the length of the list.
void Paint(HWND hWnd, VSGRID& g)
{
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hWnd, &ps);
    const HCURSOR hOldCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    RECT rcClient{};
    GetClientRect(hWnd, &rcClient);
    FillRect(hdc, &ps.rcPaint, g.fOutline ? GetSysColorBrush(COLOR_BTNFACE) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!g.fOutline && g.fFrameShown)
        g.fFrameShown = false;   // the list box's frame is drawn again after the cells
    // The paint rectangle in grid coordinates: moved down by the scroll offset.
    RECT rcPaint = ps.rcPaint;
    // With cells 40 high, yOffset 80 and a paint rectangle from 0 to 40, rows are compared with 80
    // to 120, so only row 2 is drawn.
    OffsetRect(&rcPaint, 0, g.yOffset);
    int cItems = ItemCount(g);
    if (g.cxCell > 0 && g.cyCell > 0) {
        int i = 0;
        for (int y = 0; i < cItems; y += g.cyCell) {
            if (y >= rcPaint.bottom)
                break;                       // the first row below the paint rectangle
            for (int x = 0; x + g.cxCell <= rcClient.right && i < cItems; x += g.cxCell, ++i) {
                if (y + g.cyCell <= rcPaint.top)
                    continue;                // a row above the paint rectangle: only counted
                RECT rc{x, y - g.yOffset, x + g.cxCell, y - g.yOffset + g.cyCell};
                if (g.fOutline)
                    DrawWell(hdc, rc);
                // A disabled outline array, or a grid with no callback yet, skips the picture but
                // has already drawn its wells if it has them.
                if (g.pfnDraw == nullptr || (g.fOutline && !g.fEnabled))
                    continue;
                DRAWITEMSTRUCT dis{};
                dis.CtlID = g.uDataId;
                dis.itemID = UINT(i);
                dis.hDC = hdc;
                dis.rcItem = rc;
                if (g.fOutline)
                    InflateRect(&dis.rcItem, -3, -3);
                g.pfnDraw(g.hDataList, &dis);
                // The callback may have changed the list.
                cItems = ItemCount(g);
            }
        }
    }
    SetCursor(hOldCursor);
    EndPaint(hWnd, &ps);
    // DrawFrame uses a device context that is not clipped to the painted area, so it can draw the
    // whole frame after a partial repaint. The list box shows its frame only while it has the
    // focus.
    if (g.fOutline || GetFocus() == hWnd)
        DrawFrame(hWnd, g, true);
}

// Takes a row number, not pixels, and keeps yOffset and the scroll bar in step. Callers pass a row
// already within range.
void SetOffset(HWND hWnd, VSGRID& g, int nPos)
{
    const int yNew = nPos * g.cyCell;
    if (yNew == g.yOffset)
        return;
    const int dy = g.yOffset - yNew;
    g.yOffset = yNew;
    SetScrollPos(hWnd, SB_VERT, nPos, TRUE);
    // Old pixels are moved only when some of them stay in view: with 2 rows of 40 pixels, a move
    // of one row scrolls the picture, while a move of two rows is only invalidated.
    if (std::abs(dy) < g.cRows * g.cyCell)
        ScrollWindow(hWnd, 0, dy, nullptr, nullptr);
    InvalidateRect(hWnd, nullptr, TRUE);
}

// Scrolls by the fewest rows that show the selection. With 4 columns, 3 visible rows and row 0 on
// top, cell 17 is in row 4, so the new top row is 4 - 3 + 1 = 2.
void ScrollIntoView(HWND hWnd, VSGRID& g)
{
    if (g.iSelection < 0 || g.cColumns <= 0 || g.cyCell <= 0)
        return;
    const int nRow = g.iSelection / g.cColumns;
    int nFirst = g.yOffset / g.cyCell;
    if (nRow < nFirst)
        nFirst = nRow;
    else if (nRow > nFirst + g.cRows - 1)
        nFirst = nRow - g.cRows + 1;
    SetOffset(hWnd, g, nFirst);
}

// The messages are sent, not posted, so the parent has handled them before Select returns. The
// outline array reports only under the data list's identifier, the list box under its own as well.
void NotifySelection(HWND hWnd, const VSGRID& g)
{
    const HWND hParent = GetParent(hWnd);
    if (!g.fOutline)
        SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), LBN_SELCHANGE), reinterpret_cast<LPARAM>(hWnd));
    // The identifier is 0 until kVsMsgAttach arrives, so the list box's notice from WM_CREATE goes
    // out under its own identifier alone.
    if (g.uDataId != 0)
        SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(g.uDataId, LBN_SELCHANGE), 0);
}

// Selects a cell (-1 none), keeping the data list's selection in step and telling the parent.
void Select(HWND hWnd, VSGRID& g, int iNew)
{
    // Choosing the current cell again sends nothing, so a parent that answers the notice by
    // setting the same cell does not start a loop.
    if (iNew == g.iSelection)
        return;
    // This must come before iSelection and yOffset change, because DrawFrame finds the old cell
    // from them.
    if (g.fFrameShown)
        DrawFrame(hWnd, g, false);
    g.iSelection = iNew;
    // Set before the parent is told, so a handler that asks the hidden list finds the new
    // selection. LB_SETCURSEL does not make a list box send LBN_SELCHANGE itself.
    if (g.hDataList != nullptr)
        SendMessageA(g.hDataList, LB_SETCURSEL, WPARAM(iNew), 0);
    ScrollIntoView(hWnd, g);
    InvalidateRect(hWnd, nullptr, TRUE);
    NotifySelection(hWnd, g);
}

void OnKey(HWND hWnd, VSGRID& g, UINT uKey)
{
    const int n = ItemCount(g);
    if (n <= 0)
        return;
    const int s = g.iSelection;
    const int c = g.cColumns, page = g.cColumns * g.cRows;
    int t = s;
    switch (uKey) {
    // Targets may leave the range here, as the clamp below brings them back: with 4 columns and 2
    // rows, Page Up from cell 3 gives -5 and ends at 0.
    case VK_PRIOR: t = s - page; break;
    case VK_NEXT: t = s + page; break;
    case VK_END: t = n - 1; break;
    case VK_HOME: t = 0; break;
    // Left and Right wrap round in the outline array, while in the list box the clamp stops them
    // at the ends.
    case VK_LEFT: t = g.fOutline && s == 0 ? n - 1 : s - 1; break;
    case VK_RIGHT: t = g.fOutline && s == n - 1 ? 0 : s + 1; break;
    // Up and Down stay put when there is no cell in that direction: with 10 cells in 4 columns,
    // Down from 7 would reach 11 and so is ignored.
    case VK_UP: t = s - c >= 0 ? s - c : s; break;
    case VK_DOWN: t = s + c < n ? s + c : s; break;
    default: return;
    }
    t = std::clamp(t, 0, n - 1);
    if (t != s)
        Select(hWnd, g, t);
}

// Moves the view only; the selection stays where it is, even when it goes out of sight.
void OnScroll(HWND hWnd, VSGRID& g, int nCode, int nThumb)
{
    if (g.cyCell <= 0)
        return;
    const int nPos = g.yOffset / g.cyCell;
    const int nPage = std::max(1, g.client.cy / std::max(1, g.cRows * g.cyCell)) + (g.fOutline ? 1 : 0);
    int t = nPos;
    switch (nCode) {
    case SB_LINEUP: t = nPos - 1; break;
    case SB_LINEDOWN: t = nPos + 1; break;
    case SB_PAGEUP: t = nPos - nPage; break;
    case SB_PAGEDOWN: t = nPos + nPage; break;
    case SB_TOP: t = 0; break;
    case SB_BOTTOM: t = g.nScrollMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: t = nThumb; break;
    default: return;
    }
    SetOffset(hWnd, g, std::clamp(t, 0, g.nScrollMax));
}

void OnPress(HWND hWnd, VSGRID& g, POINT pt)
{
    // TRUE says that wParam is a window handle. A dialog then moves the focus by its own rules;
    // the SetFocus after it also serves a parent that does not handle the message.
    SendMessageA(GetParent(hWnd), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWnd), TRUE);
    SetFocus(hWnd);
    g.fPressHit = false;
    if (g.cxCell <= 0 || g.cyCell <= 0)
        return;
    // Spare pixels at the right count as the last column: with 4 columns of 50, x 201 gives 4 and
    // is cut to 3.
    int nColumn = pt.x / g.cxCell;
    if (nColumn >= g.cColumns)
        nColumn = g.cColumns - 1;
    const int nRow = (g.yOffset + pt.y) / g.cyCell;
    const int i = nRow * g.cColumns + nColumn;
    // A press on empty space after the last item still takes the focus but leaves the selection
    // alone.
    if (pt.x < 0 || pt.y < 0 || i < 0 || i >= ItemCount(g))
        return;
    g.fPressHit = true;
    g.fCaptured = true;
    SetCapture(hWnd);
    Select(hWnd, g, i);
}

LRESULT GridProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool fOutline)
{
    VSGRID* g = GridOf(hWnd);
    if (uMsg == WM_NCCREATE) {
        g = new VSGRID;
        g->fOutline = fOutline;
        if (fOutline) {
            g->cRows = 2;
            // The list box starts with cell 0 selected, the outline array with none.
            g->iSelection = -1;
            g->fEnabled = (GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_DISABLED) == 0;
        }
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(g));
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    // WM_GETMINMAXINFO can arrive before WM_NCCREATE, when there is no state yet.
    if (g == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE: {
        RECT rc{};
        GetClientRect(hWnd, &rc);
        g->client = SIZE{rc.right, rc.bottom};
        Resize(*g);
        if (!fOutline)
            NotifySelection(hWnd, *g);
        return 0;
    }
    case WM_SIZE:
        g->client = SIZE{LOWORD(lParam), HIWORD(lParam)};
        Resize(*g);
        return 0;
    case kVsMsgAttach:
        g->uDataId = UINT(wParam);
        // The list is looked up once, so it must exist before this message is sent.
        g->hDataList = GetDlgItem(GetParent(hWnd), int(wParam));
        g->pfnDraw = reinterpret_cast<VSDRAWPROC>(lParam);
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    // The low word of lParam is the columns, the high word the rows. Both are raised to at least
    // 1, as CellRect and Select divide by the columns. The count in wParam sets only the scroll
    // range; painting asks the data list.
    case LB_SETCOUNT: {
        const int n = int(wParam);
        g->cColumns = std::max(1, int(LOWORD(lParam)));
        g->cRows = std::max(1, int(HIWORD(lParam)));
        if (g->cColumns * g->cRows < n) {
            // Rounds up to whole rows: 10 items in 4 columns make 3 rows, so with 2 rows visible
            // the maximum is 1.
            g->nScrollMax = (n + g->cColumns - 1) / g->cColumns - g->cRows;
            SetScrollRange(hWnd, SB_VERT, 0, g->nScrollMax, FALSE);
            SetScrollPos(hWnd, SB_VERT, 0, TRUE);
        } else {
            g->nScrollMax = 0;
            // An empty range hides a standard scroll bar.
            SetScrollRange(hWnd, SB_VERT, 0, 0, TRUE);
        }
        // Done after the range is set, because showing or hiding the bar can change the client
        // width through WM_SIZE.
        Resize(*g);
        g->yOffset = 0;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    }
    case LB_SETCURSEL: {
        const int i = int(LONG(wParam));
        // The outline array treats an index out of range as a request for no selection. Clearing
        // does not notify the parent, while Select does.
        const bool fClear = fOutline ? (i < 0 || i >= ItemCount(*g)) : i == -1;
        if (fClear) {
            if (g->fFrameShown)
                DrawFrame(hWnd, *g, false);
            g->iSelection = -1;
            if (g->hDataList != nullptr)
                SendMessageA(g->hDataList, LB_SETCURSEL, WPARAM(-1), 0);
            InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        }
        Select(hWnd, *g, i);
        return 0;
    }
    case LB_GETCURSEL:
        return g->iSelection;
    // Without this a dialog would use the arrow keys to move between controls.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_PAINT:
        Paint(hWnd, *g);
        return 0;
    case WM_KEYDOWN:
        OnKey(hWnd, *g, UINT(wParam));
        return 0;
    case WM_VSCROLL:
        OnScroll(hWnd, *g, LOWORD(wParam), short(HIWORD(wParam)));
        return 0;
    case WM_LBUTTONDOWN:
        OnPress(hWnd, *g, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        if (g->fCaptured) {
            g->fCaptured = false;
            // The capture may have passed to another window since the press, and that one must not
            // be released.
            if (GetCapture() == hWnd)
                ReleaseCapture();
        }
        return 0;
    // The second press arrives as this message and not as WM_LBUTTONDOWN, so fPressHit still tells
    // about the first one.
    case WM_LBUTTONDBLCLK:
        if (!fOutline)
            SendMessageA(GetParent(hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hWnd), LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(hWnd));
        else if (g->fPressHit)
            PostMessageA(GetParent(hWnd), kVsMsgOutlineDblClk, 0, 0);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The outline array keeps its frame without the focus but loses the focus rectangle, so it
        // is repainted.
        if (fOutline)
            InvalidateRect(hWnd, nullptr, TRUE);
        else
            DrawFrame(hWnd, *g, uMsg == WM_SETFOCUS);
        return 0;
    case WM_ENABLE:
        if (fOutline && g->fEnabled != (wParam != 0)) {
            g->fEnabled = wParam != 0;
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_NCDESTROY:
        // Cleared before the delete, so that GridOf cannot return freed state.
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        delete g;
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK VsListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return GridProc(hWnd, uMsg, wParam, lParam, false);
}

LRESULT CALLBACK VsOutlineProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return GridProc(hWnd, uMsg, wParam, lParam, true);
}

void BarVscrollOutlineClass(WNDCLASSA* pwc)
{
    *pwc = WNDCLASSA{};
    // CS_DBLCLKS is needed to receive WM_LBUTTONDBLCLK; CS_GLOBALCLASS lets other modules of the
    // process create these windows.
    pwc->style = CS_GLOBALCLASS | CS_DBLCLKS;
    pwc->lpfnWndProc = VsOutlineProc;
    pwc->hCursor = LoadCursorA(nullptr, IDC_ARROW);
    pwc->hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    pwc->lpszClassName = kVsOutlineClass;
}

BOOL BarVscrollRegisterClasses()
{
    static BOOL s_fDone = FALSE;
    if (s_fDone)
        return TRUE;
    WNDCLASSA outline{};
    BarVscrollOutlineClass(&outline);
    WNDCLASSA list = outline;
    list.lpfnWndProc = VsListProc;
    list.lpszClassName = kVsListClass;
    if (RegisterClassA(&list) == 0)
        return FALSE;
    if (RegisterClassA(&outline) == 0) {
        // Either both classes stay registered or neither, so a later call can try again without
        // finding the list class's name in use.
        UnregisterClassA(kVsListClass, nullptr);
        return FALSE;
    }
    s_fDone = TRUE;
    return TRUE;
}

// The window must be one of these grids, as its user data is read as grid state. On false, pInfo
// is left unwritten.
bool BarVscrollInfo(HWND hWnd, VSGRIDINFO* pInfo)
{
    const VSGRID* g = GridOf(hWnd);
    if (g == nullptr || pInfo == nullptr)
        return false;
    *pInfo = VSGRIDINFO{g->cRows, g->cColumns, g->cxCell, g->cyCell, g->iSelection, g->yOffset};
    return true;
}
