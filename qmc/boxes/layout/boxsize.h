// boxsize.h: a box's size and its room on the page: its ranges, width, height and content size
// for the formatter's layout, and the move down past the boxes already on the page.
#pragma once

#include "boxes/model/boxattrs.h"
#include "format/breaks/boxwork.h"

// The work area's width and height: both its far edges lie inside it (right - left + 1), so a
// box of the area's size fits it whole.
[[nodiscard]] LONG BoxAreaWidth(const BOXLAYOUTWORK& w);
[[nodiscard]] LONG BoxAreaHeight(const BOXLAYOUTWORK& w);
// Sets the range from start to end plus one less one; size end plus one - start.
void BoxSetRange(BOXLAYOUTRANGE* pRange, SHORT start, SHORT endPlusOne);
// The laid-out width: the horizontal range's size for a full-width aligned box that is not
// character-anchored, in edit mode 21 or with width flags 1; else the requested width, at most
// the area's width (BoxAreaWidth).
void BoxChooseWidth(const BOXPOSITIONATTR& pos, BOXLAYOUTWORK* pWork);
// The laid-out height: the vertical range's size for a page box aligned 0x0C, in edit mode 21 or
// with height flags 1; a character box taller than its range takes the range's size; else the
// requested height, at most the area's height (BoxAreaHeight).
void BoxChooseHeight(const BOXPOSITIONATTR& pos, BOXLAYOUTWORK* pWork);
// The content height: the laid-out height less the top and bottom border extents when it is
// greater than them, and then less the top and bottom inside spacing when it still is.
void BoxContentHeightArea(BOXLAYOUTWORK* pWork);
// The room the box's border takes on each side, from its border style: aInside the inside
// spacing, aBorder the rest (outside spacing, shadow, lines); left as they are without a border
// style.
void BoxTakeBorderExtents(const BOXATTRS& attrs, BOXLAYOUTWORK* pWork);
// The border's room first (BoxTakeBorderExtents); the content width the same way from the laid-out width, then the content measured in that room
// (a relative height sizes the box through BoxSizeRelativeHeight instead).
void BoxMeasureContent(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork);
// The content's size in the room *pw by *ph, by content type: 0 and 5 and above measure 0 x 0.
void BoxContentSize(const BOXCONTENTATTR& content, const BOXPOSITIONATTR& pos, void* pCtx,
    WORD* pw, WORD* ph);

// A band of the page the room search looks at (both ends inside).
struct BOXBAND {
    SHORT start, end;          // across
    SHORT top, bottom;         // down
};
inline constexpr int kBoxScanMet = 1;
inline constexpr int kBoxScanNone = 2;
// Scans the current page's boxes that text flows around (list 16) for those that meet the band,
// passing over the entries from first up to end (end -1: to the list's end): the band narrows to
// the widest free span beside them. kBoxScanMet when one was met, else kBoxScanNone.
int BoxScanPageBoxes(BOXBAND* pBand, LONG first, LONG end);
// Moves a box down past the page's boxes until a free span at least twice the narrowest span
// wide is found beside them, the band stepping by the current line height (at least 1); a band
// that passes the area's bottom leaves the box where it was. 1 when the horizontal range changed.
int BoxMakeRoom(const BOXPOSITIONATTR& pos, const BOXWRAPATTR& wrap, BOXLAYOUTWORK* pWork);
// The layout of a paragraph-anchored box: line offset, ranges, sizes, and the room it makes.
void BoxLayoutFit(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork);
