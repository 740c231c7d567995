// tooltip.cpp: the tool-tip control ("tooltips_class32"): a window's tools (window, id, instance,
// text) and, while active, a small captionless pop-up with a tool's text once the mouse rests
// over the tool's window, which the control watches by subclassing it.
#include "platform/win/commctrl.h"
#include "platform/win/controls/internal.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr UINT_PTR kTipTimerShow = 1;    // the mouse has rested long enough: show the tip
constexpr UINT_PTR kTipTimerWatch = 2;   // while shown: hide it once the mouse left the tool
constexpr UINT kTipDelayShow = 500;      // milliseconds of the driven clock
constexpr UINT kTipDelayWatch = 100;
constexpr int kTipMargin = 3;            // pixels between the border and the text
constexpr int kTipBelowCursor = 20;      // the tip's top below the mouse

struct TIPTOOL {
    HWND hwnd;            // the window the tool's messages go to
    UINT_PTR uId;         // with TTF_IDISHWND the tool's own window
    UINT uFlags;
    HINSTANCE hinst;
    std::string text;
};

struct TIPSTATE {
    std::vector<TIPTOOL> tools;
    bool bActive = true;
    bool bShown = false;
    int iPending = -1;    // the tool the show timer runs for, or the one shown
};

// A subclassed tool window: its own procedure and the tool tips watching it.
struct TIPWATCH {
    WNDPROC pfnOld;
    std::vector<HWND> tips;
};
std::map<HWND, TIPWATCH>& TipWatches()
{
    static std::map<HWND, TIPWATCH> s_watches;
    return s_watches;
}

HWND TipToolWindow(const TIPTOOL& t)
{
    return (t.uFlags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(t.uId) : t.hwnd;
}

void TipHide(HWND hTip, TIPSTATE& st)
{
    KillTimer(hTip, kTipTimerShow);
    KillTimer(hTip, kTipTimerWatch);
    st.iPending = -1;
    if (st.bShown) {
        st.bShown = false;
        ShowWindow(hTip, SW_HIDE);
    }
}

// Shows the pending tool's text below the mouse, sized to the text.
void TipShow(HWND hTip, TIPSTATE& st)
{
    KillTimer(hTip, kTipTimerShow);
    if (st.iPending < 0 || static_cast<size_t>(st.iPending) >= st.tools.size())
        return;
    const std::string& text = st.tools[static_cast<size_t>(st.iPending)].text;
    SetWindowTextA(hTip, text.c_str());
    SIZE sz{};
    if (HDC hdc = GetDC(hTip); hdc != nullptr) {
        const HGDIOBJ hOld = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &sz);
        SelectObject(hdc, hOld);
        ReleaseDC(hTip, hdc);
    }
    POINT pt{};
    GetCursorPos(&pt);
    SetWindowPos(hTip, HWND_TOPMOST, pt.x, pt.y + kTipBelowCursor, sz.cx + 2 * kTipMargin + 2,
                 sz.cy + 2 * kTipMargin + 2, SWP_NOACTIVATE);
    ShowWindow(hTip, SW_SHOWNOACTIVATE);
    st.bShown = true;
    SetTimer(hTip, kTipTimerWatch, kTipDelayWatch, nullptr);
}

