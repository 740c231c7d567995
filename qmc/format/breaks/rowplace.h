// rowplace.h: the placements of kept table rows (lists 22, 23 and 24), the cell-end bookkeeping
// of a stored break, the spacing of a border definition and the depth of a page's boxes.
#pragma once

#include "platform/win/wintypes.h"

struct DSPROW;
struct DSPROWPART;

// A border definition of the box and border engine as the table formatter reads it: which side
// a spacing applies to and the two spacing words; and, for the page display, the border's own
// colour.
struct BORDERDEF {
    BYTE placementKind;     // 1 or 2: the left side; 3 or 4: the right side
    BYTE flags;             // kBorderDefSecondSpacing, kBorderDefOwnColour
    WORD spacing;           // document units
    WORD spacing2;
    BYTE colour[4];         // red, green, blue, shade: the lines' colour with kBorderDefOwnColour
};
inline constexpr BYTE kBorderDefOwnColour = 0x01;       // the lines take colour, not their styles' own
inline constexpr BYTE kBorderDefSecondSpacing = 0x10;   // spacing2 applies, not spacing

// Places the current row (it must stay whole) at the current position: the first call for a row
// marks it kept (kDrwKept), points its placement and list22Index at the current records of lists
// 24 and 22, and fills the placement (the column set, text area, gap, column and note entry
// current, tops vPos2/vPos, bottoms the tops plus the line record's heights, the row's offset,
// kDrpReplacesRow, the table's first line, the page index and the page's absolute tops), the
// cell's list-22 entry and its list-23 entry. A later call for a row whose placement a column or
// page end closed moves on to the row's next placement (made here at the current position, its
// offset the table's start in the current column, unless an earlier cell made it) and gives the
// cell a list-23 entry there. False with no row
// open, or when a list cannot have its first block (notice 1): the row is laid out unkept.
bool FmtKeepRowPlacement();
// The line after a line end with flags wFlags, in a kept row: after a column or page end inside
// its cell it opens the row's next placement (FmtKeepRowPlacement). A cell's first line stands at
// the row's top, in its first placement, though an earlier cell of the row closed that placement.
void FmtKeptRowLineAfterEnd(WORD wFlags);
// A cell of a kept row ends (its depth FmtCellEndBookkeeping recorded): the row's furthest page and
// column rise. Unless the row ends too, the next
// cell starts over at the row's first placement (list 24 back to it, new list-22 and list-23
// entries at its tops); at the row end list 24 stands at the row's last placement, whose bottoms
// the row transition takes. Nothing outside a kept row.
void FmtRowPlacementAtCell(bool bRowEnd);
// A column or page end inside a kept row: the current placement's bottoms are raised to the
// bottom of the line that ends (vPos2/vPos plus the line record's heights), the open cell's
// list-23 entry records its depth (that bottom less its top, 0 when negative) and the row's flags,
// and the placement is marked closed
// (kDrpClosed) so that the row's next line opens the next placement. Nothing outside a kept row.
void FmtCloseRowPlacement();
// A step back over a column or page end (not a cell end) inside a kept row that the end had moved
// on to a later placement: the row-placement list (24) and the cell-position list (23) step back
// one record, the placement stepped back into is open again (kDrpClosed cleared) and the cell's
// list-22 entry covers the placements up to it. Formatting forward over the end again moves them on
// as before. Nothing outside a kept row or in its first placement.
void FmtRowPlacementStepBack();
// A step back over a cell end (or a row end) of a kept row, once the row list is back at
// the row: lists 22 and 23 step back over the entries the cell transition opened, so the ended
// cell's are current again (its list-22 record, its list-23 entry in its last placement), and
// list 24 goes back to that last placement, where the cell ended (from the cell transition's
// return to the row's first placement, or from behind the row's last one after the row
// transition); the row's furthest placement is again the furthest its cells up to that one
// reached. Formatting forward over the end again advances them as before. Nothing outside a
// kept row.
void FmtRowPlacementCellBack();
// The cell-end bookkeeping of a stored break (bFlags has the cell bit): in a kept row the cell's
// depth is recorded as at a column end (without closing the placement). At a row end of a kept
// row that never left its first placement, the row is anchored again as an ordinary row: it
// loses kDrwKept, its tops become the placement's and its heights the placement's depth plus the
// spacing of the table's border definition (FmtBorderSpacing2, kinds 3 and 4; the row transition
// goes on that far below its tops, as for every held row that is not kept), and lists 22 and 23
// go back to the row's
// first records and list 24 stays at its placement, to be used again by the next kept row. Its
// lines keep their places (its first placement's top and offset are the row's own), so they are
// not laid out again; they are noted for redrawing, from the row's first line to the current.
void FmtCellEndBookkeeping(BYTE bKind, BYTE bFlags);
// Inside a table, raises *plDepth and *plDepth2 (page and second measure) to the bottom of the
// current row: a kept row's current placement's bottoms, else the row's tops plus its heights
// when the row began on the current page. Nothing outside a table or without a row.
void FmtRowBottoms(LONG* plDepth, LONG* plDepth2);
// The border spacing a row's height takes below its cells' lowest line (the spacing of the
// current table's border definition, kinds 3 and 4).
[[nodiscard]] WORD FmtRowSpacing();
// The part of the row on the current page, from the row's first line to the line ending now (its
// stored records). False when none of them stands on the current page.
bool FmtRowPartHere(const DSPROW& row, DSPROWPART* pPart);
// How far the lines of the current kept row stand from where its cells were recorded: the
// horizontal offset of the placement they are laid out in (a placement in a later column takes
// the table's start in that column) less the row's offset. 0 outside a kept row.
[[nodiscard]] SHORT FmtKeptRowShift();
// The spacing of the border definition when its placement kind is bKindA or bKindB: spacing2
// when its flags have kBorderDefSecondSpacing, else spacing; 0 for another kind or no definition.
[[nodiscard]] WORD FmtBorderSpacing2(const BORDERDEF* pDef, BYTE bKindA, BYTE bKindB);
// The boxes of the current page (list 16 from the page record's firstBox to the end of the list,
// those whose pageId is the page's) other than wrap kind 6 and the box kind wSkip: *pwDepth is
// raised to the lowest bottom (y + height) among them and, with iMode nonzero, *pwFirstTop
// lowered to the highest top. Answers how many boxes counted. Nothing without a current page.
UINT FmtBoxesDepth(int iMode, WORD wSkip, WORD* pwFirstTop, WORD* pwDepth);
