// boxselect.h: the box selected in the document window with a click: selecting it (its number,
// its document and its rectangle on the page), its eight selection handles and leaving the
// selected-box state when the user clicks elsewhere.
#pragma once

#include "boxes/seams.h"
#include "graphics/seams.h"
#include "platform/win/wintypes.h"

// The handle geometry in window pixels: the frame is the box's window rectangle grown by
// kGfxHandleGrowth on every side; a handle is kGfxHandleSize square; a side longer than
// kGfxHandleShortSide has a middle handle.
inline constexpr LONG kGfxHandleGrowth = 11;
inline constexpr LONG kGfxHandleSize = 8;
inline constexpr LONG kGfxHandleShortSide = 30;

// A page of the point space as a box placed on it sees it: its origin (the draft view's shift
// included), its id and the area a box may stand in (as GFXBOXSELECT's).
struct GFXPAGEAREA {
    POINT ptPage;
    WORD wPageId;
    RECT rcArea;
};
// Another box of a multiple selection (Shift and a click add a box): its number + 1, its
// rectangle (as rcDoc), its record for the hit test (as box) and its page.
struct GFXSELOTHER {
    WORD wBox;
    RECT rcDoc;
    BOXRECORD box;
    GFXPAGEAREA page;
};

// Where the selected box stands: its rectangle in the view's document coordinates (the point
// space of the hit test; right and bottom inclusive), kept from the click that selected it.
// box is the selected box's record as the pointer's hit test reads it (g_gfxSel.pSelected): its
// frame (rcDoc, right and bottom exclusive), its content kind and its border's room on each side.
// ptPage is the origin of the box's page in the point space; rcArea the part of that page a
// box may stand in, in the same space (right and bottom exclusive): across, the page less its
// smallest side margins; down, the page's limits for placing boxes. The layout keeps a page box
// inside it, and so does a drag.
// cOthers boxes selected with it stand in aOthers (the hit test then reads all of them as a
// group: g_gfxSel.cSelected, apSelected).
struct GFXBOXSELECT {
    RECT rcDoc;
    BOXRECORD box;
    POINT ptPage;
    WORD wPageId;
    RECT rcArea;
    int cOthers;
    GFXSELOTHER aOthers[kGfxMaxSelected - 1];
};
extern GFXBOXSELECT g_gfxBoxSelect;

// The page under the point (x, y) of the point space (a point below the last page falls on the
// last page); FALSE, *pArea untouched, when no page is laid out.
BOOL GfxPageAreaAt(LONG x, LONG y, GFXPAGEAREA* pArea);

// Selects box wBox (its number + 1, as hit lists give it) of the current document, clicked at
// (x, y) (the hit test's document units): line editing ends, so does the editing of another box,
// and the box becomes the selected one (the state the hit tests read: g_gfxSel.bState,
// lSelectedNumber, hSelectedDoc), its rectangle taken from its entry in the page's box list on
// the page under the point; its handles are drawn with the next paint. A box with no entry on
// that page is selected without a rectangle (no handles, no record for the hit test). The
// record the hit test reads is filled (g_gfxSel.pSelected, dwSelectedLine: the line that
// anchors the box at the point), so the pointer shows the sizing cursors over the handles.
// A box of a group brings the other boxes of its innermost group that stand on that page: the
// group is selected as one (so it is when one of its boxes is added with Shift and a click).
void GfxSelectBoxAt(WORD wBox, LONG x, LONG y);
// Adds box wBox clicked at (x, y) to the selection (Shift and a click): the box selected so far
// joins the others and wBox becomes the selected box, its handles drawn with the others'. With
// no box selected (or one of another document), or for a box that has no entry under the point,
// it is GfxSelectBoxAt; a box already selected or a selection already full changes nothing.
void GfxAddBoxToSelection(WORD wBox, LONG x, LONG y);

// The selection frame in window pixels of the current view (the box's window rectangle grown
// by kGfxHandleGrowth); FALSE with no selected box of the current document or no view.
BOOL GfxGetSelectionFrameRect(RECT* prcFrame);

// The rectangle round every box of a multiple selection (the point space, right and bottom
// inclusive, as rcDoc); FALSE for a single box or when the boxes do not all stand on the selected
// box's page. Its frame (grown as GfxGetSelectionFrameRect grows a box's) carries the group's
// handles, which size the boxes together.
BOOL GfxSelectionGroupRect(RECT* prcDoc);

// The engine's selection list follows the boxes selected together here: two or more boxes of
// the current document fill it (its group selection list with them), anything less empties it.
// Run whenever the selection changes; it does nothing while the lists already name the selected
// boxes, unless fRefill (before a command changes the boxes), which fills them again.
void GfxSyncSelectionList(BOOL fRefill = FALSE);

// The handles of the frame, in the order they are drawn: top-left, top-middle, top-right,
// right-middle, bottom-right, bottom-middle, bottom-left, left-middle (the middle ones only on
// sides longer than kGfxHandleShortSide); the count.
int GfxSelectionHandleRects(const RECT& rcFrame, RECT* prcHandles);

// Paints the selected box's handles into hdc (a DC of the current view's window), as solid
// black squares: drawn again after every paint and update of the window, so a second drawing
// leaves them as they are.
void GfxPaintSelectionHandles(HDC hdc);

// Takes the selected box's rectangle again from its page entry (after it was moved or sized and
// its page laid out again), on the page it was selected on; FALSE when it has no entry there.
// The other boxes of the selection are taken again from theirs.
BOOL GfxRefreshSelectionRect();

// Leaves the selected-box state: the handles go (their area is redrawn) and the selection is
// cleared. Nothing without a selected box.
void GfxEndImageEditMode();

// The box selected alone in the window of the current document, by its number as the hit lists
// give it (its box number + 1): the box a click selected, not taken up for editing. 0 when no
// box is selected there, or several are.
[[nodiscard]] WORD GfxSelectedBoxNumber();
