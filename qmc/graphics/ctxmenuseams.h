// ctxmenuseams.h: the graphics editor's pieces that the document window's context menu uses,
// until graphics editing is built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct GFXCTXMENUSEAMS {
    int nLinePart;             // the part of the edited line under a point (11 to 14 its ends)
    BOOL fLinePending;         // the line editor holds a change not yet applied
    BOOL fBoxFrame;            // the edited box has a frame
    RECT rcBoxFrame;           // its frame, window pixels
};
extern GFXCTXMENUSEAMS g_gfxCtxMenuSeams;

// SEAM: tracks graphics context menu 175 (boxes) or 176 (lines) at a screen point for the
// window; records the menu's number.
void GfxTrackContextMenu(UINT uMenu, HWND hWnd, int x, int y);
// SEAM: appends the box choice items (one per box under the pointer); records the call.
void GfxAppendBoxChoiceItems(HMENU hMenu);
// SEAM: the part of the edited graphics line under the packed window point.
[[nodiscard]] int GfxLineEditPartAt(DWORD dwPacked);
// SEAM: whether the line editor holds a pending change.
[[nodiscard]] BOOL GfxLinePendingChange();
// SEAM: selects the graphics line of that number for editing; records the number.
void GfxSelectLineByNumber(WORD wNumber);
// SEAM: the frame of the box being edited, window pixels; FALSE when none.
BOOL GfxEditedBoxFrame(RECT* prc);
// SEAM: runs a graphics context command (items 2558 to 2568); records the item.
void GfxContextCommand(UINT uItem);
