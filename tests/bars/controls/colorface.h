// colorface.h: a stand-in for a colour button's window that keeps the colour the button's
// refresh sends it (0x4C8), for tests that read the face a document gives the button.
#pragma once

#include "bars/controls/glb.h"
#include "platform/win/winuser.h"

inline COLORREF& ColorFaceShown()
{
    static COLORREF rgb = 0;
    return rgb;
}

inline LRESULT CALLBACK ColorFaceProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == kGlbMsgSetColorPtr) {
        ColorFaceShown() = *reinterpret_cast<const COLORREF*>(lParam);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A hidden popup of the stand-in class (registered on first use).
inline HWND MakeColorFaceWindow()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ColorFaceProc;
    wc.lpszClassName = "QmColourFaceTest";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "QmColourFaceTest", "", WS_POPUP, 0, 0, 31, 20, nullptr, nullptr, nullptr, nullptr);
}
