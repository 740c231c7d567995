// popoutwnd.cpp: the popout button ("QMpopoutbutton.7.32") and its palette
// ("QMpopoutwindow.7.32"): the button's value and index, opening the one palette of the process
// beside it, and the palette's keys, mouse and pick.
#include "bars/controls/popoutwnd.h"

#include "bars/controls/popout.h"
#include "docwnd/balloons.h"
#include "frame/draw3d.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/afx/winapp.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <strings.h>

namespace {

inline constexpr BYTE kPopAttachAllowed = 0x80;
inline constexpr WORD kPopStateHot = 0x01;
inline constexpr WORD kPopStateFocus = 0x02;
inline constexpr WORD kPopStateOpen = 0x08;
inline constexpr int kPopDragSlack = 10;
inline constexpr int kPopFrame = 3;

// One button's words.
struct POPBUTTON {
    HBITMAP hPicture = nullptr;
    int iCurrent = 0;
    WORD wStyle = 0;           // the style number plus bit 0x80
    int cColumns = 1, cRows = 1;
    int cxCell = 1, cyCell = 1;
    LONG lValue = 0;
    HWND hAttached = nullptr;
    int iBase = 0;
    int iListSelection = -1;   // an attached list's selection, kept while the palette is open
    WORD wState = 0;
    bool fShort = false;       // styles 1 and 2: bars 10 pixels high
};

// The one open palette of the process.
struct POPPALETTE {
    HWND hButton = nullptr;
    HWND hWnd = nullptr;
    int iHighlight = -1;
    int cCells = 0;
    bool fMoved = false;
    int nTrack = 1;            // 1 waiting for the first move, 2 first point known
    POINT ptFirst{};
    bool fFocusTaken = false;  // the first paint gives the palette the keyboard
    // The attached control while it stands in the palette: its own parent, its mode (0 a combo
    // or list box, 1 a counter, 2 a button) and up to two subclassed windows.
    HWND hAttached = nullptr;
    HWND hAttachedParent = nullptr;
    int nMode = 0;
    HWND hSubEdit = nullptr;   // the edit of a combo, or the whole counter or button
    WNDPROC pfnEdit = nullptr;
    HWND hSubList = nullptr;   // the list of a combo
    WNDPROC pfnList = nullptr;
    bool fArrowKey = false;    // Up or Down was just pressed in the attached edit
};
POPPALETTE s_palette;

enum : int { kPopModeList = 0, kPopModeCounter = 1, kPopModeButton = 2 };
// A counter takes the value of the highlighted cell.
inline constexpr UINT kPopMsgCounterValue = 0x78B;
// The notification code a counter's Enter sends the palette.
inline constexpr WORD kPopCodeCounterEnter = 0x385;

// The hot button: the one the pointer is over, re-checked by its hover timer.
inline constexpr UINT_PTR kPopHoverTimer = 1234;
inline constexpr UINT kPopHoverPeriod = 100;
HWND s_hHotButton = nullptr;

POPBUTTON* ButtonOf(HWND hWnd)
{
    return reinterpret_cast<POPBUTTON*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

int StyleNumber(const POPBUTTON& b)
{
    return b.wStyle & ~kPopAttachAllowed;
}

bool Tall(const POPBUTTON& b)
{
    return !b.fShort;
}

// A thickness or length of tables A and B (1/1200 inch) in pixels at 96 pixels an inch, at least
// 1 for a value.
int BarPixels(LONG lValue)
{
    return std::max(1, int((lValue * 96 + 600) / 1200));
}

// The shadow samples of style 3 in a cell of side cx at (x0, y0): a black-framed white square,
// sample 0 without a shadow, samples 1 to 4 with a grey shadow towards the lower right, lower
// left, upper left and upper right. The square and its shadow are centred together.
inline constexpr COLORREF kPopShadowGrey = RGB(128, 128, 128);
inline constexpr int kPopShadowOffset = 4;
void DrawShadowSample(HDC hdc, int x0, int y0, int cx, int iSample)
{
    static constexpr int kDx[] = {0, 1, -1, -1, 1};
    static constexpr int kDy[] = {0, 1, 1, -1, -1};
    const int dx = kDx[iSample] * kPopShadowOffset, dy = kDy[iSample] * kPopShadowOffset;
    const int nSide = cx * 11 / 20;
    const int xSquare = x0 + (cx - nSide - dx) / 2, ySquare = y0 + (cx - nSide - dy) / 2;
    if (iSample != 0) {
        const HBRUSH hGrey = CreateSolidBrush(kPopShadowGrey);
        const RECT rcShadow{xSquare + dx, ySquare + dy, xSquare + dx + nSide, ySquare + dy + nSide};
        FillRect(hdc, &rcShadow, hGrey);
        DeleteObject(hGrey);
    }
    const RECT rcSquare{xSquare, ySquare, xSquare + nSide, ySquare + nSide};
    FillRect(hdc, &rcSquare, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(hdc, &rcSquare, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The pen patterns of table C (styles 5 and 27): in each cell a black line 2 pixels high, 4 pixels
// in from the cell's sides, dashed in the cell's pattern (the graphics interface's dash style of
// that number, its lengths at 96 pixels an inch), drawn by the graphics interface.
void DrawPatternLines(HDC hdc, const POPBUTTON& b)
{
    constexpr double kUnitsAPixel = 1200.0 / 96;
    CGIWINDISPLAY gi;
    (void)gi.DCSet(hdc);
    (void)gi.TfmScale(1 / kUnitsAPixel, 1 / kUnitsAPixel);
    (void)gi.ColorSetRgbt(0, 0, 0, 0, 1, kGiSlotShapeOutline, 0);
    const auto units = [&](int nPixels) { return LONG(std::lround(nPixels * kUnitsAPixel)); };
    for (int i = 0; i < b.cColumns * b.cRows; ++i) {
        const LONG lPattern = BarPopoutValueOf(StyleNumber(b), i, Tall(b));
        if (lPattern < 0)
            continue;
        (void)gi.QMG2LineSetStyle(BYTE(lPattern), kGiSlotShapeOutline);
        const int x0 = kPopFrame + (i % b.cColumns) * b.cxCell + 4, x1 = x0 + b.cxCell - 8;
        const int y0 = kPopFrame + (i / b.cColumns) * b.cyCell + b.cyCell / 2 - 1;
        // Corners inclusive: a piece n pixels long runs n - 1 pixels of units (and one unit).
        (void)gi.LineRect(units(x0), units(y0), units(x1 - 1), units(y0 + 1), 1);
    }
}

// The grid picture: light grey, a black-framed white rectangle from (3, 3) holding the cells;
// the cells drawn from the style's bitmap, or the bars of tables A and B. No picture when the
// style has no set-up or its bitmap is missing.
HBITMAP MakePicture(const POPBUTTON& b)
{
    const POPOUTSTYLE* s = BarPopoutStyle(StyleNumber(b));
    if (s == nullptr)
        return nullptr;
    HBITMAP hCells = nullptr;
    if (s->uBitmap != 0) {
        hCells = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(s->uBitmap));
        if (hCells == nullptr)
            return nullptr;
    }
    const int cx = b.cColumns * b.cxCell + 2 * kPopFrame, cy = b.cRows * b.cyCell + 2 * kPopFrame;
    const HDC hdcScreen = GetDC(nullptr);
    const HBITMAP hPicture = CreateCompatibleBitmap(hdcScreen, cx, cy);
    ReleaseDC(nullptr, hdcScreen);
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, hPicture);
    RECT rc{0, 0, cx, cy};
    const HBRUSH hGrey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(hdc, &rc, hGrey);
    DeleteObject(hGrey);
    rc = RECT{kPopFrame - 1, kPopFrame - 1, cx - kPopFrame + 1, cy - kPopFrame + 1};
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (hCells != nullptr) {
        const HDC hdcCells = CreateCompatibleDC(nullptr);
        const HGDIOBJ hOldCells = SelectObject(hdcCells, hCells);
        BitBlt(hdc, kPopFrame, kPopFrame, b.cColumns * b.cxCell, b.cRows * b.cyCell, hdcCells, 0, 0, SRCCOPY);
        SelectObject(hdcCells, hOldCells);
        DeleteDC(hdcCells);
        DeleteObject(hCells);
    } else if (s->nMap == kPopMapA || s->nMap == kPopMapB) {
        // Ten bars, two a row: tall mode bars 34 pixels wide and the value high, short mode 2
        // pixels high and the value long; table B white on black.
        const bool fWhite = s->nMap == kPopMapB;
        if (fWhite) {
            RECT rcIn{kPopFrame, kPopFrame, cx - kPopFrame, cy - kPopFrame};
            FillRect(hdc, &rcIn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        const HBRUSH hBar = static_cast<HBRUSH>(GetStockObject(fWhite ? WHITE_BRUSH : BLACK_BRUSH));
        for (int i = 0; i < b.cColumns * b.cRows; ++i) {
            const int nPixels = BarPixels(BarPopoutValueOf(StyleNumber(b), i, Tall(b)));
            const int x0 = kPopFrame + (i % b.cColumns) * b.cxCell, y0 = kPopFrame + (i / b.cColumns) * b.cyCell;
            const int w = Tall(b) ? 34 : std::min(nPixels, b.cxCell - 2);
            const int h = Tall(b) ? std::min(nPixels, b.cyCell - 2) : 2;
            const RECT r{x0 + (b.cxCell - w) / 2, y0 + (b.cyCell - h) / 2, x0 + (b.cxCell - w) / 2 + w,
                         y0 + (b.cyCell - h) / 2 + h};
            FillRect(hdc, &r, hBar);
        }
    } else if (s->nMap == kPopMapC) {
        DrawPatternLines(hdc, b);
    } else if (s->nStyle == 3) {
        for (int i = 0; i < b.cColumns * b.cRows; ++i)
            DrawShadowSample(hdc, kPopFrame + (i % b.cColumns) * b.cxCell, kPopFrame + (i / b.cColumns) * b.cyCell,
                             b.cxCell, i);
    }
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return hPicture;
}

void SetUpStyle(POPBUTTON& b)
{
    const POPOUTSTYLE* s = BarPopoutStyle(StyleNumber(b));
    if (s == nullptr)
        return;
    b.cColumns = s->cColumns;
    b.cRows = s->cRows;
    b.cxCell = s->cxCell;
    b.cyCell = (s->nMap == kPopMapA || s->nMap == kPopMapB) && b.fShort ? 10 : s->cyCell;
    if (b.hPicture != nullptr)
        DeleteObject(b.hPicture);
    b.hPicture = MakePicture(b);
}

LONG ValueOfCell(const POPBUTTON& b, int i)
{
    return BarPopoutValueOf(StyleNumber(b), i, Tall(b));
}

bool ClassIs(HWND hWnd, std::initializer_list<const char*> names)
{
    char sz[32] = {};
    if (GetClassNameA(hWnd, sz, sizeof sz) == 0)
        return false;
    for (const char* psz : names)
        if (strcasecmp(sz, psz) == 0)
            return true;
    return false;
}

bool IsComboOrList(HWND hWnd)
{
    return ClassIs(hWnd, {"QMcombo100", "combobox"});
}

// The attached control, out of the palette: without a pick a list's selection comes back; its
// subclasses go, it is hidden and returned to its own parent.
void GiveBackAttached(const POPPALETTE& palette, bool fPick)
{
    if (palette.hAttached == nullptr || !IsWindow(palette.hAttached))
        return;
    const POPBUTTON* b = ButtonOf(palette.hButton);
    if (!fPick && b != nullptr && palette.nMode == kPopModeList && b->iListSelection >= 0 && IsComboOrList(palette.hAttached))
        SendMessageA(palette.hAttached, CB_SETCURSEL, WPARAM(b->iListSelection), 0);
    if (palette.hSubEdit != nullptr && palette.pfnEdit != nullptr && IsWindow(palette.hSubEdit))
        SetWindowLongPtrA(palette.hSubEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(palette.pfnEdit));
    if (palette.hSubList != nullptr && palette.pfnList != nullptr && IsWindow(palette.hSubList))
        SetWindowLongPtrA(palette.hSubList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(palette.pfnList));
    ShowWindow(palette.hAttached, SW_HIDE);
    SetParent(palette.hAttached, palette.hAttachedParent);
}

// Closes the open palette; with a pick, the highlighted cell goes to its button.
void Close(bool fPick)
{
    const HWND hWnd = s_palette.hWnd;
    const HWND hButton = s_palette.hButton;
    if (hWnd == nullptr)
        return;
    const int iPick = s_palette.iHighlight;
    const POPPALETTE palette = s_palette;
    s_palette = POPPALETTE{};
    if (GetCapture() == hWnd)
        ReleaseCapture();
    GiveBackAttached(palette, fPick);
    DestroyWindow(hWnd);
    if (POPBUTTON* b = ButtonOf(hButton); b != nullptr) {
        b->wState &= ~kPopStateOpen;
        InvalidateRect(hButton, nullptr, TRUE);
    }
    if (fPick && iPick >= 0 && IsWindow(hButton))
        SendMessageA(hButton, kPopMsgPick, WPARAM(iPick), 0);
}

void Open(HWND hButton, bool fHighlightCurrent)
{
    POPBUTTON* b = ButtonOf(hButton);
    if (b == nullptr || BarPopoutStyle(StyleNumber(*b)) == nullptr)
        return;
    const HWND hParent = GetParent(hButton);
    PostMessageA(hParent, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hButton), 1);
    Close(false);
    b->wState |= kPopStateOpen;
    s_palette.hButton = hButton;
    s_palette.cCells = b->cColumns * b->cRows;
    s_palette.iHighlight = fHighlightCurrent ? b->iCurrent : -1;
    RECT rc{};
    GetWindowRect(hButton, &rc);
    BarRegisterPopoutClass(AfxGetInstanceHandle());
    s_palette.hWnd = CreateWindowExA(WS_EX_TOPMOST, kBarPopoutClass, "", WS_POPUP | WS_BORDER | WS_VISIBLE, rc.right,
                                     rc.top, 25, 25, hParent, nullptr, AfxGetInstanceHandle(), nullptr);
    if (s_palette.hWnd == nullptr) {
        s_palette = POPPALETTE{};
        b->wState &= ~kPopStateOpen;
        return;
    }
    SetCapture(s_palette.hWnd);
    InvalidateRect(hButton, nullptr, TRUE);
}

// The palette's size and place: the grid beside the button's right edge at its top, or left of
// the button when it would leave the screen (and above its top when it would leave the bottom).
void Place(HWND hWnd)
{
    const POPBUTTON* b = ButtonOf(s_palette.hButton);
    if (b == nullptr)
        return;
    const int cx = b->cColumns * b->cxCell + 2 * kPopFrame + 2;
    int cy = b->cRows * b->cyCell + 2 * kPopFrame + 2;
    if (s_palette.hAttached != nullptr) {
        RECT rcControl{};
        GetWindowRect(s_palette.hAttached, &rcControl);
        cy += rcControl.bottom - rcControl.top + 3;
    }
    RECT rc{};
    GetWindowRect(s_palette.hButton, &rc);
    int x = rc.right, y = rc.top;
    if (x + cx > GetSystemMetrics(SM_CXSCREEN))
        x = rc.left - cx;
    if (y + cy > GetSystemMetrics(SM_CYSCREEN))
        y = rc.top - cy;
    SetWindowPos(hWnd, HWND_TOPMOST, x, y, cx, cy, SWP_NOACTIVATE);
}

// Whether a point of the palette lies below the grid, on the attached control's band.
bool OnAttachedBand(POINT pt)
{
    const POPBUTTON* b = ButtonOf(s_palette.hButton);
    return b != nullptr && pt.y >= b->cRows * b->cyCell + 2 * kPopFrame;
}

int CellAt(POINT pt)
{
    const POPBUTTON* b = ButtonOf(s_palette.hButton);
    if (b == nullptr || pt.x < kPopFrame || pt.y < kPopFrame)
        return -1;
    const int nColumn = (pt.x - kPopFrame) / b->cxCell, nRow = (pt.y - kPopFrame) / b->cyCell;
    if (nColumn >= b->cColumns || nRow >= b->cRows)
        return -1;
    return nColumn + nRow * b->cColumns;
}

void DrawCellFrame(HDC hdc, const POPBUTTON& b, int i, HBRUSH hBrush, int nWidth)
{
    RECT rc{kPopFrame + 1 + (i % b.cColumns) * b.cxCell, kPopFrame + 1 + (i / b.cColumns) * b.cyCell, 0, 0};
    rc.right = rc.left + b.cxCell;
    rc.bottom = rc.top + b.cyCell;
    for (int k = 0; k < nWidth; ++k) {
        FrameRect(hdc, &rc, hBrush);
        InflateRect(&rc, -1, -1);
    }
}

// The highlighted cell stands out raised: a black shadow one pixel down and right of a
// black-framed white rectangle two pixels larger than the cell, the cell's picture on top.
void DrawRaisedCell(HDC hdc, const POPBUTTON& b, int i)
{
    const int x = kPopFrame + (i % b.cColumns) * b.cxCell, y = kPopFrame + (i / b.cColumns) * b.cyCell;
    const RECT rcRaised{x - 1, y - 1, x + b.cxCell + 1, y + b.cyCell + 1};
    RECT rcShadow = rcRaised;
    OffsetRect(&rcShadow, 1, 1);
    FillRect(hdc, &rcShadow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(hdc, &rcRaised, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(hdc, &rcRaised, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HDC hdcPic = CreateCompatibleDC(hdc);
    const HGDIOBJ hOld = SelectObject(hdcPic, b.hPicture);
    BitBlt(hdc, x, y, b.cxCell, b.cyCell, hdcPic, x, y, GetSysColor(COLOR_WINDOW) == 0 ? NOTSRCCOPY : SRCCOPY);
    SelectObject(hdcPic, hOld);
    DeleteDC(hdcPic);
}

void PaintPalette(HWND hWnd)
{
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hWnd, &ps);
    const POPBUTTON* b = ButtonOf(s_palette.hButton);
    if (b != nullptr && b->hPicture != nullptr) {
        const HDC hdcPic = CreateCompatibleDC(hdc);
        const HGDIOBJ hOld = SelectObject(hdcPic, b->hPicture);
        BITMAP bm{};
        GetObjectA(b->hPicture, sizeof bm, &bm);
        BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, hdcPic, 0, 0,
               GetSysColor(COLOR_WINDOW) == 0 ? NOTSRCCOPY : SRCCOPY);
        SelectObject(hdcPic, hOld);
        DeleteDC(hdcPic);
        if (s_palette.iHighlight != b->iCurrent && b->iCurrent >= 0 && b->iCurrent < s_palette.cCells) {
            const HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
            DrawCellFrame(hdc, *b, b->iCurrent, hRed, 2);
            DeleteObject(hRed);
        }
        if (s_palette.iHighlight >= 0 && s_palette.iHighlight < s_palette.cCells)
            DrawRaisedCell(hdc, *b, s_palette.iHighlight);
    }
    EndPaint(hWnd, &ps);
}

// The attached control follows the highlighted cell: a combo selects the item of the cell (from
// the base index; style 6 counts its 8 x 4 cells down the columns), a counter takes the cell's
// value.
void KeepAttachedInStep(const POPBUTTON& b, int i)
{
    if (s_palette.hAttached == nullptr || i < 0)
        return;
    if (s_palette.nMode == kPopModeList) {
        const int iItem = StyleNumber(b) == 6 ? (i % 8) * 4 + i / 8 : i;
        SendMessageA(s_palette.hAttached, CB_SETCURSEL, WPARAM(b.iBase + iItem), 0);
    } else if (s_palette.nMode == kPopModeCounter) {
        SendMessageA(s_palette.hAttached, kPopMsgCounterValue, 0, LPARAM(ValueOfCell(b, i)));
    }
}

void SetHighlight(HWND hWnd, int i)
{
    if (i == s_palette.iHighlight)
        return;
    s_palette.iHighlight = i;
    if (const POPBUTTON* b = ButtonOf(s_palette.hButton); b != nullptr)
        KeepAttachedInStep(*b, i);
    InvalidateRect(hWnd, nullptr, TRUE);
}

bool InPalette(HWND hWnd)
{
    return hWnd != nullptr && s_palette.hWnd != nullptr && (hWnd == s_palette.hWnd || IsChild(s_palette.hWnd, hWnd));
}

// The attached control's edit, counter or button: losing the keyboard outside the palette
// closes it; Tab gives the palette the keyboard; in a combo's edit Esc closes without a pick and
// Up and Down mark that the change comes from an arrow key; a button takes Enter as Space; a
// counter's Enter tells the palette and closes it with a pick.
LRESULT CALLBACK AttachedEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfn = s_palette.pfnEdit;
    if (pfn == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_KILLFOCUS:
        if (!InPalette(reinterpret_cast<HWND>(wParam))) {
            const LRESULT lr = CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
            Close(false);
            return lr;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            SetFocus(s_palette.hWnd);
            return 0;
        }
        if (wParam == VK_ESCAPE && s_palette.nMode == kPopModeList) {
            Close(false);
            return 0;
        }
        if ((wParam == VK_UP || wParam == VK_DOWN) && s_palette.nMode == kPopModeList)
            s_palette.fArrowKey = true;
        if (wParam == VK_RETURN && s_palette.nMode == kPopModeButton)
            return CallWindowProcA(pfn, hWnd, uMsg, VK_SPACE, lParam);
        if (wParam == VK_RETURN && s_palette.nMode == kPopModeCounter) {
            const int nId = GetDlgCtrlID(s_palette.hAttached);
            SendMessageA(s_palette.hWnd, WM_COMMAND, WPARAM(DWORD(nId) | (DWORD(kPopCodeCounterEnter) << 16)),
                         reinterpret_cast<LPARAM>(s_palette.hAttached));
            Close(true);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_RETURN && s_palette.nMode == kPopModeButton)
            return CallWindowProcA(pfn, hWnd, uMsg, VK_SPACE, lParam);
        break;
    case WM_CHAR:
        if (wParam == VK_ESCAPE && s_palette.nMode == kPopModeList) {
            Close(false);
            return 0;
        }
        break;
    default:
        break;
    }
    return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
}

// A combo's list: losing the keyboard outside the palette closes it.
LRESULT CALLBACK AttachedListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfn = s_palette.pfnList;
    if (pfn == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_KILLFOCUS && !InPalette(reinterpret_cast<HWND>(wParam))) {
        const LRESULT lr = CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
        Close(false);
        return lr;
    }
    return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
}

WNDPROC Subclass(HWND hWnd, WNDPROC pfnNew)
{
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnNew)));
}

