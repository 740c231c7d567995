// positionmove.h: PositionMove (0x0180), the product command that places the insertion point at
// a point of the current view: the mouse's clicks and drags and the drops of dragged text and
// graphics lines send it.
#pragma once

class CQMToken;

// Two or four cells: x from the left of the view's document area and y from the top of its page
// stack (document units, as VwPositionToParams makes them); the other two are not read. Formats
// the text as far as y, finds the page and the line of the formatter's page list at y, walks the
// cursor to that line and then to x within it (a point past the line's end stops at the line
// end; a point below the last line of the last page goes to that line's end, the end of the
// text). With a selection on, the selection is then brought up to date for its kind; the
// extending move (0x01EF) first makes the selection's far end its anchor when the new place lies
// before its first end, its near end when it lies after its last. A point where no page is laid
// out leaves the cursor where it was. Answers 0, or -96 for another number of cells.
int PositionMove(CQMToken* pToken);
