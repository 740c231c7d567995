// dochook.h: the hook on document windows that keeps the panel documents in step with window
// activation and closing, and the map of the windows that carry it.
#pragma once

#include "platform/win/wintypes.h"

// With fAdd, hooks hWnd (a window already hooked only loses its removal mark). Without it,
// unhooks hWnd when fDestroying is set or its procedure is still the hook; otherwise (someone
// subclassed it after us) the entry is only marked, and the hook removes itself at the window's
// next message. Entries of windows that no longer exist are dropped.
void FrmHookDocWindow(HWND hWnd, BOOL fAdd, BOOL fDestroying);
// The hook's procedure.
LRESULT CALLBACK FrmVantelDocWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Unhooks every hooked window that still exists (the manager's end).
void FrmUnhookAllDocWindows();
// Whether hWnd carries the hook (tests and the manager).
[[nodiscard]] BOOL FrmDocWindowHooked(HWND hWnd);
