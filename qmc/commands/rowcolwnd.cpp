// rowcolwnd.cpp: the window class of the row and column indicators.
#include "commands/rowcolwnd.h"

#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

// Supplies a child window class that is registered on first creation, so callers need no separate
// setup, and whose procedure swallows stray right-button releases.
LRESULT CALLBACK EdtRowColWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // A release that ends no left-button press of this window means nothing to it.
    if (uMsg == WM_RBUTTONUP && (wParam & MK_LBUTTON) == 0)
        return 0;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL EdtRegisterRowColClass(HINSTANCE hInstance)
{
    WNDCLASSA wc{};
    // Registering the same name twice would fail, so an existing class counts as success.
    if (GetClassInfoA(hInstance, kEdtRowColClassName, &wc))
        return TRUE;
    wc = WNDCLASSA{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &EdtRowColWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour is passed as its index plus one, here 5 + 1 = 6, so index 0 differs from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kEdtRowColClassName;
    return RegisterClassA(&wc) != 0 ? TRUE : FALSE;
}

HWND EdtCreateRowColWindow(HWND hParent, HINSTANCE hInstance, int x, int y, int cx, int cy)
{
    if (!EdtRegisterRowColClass(hInstance))
        return nullptr;
    // For a WS_CHILD window the menu argument carries the control identifier.
    return CreateWindowExA(0, kEdtRowColClassName, "", WS_CHILD | WS_VISIBLE, x, y, cx, cy, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEdtRowColControlId)), hInstance,
                           nullptr);
}
