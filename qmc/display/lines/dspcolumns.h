// dspcolumns.h: DSPCOLSET (list 4), a block of lines set in columns, and DSPCOLUMN (list 2), one
// column of it: the fields that hit-testing reads, the rest of each record kept as the
// formatter's own.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// The records are byte-packed: the lists have always had these sizes.
#pragma pack(push, 1)
// One column: its position and extent across the page and the offsets of its text inside it
// (document units). The column's left edge is pos + offLeft, its right edge pos + extent -
// offRight; offRight of one column and offLeft of the next make the gutter between them.
struct DSPCOLUMN {
    WORD pos;
    WORD extent;
    WORD offLeft;
    WORD offRight;
    BYTE formatter[19];     // the formatter's own
};
// A block of columns: its top and height in the two vertical measures (normal view, page view)
// and its columns in list 2.
struct DSPCOLSET {
    SHORT topNormal;
    SHORT topPage;
    SHORT heightNormal;
    SHORT heightPage;
    DWORD firstColumn;
    WORD columnCount;
    BYTE formatter[38];     // the formatter's own
};
#pragma pack(pop)

static_assert(sizeof(DSPCOLUMN) == 27 && offsetof(DSPCOLUMN, offRight) == 6);
static_assert(sizeof(DSPCOLSET) == 52 && offsetof(DSPCOLSET, columnCount) == 12);
