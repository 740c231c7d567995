// mouseseams.h: the document window's later pieces that the mouse code calls, until their work
// lands: opening a clicked object, the OLE drags out of the window and the drop target's drag state, the outline family drag. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;
class CQMToken;

// What the stand-ins answer; tests set them.
struct VWMOUSESEAMS {
    BOOL fObjectOpensWindow;   // opening an object opens its window
    int nDropEffect;           // the scripted drop effect of an OLE drag out (-1 none)
    int nDropMenuChoice;       // the right-button drop menu's choice, -1 when it did not run
    HWND hDragSource;          // the window a text drag started in
    WORD wDragStartSubdoc;     // the sub-document state at the drag's start
    BOOL fMirroredLayout;      // the page layout mirrors odd and even pages
};
extern VWMOUSESEAMS g_vwMouseSeams;

// SEAM: opens the object of a hit record's three cells (its comment or object window); answers
// whether a window opened. Records the record's key.
BOOL VwOpenObjectBalloon(HWND hWnd, const TOKENPARAM* pCells);
// SEAM: opens the editing window of an object by its kind; records the key.
void VwEditObjectByKind(HWND hWnd, const TOKENPARAM* pCells);
// SEAM: runs the OLE drag of the selection (or the selected box) out of the window; answers the
// scripted drop effect and records it.
int VwDragSelectionOut(HWND hWnd);
int VwDragBoxOut(HWND hWnd);
// SEAM: the outline family drag: its start, and its end with the token built by the release.
void VwOutlineDragStart();
void VwOutlineDragEnd(CQMToken* pToken);
