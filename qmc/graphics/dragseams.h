// dragseams.h: the graphics editor's pieces that drag and drop uses, until the graphics work
// lands: the formats the box editor takes, the end of a box drag, the outline feedback of a box
// drag and the page-view snapping of a dropped box. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct GFXDRAGSEAMS {
    UINT uBoxFormat;           // the one data format the box editor takes (0: none)
    POINT ptSnapShift;         // page-view snapping moves a dropped box by this
    BOOL fTableDrag;           // a drag-to-create table rectangle is being completed
};
extern GFXDRAGSEAMS g_gfxDragSeams;

// SEAM: whether the box editor takes data of the format (a drag of it becomes a box drag).
[[nodiscard]] BOOL GfxBoxEditorTakesFormat(UINT uFormat);
// SEAM: ends the box drag of the graphics editor; records it.
void GfxEndBoxDrag();
// SEAM: tells the box editor that a drop ended its edit; records it.
void GfxBoxEditDropped();
// SEAM: draws (XOR) the outline of a box drag in the window; records its left edge.
void GfxDragOutline(HWND hWnd, const RECT& rc);
// SEAM: snaps a dropped box's corner to the page in page view; answers the point moved by
// g_gfxDragSeams.ptSnapShift.
[[nodiscard]] POINT GfxSnapDropToPage(POINT pt);
// SEAM: whether the document window is completing a drag-to-create rectangle (the drag bit of
// its mouse state); the full drag code sets it while its menu's table item runs the create-table
// dialog. Answers g_gfxDragSeams.fTableDrag.
[[nodiscard]] BOOL GfxTableDragPending();
// SEAM: hands the table size chosen for a dragged-out rectangle to the drag code, which creates
// the table in it; records the rows x 1000 + columns.
void GfxSetDragTableSize(WORD wRows, WORD wColumns);