// The button's attached control moves into the palette, centred under the grid as wide as the
// grid less 6 and as high as it is; a combo's edit and list, a counter or a button are subclassed.
void TakeInAttached(HWND hWnd, POPBUTTON& b)
{
    const HWND hControl = b.hAttached;
    if (hControl == nullptr || !IsWindow(hControl))
        return;
    s_palette.hAttached = hControl;
    s_palette.hAttachedParent = GetParent(hControl);
    ShowWindow(hControl, SW_HIDE);
    SetParent(hControl, hWnd);
    RECT rcControl{};
    GetWindowRect(hControl, &rcControl);
    const int cxGrid = b.cColumns * b.cxCell + 2 * kPopFrame, cyGrid = b.cRows * b.cyCell + 2 * kPopFrame;
    MoveWindow(hControl, kPopFrame, cyGrid, cxGrid - 2 * kPopFrame, rcControl.bottom - rcControl.top, FALSE);
    ShowWindow(hControl, SW_SHOW);
    if (IsComboOrList(hControl)) {
        s_palette.nMode = kPopModeList;
        b.iListSelection = int(SendMessageA(hControl, CB_GETCURSEL, 0, 0));
        for (HWND h = GetWindow(hControl, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            if (s_palette.hSubEdit == nullptr && ClassIs(h, {"WinEd100", "edit"})) {
                s_palette.hSubEdit = h;
                s_palette.pfnEdit = Subclass(h, AttachedEditProc);
            } else if (s_palette.hSubList == nullptr && ClassIs(h, {"ZOvorudid100", "listbox"})) {
                s_palette.hSubList = h;
                s_palette.pfnList = Subclass(h, AttachedListProc);
            }
        }
    } else if (ClassIs(hControl, {"QMCnt100"})) {
        s_palette.nMode = kPopModeCounter;
        s_palette.hSubEdit = hControl;
        s_palette.pfnEdit = Subclass(hControl, AttachedEditProc);
    } else if (ClassIs(hControl, {"button"})) {
        s_palette.nMode = kPopModeButton;
        s_palette.hSubEdit = hControl;
        s_palette.pfnEdit = Subclass(hControl, AttachedEditProc);
    }
}

// The face of the current value inside rcFace: nothing for a value with bit 0x8000 or a cell
// past the grid; for styles 1 and 2 a line of the value's thickness (tall) or length (short),
// black (white on a black window colour, and always for style 2), centred; otherwise the current
// cell of the grid picture, centred and clipped to the face, drawn with white transparent for
// styles 6 and 22 and, for value 0, 18 and 21.
void PaintFace(HDC hdc, const POPBUTTON& b, const RECT& rcFace)
{
    const int nStyle = StyleNumber(b);
    const POPOUTSTYLE* s = BarPopoutStyle(nStyle);
    if (s == nullptr || (b.lValue & 0x8000) != 0 || b.iCurrent < 0 || b.iCurrent >= b.cColumns * b.cRows)
        return;
    const int cxFace = rcFace.right - rcFace.left, cyFace = rcFace.bottom - rcFace.top;
    if (cxFace <= 0 || cyFace <= 0)
        return;
    if (s->nMap == kPopMapA || s->nMap == kPopMapB) {
        const bool fWhite = s->nMap == kPopMapB || GetSysColor(COLOR_WINDOW) == 0;
        const int nPixels = BarPixels(b.lValue);
        const int w = Tall(b) ? cxFace : std::min(nPixels, cxFace), h = Tall(b) ? std::min(nPixels, cyFace) : 2;
        const int x = rcFace.left + (cxFace - w) / 2, y = rcFace.top + (cyFace - h) / 2;
        const RECT rcLine{x, y, x + w, y + h};
        FillRect(hdc, &rcLine, static_cast<HBRUSH>(GetStockObject(fWhite ? WHITE_BRUSH : BLACK_BRUSH)));
        return;
    }
    if (b.hPicture == nullptr)
        return;
    const int xCell = kPopFrame + (b.iCurrent % b.cColumns) * b.cxCell;
    const int yCell = kPopFrame + (b.iCurrent / b.cColumns) * b.cyCell;
    const bool fTransparent = nStyle == 6 || nStyle == 22 || ((nStyle == 18 || nStyle == 21) && b.lValue == 0);
    if (fTransparent) {
        const int w = std::min(b.cxCell, cxFace), h = std::min(b.cyCell, cyFace);
        const int x = rcFace.left + (cxFace - w) / 2, y = rcFace.top + (cyFace - h) / 2;
        if (FrmDrawBitmapCell(hdc, x, y, b.hPicture, xCell + (b.cxCell - w) / 2, yCell + (b.cyCell - h) / 2, w, h,
                              RGB(255, 255, 255), FALSE, FALSE))
            return;
    }
    // A cell larger than the face is shown whole, scaled down to fit it.
    int w = b.cxCell, h = b.cyCell;
    if (w > cxFace || h > cyFace) {
        if (w * cyFace > h * cxFace) {
            h = std::max(1, h * cxFace / w);
            w = cxFace;
        } else {
            w = std::max(1, w * cyFace / h);
            h = cyFace;
        }
    }
    const int x = rcFace.left + (cxFace - w) / 2, y = rcFace.top + (cyFace - h) / 2;
    const HDC hdcPic = CreateCompatibleDC(hdc);
    const HGDIOBJ hOld = SelectObject(hdcPic, b.hPicture);
    if (w == b.cxCell && h == b.cyCell)
        BitBlt(hdc, x, y, w, h, hdcPic, xCell, yCell, SRCCOPY);
    else
        StretchBlt(hdc, x, y, w, h, hdcPic, xCell, yCell, b.cxCell, b.cyCell, SRCCOPY);
    SelectObject(hdcPic, hOld);
    DeleteDC(hdcPic);
}

void PaintButton(HWND hWnd, const POPBUTTON& b)
{
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hWnd, &ps);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    RECT rcEdge = rc;
    if ((b.wState & kPopStateOpen) != 0)
        DrawEdge(hdc, &rcEdge, BDR_SUNKENOUTER, BF_RECT);
    else
        DrawEdge(hdc, &rcEdge, (b.wState & kPopStateHot) != 0 ? EDGE_RAISED : BDR_RAISEDINNER, BF_RECT);
    if ((b.wState & kPopStateFocus) != 0) {
        RECT rcFocus = rc;
        InflateRect(&rcFocus, -3, -3);
        DrawFocusRect(hdc, &rcFocus);
    }
    if (IsWindowEnabled(hWnd)) {
        RECT rcFace = rc;
        rcFace.left += 5;
        rcFace.right -= 5;
        rcFace.top += 1;
        rcFace.bottom -= 1;
        PaintFace(hdc, b, rcFace);
    }
    EndPaint(hWnd, &ps);
}

}  // namespace

