// dsptables.h: DSPTABLE (list 5), DSPCELL (list 7) and DSPSEGMENT (list 12): a table, one of its
// cells as placed on a page, and a line's segment; the fields that hit-testing reads, the rest
// of each record kept as the formatter's own.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPTABLE::flags.
inline constexpr BYTE kDtbClosed = 0x10;       // the table is closed to cell editing
// Bits of DSPCELL::flags.
inline constexpr BYTE kDceSkewed = 0x01;       // the cell's borders are skewed
// Bits of DSPSEGMENT::flags.
inline constexpr BYTE kDsgFlag01 = 0x01;
inline constexpr BYTE kDsgFlag02 = 0x02;
inline constexpr BYTE kDsgFlags18 = 0x18;
inline constexpr BYTE kDsgFlag20 = 0x20;
// Bits of DSPSEGMENT::rotation.
inline constexpr BYTE kDsgRotated = 0x01;      // the segment's text is turned by angle

// The records are byte-packed: the lists have always had these sizes.
#pragma pack(push, 1)
struct DSPTABLE {
    BYTE flags;             // kDtb* bits
    WORD number;            // the table's number in the document
    DWORD firstCell;        // its first cell record in list 7
    WORD columnCount;       // its columns
    BYTE formatter[84];     // the formatter's own
};
// A cell on one page (a cell continued across pages has a record on each); the cells of a page
// follow each other by row band, then from left to right. Positions are document units on the
// page, the vertical ones in the two measures (normal view, page view).
struct DSPCELL {
    DWORD table;            // its table, list 5
    WORD column;            // its column number
    BYTE flags;             // kDce* bits
    SHORT left;
    SHORT right;
    SHORT topNormal;
    SHORT topPage;
    SHORT bottomNormal;
    SHORT bottomPage;
    DWORD firstLine;        // its lines in list 0
    WORD lineCount;
    DWORD segment;          // its segment record, list 12
    BYTE formatter[25];     // the formatter's own
};
// A segment of a line: its rectangle (document units on the page, vertical in the two measures)
// and flags; the rotation and angle of a turned cell's text.
struct DSPSEGMENT {
    WORD left;
    WORD width;
    SHORT topNormal;
    SHORT topPage;
    SHORT height;
    BYTE flags;             // kDsg* bits
    BYTE rotation;          // kDsgRotated
    WORD angle;             // tenths of a degree, 1 to 3599
    BYTE formatter[8];      // the formatter's own
};
#pragma pack(pop)

static_assert(sizeof(DSPTABLE) == 93 && offsetof(DSPTABLE, firstCell) == 3);
static_assert(sizeof(DSPCELL) == 54 && offsetof(DSPCELL, segment) == 25);
static_assert(sizeof(DSPSEGMENT) == 22 && offsetof(DSPSEGMENT, angle) == 12);
