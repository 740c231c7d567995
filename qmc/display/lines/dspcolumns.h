// dspcolumns.h: DSPCOLSET (list 4), a set of newspaper columns; DSPCOLUMN (list 2), one column
// of a set; DSPCOLGAP (list 3), the bottom of one column on one page. Each record holds the
// fields the display reads first, then the formatter's own.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// No border record: DSPCOLSET::borderRef.
inline constexpr DWORD kDspNoBorderRef = 0xFFFFFFFF;

// One column (document units). The column's text runs from left + offLeft to left + width -
// offRight: left and width reach to the middles of the gutters on each side, and offLeft and
// offRight are the halves of those gutters.
struct DSPCOLUMN {
    WORD left;
    WORD width;
    BYTE number;            // 1 for the first column of its set
    WORD lastPage;          // index of the last page the column reaches
    WORD firstNote;         // its first DSPNOTEENTRY
    WORD noteCount;
    WORD noteDepth;         // depth of the column's note area
    // The formatter's own.
    WORD colSetMaxPage;     // the last page index the set had reached when the column began
    WORD noteReserve;       // the page-end values at the column's end
    WORD colPageHold;
    WORD balanceDepth;      // where the column ends while its set is balanced; 0xFFFF none
    WORD copiedWord;        // a note's column word kept from the record before
    WORD lineWord;          // line index at the column's top; 0xFFFF none
    WORD offLeft;           // left half-gutter
    WORD offRight;          // right half-gutter
    // Where the line that ends a column segment meets its column (the page display's).
    SHORT topNormal;        // the column's top below the page origin, in the two vertical measures
    SHORT topPage;
    SHORT verticalOffset;   // how far its lines move down when printed on facing pages
};
// One column on one page: the bottom of its text and a line of it that bounds the note
// separator and the continuation message.
struct DSPCOLGAP {
    WORD bottomNormal;      // in the two vertical measures (normal view, page view)
    WORD bottomPage;
    DWORD areaLine;         // index into list 0
    // The formatter's own.
    WORD gapTop;            // top of the column on the page
    WORD borderTop;         // the column separator's border values
    WORD borderBottom;
};
// A set of columns (document units; vertical positions in the two measures).
struct DSPCOLSET {
    SHORT topNormal;        // the set's top
    SHORT topPage;
    SHORT endNormal;        // where the set ends: the text after it continues there
    SHORT endPage;
    DWORD firstColumn;      // its first DSPCOLUMN
    DWORD firstGap;         // its first DSPCOLGAP
    BYTE columnCount;
    DWORD borderRef;        // index into list 17; kDspNoBorderRef none
    WORD startPage;         // index of the page on which the set begins
    WORD borderInset;
    WORD leftExtension;     // how far the first column's border reaches left of the column
    WORD rightExtension;    // how far the last column's border reaches right of it
    // The formatter's own.
    BYTE colType;           // the column type of the definition
    WORD balanceWord;       // the depth the set was balanced to; 0xFFFF not balanced
    DWORD firstLine;        // line index at the set's start
    WORD separatorWidth;    // the column separator's width as laid out
    WORD lastLineWord;      // 0xFFFF
    BYTE setFlags;          // the formatter's marks of the set
};

static_assert(offsetof(DSPCOLUMN, noteDepth) == 12 && offsetof(DSPCOLUMN, offRight) == 28);
static_assert(sizeof(DSPCOLGAP) == 16 && offsetof(DSPCOLGAP, gapTop) == 8);
static_assert(offsetof(DSPCOLSET, firstColumn) == 8 && offsetof(DSPCOLSET, borderRef) == 20);
