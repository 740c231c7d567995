// boxdrag.h: moving and sizing the selected box with the mouse: a press on its handles, border or
// content arms the drag, the pointer's steps move an outline (a handle moves its edges, a press
// elsewhere on the box moves all four), and the release sends the box's new position and size
// as box commands, one undo step.
#pragma once

#include "graphics/boxselect.h"
#include "platform/win/wintypes.h"

struct VIEWSTATE;

// The smallest width and height a box is sized to (document units).
inline constexpr LONG kGfxBoxMinSize = 19;
// A press that moves less than this many pixels each way is a click.
inline constexpr LONG kGfxDragThreshold = 3;

// The drag of the selected box, from the press to the release.
struct GFXBOXDRAG {
    BOOL fArmed;      // a press on the selected box is held
    BOOL fRunning;    // the pointer left the click's square: the outline follows it
    WORD wKind;       // the box state under the press: a handle 0 to 7 sizes, 9 to 14 move
    POINT ptPress;    // the press (the hit test's document units)
    RECT rcStart;     // the box's frame at the press, right and bottom exclusive (same units)
    RECT rcNow;       // the outline now
    HWND hWnd;        // the window the outline is drawn in
    BOOL fDrawn;      // the outline stands in the window (it is drawn inverted)
    VIEWSTATE* pCaretView;   // the view whose caret the running drag hides, null: none
    GFXPAGEAREA page;  // the page the outline stands on: the box's own; for a move the page
                       // under the pointer, where the release puts the box
    WORD wFromPageId;  // the box's own page (the boxes selected with it on it go along)
    BOOL fGroup;       // a handle of a group's frame: rcStart is the rectangle round its boxes,
                       // each of which the release scales with it
};
extern GFXBOXDRAG g_gfxBoxDrag;

// The outline of a drag of kind wKind (VwHandleAtPoint's handle numbering; 9 to 14 a move) from
// rcStart when the pointer moved by (dx, dy): the handle's edges follow the pointer, a move
// shifts all four; no side gets shorter than kGfxBoxMinSize. A corner drag keeps the box's
// proportions unless fFree (Shift held): the side that grew more leads.
[[nodiscard]] RECT GfxBoxDragRect(WORD wKind, const RECT& rcStart, LONG dx, LONG dy, BOOL fFree);

// The outline r of a drag of kind wKind kept inside area (right and bottom exclusive, as r): a
// move shifts the whole outline back inside (one larger than the area keeps to its left and
// top, as the layout places such a box); a handle's edges stop at the area's edges while the
// others stay. An axis on which the area is empty limits nothing.
[[nodiscard]] RECT GfxKeepOutlineInArea(WORD wKind, const RECT& r, const RECT& area);

// A left press at (x, y) (document units of the hit test) in hWnd: on the selected box's
// handles, border, caption or content it arms the drag and answers TRUE (the press is taken);
// elsewhere FALSE.
BOOL GfxBeginBoxPress(HWND hWnd, LONG x, LONG y);

// One pointer step with the button held; TRUE while a press on the box is held (the step is
// taken). Below kGfxDragThreshold pixels from the press nothing moves; past it the drag runs:
// the outline is drawn at its new place, inside the area of its page (for a move the page under
// the pointer, which may be another than the box's), and the current view's caret is hidden
// until the press ends (a window scrolled under the drag would carry the caret's picture along).
BOOL GfxDragStep(LONG x, LONG y, BOOL fShift);

// Shows (fShow) or takes down the running drag's outline in its window; nothing when it already
// stands so. A scroll of the window under the drag takes it down first and shows it again after,
// at its place in the scrolled window.
void GfxShowBoxDragOutline(BOOL fShow);

// Whether the drag runs (the pointer left the click's square).
[[nodiscard]] BOOL GfxBoxDragRuns();

// Ends the press: the outline is erased, the caret the drag hid shows again and the drag is
// forgotten (after its commit, or for a click, which leaves the box selected).
void GfxEndBoxPress();

// The window shows the boxes as their changed codes place them, at once: the text is formatted
// on to its end, the visible pages drawn and the window redrawn.
void GfxShowBoxChanges();
