// button.cpp: the "BUTTON" class: push buttons, check boxes (two- and three-state), radio
// buttons, group boxes and owner-drawn buttons, with the mouse and space-bar clicks that
// send BN_CLICKED to the parent.
#include "platform/win/controls/internal.h"

#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

#include <algorithm>

namespace {

// Implements the BUTTON window class and the dialog helpers that check and query buttons.
// CtlButtonProc fetches the window's BUTTONSTATE and dispatches each message; BtPaint then picks
// the drawing by the button's type. Mouse and space-bar presses both set BST_PUSHED through
// BtSetPushed, and a completed press ends in BtClick, which updates the check of auto buttons and
// then notifies the parent. Messages sent on the way can destroy the window, so several steps ask
// IsWindow before going on. The dialog helpers reach the buttons only by messages.
struct BUTTONSTATE {
    HFONT hFont = nullptr;
    UINT uState = 0;              // BST_CHECKED / BST_INDETERMINATE, BST_PUSHED, BST_FOCUS
    HANDLE hImage = nullptr;      // BS_BITMAP or BS_ICON picture
    bool bMouseDown = false;      // pressed by the mouse and following it while captured
    bool bSpaceDown = false;      // pressed by the space bar
};

// The check shares uState with the pushed and focus bits. This mask separates it, so setting a
// check leaves the other two alone.
constexpr UINT kCheckBits = BST_CHECKED | BST_INDETERMINATE;
constexpr int kCheckSize = 13;    // the box of a check box and the circle of a radio button

// The type is a number, not a set of flags: BS_AUTORADIOBUTTON is 9 and shares a bit with
// BS_DEFPUSHBUTTON, which is 1. Compare the masked value as a whole and never test single bits.
DWORD BtType(DWORD dwStyle)
{
    return dwStyle & BS_TYPEMASK;
}

bool BtIsCheck(DWORD dwType)
{
    return dwType == BS_CHECKBOX || dwType == BS_AUTOCHECKBOX || dwType == BS_3STATE || dwType == BS_AUTO3STATE;
}

bool BtIsRadio(DWORD dwType)
{
    return dwType == BS_RADIOBUTTON || dwType == BS_AUTORADIOBUTTON;
}

bool BtIsPush(DWORD dwType)
{
    return dwType == BS_PUSHBUTTON || dwType == BS_DEFPUSHBUTTON || dwType == BS_PUSHBOX;
}

void BtRedraw(HWND hWnd)
{
    // No erase is asked for, as WM_ERASEBKGND only answers 1 here. Push and check painting fill
    // the client area themselves.
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/FALSE);
}

// The label (or picture) inside rc, placed as the BS_LEFT/RIGHT/CENTER and BS_TOP/BOTTOM/
// VCENTER bits say, with the defaults of each kind of button.
void BtDrawLabel(HWND hWnd, HDC hdc, const BUTTONSTATE& st, DWORD dwStyle, RECT rc, UINT uDefaultH)
{
    // Without a picture set, a bitmap or icon button falls through to its caption.
    if ((dwStyle & (BS_BITMAP | BS_ICON)) != 0 && st.hImage != nullptr) {
        if ((dwStyle & BS_ICON) != 0) {
            DrawIcon(hdc, (rc.left + rc.right - GetSystemMetrics(SM_CXICON)) / 2,
                     (rc.top + rc.bottom - GetSystemMetrics(SM_CYICON)) / 2, static_cast<HICON>(st.hImage));
            return;
        }
        CtlDrawBitmap(hdc, st.hImage, rc, /*bCentre=*/true);
        return;
    }
    UINT uFormat = uDefaultH;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask as well as a value.
    // With neither bit set the caller's default stays: centred on push buttons, left on check
    // boxes and radio buttons.
    switch (dwStyle & BS_CENTER) {
    case BS_LEFT: uFormat = DT_LEFT; break;
    case BS_RIGHT: uFormat = DT_RIGHT; break;
    case BS_CENTER: uFormat = DT_CENTER; break;
    default: break;
    }
    // DrawText honours vertical placement only for a single line, so the BS_TOP, BS_BOTTOM and
    // BS_VCENTER bits are left out for wrapped labels.
    if ((dwStyle & BS_MULTILINE) != 0) {
        uFormat |= DT_WORDBREAK;
    } else {
        uFormat |= DT_SINGLELINE;
        switch (dwStyle & BS_VCENTER) {
        case BS_TOP: uFormat |= DT_TOP; break;
        case BS_BOTTOM: uFormat |= DT_BOTTOM; break;
        default: uFormat |= DT_VCENTER; break;
        }
    }
    CtlDrawWindowText(hWnd, hdc, st.hFont, rc, uFormat);
}

