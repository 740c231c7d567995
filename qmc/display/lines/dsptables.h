// dsptables.h: DSPTABLE (list 5), DSPCELL (list 7) and DSPSEGMENT (list 12): a table, one of its
// cells as placed on a page (with its skew and text rotation), and the justification of a line's
// segment; the fields that are read outside the formatter, the rest kept as the formatter's own.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPTABLE::flags.
inline constexpr BYTE kDtbClosed = 0x10;       // the table is closed to cell editing
// Bits of DSPCELL::skewFlags.
inline constexpr BYTE kDceSkewColumn = 0x01;   // the cell lies in the skewed column
inline constexpr BYTE kDceTextSide = 0x02;     // its text side (with 0x04)
inline constexpr BYTE kDceSkewRow = 0x18;      // a skewed-row cell, of either direction
inline constexpr BYTE kDceRotated = 0x20;      // its text is turned by rotationAngle
inline constexpr BYTE kDceSkewed = 0x40;       // the cell's borders are skewed
// Bits of DSPSEGMENT::state.
inline constexpr BYTE kDsgSet = 0x01;          // the record has been filled
inline constexpr BYTE kDsgSpaceBased = 0x02;   // space-based
inline constexpr BYTE kDsgStretched = 0x04;    // the room is spread over the characters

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
    BYTE cellFlags;         // the formatter's cell flags
    SHORT left;
    SHORT right;
    SHORT topNormal;
    SHORT topPage;
    SHORT bottomNormal;
    SHORT bottomPage;
    DWORD firstLine;        // its lines in list 0
    WORD lineCount;
    DWORD segment;          // its first line's first segment record, list 12
    BYTE skewFlags;         // kDce* bits
    WORD rotationAngle;     // of turned text (kDceRotated): tenths of a degree, 1 to 3599
    BYTE formatter[22];     // the formatter's own
};
// The justification of one segment of a line (the stretch between tabs, alignment codes and
// segment breaks): how the room between its limits and its text is spread or taken up.
// Widths are document units.
struct DSPSEGMENT {
    BYTE justification;     // the segment's alignment kind
    BYTE state;             // kDsg* bits
    WORD textChars;         // characters of text in the segment
    WORD charExtra;         // added after each character
    WORD spaceExtra;        // added to each space
    WORD spaces;            // the spaces that take spaceExtra
    WORD remainder;         // what the even shares leave over
    WORD endExtra;          // room left at the end
    WORD secondaryWidth[2]; // the widths in the second measure
    WORD limitLeft;         // the segment's left and right limits
    WORD limitRight;
};
#pragma pack(pop)

static_assert(sizeof(DSPTABLE) == 93 && offsetof(DSPTABLE, firstCell) == 3);
static_assert(sizeof(DSPCELL) == 54 && offsetof(DSPCELL, segment) == 25 && offsetof(DSPCELL, rotationAngle) == 30);
static_assert(sizeof(DSPSEGMENT) == 22 && offsetof(DSPSEGMENT, limitRight) == 20);
