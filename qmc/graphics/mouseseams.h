// mouseseams.h: the graphics editor's pieces that the mouse code calls: the commit of a box drag
// (boxdrag.h; a pressed box is selected by GfxSelectBoxAt, boxselect.h) and the box dialogs'
// stand-in.
#pragma once

#include "graphics/boxdrag.h"
#include "graphics/boxselect.h"
#include "platform/win/wintypes.h"


// The outline of a box drag at the press and now (page-relative document units of the box's
// page, 16-bit), and whether it resizes; FALSE when no drag ran.
BOOL GfxBoxDragOutlines(RECT* prcOld, RECT* prcNew, BOOL* pfResize);
// The boxes a drag commits and their rectangles (page-relative units of each box's own page): the
// selected box first, then the others of a multiple selection (GFXBOXSELECT::aOthers).
[[nodiscard]] int GfxSelectedBoxCount();
[[nodiscard]] RECT GfxSelectedBoxRect(int i);
// Commits box i's new rectangle: inside the box's edit, a moved box is placed on its page at
// the rectangle's corner (BoxAttachTo page, BoxOverlap, BoxHorizontalPosition,
// BoxVerticalPosition), a sized one takes its new width and height (BoxWidth, BoxHeight);
// BoxUpdateDisplay, and the edit ends saved. A box that stood on the dragged box's page goes to
// the page the drag ended on (placed at the corner there with 0x013C first); the others stay on
// their pages.
// The selection stays. Nothing when the rectangle did not change.
void GfxCommitBoxRect(int i, const RECT& rc);
// SEAM: runs a box or line dialog command through the box dialogs' token route; records the
// command number.
void GfxRunBoxDialog(WORD wCommand);