// The rectangle the label takes, for the focus rectangle around it.
RECT BtLabelRect(HWND hWnd, HDC hdc, const BUTTONSTATE& st, const RECT& rcArea)
{
    const std::string s = CtlWindowText(hWnd);
    // Measuring needs the same font that draws the label, or the focus rectangle would not fit the
    // text.
    HGDIOBJ hOld = SelectObject(hdc, CtlFontOrDefault(st.hFont));
    RECT rc = rcArea;
    DrawTextA(hdc, s.c_str(), static_cast<int>(s.size()), &rc, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(hdc, hOld);
    const int cy = rc.bottom - rc.top;
    // DT_CALCRECT draws nothing and leaves the measured box at the top of the area, so it is
    // centred here: a 13-pixel line in an area from 0 to 20 moves to 3 to 16.
    rc.top = (rcArea.top + rcArea.bottom - cy) / 2;
    rc.bottom = rc.top + cy;
    InflateRect(&rc, 1, 1);
    // The added margin may reach past the area; the intersection cuts it back.
    IntersectRect(&rc, &rc, &rcArea);
    return rc;
}

void BtPaintPush(HWND hWnd, HDC hdc, const BUTTONSTATE& st, DWORD dwStyle, bool bPushed)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    HBRUSH hbr = CtlColorBrush(hWnd, hdc, WM_CTLCOLORBTN);
    FillRect(hdc, &rc, hbr);
    // The default button carries an extra dark frame.
    if (BtType(dwStyle) == BS_DEFPUSHBUTTON) {
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rc, -1, -1);
    }
    RECT rcFace = rc;
    FillRect(hdc, &rcFace, GetSysColorBrush(COLOR_BTNFACE));
    // BF_ADJUST shrinks rcFace to the inside of the edge, so the label and focus rectangles
    // derived from it stay clear of the border.
    DrawEdge(hdc, &rcFace, bPushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    RECT rcText = rcFace;
    // The label moves one pixel right and down with the face. The focus rectangle is taken from
    // rcFace and stays put.
    if (bPushed)
        OffsetRect(&rcText, 1, 1);
    BtDrawLabel(hWnd, hdc, st, dwStyle, rcText, DT_CENTER);
    if ((st.uState & BST_FOCUS) != 0) {
        RECT rcFocus = rcFace;
        InflateRect(&rcFocus, -1, -1);
        DrawFocusRect(hdc, &rcFocus);
    }
}