// A mouse message of a watched tool window.
void TipRelay(HWND hTip, HWND hTool, UINT uMsg)
{
    auto* st = CtlState<TIPSTATE>(hTip);
    if (st == nullptr || !st->bActive)
        return;
    switch (uMsg) {
    case WM_MOUSEMOVE: {
        const auto it = std::find_if(st->tools.begin(), st->tools.end(),
                                     [&](const TIPTOOL& t) { return TipToolWindow(t) == hTool; });
        if (it == st->tools.end())
            return;
        const int i = static_cast<int>(it - st->tools.begin());
        if (st->bShown && st->iPending == i)
            return;
        // The mouse moved on: the rest starts again.
        if (st->bShown)
            TipHide(hTip, *st);
        st->iPending = i;
        SetTimer(hTip, kTipTimerShow, kTipDelayShow, nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSELEAVE:
        TipHide(hTip, *st);
        return;
    default:
        return;
    }
}

void TipUnwatch(HWND hTool, HWND hTip);

LRESULT CALLBACK TipSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto it = TipWatches().find(hWnd);
    if (it == TipWatches().end())
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const WNDPROC pfnOld = it->second.pfnOld;
    const std::vector<HWND> tips = it->second.tips;   // a relay may change the list
    for (HWND hTip : tips)
        if (IsWindow(hTip))
            TipRelay(hTip, hWnd, uMsg);
    if (uMsg == WM_NCDESTROY) {
        // The tool window goes: its own procedure back, then the message to it.
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        TipWatches().erase(hWnd);
    }
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}

void TipWatch(HWND hTool, HWND hTip)
{
    if (!IsWindow(hTool))
        return;
    auto it = TipWatches().find(hTool);
    if (it == TipWatches().end()) {
        const auto pfnOld = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hTool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TipSubclassProc)));
        it = TipWatches().emplace(hTool, TIPWATCH{pfnOld, {}}).first;
    }
    if (std::find(it->second.tips.begin(), it->second.tips.end(), hTip) == it->second.tips.end())
        it->second.tips.push_back(hTip);
}

// The tip stops watching the tool window; the last tip gives the window its procedure back.
void TipUnwatch(HWND hTool, HWND hTip)
{
    auto it = TipWatches().find(hTool);
    if (it == TipWatches().end())
        return;
    auto& tips = it->second.tips;
    tips.erase(std::remove(tips.begin(), tips.end(), hTip), tips.end());
    if (tips.empty()) {
        if (IsWindow(hTool))
            SetWindowLongPtrA(hTool, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.pfnOld));
        TipWatches().erase(it);
    }
}

// TTM_ADDTOOLA: the record must reach at least to its text and the tool's window must exist; a
// text by resource number and the text callback are kept as no text (the program gives its tools
// their texts).
BOOL TipAddTool(HWND hTip, TIPSTATE& st, const TOOLINFOA* pti)
{
    if (pti == nullptr || pti->cbSize < offsetof(TOOLINFOA, lParam))
        return FALSE;
    TIPTOOL t{pti->hwnd, pti->uId, pti->uFlags, pti->hinst, {}};
    // A tool whose window does not exist cannot be watched.
    if (!IsWindow(TipToolWindow(t)))
        return FALSE;
    if (pti->lpszText != nullptr && pti->lpszText != LPSTR_TEXTCALLBACKA && !IS_INTRESOURCE(pti->lpszText))
        t.text = pti->lpszText;
    st.tools.push_back(t);
    if ((t.uFlags & TTF_SUBCLASS) != 0)
        TipWatch(TipToolWindow(t), hTip);
    return TRUE;
}

// The tool a record names: its window and identifier as TTM_ADDTOOLA took them.
TIPTOOL* TipFindTool(TIPSTATE& st, const TOOLINFOA* pti)
{
    if (pti == nullptr || pti->cbSize < offsetof(TOOLINFOA, lParam))
        return nullptr;
    for (TIPTOOL& t : st.tools)
        if (t.hwnd == pti->hwnd && t.uId == pti->uId)
            return &t;
    return nullptr;
}

// TTM_UPDATETIPTEXTA: the tool's new text; a shown tip shows it at once.
void TipUpdateText(HWND hTip, TIPSTATE& st, const TOOLINFOA* pti)
{
    TIPTOOL* pTool = TipFindTool(st, pti);
    if (pTool == nullptr)
        return;
    const bool bText = pti->lpszText != nullptr && pti->lpszText != LPSTR_TEXTCALLBACKA &&
                       !IS_INTRESOURCE(pti->lpszText);
    pTool->text = bText ? pti->lpszText : "";
    if (st.bShown && st.iPending >= 0 && &st.tools[static_cast<size_t>(st.iPending)] == pTool) {
        SetWindowTextA(hTip, pTool->text.c_str());
        InvalidateRect(hTip, nullptr, TRUE);
    }
}

