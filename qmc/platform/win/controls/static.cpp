// static.cpp: the "STATIC" class: labels (with '&' marking a mnemonic), icons, bitmaps,
// filled rectangles, frames and etched lines; with SS_NOTIFY it reports clicks.
#include "platform/win/controls/internal.h"

#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

namespace {

// Paints a static control according to its style and answers the messages that change its text,
// font or image. CtlStaticProc finds the window's state and handles each message; WM_PAINT and
// WM_PRINTCLIENT both lead to StPaint, which picks owner drawing, a filled shape, an etched line,
// an image or a label. Setting an image goes through StSetImage, which checks it against the style
// and asks for a repaint. The style is read from the window each time, so the state holds only the
// font and image handles.
struct STATICSTATE {
    HFONT hFont = nullptr;
    HANDLE hImage = nullptr;      // the icon or bitmap of SS_ICON / SS_BITMAP
};

// The kind is a number held in the low bits, not a set of flags, so it has to be masked out and
// compared for equality.
DWORD StType(DWORD dwStyle)
{
    return dwStyle & SS_TYPEMASK;
}

// Draws a label the way DrawText lays it out: one line for SS_SIMPLE and
// SS_LEFTNOWORDWRAP, word-wrapped lines for the others.
void StDrawText(HWND hWnd, HDC hdc, const STATICSTATE& st, DWORD dwStyle, const RECT& rc)
{
    UINT uFormat = DT_EXPANDTABS;
    switch (StType(dwStyle)) {
    case SS_CENTER:
        uFormat |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        uFormat |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        uFormat |= DT_SINGLELINE | DT_NOCLIP;
        break;
    // Neither wrapping nor DT_SINGLELINE: line breaks in the text still start new lines, but long
    // lines are not folded.
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        uFormat |= DT_WORDBREAK;
        break;
    }
    if ((dwStyle & SS_NOPREFIX) != 0)
        uFormat |= DT_NOPREFIX;
    // DrawText centres vertically only with DT_SINGLELINE, so SS_CENTERIMAGE makes a label one
    // line even for the kinds that wrap.
    if ((dwStyle & SS_CENTERIMAGE) != 0)
        uFormat |= DT_SINGLELINE | DT_VCENTER;
    if ((dwStyle & SS_ENDELLIPSIS) != 0)
        uFormat |= DT_END_ELLIPSIS;
    CtlDrawWindowText(hWnd, hdc, st.hFont, rc, uFormat);
}

void StDrawImage(HDC hdc, const STATICSTATE& st, DWORD dwStyle, const RECT& rc)
{
    if (st.hImage == nullptr)
        return;
    if (StType(dwStyle) == SS_ICON) {
        // Icons are placed by the system icon size, not by measuring the handle: 32 pixels in a
        // width of 100 start at x 34.
        const int cx = GetSystemMetrics(SM_CXICON);
        const int cy = GetSystemMetrics(SM_CYICON);
        int x = rc.left;
        int y = rc.top;
        if ((dwStyle & SS_CENTERIMAGE) != 0) {
            x = (rc.left + rc.right - cx) / 2;
            y = (rc.top + rc.bottom - cy) / 2;
        }
        DrawIcon(hdc, x, y, static_cast<HICON>(st.hImage));
        return;
    }
    CtlDrawBitmap(hdc, st.hImage, rc, (dwStyle & SS_CENTERIMAGE) != 0);
}

void StPaint(HWND hWnd, HDC hdc, const STATICSTATE& st)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const DWORD dwType = StType(dwStyle);
    // Tested first, because the parent then draws everything and no background is filled
    // beforehand.
    if (dwType == SS_OWNERDRAW) {
        // The parent learns of a disabled control from the item state, and gets the client
        // rectangle and device context to draw with.
        DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hWnd)), 0, ODA_DRAWENTIRE,
                           IsWindowEnabled(hWnd) ? 0u : static_cast<UINT>(ODS_DISABLED), hWnd, hdc, rc, 0};
        SendMessageA(GetParent(hWnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // Rectangles and frames take the system's window-frame (black), shadow (grey) and
    // window (white) colours and ask nobody.
    const auto sysBrush = [](DWORD t) {
        switch (t) {
        case SS_BLACKRECT: case SS_BLACKFRAME: return GetSysColorBrush(COLOR_WINDOWFRAME);
        case SS_GRAYRECT: case SS_GRAYFRAME: return GetSysColorBrush(COLOR_BTNSHADOW);
        // Reached for the white kinds only, as the callers below pass just the six rectangle and
        // frame types.
        default: return GetSysColorBrush(COLOR_WINDOW);
        }
    };
    switch (dwType) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(hdc, &rc, sysBrush(dwType));
        return;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(hdc, &rc, sysBrush(dwType));
        return;
    case SS_ETCHEDHORZ: {
        // An etched edge is two pixels thick, so the strip is two high and only its top edge is
        // drawn.
        RECT r{rc.left, rc.top, rc.right, rc.top + 2};
        DrawEdge(hdc, &r, EDGE_ETCHED, BF_TOP);
        return;
    }
    case SS_ETCHEDVERT: {
        RECT r{rc.left, rc.top, rc.left + 2, rc.bottom};
        DrawEdge(hdc, &r, EDGE_ETCHED, BF_LEFT);
        return;
    }
    case SS_ETCHEDFRAME:
        DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT);
        return;
    default:
        break;
    }
    // The brush is obtained before any text is drawn, since a WM_CTLCOLORSTATIC handler may also
    // set text colours on this device context.
    HBRUSH hbr = CtlColorBrush(hWnd, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &rc, hbr);
    // BF_ADJUST shrinks rc by the border, which keeps the image or text drawn next off the sunken
    // edge.
    if ((dwStyle & SS_SUNKEN) != 0)
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (dwType == SS_ICON || dwType == SS_BITMAP) {
        StDrawImage(hdc, st, dwStyle, rc);
        return;
    }
    StDrawText(hWnd, hdc, st, dwStyle, rc);
}

