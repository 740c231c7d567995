// placerule.h: the formatter's box record placed by its anchor's rule, and the placement
// postponed to a later line or page.
#pragma once

#include "platform/win/wintypes.h"

struct BOXATTRS;
struct BOXLAYOUTWORK;
struct BOXLINEAPPLY;
struct BOXRECORD;

// The layout of one box from its attribute block over a work record FmtBoxWorkSetup made, in its
// order: in the simple-position mode the position normalised (a change drops the box's rendering),
// the ranges and sizes by anchor kind, the caption's size and extents, the placement by anchor
// kind (a paragraph box at its requested place), the laid-out rectangle stored in the block
// (alLaidOut: x, y, width, height), the caption's place (into aCaption: x, y, width, height from
// the box's corner; zeros without a caption) and a character box's line figures.
void BoxLayoutBox(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork, SHORT aCaption[4]);

// The box numbered iBox (kBoxNoNumber: none, nothing changes) is its own entry of the page's box
// list: the work record's current box and its skipped run, so that the room and margin searches
// do not meet the box where an earlier pass put it.
void BoxSkipOwnEntry(BOXLAYOUTWORK* pWork, DWORD iBox);
// The box's position by its anchor's rule, through the formatter's work record: a page box by
// its ranges and vertical alignment (an absolute one kept in its area), a paragraph box by its
// layout (moved down past the page's boxes when aligned), a character box on the line at its
// left (where the formatter put it) and below the baseline by its vertical alignment. The
// record's vertical alignment is the low byte of its position flags.
void BoxPlaceByRule(const BOXRECORD* pBox, LONG* plLeft, LONG* plTop);
// Postpones the box's placement to the next line or page: the box engine's pending mark is
// raised until a box is placed (BoxPlacementDone).
void BoxDeferPlacement(BOXRECORD* pBox);
// A box was placed: no placement waits any more.
void BoxPlacementDone();
// Hands the character box record's line figures (from its layout) to the line state
// (BoxApplyLineFigures), when the formatter passes the box's code on its line.
void BoxHandLineFigures(const BOXRECORD& box, BOXLINEAPPLY* pLine);
