// hittest.h: what lies under a point of the document window: the hit list of VwHitTest (also the
// value function of system variable 0x4105) and its steps over the current view's display lists.
#pragma once

#include "platform/win/wintypes.h"

struct TOKENPARAM;
struct DSPPAGE;
struct DSPLINE;

// Hit keys: a document code key (function byte low, subgroup high) or a small key.
enum : WORD {
    kHitText = 0x0000,           // the text line: line number, segment index (-1 none)
    kHitStartHandle = 0x0060,
    kHitEndHandle = 0x0061,
    kHitAboveMargin = 0x00D1,    // above the top margin: 0, 0
    kHitBelowMargin = 0x01D1,    // below the bottom margin: 0, 0
    kHitLeftMargin = 0x00D2,     // left of a line's left margin: 0, 0
    kHitRightMargin = 0x01D2,
    kHitColumnGuide = 0x02D2,    // a column guideline: column record, 0 left edge, 1 right, 2 gutter
    kHitHeaderGuide = 0x1AD1,    // the header guideline: line number, 1
    kHitFooterGuide = 0x1BD1,
    kHitOutlineIcon = 0x04DD,    // the outline family icon: line number, family state
    kHitHeaderA = 0x00D6,        // + 256 x slot index: sub-document slot, page index
    kHitFootnote = 0x00D7,       // a footnote of the page: its record in the notes list, 0
    kHitBox = 0x00DF,            // a box keyed 0x00DF: box number + 1, box flags
    kHitGraphicsLine = 0x03DF,   // a graphics line: line number + 1, 0
    kHitInSelection = 0x17D4,    // inside the selected text: 0, the selection kind word
    kHitTable = 0x2AD4,          // a table: its number, 0 (-1, -1 for a table closed to editing)
    kHitCellEdge = 0x0AD0,       // a cell and the borders near the point: segment, border mask
    kHitCell = 0x0BD0,           // the cell: index within its table, column number
    kHitDropCap = 0x17D3,        // the drop cap of a paragraph: line number, 0
};

inline constexpr UINT kHitMaxCells = 75;   // 25 records of three cells

// Results that live beside the list between hit tests.
struct VWHITSTATE {
    bool fOutsidePage;     // page view: the point lay left or right of the page
    bool fInLowerPart;     // the point lay in the lower 40 % of a paragraph's last line, or below the lines
    LONG lGuidePos;        // the header or footer guideline last hit, for its drag
    LONG lGuideLimit;      // and how far that drag may go
    LONG lGuideGap;        // and the distance its areas keep from the body (the separation)
    // The page under the last point: its top in the hit cells' measure (from the top of the page
    // stack) and its height in the view's measure; a height of 0 when no page lay there.
    LONG lPageTop;
    LONG lPageHeight;
    // The row block under the last row border hit (a cell's bottom line): its bottom and height
    // in the hit cells' measure (from the top of the page stack) and its first row record (list
    // 6); a height of 0 when the last hit test reached no row border.
    LONG lRowBottom;
    LONG lRowHeight;
    DWORD iRowFirst;
};
extern VWHITSTATE g_vwHit;

// The hit list of the point in the two cells (document units: x from the left of the view's
// document area, y from the top of the page stack), as a new counted array of 'F' cells in
// groups of three (key, value 1, value 2) that the caller frees with EngParamArrayFree; *pcOut
// gets the cell count. Null with *pcOut 0 while the engine's refresh hold is taken, when no page
// lies at the point or when the array cannot be made. A clamped x is written back into the first
// cell. wQuery and cCells are not read (the query table's calling form).
TOKENPARAM* VwHitTest(WORD wQuery, TOKENPARAM* pCells, int cCells, int* pcOut);

// One pixel of the current view in document units, across (VwMulViewUnit) and down
// (EngMulDocUnit); at least 1.
[[nodiscard]] LONG VwPixelH();
[[nodiscard]] LONG VwPixelV();

// Result flags of VwFindLineAtPoint.
enum : BYTE {
    kHitLineTaken = 0x01,
    kHitLineDropCap = 0x02,
};

// Whether the point lies inside the selected text of the current document: 0 while a mouse
// selection drag runs or without a selection. The selection's ends are the view's selection
// handles (their lines and x). For a rectangle selection (kind 0x40) x lies strictly between the
// two x; otherwise the line lies strictly between the first and last line, or is the first line
// with x at or after the start (and before the line's end or the end position), or the last line
// with x before the end and at or after the line's start. Column-like selections (0x60) order
// the two x first.
[[nodiscard]] BOOL VwPointInSelection(const DSPLINE& line, DWORD iLine, LONG viewX, LONG x);

inline constexpr DWORD kHitNoCell = 0xFFFFFFFF;

// The table cell of page iPage under the page-relative point: a binary search over the page's
// cell records (from the page's first cell to the next page's), which follow each other by row
// band and then from left to right; the cell found must hold the point. FALSE when none does.
[[nodiscard]] BOOL VwFindCellAtPoint(const DSPPAGE& page, DWORD iPage, LONG x, LONG y, DWORD* piCell);

// The view's walk over lines: the line counter (the line's number in the line list) and the
// segment counter (the first segment record of the line).
struct VWLINEITER {
    DWORD iLine;
    DWORD iSegment;
};
// Steps the walk past line: the line counter by one, the segment counter by the line's segment
// count when it has segments. A line continued from an earlier page (all of the flags 0x300A, its
// page below iPage) counts the line counter back by one, and the segment counter too when it
// ends its column set (0x0020).
void VwLineIterNext(VWLINEITER* pIter, const DSPLINE& line, DWORD iPage);

// The line of the page under the page-relative point (*px, *py): in a table cell the cell's lines
// alone (*piCell the cell, else kHitNoCell), with the point mapped into a rotated cell's text
// (*px and *py changed); the line whose vertical range holds y and whose horizontal range (left
// extent to left extent plus width) holds x; a point above the first line takes the first line;
// a drop cap's area takes its line. Without a taken line, the last line with flag 0x0008 whose
// horizontal range holds x, else the last line visited, with flags 0. Lines of other pages are
// passed over. *piLine gets the line's number and *plSegment its first segment record (the
// cell's segment in a cell; -1 for a line without segments). Writes g_vwHit.fInLowerPart. Null
// when the range has no lines.
DSPLINE* VwFindLineAtPoint(const DSPPAGE& page, DWORD iPage, LONG* px, LONG* py, DWORD* piLine,
                           LONG* plSegment, DWORD* piCell, BYTE* pbFlags);

// A point of a rotated cell's text (angle A in tenths of a degree, 1 to 3599) mapped into the
// unrotated text of the segment at x0, y0 of width w and height h. A term that has no finite
// value at a quarter turn (a quotient by a sine or cosine of 0, a tangent at 900 or 2700) is left
// out; results are clamped to the 32-bit range.
void VwMapRotatedPoint(int nAngle, LONG x0, LONG w, LONG y0, LONG h, LONG x, LONG y, LONG* pxOut,
                       LONG* pyOut);