// TTM_GETTEXTA: copies the tool's text into the record's buffer (which must hold 80 characters).
void TipGetText(TIPSTATE& st, const TOOLINFOA* pti)
{
    const TIPTOOL* pTool = TipFindTool(st, pti);
    if (pTool == nullptr || pti->lpszText == nullptr || IS_INTRESOURCE(pti->lpszText))
        return;
    const size_t n = std::min<size_t>(pTool->text.size(), 79);
    std::memcpy(pti->lpszText, pTool->text.data(), n);
    pti->lpszText[n] = '\0';
}

void TipPaint(HWND hTip)
{
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hTip, &ps);
    if (hdc == nullptr)
        return;
    RECT rc{};
    GetClientRect(hTip, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(hdc, &rc, GetSysColorBrush(COLOR_INFOTEXT));
    char sz[512] = {};
    const int n = GetWindowTextA(hTip, sz, sizeof sz);
    const HGDIOBJ hOld = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    TextOutA(hdc, 1 + kTipMargin, 1 + kTipMargin, sz, n);
    SelectObject(hdc, hOld);
    EndPaint(hTip, &ps);
}

}  // namespace

LRESULT CALLBACK CtlToolTipProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_NCDESTROY) {
        if (auto* st = CtlState<TIPSTATE>(hWnd); st != nullptr)
            for (const TIPTOOL& t : st->tools)
                TipUnwatch(TipToolWindow(t), hWnd);
    }
    if (uMsg == WM_NCCREATE) {
        // A tip is always a frameless pop-up over its owner, whatever style it was made with: an
        // overlapped window's caption would take the room of the text.
        const auto dwStyle = static_cast<DWORD>(GetWindowLongPtrA(hWnd, GWL_STYLE));
        if ((dwStyle & WS_CHILD) == 0) {
            SetWindowLongPtrA(hWnd, GWL_STYLE, static_cast<LONG_PTR>((dwStyle & ~(WS_CAPTION | WS_THICKFRAME)) | WS_POPUP));
            const auto dwExStyle = static_cast<DWORD>(GetWindowLongPtrA(hWnd, GWL_EXSTYLE));
            SetWindowLongPtrA(hWnd, GWL_EXSTYLE,
                              static_cast<LONG_PTR>((dwExStyle & ~(WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)) | WS_EX_TOOLWINDOW));
        }
    }
    if (CtlStateLifetime<TIPSTATE>(hWnd, uMsg))
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    auto* st = CtlState<TIPSTATE>(hWnd);
    if (st == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case TTM_ADDTOOLA:
        return TipAddTool(hWnd, *st, reinterpret_cast<const TOOLINFOA*>(lParam));
    case TTM_ACTIVATE:
        st->bActive = wParam != 0;
        if (!st->bActive)
            TipHide(hWnd, *st);
        return 0;
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(st->tools.size());
    case TTM_UPDATETIPTEXTA:
        TipUpdateText(hWnd, *st, reinterpret_cast<const TOOLINFOA*>(lParam));
        return 0;
    case TTM_GETTEXTA:
        TipGetText(*st, reinterpret_cast<const TOOLINFOA*>(lParam));
        return 0;
    case TTM_POP:
        TipHide(hWnd, *st);
        return 0;
    case WM_TIMER:
        if (wParam == kTipTimerShow) {
            TipShow(hWnd, *st);
        } else if (wParam == kTipTimerWatch && st->bShown && st->iPending >= 0) {
            // Hidden once the mouse is over another window than the tool's.
            POINT pt{};
            GetCursorPos(&pt);
            if (WindowFromPoint(pt) != TipToolWindow(st->tools[static_cast<size_t>(st->iPending)]))
                TipHide(hWnd, *st);
        }
        return 0;
    case WM_PAINT:
        TipPaint(hWnd);
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}
