// hideseams.h: stand-ins for the bar table and the bar windows that hide-bars mode switches,
// until the bars are built.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr int kBarToolbarSlots = 10;   // slots 0 to 9: the toolbars
inline constexpr int kBarPropertySlot = 10;   // the property bar
inline constexpr int kBarSlots = 11;
// The bar records: the eleven slots of the table and the two bars after them.
inline constexpr int kBarRecords = 13;

// SEAM: the bars keep these in their bar records; tests set them.
struct BARTABLESEAMS {
    BOOL fLoaded;                  // the bar table was read from the registry
    HWND ahWnd[kBarRecords];       // each record's window word, null when it was never made
    BOOL afShown[kBarRecords];     // each record's bar is showing
    HWND hAppBar;                  // the application (status) bar
    BOOL afScrollBars[kBarRecords];   // each record's bar shows its scroll bars
    BOOL afChanged[kBarRecords];      // each record was changed since the bars were saved
    BOOL fAnyScrollBars;              // some bar shows scroll bars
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
// Resets bar record i (0 to kBarRecords - 1) to the state of a bar not yet made; its window
// word is the caller's to clear.
void BarResetRecord(int iRecord);
// Builds the system menus of the main window and the document windows again.
void BarBuildSystemMenus();