HWND BarPopOutPalette()
{
    return s_palette.hWnd;
}

// The hover of a button ends: its timer stops, it is no longer hot and shows so.
void EndHover(HWND hWnd)
{
    KillTimer(hWnd, kPopHoverTimer);
    if (POPBUTTON* b = ButtonOf(hWnd); b != nullptr && (b->wState & kPopStateHot) != 0) {
        b->wState &= ~kPopStateHot;
        InvalidateRect(hWnd, nullptr, TRUE);
    }
    if (s_hHotButton == hWnd)
        s_hHotButton = nullptr;
}

// The pointer over a button makes it the hot button (ending another's hover); its timer keeps
// checking that the pointer is still there.
void BeginHover(HWND hWnd, POPBUTTON& b)
{
    if ((b.wState & kPopStateHot) != 0)
        return;
    if (s_hHotButton != nullptr && s_hHotButton != hWnd)
        EndHover(s_hHotButton);
    s_hHotButton = hWnd;
    b.wState |= kPopStateHot;
    SetTimer(hWnd, kPopHoverTimer, kPopHoverPeriod, nullptr);
    InvalidateRect(hWnd, nullptr, TRUE);
}

bool PointerInside(HWND hWnd)
{
    POINT pt{};
    if (!GetCursorPos(&pt) || !IsWindowVisible(hWnd))
        return false;
    ScreenToClient(hWnd, &pt);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    return PtInRect(&rc, pt) != FALSE;
}

