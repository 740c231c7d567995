// dsprowpos.h: the placement records of kept table rows: DSPROWPOS (list 24), one placement of a
// kept row on a page or in a column; DSPKEPTCELL (list 22), which placements one cell of the row
// covers; DSPCELLPOS (list 23), where one cell stands in one placement.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

// Bits of DSPROWPOS::placeFlags.
inline constexpr BYTE kDrpReplacesRow = 0x01;   // its top and bottom replace the row's
inline constexpr BYTE kDrpClosed = 0x02;        // a column or page end closed it: a later one follows

// The records are byte-packed.
#pragma pack(push, 1)
// One placement of a kept row: the part of the row on one page (or in one column). The row's
// DSPROW::placement is its first; a line's DSPLINE::rowPosBase is added to reach the line's.
// Positions are document units in the two vertical measures (normal view, page view).
struct DSPROWPOS {
    DWORD columnSetIndex;   // LINESTATE words 1 and 0 at the row: its column set and text area
    DWORD textAreaIndex;
    SHORT topNormal;        // the placement's top
    SHORT topPage;
    WORD bottomNormal;      // and its bottom: the deepest any cell reached in it
    WORD bottomPage;
    WORD offset;            // the row's horizontal offset
    BYTE placeFlags;        // kDrp* bits
    DWORD firstCellPos;     // the row's first DSPCELLPOS, list 23 (cells in order, see DSPKEPTCELL)
    // The formatter's: where the row resumes when a cell ends and the next starts again here.
    DWORD tableFirstLine;   // the table's first line, list 0
    WORD page;              // the page index (list 1) of the placement
    LONG absTopNormal;      // the page's absolute tops
    LONG absTopPage;
    DWORD gapIndex;         // the column gap, column and note entry current at the placement
    DWORD columnIndex;
    DWORD noteIndex;
};
// One cell of a kept row: its list-23 entries are `placements` in a row, one for each placement
// from firstPlacement on; the entries of the row's cells follow each other in cell order, so a
// cell's entry for placement p is the row's first entry, plus the placements of the earlier
// cells, plus p - firstPlacement. The cell has a part in placement p when p lies in
// [firstPlacement, firstPlacement + placements).
struct DSPKEPTCELL {
    DWORD firstPlacement;   // list 24 index of the placement the cell starts in
    WORD placements;        // how many placements its text reaches into (at least 1)
};
// Where one cell of a kept row stands in one placement.
struct DSPCELLPOS {
    SHORT topNormal;        // its top in the placement, both measures
    SHORT topPage;
    WORD alignOffset;       // the vertical alignment offset the display computes for it
    WORD appliedOffset;     // and the one it applied
    WORD recordedHeight;    // the depth its text reached in the placement (page view)
    BYTE recordedFlags;     // the row's low four row flags with kDrpReplacesRow as 0x10, when recorded
};
#pragma pack(pop)

static_assert(offsetof(DSPROWPOS, placeFlags) == 18 && offsetof(DSPROWPOS, firstCellPos) == 19);
static_assert(sizeof(DSPROWPOS) == 49);
static_assert(sizeof(DSPKEPTCELL) == 6 && sizeof(DSPCELLPOS) == 11);
