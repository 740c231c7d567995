// ctltest.h: a parent window for control tests that records the notifications its controls
// send (WM_COMMAND, WM_DRAWITEM, scroll messages), a pump, and reads of the window's image.
#pragma once

#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// One message the parent received from a control.
struct CTLNOTE {
    UINT uMsg;        // WM_COMMAND, WM_DRAWITEM, WM_HSCROLL, WM_VSCROLL
    int nId;          // the control's id
    UINT uCode;       // the notification code (WM_COMMAND) or scroll action
    HWND hCtl;
    UINT uItemState;  // WM_DRAWITEM: the item's state
};

inline std::vector<CTLNOTE>& CtlNotes()
{
    static std::vector<CTLNOTE> s_notes;
    return s_notes;
}

// The brush the parent answers WM_CTLCOLOR* with (null: it leaves them to the default), and
// the colour messages it got.
inline HBRUSH& CtlColorAnswer()
{
    static HBRUSH s_hbr = nullptr;
    return s_hbr;
}
inline std::vector<UINT>& CtlColorAsked()
{
    static std::vector<UINT> s_asked;
    return s_asked;
}

// A notification (id, code) on which the parent destroys the control that sent it, to show
// that controls survive handlers that do so; id 0 for none.
inline std::pair<int, UINT>& CtlDestroyOn()
{
    static std::pair<int, UINT> s_on{0, 0};
    return s_on;
}

// The row height the parent gives owner-drawn items in WM_MEASUREITEM; 0 to leave the
// control's own.
inline UINT& CtlMeasureAnswer()
{
    static UINT s_cy = 0;
    return s_cy;
}

inline LRESULT CALLBACK CtlTestParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_MEASUREITEM:
        if (CtlMeasureAnswer() == 0)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = CtlMeasureAnswer();
        return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        CtlColorAsked().push_back(uMsg);
        if (CtlColorAnswer() == nullptr)
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
        return reinterpret_cast<LRESULT>(CtlColorAnswer());
    case WM_COMMAND:
        CtlNotes().push_back({uMsg, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam), 0});
        if (CtlDestroyOn().first != 0 && CtlDestroyOn() == std::make_pair(static_cast<int>(LOWORD(wParam)),
                                                                          static_cast<UINT>(HIWORD(wParam))))
            DestroyWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_DRAWITEM: {
        const auto* pdis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CtlNotes().push_back({uMsg, static_cast<int>(pdis->CtlID), pdis->CtlType, pdis->hwndItem, pdis->itemState});
        return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        CtlNotes().push_back({uMsg, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam),
                              reinterpret_cast<HWND>(lParam), HIWORD(wParam)});
        return 0;
    default:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

// Dark enough to be text drawn in the system's black text colours.
inline bool CtlIsDark(COLORREF cr)
{
    return GetRValue(cr) + GetGValue(cr) + GetBValue(cr) < 200;
}

// A visible, focused top-level window at (100, 100) of 400 x 300 whose controls the tests
// make; the notes and the keyboard start clean.
class CtlTest : public ::testing::Test {
protected:
    HWND m_hParent = nullptr;

    void SetUp() override
    {
        static const ATOM s_atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = CtlTestParentProc;
            wc.lpszClassName = "QmCtlTestParent";
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(s_atom, 0);
        InputResetKeyboard();
        // Clicks are a second apart on the driven clock, so two never make a double click.
        PlatClockDrive(1000);
        m_hParent = CreateWindowExA(0, "QmCtlTestParent", "controls", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100,
                                    100, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        SetActiveWindow(m_hParent);
        Pump();
        CtlNotes().clear();
    }
    void TearDown() override
    {
        ReleaseCapture();
        DestroyWindow(m_hParent);
        Pump();
        InputResetKeyboard();
        CtlNotes().clear();
        CtlColorAnswer() = nullptr;
        CtlColorAsked().clear();
        CtlDestroyOn() = {0, 0};
        PlatClockRelease();
    }
    HWND Make(const char* pszClass, const char* pszText, DWORD dwStyle, int nId, int x, int y, int cx, int cy,
              DWORD dwExStyle = 0)
    {
        HWND h = CreateWindowExA(dwExStyle, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, cx, cy,
                                 m_hParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nId)), nullptr, nullptr);
        EXPECT_NE(h, nullptr) << pszClass;
        return h;
    }
    static int Pump(int nMax = 2000)
    {
        MSG msg{};
        int n = 0;
        while (n < nMax && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ++n;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return n;
    }
    // The notification codes one control sent, in order, and the notes cleared.
    static std::vector<UINT> Codes(int nId)
    {
        std::vector<UINT> v;
        for (const CTLNOTE& n : CtlNotes())
            if (n.uMsg == WM_COMMAND && n.nId == nId)
                v.push_back(n.uCode);
        CtlNotes().clear();
        return v;
    }
    static int Count(int nId, UINT uCode)
    {
        int c = 0;
        for (const CTLNOTE& n : CtlNotes())
            if (n.uMsg == WM_COMMAND && n.nId == nId && n.uCode == uCode)
                ++c;
        return c;
    }
    static std::string Text(HWND h)
    {
        char sz[1024] = {};
        GetWindowTextA(h, sz, sizeof sz);
        return sz;
    }
    // The centre of a control in screen coordinates, for injected clicks.
    static POINT Centre(HWND h)
    {
        RECT rc{};
        GetWindowRect(h, &rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    static void Click(HWND h)
    {
        const POINT pt = Centre(h);
        PlatClockAdvance(1000);
        InputMouseClick(pt.x, pt.y);
        Pump();
    }
    static void Key(UINT vk)
    {
        InputKeyPress(vk);
        Pump();
    }
    static void ShiftKey(UINT vk)
    {
        InputKeyDown(VK_SHIFT);
        InputKeyPress(vk);
        InputKeyUp(VK_SHIFT);
        Pump();
    }
    // Paints everything now and answers the pixels of a control's client area that satisfy
    // pred, read from the top-level window's image.
    template <class F>
    long CountPixels(HWND hCtl, F pred)
    {
        RECT rc{};
        GetClientRect(hCtl, &rc);
        return CountPixelsIn(hCtl, rc, pred);
    }
    // The dark pixels in each third of a control's width, left to right.
    std::vector<long> DarkThirds(HWND hCtl)
    {
        RECT rc{};
        GetClientRect(hCtl, &rc);
        std::vector<long> v;
        for (int k = 0; k < 3; ++k) {
            const LONG a = rc.right * k / 3;
            const LONG b = rc.right * (k + 1) / 3;
            v.push_back(CountPixelsIn(hCtl, RECT{a, 0, b, rc.bottom}, CtlIsDark));
        }
        return v;
    }
    // CountPixels over part of the control's client area.
    template <class F>
    long CountPixelsIn(HWND hCtl, RECT rcPart, F pred)
    {
        RedrawWindow(m_hParent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        RECT rcParent{};
        GetWindowRect(m_hParent, &rcParent);
        POINT pt{0, 0};
        ClientToScreen(hCtl, &pt);
        OffsetRect(&rcPart, pt.x - rcParent.left, pt.y - rcParent.top);
        return PixCountIf(WndGetSurface(m_hParent), rcPart, pred);
    }
};
