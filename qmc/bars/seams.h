// seams.h: stand-ins for the bars' records and state whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// The bars whose focus word the availability tests read.
inline constexpr int kBarFocusBars = 11;

// What the stand-ins answer from; tests set it.
struct BARSEAMS {
    WORD awFocus[kBarFocusBars];   // non-zero while a control of that bar has the focus
    BOOL fButtonBar;               // the button bar exists
    BOOL fPowerBarCustomising;
    BOOL fOutlineListLoaded;       // the outline and bullet list
    BOOL fLineToolsLoaded;
    BOOL fPopupOpen;               // one of the application bar's pop-ups is open
};
extern BARSEAMS g_barSeams;

// The focus word of bar i (0 to kBarFocusBars - 1).
[[nodiscard]] WORD BarFocusWord(int i);
// Whether a control of any of the first kBarFocusBars bars has the focus.
[[nodiscard]] BOOL BarAnyHasFocus();
[[nodiscard]] BOOL BarButtonBarExists();
[[nodiscard]] BOOL BarPowerBarCustomising();
[[nodiscard]] BOOL BarOutlineListLoaded();
[[nodiscard]] BOOL BarLineToolsLoaded();
// Whether one of the application bar's pop-up windows is open.
[[nodiscard]] BOOL BarPopupOpen();

// The progress bar's window class and its procedure.
inline constexpr char kBarProgressClass[] = "PRGLB";
LRESULT CALLBACK BarProgressWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// SEAM: initialises the menu library for owner-drawn menus; FALSE when it cannot
// (g_fBarMenuLibraryFails). The bars' work will load the library's drawing tables.
[[nodiscard]] BOOL BarMenuLibraryInit();
extern bool g_fBarMenuLibraryFails;
