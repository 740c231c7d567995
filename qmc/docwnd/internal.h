// internal.h: declarations shared only inside qmc/docwnd.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWOPS;
struct VIEWSTATE;

// viewtables.cpp
// Make the screen table (a copy of the template with the screen bodies) and the kind-20 table
// (a copy of the screen table) on first use; FALSE when the heap refuses, keeping nothing.
[[nodiscard]] BOOL VwMakeScreenOps();
[[nodiscard]] BOOL VwMakeReducedOps();

// screenseams.cpp
// Writes the document window's screen bodies (slots 2, 3, 4, 5, 7, 8, 9, 10 and 46).
void VwFillDocWndScreenOps(VIEWOPS* pOps);
// Makes the document window of an ordinary view; null when it cannot be made.
[[nodiscard]] HWND VwCreateDocClientWindow(VIEWSTATE* pView);
