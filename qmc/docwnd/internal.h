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

// scrolling.cpp
// Writes the document window's screen bodies (slots 2, 3, 4, 5, 7, 8, 9, 10 and 46).
void VwFillDocWndScreenOps(VIEWOPS* pOps);
int VwScrUpdateScrollBars(VIEWSTATE* view);
int VwScrScrollView(VIEWSTATE* view, LONG dx, LONG dy);
int VwScrRedrawArea(VIEWSTATE* view, LONG x, LONG y, LONG width, LONG height);
int VwScrBeginDraw(VIEWSTATE* view);
int VwScrEndDraw();
// caret.cpp
int VwScrPlaceCaret(VIEWSTATE* view, LONG x, LONG y, DWORD placement);
int VwScrShowCaret(VIEWSTATE* view);
// screenseams.cpp
int VwScrActivateFrame(VIEWSTATE* view);

// docclientwnd.cpp
// Makes the document window of an ordinary view; null when it cannot be made.
[[nodiscard]] HWND VwCreateDocClientWindow(VIEWSTATE* pView);
