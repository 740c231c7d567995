// mouseseams.h: the graphics editor's pieces that the mouse code calls, until the box editor
// lands: the commit of a box drag (a pressed box is selected by GfxSelectBoxAt, boxselect.h).
#pragma once

#include "graphics/boxselect.h"
#include "platform/win/wintypes.h"


// What the stand-ins answer; tests set them.
struct GFXMOUSESEAMS {
    RECT rcOld, rcNew;         // the dragged outline at the press and at the release
    BOOL fResize;              // the drag resizes (else it moves)
    RECT arcBoxes[4];          // the selected boxes' rectangles
    int cBoxes;
};
extern GFXMOUSESEAMS g_gfxMouseSeams;

// SEAM: the outline of a box drag at the press and now, and whether it resizes; FALSE when no
// box drag is tracked.
BOOL GfxBoxDragOutlines(RECT* prcOld, RECT* prcNew, BOOL* pfResize);
// SEAM: the selected boxes and their rectangles (16-bit document coordinates).
[[nodiscard]] int GfxSelectedBoxCount();
[[nodiscard]] RECT GfxSelectedBoxRect(int i);
// SEAM: commits a selected box's new rectangle; records its left, then its width.
void GfxCommitBoxRect(int i, const RECT& rc);
// SEAM: runs a box or line dialog command through the box dialogs' token route; records the
// command number.
void GfxRunBoxDialog(WORD wCommand);
