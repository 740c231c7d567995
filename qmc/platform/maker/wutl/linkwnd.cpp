// linkwnd.cpp: the link window's class, which installs the program's procedure when a window
// of it is created.
#include "platform/maker/wutl/linkwnd.h"

LRESULT CALLBACK WutlLinkClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The program's procedure comes in the creation record; from here on it sees every message
    // first and hands back what it does not handle.
    if (uMsg == WM_NCCREATE) {
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        const auto* pRec = pcs != nullptr ? static_cast<const WUTLLINKCREATE*>(pcs->lpCreateParams) : nullptr;
        if (pRec != nullptr && pRec->pfnProc != nullptr)
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pRec->pfnProc));
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL WutlRegisterLinkWndClass()
{
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, kLinkWndClass, &wc))
        return TRUE;
    wc.lpfnWndProc = WutlLinkClassProc;
    wc.lpszClassName = kLinkWndClass;
    return RegisterClassA(&wc) != 0;
}

UINT WutlLinkHelpMessage()
{
    static const UINT s_uMessage = RegisterWindowMessageA(kLinkHelpMessageName);
    return s_uMessage;
}
