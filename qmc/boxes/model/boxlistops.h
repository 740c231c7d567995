// boxlistops.h: the box list's routines over the taken-up boxes: refreshing the boxes of a box
// style that changed, dropping the boxes that use a fill, border or line style that changed, a
// walk over every taken-up box, a node's box replaced, a box's reference, and the overlap of two
// box rectangles.
#pragma once

#include "boxes/model/boxlist.h"

// A box rectangle: x and y, width and height (document units).
struct BOXRECT16 {
    SHORT x, y;
    WORD cx, cy;
};
// 1 when the rectangles overlap: each starts strictly before the other ends, across and down;
// rectangles that only touch do not.
[[nodiscard]] int BoxRectsOverlap(const BOXRECT16& a, const BOXRECT16& b);

// A layout's depth and its adjustment of a positive overhang (the layout decides how much of it
// counts); without an adjustment the overhang counts whole.
struct BOXDEPTHLAYOUT {
    SHORT nDepth;
    SHORT (*pfnAdjust)(SHORT nOverhang, void* pCtx);
    void* pCtx;
};
// The overhang d of a span's end (pair[1]) below the layout's depth, adjusted by the layout when
// it is positive, less that end: how far the span's end moves (16-bit arithmetic).
[[nodiscard]] SHORT BoxDepthAdjust(const SHORT pair[2], const BOXDEPTHLAYOUT& layout);

// After box style wStyle changed: every taken-up box of the style takes the style's values
// afresh with its own overrides laid over them, in its working and its stored attributes. Nothing
// when the style cannot be loaded.
void BoxStylePropagate(WORD wStyle);
// Frees the taken-up boxes whose working fill style, border style, or border's side line style
// is the id, and clears their nodes' box pointers, so that they are read again from their codes.
// The current box, the box under edit and the boxes on the edit stack are left alone.
void BoxDropUsersOfFill(WORD wFillStyle);
void BoxDropUsersOfBorder(WORD wBorderStyle);
void BoxDropUsersOfLineStyle(WORD wLineStyle);
// The border style a box's border family refers to (the box's own reference when it sets one,
// else its style's); 0 when none.
[[nodiscard]] WORD BoxBorderStyleOf(const BOXATTRS& attrs);

// Calls pfn for every taken-up box in list order; the last answer, or null without one.
using BOXVISIT = void* (*)(BOXINST* pBox);
void* BoxForEach(BOXVISIT pfn);
// The first taken-up box in list order whose working attributes refer to packet wId
// (BoxAttrsReferencesPacket), and the next such box after pAfter; null when there is none (also
// when pAfter is not taken up in the list).
[[nodiscard]] BOXINST* BoxFindByPacketRef(WORD wId);
[[nodiscard]] BOXINST* BoxFindNextByPacketRef(WORD wId, const BOXINST* pAfter);
// The node holding pOld takes pNew and packet wPacket; the node, or null when none holds pOld.
BOXNODE* BoxNodeReplaceBox(const BOXINST* pOld, BOXINST* pNew, WORD wPacket);
// Fills *pRef for a listed box at its node's position and answers 1; 0 when it is not listed.
int BoxRefForBox(BOXREF* pRef, BOXINST* pBox);
