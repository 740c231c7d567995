// hideseams.h: stand-ins for the bar table and the bar windows that hide-bars mode switches,
// until the bars are built.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

// The current bar table; its readers and writers here are stand-ins of the toolbars.
extern BARTABLE g_barTable;

// SEAM: what the stand-ins keep beside the table until the bars are built; tests set it.
struct BARHIDESEAMS {
    BOOL fLoaded;                  // the bar table was read from the registry
    HWND hAppBar;                  // the application (status) bar
    BOOL fAnyScrollBars;           // some bar shows scroll bars
};
extern BARHIDESEAMS g_barHideSeams;

// Reads the bar table from the registry.
void BarLoadBarTable();
// Shows or hides one toolbar slot.
void BarShowToolbar(int iSlot, BOOL fShow);
// Makes (when needed) and shows the property bar of the document window's context.
void BarShowContextBar(HWND hDocWnd);
// Resets bar record i (0 to kBarRecords - 1) to the state of a bar not yet made; its window
// word is the caller's to clear.
void BarResetRecord(int iRecord);
// Builds the system menus of the main window and the document windows again.
void BarBuildSystemMenus();
