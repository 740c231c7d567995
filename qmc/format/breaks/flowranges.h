// flowranges.h: the horizontal ranges that boxes placed on a page take away from a line, and the
// free ranges of the line that text flows into around them.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

#include <vector>

struct DSPBOX;

// An area taken by a box, or a free range of a line: left to right and top to bottom, both ends
// inside (1/1200 inch on the page), and a kind byte (0 for the areas boxes take).
#pragma pack(push, 1)
struct FMTFLOWRANGE {
    SHORT left;
    SHORT right;
    SHORT top;
    SHORT bottom;
    BYTE kind;
};
#pragma pack(pop)
static_assert(sizeof(FMTFLOWRANGE) == 9);
// A flow-range list holds this many entries a block.
inline constexpr DWORD kFmtFlowRangesPerBlock = 36;

// 1 when the two ranges overlap both across and down (touching ends overlap: they are inside).
[[nodiscard]] int FmtRangesOverlap(const FMTFLOWRANGE& a, const FMTFLOWRANGE& b);
// Appends the range with its kind to the list (FmtFlowRangeListInit made); 0 when it cannot.
[[nodiscard]] int FmtAddRange(const FMTFLOWRANGE& range, BYTE bKind, DAMLIST* pList);
// Initialises an empty list of flow ranges.
void FmtFlowRangeListInit(DAMLIST* pList);
// What a box does to the free range it overlaps, by its wrap kind: kinds 0, 4 and 5 add the box's
// own range to the list; 1 ends the free range before the box (its left - 1); 2 starts it after
// the box (its right + 1); 3 takes the whole range; kinds above 5 change nothing. A free range
// that overlaps no part of the box is left as it is. 1 when the free range is now empty (its
// right no longer beyond its left: it is then made right = left), else 0.
int FmtRangeFromBox(const DSPBOX& box, FMTFLOWRANGE* pFree, DAMLIST* pList);
// Cuts the free range around every taken entry of the list from index iStart on that has no kind
// byte and spans the free range's top and bottom: the part before the entry and the part after
// it are each cut by the rest of the list; what no entry cuts goes into *pOut, left to right.
void FmtSplitFreeRange(const FMTFLOWRANGE& range, DAMLIST* pList, DWORD iStart, std::vector<FMTFLOWRANGE>* pOut);
// FmtNextFlowBox's answer when no entry is left.
inline constexpr DWORD kFmtNoFlowBox = 0xFFFFFFFF;
// Which entries FmtNextFlowBox answers.
inline constexpr int kFmtFlowAnyBox = 0;        // every box standing on the current page
inline constexpr int kFmtFlowAroundOnly = 1;    // only those text flows around (not in front of the
                                                // text, not flowed through, a wrap kind other than 6)
// The index of the first entry of list 16 from iFrom up to (not including) iTo, and not past the
// list's end, that stands on the current page (its pageId) and meets iMode; kFmtNoFlowBox when
// none does or there is no current page.
[[nodiscard]] DWORD FmtNextFlowBox(DWORD iFrom, DWORD iTo, int iMode);
// Non-zero when the current page's range of list 16 (its firstBox and boxCount) holds a box that
// text flows around.
[[nodiscard]] int FmtPageHasFlowBoxes();
// The free ranges of a line from left to right between top and bottom, around the boxes of the
// current page (list 16, the page's firstBox and boxCount) that stand on the page and overlap
// the line: empty when a box takes the whole line. False when the list cannot be made.
bool FmtFlowRanges(SHORT left, SHORT right, SHORT top, SHORT bottom, std::vector<FMTFLOWRANGE>* pOut);

// The least width (1/1200 inch) of a free range beside a box that a line is laid out in: a
// narrower one holds a few characters a line, so the line goes below the box instead.
inline constexpr LONG kFmtLeastFlowRoom = 600;
// Where a line from lTop down lHeight units, between lLeft and lRight, is laid out beside the
// boxes of the current page (FmtFlowRanges; character boxes, kind 0x00DF, stand in their line and
// take nothing; a box counts when it overlaps the band at all, the room being what every row of
// the band where a box begins leaves free). 1 with *plLeft and *plRight the free range the line
// takes: the widest when a box of wrap kind 0 (the larger side) stands beside it, else the
// leftmost, of those at least kFmtLeastFlowRoom wide; the range unchanged when no box stands beside the line. 0 when no free
// range is wide enough: *plBelow is then the top of the band below the first box that ends
// beside the line, where the line can be tried again.
int FmtLineRoomBesideBoxes(LONG lLeft, LONG lRight, LONG lTop, LONG lHeight, LONG* plLeft, LONG* plRight,
                           LONG* plBelow);
// The room of the formatter's line at vPos, between its limits (wLimitLeft, wLimitRight), beside
// the boxes of its page, as FmtLineRoomBesideBoxes gives it; outside a table only (a cell keeps
// its own width). False, with the limits, when no box narrows the line.
bool FmtBoxRoomOfLine(LONG* plLeft, LONG* plRight);
// At a line start: moves vPos (and vPos2 by as much) down below the boxes that leave the line no
// room, at most once per box of the page. True when the line moved.
bool FmtMoveLineBelowBoxes();
// The top the formatter's line had before FmtMoveLineBelowBoxes moved it below boxes (vPos
// when it did not): a box anchored to the line's paragraph stands there, so that the line moved
// below it does not take the box along.
[[nodiscard]] WORD FmtLineTopBeforeBoxes();
// Whether a box's page entry, now as rec and before as *pOld (null for none), changes the room
// lines have beside boxes: either lets text flow around it and they differ in page, rectangle,
// text flow or layer.
[[nodiscard]] bool FmtFlowChangedBy(const DSPBOX* pOld, const DSPBOX& rec);
