// freeze.h: frozen windows. While the program runs a long operation under the window lock, the
// windows of the child-window table get AppFrozenWndProc: paints are put off, the main window
// shows the wait cursor, and commands and typing are held and replayed, in their order, when
// the lock ends.
#pragma once

#include "platform/win/winuser.h"

#include <vector>

// The program's private messages held with commands and typing.
inline constexpr UINT kFreezeHeldMessageA = 0x80D;
inline constexpr UINT kFreezeHeldMessageB = 0x80E;
inline constexpr int kFreezeDestroyedMax = 16;

// A held message.
struct FREEZEMSG {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Windows destroyed while frozen: their WM_NCDESTROY still reaches their previous procedure.
struct FREEZETABLE {
    struct {
        HWND hWnd;
        WNDPROC pfnPrev;
    } aEntries[kFreezeDestroyedMax];
    int cEntries;
};

// Whether freezing is on. The current document window's background is still erased while
// frozen.
extern BOOL g_fAppFreezing;

// The procedure of a frozen window (see freeze.h's header); answers 0 for everything while
// freezing is off.
LRESULT CALLBACK AppFrozenWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Gives every window of the child-window table AppFrozenWndProc, keeping its procedure, and
// turns freezing on. Nothing when it is on already.
void AppFreezeWindows();
// Turns freezing off: the windows get their procedures back, those that missed a paint are
// invalidated (without erase), and the held messages are sent to their windows in the order
// they came.
// Nothing when freezing is off.
void AppThawWindows();
// Notes that a frozen window's picture is out of date (a view drew or scrolled nothing while it
// was frozen), so that the thaw invalidates it. False when the window is not in the table.
BOOL AppFreezeMarkRepaint(HWND hWnd);
// The messages held so far, oldest first.
[[nodiscard]] const std::vector<FREEZEMSG>& AppFrozenHeldMessages();
