// wmt.cpp: the shared library's prompt window.
#include "platform/maker/wmt/wmt.h"

#include "platform/maker/tpi/tpi.h"
#include "platform/win/win32.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>

namespace {

// Keeps a single pop-up window together with a record of its owner and text, which the queries,
// the paint code and the removal all read through Prompt(). The display calls end in WmtMake,
// which first removes the standing prompt, then measures the text, places the window and creates
// it hidden. It is shown at once, or by a timer that the window procedure answers. The 16-bit
// calls narrow their text and go through the 8-bit ones. The record must be emptied whenever the
// window goes, since a non-null handle in it is what counts as a prompt.
constexpr char kWmtClass[] = "QMPromptWnd";
constexpr UINT_PTR kWmtDelayTimer = 1;
// WmtMake adds this margin to the window's size and WM_PAINT takes it off again, so both must use
// the same value.
constexpr int kWmtMargin = 3;

struct WMTPROMPT {
    HWND hWnd = nullptr;       // the pop-up, hidden while its delay runs
    HWND hOwner = nullptr;
    std::string strText;
};

WMTPROMPT& Prompt()
{
    // Allocated on first use and never deleted, so the record is still valid if a window message
    // arrives while static objects are destroyed.
    static auto* s_p = new WMTPROMPT;
    return *s_p;
}

LRESULT CALLBACK WmtWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_TIMER:
        if (wParam == kWmtDelayTimer) {
            // A Win32 timer repeats until killed; this makes the delay run once.
            KillTimer(hWnd, kWmtDelayTimer);
            ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc{};
        GetClientRect(hWnd, &rc);
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
        const HGDIOBJ hOld = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
        InflateRect(&rc, -kWmtMargin, -kWmtMargin);
        const std::string& str = Prompt().strText;
        DrawTextA(hdc, str.c_str(), static_cast<int>(str.size()), &rc, DT_LEFT | DT_NOPREFIX);
        // The old font goes back in before EndPaint gives up the device context.
        SelectObject(hdc, hOld);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        // Catches a window destroyed by other means, such as along with its owner. After
        // WmtDestroyPrompt the record is already empty and nothing matches.
        if (Prompt().hWnd == hWnd)
            Prompt() = WMTPROMPT{};
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The pop-up's top-left on the screen for its top-left asked at ptScreen: one that would run past
// the screen's right edge moves left; one that would run past its bottom stands above its anchor
// instead (rcAnchorScreen, when given), else against the bottom; never off the top-left.
POINT WmtOnScreen(POINT ptScreen, SIZE sizePopup, const RECT* prcAnchorScreen)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    POINT pt = ptScreen;
    // On a screen 1920 wide, a pop-up 200 wide asked at x 1800 would end at 2000, so it moves to
    // 1720.
    if (cxScreen > 0 && pt.x + sizePopup.cx > cxScreen)
        pt.x = cxScreen - sizePopup.cx;
    if (cyScreen > 0 && pt.y + sizePopup.cy > cyScreen)
        pt.y = prcAnchorScreen != nullptr ? prcAnchorScreen->top - sizePopup.cy : cyScreen - sizePopup.cy;
    // Clamped last, so a pop-up larger than the screen loses its right or bottom part and not its
    // start.
    pt.x = std::max<LONG>(pt.x, 0);
    pt.y = std::max<LONG>(pt.y, 0);
    return pt;
}

// Makes the hidden pop-up for the text, its top-left at the client point of hOwner (kept on the
// screen, above prcAnchor, in client coordinates, when below it does not fit).
BOOL WmtMake(HWND hOwner, const std::string& strText, POINT pt, UINT uDelay, const RECT* prcAnchor)
{
    // Runs before the checks, so a call with an empty text still takes the old prompt down.
    WmtDestroyPrompt(nullptr);
    if (strText.empty() || hOwner == nullptr || !IsWindow(hOwner))
        return FALSE;
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, kWmtClass, &wc)) {
        wc.lpfnWndProc = WmtWndProc;
        wc.lpszClassName = kWmtClass;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        if (RegisterClassA(&wc) == 0)
            return FALSE;
    }
    SIZE size{};
    HDC hdc = GetDC(nullptr);
    if (hdc != nullptr) {
        const HGDIOBJ hOld = SelectObject(hdc, GetStockObject(ANSI_VAR_FONT));
        GetTextExtentPoint32A(hdc, strText.c_str(), static_cast<int>(strText.size()), &size);
        SelectObject(hdc, hOld);
        ReleaseDC(nullptr, hdc);
    }
    ClientToScreen(hOwner, &pt);
    // Margin on both sides plus one pixel of border each: a text of 100 by 16 gives a window of
    // 108 by 24.
    const SIZE sizePopup{size.cx + 2 * kWmtMargin + 2, size.cy + 2 * kWmtMargin + 2};
    RECT rcAnchor{};
    if (prcAnchor != nullptr) {
        POINT ptTop{prcAnchor->left, prcAnchor->top};
        ClientToScreen(hOwner, &ptTop);
        // WmtOnScreen reads only the top, so the anchor's other corner is not converted.
        rcAnchor = RECT{ptTop.x, ptTop.y, ptTop.x, ptTop.y};
    }
    pt = WmtOnScreen(pt, sizePopup, prcAnchor != nullptr ? &rcAnchor : nullptr);
    const HWND hWnd = CreateWindowExA(0, kWmtClass, "", WS_POPUP | WS_BORDER, pt.x, pt.y, sizePopup.cx,
                                      sizePopup.cy, hOwner, nullptr, nullptr, nullptr);
    if (hWnd == nullptr)
        return FALSE;
    // Recorded before the window is shown, because WM_PAINT takes its text from here.
    Prompt() = WMTPROMPT{hWnd, hOwner, strText};
    if (uDelay == 0)
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    else
        SetTimer(hWnd, kWmtDelayTimer, uDelay, nullptr);
    return TRUE;
}