void BtPaintCheckMark(HDC hdc, const RECT& rcBox, DWORD dwType, UINT uCheck, bool bEnabled)
{
    const COLORREF crMark = GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (BtIsRadio(dwType)) {
        HBRUSH hbrFill = GetSysColorBrush(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
        HGDIOBJ hOldBrush = SelectObject(hdc, hbrFill);
        HPEN hPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ hOldPen = SelectObject(hdc, hPen);
        Ellipse(hdc, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
        if ((uCheck & BST_CHECKED) != 0) {
            HBRUSH hbrDot = CreateSolidBrush(crMark);
            SelectObject(hdc, hbrDot);
            SelectObject(hdc, GetStockObject(NULL_PEN));
            Ellipse(hdc, rcBox.left + 4, rcBox.top + 4, rcBox.right - 3, rcBox.bottom - 3);
            // A brush must not be deleted while selected into a DC, so the fill brush goes back in
            // first. The pen below is likewise deselected before it is deleted; the system brushes
            // are not deleted.
            SelectObject(hdc, hbrFill);
            DeleteObject(hbrDot);
        }
        SelectObject(hdc, hOldPen);
        SelectObject(hdc, hOldBrush);
        DeleteObject(hPen);
        return;
    }
    RECT rc = rcBox;
    FillRect(hdc, &rc, GetSysColorBrush(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
    DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // The third state is a grey interior with no tick, and is tested before the checked state.
    if ((uCheck & BST_INDETERMINATE) != 0) {
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    if ((uCheck & BST_CHECKED) == 0)
        return;
    // A tick: a short stroke down to the right and a long one up, three pixels thick.
    HPEN hPen = CreatePen(PS_SOLID, 1, crMark);
    HGDIOBJ hOld = SelectObject(hdc, hPen);
    // For a box from 0 to 13 the two-pixel edge leaves 2 to 11, so the tick starts at (3,5), turns
    // at (5,7) and rises towards (10,2). The loop repeats it one and two pixels lower for
    // thickness.
    const int x = rc.left + 1;
    const int y = rc.top + 3;
    for (int d = 0; d < 3; ++d) {
        MoveToEx(hdc, x, y + d, nullptr);
        LineTo(hdc, x + 2, y + 2 + d);
        LineTo(hdc, x + 7, y - 3 + d);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hPen);
}

void BtPaintCheck(HWND hWnd, HDC hdc, const BUTTONSTATE& st, DWORD dwStyle)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    HBRUSH hbr = CtlColorBrush(hWnd, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &rc, hbr);
    const DWORD dwType = BtType(dwStyle);
    const bool bRight = (dwStyle & BS_LEFTTEXT) != 0;
    const int yBox = (rc.top + rc.bottom - kCheckSize) / 2;
    // BS_LEFTTEXT puts the box at the right edge and the label to its left. Otherwise the label
    // starts 17 pixels in: 13 for the box and 4 for the gap.
    const RECT rcBox = bRight ? RECT{rc.right - kCheckSize, yBox, rc.right, yBox + kCheckSize}
                              : RECT{rc.left, yBox, rc.left + kCheckSize, yBox + kCheckSize};
    const COLORREF crText = GetTextColor(hdc);
    BtPaintCheckMark(hdc, rcBox, dwType, st.uState & kCheckBits, IsWindowEnabled(hWnd) != FALSE);
    SetTextColor(hdc, crText);
    const RECT rcText = bRight ? RECT{rc.left, rc.top, rc.right - kCheckSize - 4, rc.bottom}
                               : RECT{rc.left + kCheckSize + 4, rc.top, rc.right, rc.bottom};
    BtDrawLabel(hWnd, hdc, st, dwStyle, rcText, DT_LEFT);
    // With no caption there is no label to frame, so the focus is not shown.
    if ((st.uState & BST_FOCUS) != 0 && GetWindowTextLengthA(hWnd) > 0) {
        const RECT rcFocus = BtLabelRect(hWnd, hdc, st, rcText);
        DrawFocusRect(hdc, &rcFocus);
    }
}

void BtPaintGroup(HWND hWnd, HDC hdc, const BUTTONSTATE& st, DWORD dwStyle)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    HBRUSH hbr = CtlColorBrush(hWnd, hdc, WM_CTLCOLORSTATIC);
    HGDIOBJ hOld = SelectObject(hdc, CtlFontOrDefault(st.hFont));
    // The caption's height is needed before the frame can be placed, so the label font is selected
    // just for this measurement.
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOld);
    // The frame runs through the middle of the caption's line.
    RECT rcFrame{rc.left, rc.top + tm.tmHeight / 2, rc.right, rc.bottom};
    // With a text height of 16 the frame starts 8 pixels down. It is drawn whole, and the
    // caption's background is then filled over it.
    DrawEdge(hdc, &rcFrame, EDGE_ETCHED, BF_RECT);
    const std::string s = CtlWindowText(hWnd);
    if (s.empty())
        return;
    RECT rcText{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
    RECT rcCalc = rcText;
    hOld = SelectObject(hdc, CtlFontOrDefault(st.hFont));
    DrawTextA(hdc, s.c_str(), static_cast<int>(s.size()), &rcCalc, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(hdc, hOld);
    rcCalc.left -= 2;
    // The gap extends two pixels beyond the text on each side, but ends at least 6 pixels before
    // the right edge, so a long caption leaves the frame's corner visible.
    rcCalc.right = std::min(rcCalc.right + 2, rc.right - 6);
    FillRect(hdc, &rcCalc, hbr);
    // The gap was measured for left-aligned text, so the alignment bits are removed; a centred or
    // right-aligned caption would miss it.
    BtDrawLabel(hWnd, hdc, st, dwStyle & ~BS_CENTER, rcText, DT_LEFT);
}

void BtPaintOwner(HWND hWnd, HDC hdc, const BUTTONSTATE& st)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    UINT uState = 0;
    if ((st.uState & BST_PUSHED) != 0)
        uState |= ODS_SELECTED;
    if ((st.uState & BST_FOCUS) != 0)
        uState |= ODS_FOCUS;
    if (!IsWindowEnabled(hWnd))
        uState |= ODS_DISABLED;
    // The parent is always asked to draw the whole button, with pushed, focus and disabled
    // translated to their ODS flags. The structure lives on this stack, so it is valid only while
    // the send below runs.
    DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hWnd)), 0, ODA_DRAWENTIRE, uState, hWnd, hdc, rc, 0};
    SendMessageA(GetParent(hWnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void BtPaint(HWND hWnd, HDC hdc, const BUTTONSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const DWORD dwType = BtType(dwStyle);
    if (dwType == BS_OWNERDRAW) {
        BtPaintOwner(hWnd, hdc, st);
        return;
    }
    if (dwType == BS_GROUPBOX) {
        BtPaintGroup(hWnd, hdc, st, dwStyle);
        return;
    }
    if ((BtIsCheck(dwType) || BtIsRadio(dwType)) && (dwStyle & BS_PUSHLIKE) == 0) {
        BtPaintCheck(hWnd, hdc, st, dwStyle);
        return;
    }
    // Push buttons, and check and radio buttons that look like them (pressed while checked).
    const bool bPushed = (st.uState & BST_PUSHED) != 0 || (!BtIsPush(dwType) && (st.uState & kCheckBits) != 0);
    BtPaintPush(hWnd, hdc, st, dwStyle, bPushed);
}

// The auto radio buttons of hWnd's group other than hWnd lose their check. A group runs from
// a sibling with WS_GROUP (or the first sibling) to the sibling before the next WS_GROUP.
void BtUncheckGroup(HWND hWnd)
{
    HWND hParent = GetParent(hWnd);
    if (hParent == nullptr)
        return;
    HWND hStart = hWnd;
    // Walks back to the sibling that opens the group; hWnd itself is the start if it has WS_GROUP.
    // The count bounds the walk should the sibling chain never end.
    for (int n = 0; n < 0x10000 && (CtlStyle(hStart) & WS_GROUP) == 0; ++n) {
        HWND hPrev = GetWindow(hStart, GW_HWNDPREV);
        if (hPrev == nullptr)
            break;
        hStart = hPrev;
    }
    HWND h = hStart;
    for (int n = 0; n < 0x10000 && h != nullptr; ++n) {
        // The start usually carries WS_GROUP itself and must not end its own group. With A
        // (WS_GROUP), B, C and D (WS_GROUP), a click on B clears A and C and stops at D.
        if (h != hStart && (CtlStyle(h) & WS_GROUP) != 0)
            break;
        // Fetched before the messages below, as their handling could destroy or move h.
        HWND hNext = GetWindow(h, GW_HWNDNEXT);
        // Radio buttons are recognised by their WM_GETDLGCODE answer, so plain BS_RADIOBUTTON
        // siblings are cleared too, and other controls in the group are passed over.
        if (h != hWnd && (SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
            SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
        h = hNext;
    }
}

// A click: auto buttons change their check first, then the parent hears BN_CLICKED.
void BtClick(HWND hWnd, BUTTONSTATE& st)
{
    const DWORD dwType = BtType(CtlStyle(hWnd));
    switch (dwType) {
    case BS_AUTOCHECKBOX:
        SendMessageA(hWnd, BM_SETCHECK, (st.uState & BST_CHECKED) != 0 ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    // The order is unchecked, checked, indeterminate, then unchecked again.
    case BS_AUTO3STATE: {
        const UINT uNext = (st.uState & BST_CHECKED) != 0       ? BST_INDETERMINATE
                           : (st.uState & BST_INDETERMINATE) != 0 ? BST_UNCHECKED
                                                                  : BST_CHECKED;
        SendMessageA(hWnd, BM_SETCHECK, uNext, 0);
        break;
    }
    case BS_AUTORADIOBUTTON:
        SendMessageA(hWnd, BM_SETCHECK, BST_CHECKED, 0);
        // Handling the message may have destroyed the window, and its siblings can no longer be
        // found from a dead handle.
        if (IsWindow(hWnd))
            BtUncheckGroup(hWnd);
        break;
    // The kinds without an auto style keep their check; changing it is up to the parent when it
    // gets BN_CLICKED.
    default:
        break;
    }
    if (IsWindow(hWnd))
        CtlNotifyParent(hWnd, BN_CLICKED);
}

void BtSetPushed(HWND hWnd, BUTTONSTATE& st, bool bPushed)
{
    const UINT uOld = st.uState;
    st.uState = bPushed ? (st.uState | BST_PUSHED) : (st.uState & ~BST_PUSHED);
    // Mouse moves during a press call this each time, so repainting only on a change avoids
    // needless drawing.
    if (st.uState != uOld)
        BtRedraw(hWnd);
}

LRESULT BtSetCheck(HWND hWnd, BUTTONSTATE& st, WPARAM wParam)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const DWORD dwType = BtType(dwStyle);
    if (!BtIsCheck(dwType) && !BtIsRadio(dwType))
        return 0;
    UINT uCheck = static_cast<UINT>(wParam) & kCheckBits;
    // Only the three-state kinds can show the indeterminate state; others take it as checked.
    if (uCheck == BST_INDETERMINATE && dwType != BS_3STATE && dwType != BS_AUTO3STATE)
        uCheck = BST_CHECKED;
    if ((st.uState & kCheckBits) != uCheck) {
        st.uState = (st.uState & ~kCheckBits) | uCheck;
        BtRedraw(hWnd);
    }
    // The checked radio button of a group is the one Tab stops at.
    if (BtIsRadio(dwType)) {
        // Runs even if the check did not change, so the tab stop is brought into line with it on
        // each BM_SETCHECK.
        const DWORD dwNew = uCheck != 0 ? (dwStyle | WS_TABSTOP) : (dwStyle & ~WS_TABSTOP);
        if (dwNew != dwStyle)
            SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
    }
    return 0;
}

LRESULT BtDlgCode(HWND hWnd)
{
    switch (BtType(CtlStyle(hWnd))) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    // BtUncheckGroup finds its siblings by this DLGC_RADIOBUTTON bit; without it a group would
    // keep several buttons checked.
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

bool BtSendsDoubleClick(DWORD dwStyle)
{
    const DWORD dwType = BtType(dwStyle);
    return (dwStyle & BS_NOTIFY) != 0 || dwType == BS_RADIOBUTTON || dwType == BS_OWNERDRAW ||
           dwType == BS_USERBUTTON;
}

LRESULT BtMouse(HWND hWnd, BUTTONSTATE& st, UINT uMsg, LPARAM lParam)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // The coordinates are signed: under capture the mouse may be left of or above the window, and
    // those negative values must fail the PtInRect tests.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (uMsg) {
    case WM_LBUTTONDOWN:
        // Changing the focus runs other handlers, which may destroy this window; the capture and
        // the state are touched only if it still exists.
        SetFocus(hWnd);
        if (!IsWindow(hWnd))
            return 0;
        // With the capture held, moves and the release arrive even outside the button.
        SetCapture(hWnd);
        st.bMouseDown = true;
        BtSetPushed(hWnd, st, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging out lifts the button and dragging back presses it again, while bMouseDown keeps
        // the press alive.
        if (st.bMouseDown && GetCapture() == hWnd)
            BtSetPushed(hWnd, st, PtInRect(&rc, pt) != FALSE);
        return 0;
    case WM_LBUTTONUP: {
        if (!st.bMouseDown)
            return 0;
        // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED that it causes finds no press to
        // cancel.
        st.bMouseDown = false;
        // Read before BtSetPushed clears the bit. A click needs both a button still pressed and a
        // release inside it.
        const bool bWasPushed = (st.uState & BST_PUSHED) != 0;
        BtSetPushed(hWnd, st, false);
        if (GetCapture() == hWnd)
            ReleaseCapture();
        if (bWasPushed && PtInRect(&rc, pt))
            BtClick(hWnd, st);
        return 0;
    }
    default:
        return 0;
    }
}

}  // namespace

LRESULT CALLBACK CtlButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (CtlStateLifetime<BUTTONSTATE>(hWnd, uMsg))
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    auto* pSt = CtlState<BUTTONSTATE>(hWnd);
    // With no state attached, the message gets default handling, so the code below can rely on st.
    if (pSt == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    BUTTONSTATE& st = *pSt;
    const DWORD dwType = BtType(CtlStyle(hWnd));
    switch (uMsg) {
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            BtPaint(hWnd, hdc, st);
        EndPaint(hWnd, &ps);
        return 0;
    }
    // Draws into the DC the sender passes in wParam, without BeginPaint, as no update region is
    // involved.
    case WM_PRINTCLIENT:
        BtPaint(hWnd, reinterpret_cast<HDC>(wParam), st);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        // A group box surrounds other controls, so it reports itself transparent and the mouse
        // reaches the windows below it.
        if (dwType == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    case WM_SETTEXT: {
        const LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        InvalidateRect(hWnd, nullptr, TRUE);
        return lr;
    }
    case WM_SETFONT:
        st.hFont = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            BtRedraw(hWnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st.hFont);
    case WM_ENABLE:
        BtRedraw(hWnd);
        return 0;
    case WM_GETDLGCODE:
        return BtDlgCode(hWnd);
    // With the left button down the focus comes from a mouse press, whose release makes the click.
    // Clicking here as well would notify the parent twice.
    case WM_SETFOCUS:
        st.uState |= BST_FOCUS;
        BtRedraw(hWnd);
        if ((CtlStyle(hWnd) & BS_NOTIFY) != 0)
            CtlNotifyParent(hWnd, BN_SETFOCUS);
        // An auto radio button reached by the keyboard is checked as it gets the focus.
        if (IsWindow(hWnd) && dwType == BS_AUTORADIOBUTTON && (st.uState & BST_CHECKED) == 0 &&
            (GetKeyState(VK_LBUTTON) & 0x8000) == 0)
            BtClick(hWnd, st);
        return 0;
    case WM_KILLFOCUS:
        st.uState &= ~BST_FOCUS;
        // Losing the focus abandons a press without a click. Both flags are cleared before the
        // capture is released, so WM_CAPTURECHANGED has nothing left to do.
        if (st.bSpaceDown || st.bMouseDown) {
            st.bSpaceDown = false;
            st.bMouseDown = false;
            st.uState &= ~BST_PUSHED;
            if (GetCapture() == hWnd)
                ReleaseCapture();
        }
        BtRedraw(hWnd);
        if ((CtlStyle(hWnd) & BS_NOTIFY) != 0)
            CtlNotifyParent(hWnd, BN_KILLFOCUS);
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. If another one takes it during a press, the
        // press is cancelled and a later release does nothing.
        if (st.bMouseDown && reinterpret_cast<HWND>(lParam) != hWnd) {
            st.bMouseDown = false;
            BtSetPushed(hWnd, st, false);
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        if (BtSendsDoubleClick(CtlStyle(hWnd))) {
            CtlNotifyParent(hWnd, BN_DOUBLECLICKED);
            return 0;
        }
        // A double click arrives in place of the second press. Treating it as a press lets quick
        // clicking toggle a check box every time.
        return BtMouse(hWnd, st, WM_LBUTTONDOWN, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (dwType == BS_GROUPBOX)
            return 0;
        return BtMouse(hWnd, st, uMsg, lParam);
    case WM_KEYDOWN:
        // Auto-repeat sends more key-down messages while the bar is held; only the first starts a
        // press.
        if (wParam == VK_SPACE && (HIWORD(lParam) & KF_REPEAT) == 0 && dwType != BS_GROUPBOX) {
            st.bSpaceDown = true;
            BtSetPushed(hWnd, st, true);
        }
        return 0;
    case WM_KEYUP:
        // A release counts only if the press began here, so a space bar pressed in another window
        // and let go in this one makes no click.
        if (wParam == VK_SPACE && st.bSpaceDown) {
            st.bSpaceDown = false;
            const bool bWasPushed = (st.uState & BST_PUSHED) != 0;
            BtSetPushed(hWnd, st, false);
            if (bWasPushed)
                BtClick(hWnd, st);
        }
        return 0;
    case WM_CHAR:
        return 0;
    case BM_GETCHECK:
        return (BtIsCheck(dwType) || BtIsRadio(dwType)) ? (st.uState & kCheckBits) : 0;
    case BM_SETCHECK:
        return BtSetCheck(hWnd, st, wParam);
    case BM_GETSTATE:
        return st.uState;
    case BM_SETSTATE:
        // Changes only the pushed look; no click follows and the parent is not notified.
        BtSetPushed(hWnd, st, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        // Only the low word (the button's own style) changes; the window styles stay.
        const DWORD dwOld = CtlStyle(hWnd);
        // An old style of 0x50010000 with wParam 1 becomes 0x50010001: still a visible child with
        // a tab stop, now a default push button.
        const DWORD dwNew = (dwOld & 0xFFFF0000) | (static_cast<DWORD>(wParam) & 0xFFFF);
        if (dwNew != dwOld)
            SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwNew));
        if (LOWORD(lParam) != 0)
            InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    }
    // An lParam of 0 is the point (0,0), inside any client area that is not empty, so the release
    // counts as a click. The press also moves the focus to the button.
    case BM_CLICK:
        if (!IsWindowEnabled(hWnd))
            return 0;
        // A press and a release inside, as the mouse would make them.
        SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        if (IsWindow(hWnd))
            SendMessageA(hWnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_SETIMAGE: {
        HANDLE hOld = st.hImage;
        // A picture whose kind does not match the button's style is refused with 0, and the
        // current one stays.
        if ((wParam == IMAGE_BITMAP && (CtlStyle(hWnd) & BS_BITMAP) == 0) ||
            (wParam == IMAGE_ICON && (CtlStyle(hWnd) & BS_ICON) == 0))
            return 0;
        st.hImage = reinterpret_cast<HANDLE>(lParam);
        BtRedraw(hWnd);
        // The previous handle goes back to the caller. The button deletes neither picture, so both
        // remain the caller's to free.
        return reinterpret_cast<LRESULT>(hOld);
    }
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(st.hImage);
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    HWND h = GetDlgItem(hDlg, nIDButton);
    if (h == nullptr)
        return FALSE;
    // Sets the check without a click, so the parent gets no BN_CLICKED from this. TRUE only tells
    // that the control was found.
    SendMessageA(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    HWND h = GetDlgItem(hDlg, nIDButton);
    // A missing control answers 0, the same value as BST_UNCHECKED, so callers cannot tell the two
    // apart.
    if (h == nullptr)
        return 0;
    return static_cast<UINT>(SendMessageA(h, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    if (nIDFirstButton > nIDLastButton)
        std::swap(nIDFirstButton, nIDLastButton);
    // Both ends are included: a range of 101 to 103 with 102 to check clears 101 and 103. Ids
    // without a control are skipped, and an id to check that lies outside the range leaves every
    // button in it unchecked.
    for (int nId = nIDFirstButton; nId <= nIDLastButton; ++nId) {
        HWND h = GetDlgItem(hDlg, nId);
        if (h != nullptr)
            SendMessageA(h, BM_SETCHECK, nId == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
