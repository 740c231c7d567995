// mouseseams.h: the document window's later pieces that the mouse code calls, until their work
// lands: opening a clicked object, the drop menu's choice and the drag's start state, the
// outline family drag. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;
class CQMToken;

// What the stand-ins answer; tests set them.
struct VWMOUSESEAMS {
    BOOL fObjectOpensWindow;   // opening an object opens its window
    int nDropMenuChoice;       // the right-button drop menu's choice, -1 when it did not run
    WORD wDragStartSubdoc;     // the sub-document state at the drag's start
    BOOL fMirroredLayout;      // the page layout mirrors odd and even pages
};
extern VWMOUSESEAMS g_vwMouseSeams;

// SEAM: opens the object of a hit record's three cells (its comment or object window); answers
// whether a window opened. Records the record's key.
BOOL VwOpenObjectBalloon(HWND hWnd, const TOKENPARAM* pCells);
// SEAM: opens the editing window of an object by its kind; records the key.
void VwEditObjectByKind(HWND hWnd, const TOKENPARAM* pCells);
// SEAM: the outline family drag: its start, and its end with the token built by the release.
void VwOutlineDragStart();
void VwOutlineDragEnd(CQMToken* pToken);
