// dsprow.h: DSPROW (list 6), a table row as the formatter lays it out on a page: its cells, the
// lists its placement refers to, its tops and heights in the two vertical measures, its spacing
// and the flags the line-end decisions and the table drawing read.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPROW::rowFlags.
inline constexpr BYTE kDrwKept = 0x40;          // a kept row: it stays whole, placed by list 24
inline constexpr BYTE kDrwSpanned = 0x80;       // a cell of the row spans rows

// Bits of DSPROW::heightKind.
inline constexpr BYTE kDrhFixed = 0x01;         // the row's height is fixed: a line of it that does
                                                // not end within the row is not drawn

// The records are byte-packed: the list has always had this size.
#pragma pack(push, 1)
struct DSPROW {
    DWORD firstCell;        // its first cell record, list 7
    DWORD columnSetIndex;   // the column set, column gap and column it starts in
    DWORD gapIndex;
    DWORD columnIndex;
    DWORD list22Index;      // its kept-row entry, list 22
    DWORD placement;        // its first placement, list 24
    WORD page;              // the page it starts on
    SHORT topNormal;        // its top in the normal view and in the page view, document units
    SHORT topPage;
    WORD heightNormal;      // its heights in the two measures
    WORD heightPage;
    WORD offset;            // its left edge
    WORD rightEnd;          // its bottom limit
    WORD spaceAbove;        // the row's spacing pair
    WORD spaceBelow;
    BYTE rowFlags;          // kDrw* bits, and 0x01, 0x02, 0x08, 0x10, 0x20 of the table formatting
    BYTE rowSkewFlags;      // 0x01 row spacing added, 0x04 first row of a skewed table, 0x08/0x10 side
    BYTE cellCount;         // the cells recorded in the row so far
    BYTE tableOnPage;       // the table's index less the page's starting table count
    BYTE heightKind;        // kDrh* bits: the height the row's own kind gave it
    BYTE formatter[3];      // the formatter's own
};
#pragma pack(pop)

static_assert(sizeof(DSPROW) == 50 && offsetof(DSPROW, rowFlags) == 42);