// Replaces the image; answers the previous one, or null when the kind does not fit the style.
HANDLE StSetImage(HWND hWnd, STATICSTATE& st, WPARAM uType, HANDLE hNew)
{
    const DWORD dwType = StType(CtlStyle(hWnd));
    // Cursors are accepted where icons are, since Windows treats the two handles alike for
    // drawing.
    const bool bFits = (uType == IMAGE_BITMAP && dwType == SS_BITMAP) ||
                       ((uType == IMAGE_ICON || uType == IMAGE_CURSOR) && dwType == SS_ICON);
    if (!bFits)
        return nullptr;
    // The old handle goes back to the sender, who can then release it. Null may also mean that no
    // image was set before.
    HANDLE hOld = st.hImage;
    st.hImage = hNew;
    // A bitmap or icon static takes the image's size unless told to keep its own.
    if (hNew != nullptr && (CtlStyle(hWnd) & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)) == 0 && dwType == SS_BITMAP) {
        BITMAP bm{};
        // A handle GetObjectA cannot describe as a bitmap leaves the control's size alone.
        if (GetObjectA(hNew, sizeof bm, &bm) != 0)
            SetWindowPos(hWnd, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    return hOld;
}

}  // namespace

LRESULT CALLBACK CtlStaticProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (CtlStateLifetime<STATICSTATE>(hWnd, uMsg))
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    auto* pSt = CtlState<STATICSTATE>(hWnd);
    if (pSt == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    STATICSTATE& st = *pSt;
    switch (uMsg) {
    case WM_CREATE: {
        // An icon static named by a number loads that icon.
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The window name serves as the icon's resource name or number. If loading fails, hImage
        // is null and StDrawImage draws nothing.
        if (StType(CtlStyle(hWnd)) == SS_ICON && pcs != nullptr && pcs->lpszName != nullptr)
            st.hImage = LoadIconA(pcs->hInstance, pcs->lpszName);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        if (hdc != nullptr)
            StPaint(hWnd, hdc, st);
        EndPaint(hWnd, &ps);
        return 0;
    }
    // Draws into the sender's device context, so there is no BeginPaint and EndPaint pair.
    case WM_PRINTCLIENT:
        StPaint(hWnd, reinterpret_cast<HDC>(wParam), st);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        // The default procedure stores the text first, so the repaint that follows shows the new
        // label.
        const LRESULT lr = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        InvalidateRect(hWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
        return lr;
    }
    case WM_SETFONT:
        st.hFont = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam is the sender's wish for an immediate redraw; without it the new
        // font shows at the next paint.
        if (LOWORD(lParam) != 0)
            InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st.hFont);
    case WM_ENABLE:
        // Repaints whether or not the parent is told, because the label or owner-drawn item may
        // look different when disabled.
        InvalidateRect(hWnd, nullptr, TRUE);
        if ((CtlStyle(hWnd) & SS_NOTIFY) != 0)
            CtlNotifyParent(hWnd, wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_NCHITTEST:
        // A plain label lets the mouse through to what lies under it.
        if ((CtlStyle(hWnd) & SS_NOTIFY) == 0)
            return HTTRANSPARENT;
        return HTCLIENT;
    case WM_LBUTTONDOWN:
        // The click is reported as the button goes down, without waiting for its release.
        if ((CtlStyle(hWnd) & SS_NOTIFY) != 0)
            CtlNotifyParent(hWnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if ((CtlStyle(hWnd) & SS_NOTIFY) != 0)
            CtlNotifyParent(hWnd, STN_DBLCLK);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(StSetImage(hWnd, st, wParam, reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(st.hImage);
    case STM_SETICON:
        // The older message carries the icon in wParam and has no type, so IMAGE_ICON is supplied;
        // on a bitmap static it is refused and answers null.
        return reinterpret_cast<LRESULT>(StSetImage(hWnd, st, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        // The style check keeps a bitmap handle from being handed out as an icon.
        return StType(CtlStyle(hWnd)) == SS_ICON ? reinterpret_cast<LRESULT>(st.hImage) : 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
