// hideseams.h: stand-ins for the bar table and the bar windows that hide-bars mode switches,
// until the bars are built.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr int kBarToolbarSlots = 10;   // slots 0 to 9: the toolbars
inline constexpr int kBarPropertySlot = 10;   // the property bar
inline constexpr int kBarSlots = 11;

// SEAM: the bars keep these in their bar records; tests set them.
struct BARTABLESEAMS {
    BOOL fLoaded;                  // the bar table was read from the registry
    HWND ahWnd[kBarSlots];         // each slot's window, or null when it was never made
    BOOL afShown[kBarSlots];       // each slot is showing
    HWND hAppBar;                  // the application (status) bar
};
extern BARTABLESEAMS g_barTable;

// Reads the bar table from the registry.
void BarLoadBarTable();
// Shows or hides one toolbar slot.
void BarShowToolbar(int iSlot, BOOL fShow);
// Makes (when needed) and shows the property bar of the document window's context.
void BarShowContextBar(HWND hDocWnd);
// Lays the main frame out again round its bars.
void FrmRecalcMainLayout();
// Builds the system menus of the main window and the document windows again.
void BarBuildSystemMenus();
