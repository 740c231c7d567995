// childwnds.h: the application's child-window table, the windows whose procedures are
// replaced while the program freezes its windows during a long operation.
#pragma once

#include "platform/win/winuser.h"

// The main window and up to nine document frames with their group views and document windows.
inline constexpr int kAppChildWnds = 32;
// The table's entry of the main window.
inline constexpr int kAppChildMainIndex = 1;

struct APPCHILDWND {
    HWND hWnd;                 // null: a free entry
    WNDPROC pfnPrev;           // its procedure before the freeze
    BOOL fNeedsRepaint;        // a paint came while frozen
};

// The main frame enters its window at index 1 when it is made (and clears it when it goes); the
// document frames take the entries after it.
struct APPCHILDWNDS {
    APPCHILDWND aEntries[kAppChildWnds];
    int cEntries;              // entries in use from index 0
};
extern APPCHILDWNDS g_appChildWnds;
