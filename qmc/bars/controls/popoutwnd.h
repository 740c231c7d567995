// popoutwnd.h: the popout button and its palette window: one palette open at a time for the
// process, beside the button that opened it.
#pragma once

#include "bars/barservices.h"
#include "platform/win/winuser.h"

inline constexpr char kBarPopoutButtonClass[] = "QMpopoutbutton.7.32";

// The button's private messages.
enum : UINT {
    kPopMsgSetValue = 0x1401,     // lParam: the value; the index follows through the style
    kPopMsgGetValue = 0x1402,
    kPopMsgShortMode = 0x1404,    // styles 1 and 2: wParam 1 short cells, else tall
    kPopMsgPick = 0x1405,         // wParam: the cell picked; WM_COMMAND is posted to the parent
    kPopMsgAttach = 0x1406,       // wParam: a control of the dialog (style bit 0x80 only)
    kPopMsgGetAttached = 0x1407,
    kPopMsgSetBase = 0x1408,
    kPopMsgGetBase = 0x1409,
};

LRESULT CALLBACK BarPopoutButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The palette window's procedure (the class BarRegisterPopoutClass registers).
LRESULT CALLBACK BarPopoutPaletteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Registers the button class once; FALSE when it fails.
BOOL BarPopoutRegisterButtonClass(HINSTANCE hInstance);
// The open palette, or null.
[[nodiscard]] HWND BarPopOutPalette();
// Whether the button is the hot button (the pointer over it; its hover timer 1234 running).
[[nodiscard]] bool BarPopoutIsHot(HWND hButton);
