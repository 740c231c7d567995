// dftmovetest.h: what the tests of floating panes, splitter bars, drags and dockers share: a
// host window that keeps a docking list and lays its top and bottom (or left and right) tools
// out when sized, a tool with scripted sizes and answers, the pump, and copies of window images.
#pragma once

#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "frame/dftool.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace dftmv {

inline constexpr char kHostClass[] = "DftMvHostClass";

// The host keeps its list in its user data (kFrmMsgDockingList / kFrmMsgDockingListStore) and
// lays its tools out on WM_SIZE: top and bottom chains, or left and right with fLeftRight.
struct HOSTSTATE {
    DftList* pList = nullptr;
    bool fLeftRight = false;
    int cSized = 0;
    RECT rcDocArea{};
};

inline LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* p = reinterpret_cast<HOSTSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (p != nullptr) {
        if (uMsg == kFrmMsgDockingList)
            return reinterpret_cast<LRESULT>(p->pList);
        if (uMsg == kFrmMsgDockingListStore) {
            p->pList = reinterpret_cast<DftList*>(lParam);
            return 0;
        }
        if (uMsg == WM_SIZE) {
            ++p->cSized;
            if (p->pList != nullptr) {
                RECT rc{};
                GetClientRect(hWnd, &rc);
                if (p->fLeftRight)
                    p->pList->FitLeftRight(&rc);
                else
                    p->pList->FitTopBottom(&rc);
                p->rcDocArea = rc;
            }
            return 0;
        }
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

inline void RegisterHost()
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, kHostClass, &wc))
        return;
    wc.lpfnWndProc = HostProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
}

// A tool whose minimum and maximum sizes and answers a test sets. Its size starts at (cx, cy).
class Tool : public SimpleDfTool {
public:
    Tool(DWORD dwFlags, HWND hOwner, int nSide, int cx, int cy)
        : SimpleDfTool(dwFlags, nullptr, hOwner, nSide, nullptr)
    {
        MoveWindow(m_hWnd, 0, 0, cx, cy, FALSE);
    }
    void GetMinRect(RECT* prc) override { *prc = RECT{0, 0, m_cxMin, m_cyMin}; }
    int GetMinWidth() override { return m_cxMin; }
    int GetMinHeight() override { return m_cyMin; }
    int GetMaxHeight() override { return m_cyMax; }
    int SetWidth(int cx) override
    {
        RECT rc{};
        GetRect(&rc);
        MoveWindow(m_hWnd, rc.left, rc.top, cx, rc.bottom - rc.top, TRUE);
        return cx;
    }
    int SetHeight(int cy) override
    {
        RECT rc{};
        GetRect(&rc);
        MoveWindow(m_hWnd, rc.left, rc.top, rc.right - rc.left, cy, TRUE);
        return cy;
    }
    int OnClose(int /*nWhy*/) override
    {
        ++m_cCloseAsked;
        return m_nCloseAnswer;
    }
    int m_cxMin = 0, m_cyMin = 0, m_cyMax = -1;
    int m_nCloseAnswer = 0;
    int m_cCloseAsked = 0;
};

// Takes, translates and dispatches every message waiting now.
inline void Pump()
{
    MSG msg{};
    for (int n = 0; n < 2000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A copy of a top-level window's image, to compare pixel for pixel.
inline std::vector<uint32_t> Image(HWND hTop)
{
    return PixCopy(WndGetSurface(hTop));
}

// The window layer driven: the clock, a fresh keyboard, and a host at (100, 100) of 400 by 300.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatClockDrive(1000000);
        InputResetKeyboard();
        RegisterHost();
        m_hHost = CreateWindowExA(0, kHostClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
        SetWindowLongPtrA(m_hHost, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_state));
        SetActiveWindow(m_hHost);
        SetFocus(m_hHost);
        Pump();
    }
    void TearDown() override
    {
        ReleaseCapture();
        InputResetKeyboard();
        if (IsWindow(m_hHost)) {
            FrmFreeDftList(m_hHost);
            DestroyWindow(m_hHost);
        }
        Pump();
        PlatClockRelease();
    }
    DftList* List() { return EngGetDftList(m_hHost, TRUE); }
    // The host's client point in screen coordinates.
    POINT Screen(HWND hWnd, int x, int y) const
    {
        POINT pt{x, y};
        ClientToScreen(hWnd, &pt);
        return pt;
    }
    HWND m_hHost = nullptr;
    HOSTSTATE m_state;
};

}  // namespace dftmv
