// ctlcommon.cpp: what every control does the same way: notifying its parent, asking it for
// colours, measuring text in the control's font, drawing its text, bitmap and border, and
// UTF-8 stepping.
#include "platform/win/controls/internal.h"

#include "platform/win/codepage.h"
#include "platform/win/sysinfo.h"

// Gives the controls their shared dealings with the parent window and the drawing and text helpers
// built on GDI. Nothing is cached here: style, text, enabled state and colours are asked for on
// each call, so a change shows at the next paint. A paint usually takes its brush and text colour
// through the parent first, then draws text or a bitmap, and draws the frame and scroll bars last
// through a separate window DC. The UTF-8 helpers keep byte offsets on character boundaries.
DWORD CtlStyle(HWND hWnd)
{
    return static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE));
}

// Sends rather than posts, so the parent's handler has finished by the time this returns. That
// handler may destroy the control, so callers check IsWindow before touching it again.
void CtlNotifyParent(HWND hCtl, UINT uCode)
{
    HWND hParent = GetParent(hCtl);
    if (hParent == nullptr)
        return;
    const int nId = GetDlgCtrlID(hCtl);
    SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nId), static_cast<WORD>(uCode)),
                 reinterpret_cast<LPARAM>(hCtl));
}

// A brush from the parent ends the search, and hdc then keeps whatever colours the parent's
// handler set on it. The fallback brushes belong to the system, so callers must not delete the
// result.
HBRUSH CtlColorBrush(HWND hCtl, HDC hdc, UINT uMsg)
{
    HWND hParent = GetParent(hCtl);
    if (hParent != nullptr) {
        auto hbr = reinterpret_cast<HBRUSH>(
            SendMessageA(hParent, uMsg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hCtl)));
        if (hbr != nullptr)
            return hbr;
    }
    // Nobody chose: the system's colours for this kind of control.
    const bool bWindowColours = uMsg == WM_CTLCOLOREDIT || uMsg == WM_CTLCOLORLISTBOX;
    SetTextColor(hdc, GetSysColor(bWindowColours ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    if (uMsg == WM_CTLCOLORSCROLLBAR) {
        SetBkColor(hdc, GetSysColor(COLOR_SCROLLBAR));
        return GetSysColorBrush(COLOR_SCROLLBAR);
    }
    SetBkColor(hdc, GetSysColor(bWindowColours ? COLOR_WINDOW : COLOR_BTNFACE));
    return GetSysColorBrush(bWindowColours ? COLOR_WINDOW : COLOR_BTNFACE);
}

HFONT CtlFontOrDefault(HFONT hFont)
{
    return hFont != nullptr ? hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

namespace {

// A memory DC with the font selected, for measuring without a window.
struct MEASUREDC {
    // Must stay declared before hOld, whose initialiser selects the font into this DC.
    HDC hdc;
    HGDIOBJ hOld;
    explicit MEASUREDC(HFONT hFont)
        : hdc(CreateCompatibleDC(nullptr)), hOld(SelectObject(hdc, CtlFontOrDefault(hFont)))
    {
    }
    ~MEASUREDC()
    {
        // The font must be out of the DC before the DC goes, as the control's owner may delete
        // that font later.
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
    }
};

}  // namespace

int CtlLineHeight(HFONT hFont)
{
    MEASUREDC m(hFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(m.hdc, &tm);
    // If the metrics call fails, the zeroed height selects 13, so callers get a positive height.
    return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

// cch counts bytes, not characters. Zero or less returns before psz is read.
int CtlTextWidth(HFONT hFont, const char* psz, int cch)
{
    if (cch <= 0)
        return 0;
    MEASUREDC m(hFont);
    SIZE sz{};
    GetTextExtentPoint32A(m.hdc, psz, cch, &sz);
    return sz.cx;
}

COLORREF CtlGrayText()
{
    return GetSysColor(COLOR_GRAYTEXT);
}

std::string CtlWindowText(HWND hWnd)
{
    const int cch = GetWindowTextLengthA(hWnd);
    // The extra byte holds the terminator that GetWindowTextA writes; the resize below drops it
    // again.
    std::string s(static_cast<size_t>(cch) + 1, '\0');
    GetWindowTextA(hWnd, s.data(), cch + 1);
    s.resize(static_cast<size_t>(cch));
    return s;
}

void CtlDrawWindowText(HWND hWnd, HDC hdc, HFONT hFont, RECT rc, UINT uFormat)
{
    const std::string s = CtlWindowText(hWnd);
    HGDIOBJ hOld = SelectObject(hdc, CtlFontOrDefault(hFont));
    SetBkMode(hdc, TRANSPARENT);
    // Has to follow the parent's choice of colour, since grey replaces it for a disabled control.
    if (!IsWindowEnabled(hWnd))
        SetTextColor(hdc, CtlGrayText());
    DrawTextA(hdc, s.c_str(), static_cast<int>(s.size()), &rc, uFormat);
    SelectObject(hdc, hOld);
}

void CtlDrawBitmap(HDC hdc, HANDLE hBitmap, const RECT& rc, bool bCentre)
{
    BITMAP bm{};
    if (GetObjectA(hBitmap, sizeof bm, &bm) == 0)
        return;
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ hOld = SelectObject(hdcMem, hBitmap);
    int x = rc.left;
    int y = rc.top;
    if (bCentre) {
        // For rc from 10 to 50 and a bitmap 16 wide, x is (60 - 16) / 2 = 22, leaving 12 pixels on
        // each side. A bitmap larger than rc spills over both edges.
        x = (rc.left + rc.right - bm.bmWidth) / 2;
        y = (rc.top + rc.bottom - bm.bmHeight) / 2;
    }
    BitBlt(hdc, x, y, bm.bmWidth, bm.bmHeight, hdcMem, 0, 0, SRCCOPY);
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
}

void CtlDrawNonClient(HWND hWnd)
{
    const DWORD dwStyle = CtlStyle(hWnd);
    const DWORD dwExStyle = static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE));
    const bool bBorder = (dwStyle & WS_BORDER) != 0;
    const bool bEdge = (dwExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) != 0;
    const bool bBars = (dwStyle & (WS_HSCROLL | WS_VSCROLL)) != 0;
    if (!bBorder && !bEdge && !bBars)
        return;
    RECT rcWin{};
    GetWindowRect(hWnd, &rcWin);
    HDC hdc = GetWindowDC(hWnd);
    if (hdc == nullptr)
        return;
    // A window DC has its origin at the window's own corner, so the screen rectangle is shifted to
    // start at 0, 0. Each frame then shrinks rc for the next: a border on 100 by 20 leaves 1, 1,
    // 99, 19.
    RECT rc{0, 0, rcWin.right - rcWin.left, rcWin.bottom - rcWin.top};
    if (bBorder) {
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rc, -1, -1);
    }
    if ((dwExStyle & WS_EX_CLIENTEDGE) != 0)
        DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if ((dwExStyle & WS_EX_STATICEDGE) != 0)
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    const bool bEnabled = IsWindowEnabled(hWnd) != FALSE;
    for (int nBar : {SB_VERT, SB_HORZ}) {
        if ((dwStyle & (nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) == 0)
            continue;
        const SCROLLDATA* pData = CtlWindowScrollData(hWnd, nBar);
        if (pData == nullptr)
            continue;
        const SCROLLGEOM g = CtlScrollGeom(CtlWindowScrollRect(hWnd, nBar), nBar == SB_VERT, *pData);
        CtlScrollDraw(hdc, g, bEnabled, GetSysColorBrush(COLOR_SCROLLBAR));
    }
    // The corner between two bars.
    if ((dwStyle & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL)) {
        const RECT v = CtlWindowScrollRect(hWnd, SB_VERT);
        const RECT h = CtlWindowScrollRect(hWnd, SB_HORZ);
        // Columns come from the vertical bar and rows from the horizontal one: x 84 to 100 and y
        // 44 to 60 give 84, 44, 100, 60.
        const RECT corner{v.left, h.top, v.right, h.bottom};
        FillRect(hdc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    ReleaseDC(hWnd, hdc);
}

size_t CtlPrevChar(const std::string& s, size_t i)
{
    if (i == 0)
        return 0;
    --i;
    // Bytes of the form 10xxxxxx continue a character. In "aéb", stepping back from 3 passes the
    // second byte of "é" at 2 and stops at 1.
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

size_t CtlNextChar(const std::string& s, size_t i)
{
    if (i >= s.size())
        return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

void CtlAppendChar(std::string& s, UINT ch)
{
    PlatAppendUtf8(s, static_cast<char32_t>(ch));
}
