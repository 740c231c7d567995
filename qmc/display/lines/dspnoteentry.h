// dspnoteentry.h: DSPNOTEENTRY (list 9), a note placed in a column; a page's footnotes and a
// column's notes are ranges of the same list.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Distances are document units.
struct DSPNOTEENTRY {
    WORD height;            // height of the note's area
    WORD offset;            // top below the top of the column's note area (a footnote: below
                            // the separator space)
    WORD spaceAbove;        // spacing
    WORD spaceBelow;
    WORD noteNumber;        // the note; selects its sub-document
    BYTE areaKind;          // kind of area handed to the sub-document drawer
    BYTE column;            // column of the entry
    WORD columnCount;       // columns the note has run through
    WORD pageCount;         // pages the note has run through
    WORD areaTop;           // where its area stands, written at the column end
    WORD areaLeft;
    WORD areaWidth;
};

static_assert(sizeof(DSPNOTEENTRY) == 22);
static_assert(offsetof(DSPNOTEENTRY, areaTop) == 16);
