// boxhit.h: what part of a selected graphics box lies under the pointer: its sizing handles,
// border zones, content and caption, the cursor that goes with each, and the rectangle of the
// edited box kept for the graphics editor.
#pragma once

#include "platform/win/wintypes.h"

struct BOXRECORD;

// Box states answered by VwBoxHitState (16-bit).
enum : WORD {
    kVwBoxHandleLast = 7,        // 0 to 7: a sizing handle (VwHandleAtPoint's numbering)
    kVwBoxOutside = 8,           // outside the box, or outside all selected boxes
    kVwBoxContent = 9,           // inside its content
    kVwBoxCaption = 10,          // on its caption
    kVwBoxBorderLeft = 11,       // border zones (a drag moves the box); for a group: left of it...
    kVwBoxBorderTop = 12,
    kVwBoxBorderRight = 13,
    kVwBoxBorderBottom = 14,
    kVwBoxNewShape = 15,         // outside with Shift held while a box is edited
    kVwBoxRotation = 0x2000,     // the rotation handle of a shape in rotation mode
    kVwBoxNodeHandle = 0x0400,   // + handle: a node handle of a shape
    kVwBoxOtherHandle = 0x8000,  // + handle: another handle kind of a shape
    kVwBoxTurned4 = 0x0800,      // orientation flags of a turned shape on a sizing handle
    kVwBoxTurned2 = 0x1000,
    kVwBoxTurned3 = 0x4000,
};

// Handle numbering (y grows downwards): 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left,
// 4 and 5 the middles of the left and right sides, 6 and 7 of the bottom and top sides.
// The handle of the rectangle (document units, edges included, compared as signed 16-bit) under
// the point, or 8. Handle bands are 8 pixels of the current view; a side longer than 30 pixels
// has its middle handle only in the 8 pixels strictly around its centre, a shorter one is middle
// handle all along between the corner bands. The left band is tested before the right.
[[nodiscard]] int VwHandleAtPoint(LONG x, LONG y, LONG left, LONG top, LONG right, LONG bottom);

// The box state at the point (document units) for the box, without cursor: 9 at (0, 0); for
// several selected boxes (g_gfxSel) the state over their common rectangle; else the handles of
// the selected box (grown by 11 units), its caption (10), its border zones (11 to 14), its
// content (9) or 8 outside.
[[nodiscard]] WORD VwBoxHitState(LONG x, LONG y, const BOXRECORD& box);

// The system cursor (IDC_* number) of a state over the selected box, the orientation flags taken
// in the order 0x4000, 0x0800, 0x1000; 0 for a state that leaves the cursor alone.
[[nodiscard]] WORD VwBoxStateCursor(WORD wState, BYTE bContentKind);

struct TOKENPARAM;
struct DSPLINE;

// The display line that anchors an object at the point (document units, in and out: made
// page-relative) on the page there: the line that holds the box's top-left corner (the line
// under the point without a box), its index in *piLine; null when no page or line lies there.
// wObject and bFlags are kept for the object's own offset.
DSPLINE* VwFindAnchorLine(LONG* px, LONG* py, DWORD* piLine, BYTE bFlags, WORD wObject,
                          const BOXRECORD* pBox);

// The box state under the point of the two position cells for the box, stored as the engine's
// box state (g_gfxSel.wBoxState), with the cursor that goes with it: 8 in a special frame,
// without an anchor line, and for the selected box in another document or on another anchor
// line; in rotation mode the rotation handle (cursor 13) answers 0x2000 and a state other than 9
// to 14 becomes 8; 9 and 10 answer without cursor during a nested click; 8 with a box edited,
// Shift held, no box drag and a selected box becomes 15; 8 and 15 leave the cursor alone;
// another box shows cursor 19 for 9 in QuickFormat mode 6, else 5; the selected box the system
// cursor of VwBoxStateCursor.
WORD VwBoxHitTest(TOKENPARAM* pCells, const BOXRECORD& box, WORD wObject);

// What a press at the point (two position cells, as for VwHitTest) would take: 2 when the point
// lies on a graphics line, or when a box other than the selected one is the only record there
// (or any such box while the hit test marked the point outside the page); 1 for such a box among
// other records; 0 otherwise. The taken record's three cells are copied to pRecord (for 1 and 2).
// Records of a table-cell selection, the line the line editor owns and the selected box are
// passed over. The high 16 bits of the answer carry the hit list's cell count.
[[nodiscard]] LONG VwHitObjectAt(TOKENPARAM* pCells, TOKENPARAM* pRecord);

struct VIEWSTATE;
// A document position of the view in window pixels: x plus the view's left origin, y less the
// view's vertical scroll position, each divided by the view's scale in use (truncating).
void VwDocToWindow(const VIEWSTATE* pView, LONG x, LONG y, LONG* pxOut, LONG* pyOut);

// The rectangle of the box or line being edited, in document units and pixels.
struct VWEDITRECT {
    LONG left, top, right, bottom;         // document units; kVwEditRectNone* when none
    SHORT pxLeft, pxTop, pxRight, pxBottom;
};
inline constexpr LONG kVwEditRectNoneLow = 0x7FFFFFF;    // left and top of "none"
inline constexpr LONG kVwEditRectNoneHigh = 0x8000000;   // right and bottom of "none"
inline constexpr SHORT kVwEditPxNoneLow = 32766;
inline constexpr SHORT kVwEditPxNoneHigh = SHORT(32769 - 65536);
extern VWEDITRECT g_vwEditRect;

// Stores the rectangle of pBox at (x, y) of the window (document units from the view's origin),
// or the "none" values without a box.
void VwEditRectOf(LONG x, LONG y, const BOXRECORD* pBox);
// The pointer's vertical offset inside the edited box at the press for a box anchored to a
// character: 0 for top alignment (1), half the height for centre (2), the full height otherwise.
[[nodiscard]] LONG VwDragAnchorOffset(BYTE bVAlign, LONG lHeight);

inline constexpr WORD kVwNoPage = 0xFFFF;
// The page (DSPPAGE::pageId) on which a box stands, from the box list of the current view's
// display lists: wObject is the box's number + 1, as hit lists give it; 0 asks for the current
// page. kVwNoPage without display lists, without a current page, or when no box of the list has
// that number. Throws CQuillmarkException(1) when a box record cannot be locked.
[[nodiscard]] WORD VwObjectPageOf(WORD wObject);