LRESULT CALLBACK BarPopoutButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    POPBUTTON* b = ButtonOf(hWnd);
    if (uMsg == WM_NCCREATE) {
        b = new POPBUTTON;
        const LONG_PTR lStyle = GetWindowLongPtrA(hWnd, GWL_STYLE);
        b->wStyle = WORD(lStyle & 0xFF);
        SetWindowLongPtrA(hWnd, GWL_STYLE, lStyle & ~LONG_PTR(0xFF));
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(b));
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    if (b == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        SetUpStyle(*b);
        b->lValue = 0;
        b->iCurrent = int(BarPopoutIndexOf(StyleNumber(*b), 0, Tall(*b)));
        return 0;
    case kPopMsgSetValue:
        b->lValue = LONG(lParam);
        b->iCurrent = int(BarPopoutIndexOf(StyleNumber(*b), b->lValue, Tall(*b)));
        InvalidateRect(hWnd, nullptr, TRUE);
        if (s_palette.hButton == hWnd && s_palette.hWnd != nullptr)
            InvalidateRect(s_palette.hWnd, nullptr, TRUE);
        return 0;
    case kPopMsgGetValue:
        return b->lValue;
    case kPopMsgShortMode: {
        const int nStyle = StyleNumber(*b);
        if (nStyle != 1 && nStyle != 2)
            return 0;
        b->fShort = wParam == 1;
        SetUpStyle(*b);
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    }
    case kPopMsgPick:
        b->iCurrent = int(wParam);
        b->lValue = ValueOfCell(*b, b->iCurrent);
        PostMessageA(GetParent(hWnd), WM_COMMAND, WPARAM(GetDlgCtrlID(hWnd)), reinterpret_cast<LPARAM>(hWnd));
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case kPopMsgAttach:
        if ((b->wStyle & kPopAttachAllowed) != 0 && IsWindow(reinterpret_cast<HWND>(wParam)))
            b->hAttached = reinterpret_cast<HWND>(wParam);
        return 0;
    case kPopMsgGetAttached:
        return reinterpret_cast<LRESULT>(b->hAttached);
    case kPopMsgSetBase:
        b->iBase = int(wParam);
        return 0;
    case kPopMsgGetBase:
        return b->iBase;
    case BM_SETSTATE:
        if (wParam == 1)
            Open(hWnd, false);
        return 0;
    case WM_LBUTTONDOWN:
        // The button's tool prompt goes: the palette opens over where it stood.
        (void)VwShowPrompt(hWnd, nullptr, kVwPromptRemove, 0);
        Open(hWnd, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            Open(hWnd, true);
        else if (wParam == VK_TAB && s_palette.hButton == hWnd && s_palette.hWnd != nullptr)
            SetFocus(s_palette.hWnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        b->wState = uMsg == WM_SETFOCUS ? (b->wState | kPopStateFocus) : (b->wState & ~kPopStateFocus);
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        BeginHover(hWnd, *b);
        return 0;
    case WM_TIMER:
        if (wParam == kPopHoverTimer) {
            if (!PointerInside(hWnd))
                EndHover(hWnd);
            return 0;
        }
        break;
    case WM_PAINT:
        PaintButton(hWnd, *b);
        return 0;
    case WM_DESTROY:
        EndHover(hWnd);
        if (s_palette.hButton == hWnd)
            Close(false);
        return 0;
    case WM_NCDESTROY:
        if (b->hPicture != nullptr)
            DeleteObject(b->hPicture);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        delete b;
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK BarPopoutPaletteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd != s_palette.hWnd && uMsg != WM_CREATE && uMsg != WM_NCCREATE)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        s_palette.hWnd = hWnd;
        if (POPBUTTON* b = ButtonOf(s_palette.hButton); b != nullptr)
            TakeInAttached(hWnd, *b);
        Place(hWnd);
        return 0;
    case WM_PAINT:
        PaintPalette(hWnd);
        // The first paint takes the keyboard, then gives it to the attached control.
        if (!s_palette.fFocusTaken && s_palette.hWnd == hWnd) {
            s_palette.fFocusTaken = true;
            SetFocus(hWnd);
            if (s_palette.hAttached != nullptr)
                SetFocus(s_palette.hSubEdit != nullptr ? s_palette.hSubEdit : s_palette.hAttached);
        }
        return 0;
    // The keyboard going to a window outside the palette closes it without a pick.
    case WM_KILLFOCUS: {
        const HWND hNew = reinterpret_cast<HWND>(wParam);
        if (hNew != hWnd && (hNew == nullptr || !IsChild(hWnd, hNew)))
            Close(false);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        const POPBUTTON* b = ButtonOf(s_palette.hButton);
        if (b == nullptr)
            return 0;
        switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            const int iFrom = s_palette.iHighlight >= 0 ? s_palette.iHighlight : b->iCurrent;
            SetHighlight(hWnd, BarPopoutKeyStep(UINT(wParam), iFrom, b->cColumns, b->cRows));
            return 0;
        }
        case VK_RETURN:
        case VK_SPACE:
            Close(true);
            return 0;
        case VK_ESCAPE:
            Close(false);
            return 0;
        case VK_TAB:
            // The attached control takes the keyboard; the highlight goes.
            if (s_palette.hAttached != nullptr) {
                SetHighlight(hWnd, -1);
                SetFocus(s_palette.hSubEdit != nullptr ? s_palette.hSubEdit : s_palette.hAttached);
            }
            return 0;
        default:
            return 0;
        }
    }
    case WM_MOUSEMOVE: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (s_palette.nTrack == 1) {
            s_palette.ptFirst = pt;
            s_palette.nTrack = 2;
        } else if (std::abs(pt.x - s_palette.ptFirst.x) > kPopDragSlack || std::abs(pt.y - s_palette.ptFirst.y) > kPopDragSlack) {
            s_palette.fMoved = true;
        }
        SetHighlight(hWnd, CellAt(pt));
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A press on the attached control's band lets the pointer go to it.
        if (s_palette.hAttached != nullptr && OnAttachedBand(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
            if (GetCapture() == hWnd)
                ReleaseCapture();
            return 0;
        }
        s_palette.fMoved = true;
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (!s_palette.fMoved)
            return 0;   // a click without a move leaves the palette open
        if (s_palette.hAttached != nullptr && OnAttachedBand(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        SetHighlight(hWnd, CellAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        Close(true);
        return 0;
    case WM_COMMAND: {
        const HWND hFrom = reinterpret_cast<HWND>(lParam);
        if (hFrom != nullptr && hFrom == s_palette.hAttached) {
            // A choice in the attached control closes the palette with a pick, unless it came
            // from an arrow key in the edit (the list's selection is then only kept); the
            // command goes on to the control's own parent.
            const HWND hParent = s_palette.hAttachedParent;
            const WORD wCode = HIWORD(wParam);
            if (wCode == 0 || wCode == 1 || wCode == 5) {
                if (wCode == 1 && s_palette.fArrowKey) {
                    s_palette.fArrowKey = false;
                    if (POPBUTTON* b = ButtonOf(s_palette.hButton); b != nullptr && IsComboOrList(hFrom))
                        b->iListSelection = int(SendMessageA(hFrom, CB_GETCURSEL, 0, 0));
                } else {
                    Close(true);
                }
            }
            return SendMessageA(hParent, WM_COMMAND, wParam, lParam);
        }
        if (LOWORD(wParam) == IDOK) {
            Close(false);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

bool BarPopoutIsHot(HWND hButton)
{
    const POPBUTTON* b = ButtonOf(hButton);
    return b != nullptr && (b->wState & kPopStateHot) != 0 && s_hHotButton == hButton;
}

BOOL BarPopoutRegisterButtonClass(HINSTANCE hInstance)
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, kBarPopoutButtonClass, &wc))
        return TRUE;
    wc.style = CS_GLOBALCLASS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BarPopoutButtonProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kBarPopoutButtonClass;
    return RegisterClassA(&wc) != 0 ? TRUE : FALSE;
}
