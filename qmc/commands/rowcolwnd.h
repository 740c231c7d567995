// rowcolwnd.h: the window class of the row and column indicators: a plain child window that
// takes double clicks and leaves everything but a stray right-button release to the default
// procedure.
#pragma once

#include "platform/win/winuser.h"

inline constexpr char kEdtRowColClassName[] = "QMRowColGeneric1";
inline constexpr int kEdtRowColControlId = 0x10CF;

// The class's procedure: a right-button release while the left button is not held is dropped
// (answer 0); every other message goes to DefWindowProcA.
LRESULT CALLBACK EdtRowColWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Registers the class for hInstance unless it already is: double clicks, the arrow cursor, the
// window-colour background. TRUE when the class is registered.
BOOL EdtRegisterRowColClass(HINSTANCE hInstance);
// Creates a visible indicator window of the class as a child of hParent with control
// identifier 0x10CF at the given place; null when the class cannot be registered or the window
// not created.
HWND EdtCreateRowColWindow(HWND hParent, HINSTANCE hInstance, int x, int y, int cx, int cy);