POINT WmtBelow(const RECT* prc)
{
    return prc != nullptr ? POINT{prc->left, prc->bottom} : POINT{0, 0};
}

std::string WmtNarrow(LPCWSTR16 pwzText)
{
    char sz[kTpiAnsiBuffMax];
    TpiQmToAnsiBuff(pwzText, sz, sizeof sz);
    return sz;
}

}  // namespace

BOOL WmtIsPromptDisplayed(HWND hWnd)
{
    // A prompt still hidden by its delay counts as displayed too.
    const WMTPROMPT& p = Prompt();
    return p.hWnd != nullptr && (hWnd == nullptr || hWnd == p.hOwner);
}

BOOL WmtDestroyPrompt(HWND hWnd)
{
    if (!WmtIsPromptDisplayed(hWnd))
        return FALSE;
    const HWND hPrompt = Prompt().hWnd;
    // Emptied before DestroyWindow, so messages sent during the destruction find no prompt; the
    // handle was saved for that.
    Prompt() = WMTPROMPT{};
    DestroyWindow(hPrompt);
    return TRUE;
}

BOOL WmtDisplayAZPrompt(const RECT* prcAnchor, HWND hOwner, LPCSTR pszText, int x, int y)
{
    const POINT pt = x != 0 || y != 0 ? POINT{x, y} : WmtBelow(prcAnchor);
    return WmtMake(hOwner, pszText != nullptr ? pszText : "", pt, 0, prcAnchor);
}

BOOL WmtDisplayAZPromptAtPosWithDelay(const RECT* prcAnchor, HWND hOwner, LPCSTR pszText,
                                      UINT uDelay, const RECT* prcPos)
{
    // The chosen rectangle is both the place to stand below and the anchor to flip above.
    const RECT* prc = prcPos != nullptr ? prcPos : prcAnchor;
    return WmtMake(hOwner, pszText != nullptr ? pszText : "", WmtBelow(prc), uDelay, prc);
}

BOOL WmtDisplayWZPrompt(const RECT* prcAnchor, HWND hOwner, LPCWSTR16 pwzText, int x, int y)
{
    // The narrowed temporary lives until the call returns, long enough for its c_str().
    return WmtDisplayAZPrompt(prcAnchor, hOwner, WmtNarrow(pwzText).c_str(), x, y);
}

BOOL WmtDisplayWZPromptAtPosWithDelay(const RECT* prcAnchor, HWND hOwner, LPCWSTR16 pwzText,
                                      UINT uDelay, const RECT* prcPos)
{
    return WmtDisplayAZPromptAtPosWithDelay(prcAnchor, hOwner, WmtNarrow(pwzText).c_str(), uDelay,
                                            prcPos);
}

HWND WmtPromptWindow() { return Prompt().hWnd; }

// The pointer holds only until the prompt is replaced or removed.
const char* WmtPromptText() { return Prompt().strText.c_str(); }
