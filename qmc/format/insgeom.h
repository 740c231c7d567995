// insgeom.h: what the formatter knows of the insertion point's place on its page, for the
// position box and the position query.
#pragma once

#include "platform/win/wintypes.h"

// The insertion point's geometry after going to the saved mark, 1/1200 inch, in the current
// view's measure (page view, else normal).
struct FMTINSERTGEOM {
    BOOL fBeyondFormatted;     // no page or line is laid out at the text position yet
    LONG lY;                   // the insertion point's line top below its page's top
    BOOL fColumns;             // the column offset is still to be added to the cursor's x
    BYTE bColumnType;          // the column definition's type
    LONG lColumnOffset;        // the current column's offset
    LONG lPageLeft;            // the page's left and top edges that page-view positions are from
    LONG lPageTop;
    LONG lPageTopOffset;       // the page's top from the top of the document
};

// Fills *pGeom for the insertion point from the current page record and line record. The
// cursor's x (FmtCursorX) already runs from the page's left edge across the columns, so no
// column offset is left to add (fColumns 0), and positions are from the page's own corner (page
// edges 0): the box shows where on the page the cursor stands. Without a laid-out page the
// geometry is all 0 but fBeyondFormatted.
void FmtInsertionGeometry(FMTINSERTGEOM* pGeom);

// The insertion point's line: its top below its page's top and its height, 1/1200 inch, in the
// page measure (the page's own corner, whichever view shows it).
struct FMTCURSORLINE {
    LONG y;
    LONG h;
};
// The top of the cursor's line below its page's top (page measure): the current line record's,
// after the line is re-established when the cursor was moved without formatting. 0 while no
// line is laid out.
[[nodiscard]] LONG FmtCursorLineTop();
// The cursor's line top (FmtCursorLineTop) and the line record's height.
[[nodiscard]] FMTCURSORLINE FmtCursorLineExtent();
