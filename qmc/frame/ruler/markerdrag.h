// markerdrag.h: marker drags of the ruler and of the document window's guidelines: the drag
// records with their limits by kind, the three drag modes, moving with clamping and snapping, the
// feedback (marker pictures on the margin scale, guide lines through the document window) and the
// marker-list searches the drags, the commit and the drag tip share.
#pragma once

#include "frame/ruler/rulercommon.h"
#include "platform/win/wintypes.h"

// One drag record per moving marker, allocated zero-filled from the engine's heap. The records form
// one list in creation order; the first is the marker the user grabbed.
struct RULERDRAG {
    LONG lPos;            // current position, document units (starts at the marker's)
    LONG lLow;            // smallest allowed position
    LONG lHigh;           // largest allowed position
    LONG lFixedOffset;    // proportional mode: fixed widths up to this record; first record: the total
    LONG xLine;           // pixel at which the feedback was last drawn
    int nKind;            // copy of the marker's kind
    HBITMAP hImage;       // copy of the marker's picture
    RULERMARKER* pMarker; // the marker it moves
    RULERDRAG* pNext;     // next record
    WORD wShare;          // proportional mode: share of the free span, percent
    BYTE fFixed;          // proportional mode: the column before this record keeps its width
    BYTE fDrawn;          // feedback drawn at xLine
    BYTE fGuide;          // draws the first guide line through the document window
    BYTE fSecondGuide;    // draws the second guide line (the partner of a pair)
    BYTE fFollower;       // only follows another record; sends nothing of its own
};

// Drag modes.
enum : int {
    kRulerDragNone = 0,
    kRulerDragSingle = 1,        // the grabbed marker and its followers
    kRulerDragMoving = 2,        // Ctrl: everything to the right moves with it
    kRulerDragProportional = 3,  // Shift on a table: columns re-spaced in proportion
};

// Kind 6 in the searches matches every marker but the indents (kinds 0, 1, 5 and 7 to 13).
inline constexpr int kRulerKindAnyEdge = 6;
// The upper limit of a collected record before its kind narrows it.
inline constexpr LONG kRulerDragNoLimit = 0x7FFF;
// Readout kinds (the readout of dragcommit / readout.h); 17 is none.
enum : int {
    kRulerReadLeftMargin = 0,
    kRulerReadLeftEdge = 1,      // left edge of a text column; left cell margin
    kRulerReadRightEdge = 3,     // right page margin or right edge
    kRulerReadRightCell = 4,     // right cell margin
    kRulerReadFirstIndent = 5,
    kRulerReadLeftIndent = 6,
    kRulerReadRightIndent = 7,
    kRulerReadTableEdge = 8,     // table edge or column boundary
    kRulerReadTabFirst = 9,      // tabs of types 0 to 7: 9 to 16
    kRulerReadNone = 17,
};

// The drag under way, one for the program.
struct FRMRULERDRAG {
    int nMode;              // kRulerDrag*
    RULERMARKER* pMarker;   // the grabbed marker (the first record's), null without a drag
    BOOL fGapDrag;          // the drag grabbed the gap between two text columns by its right edge
    int xGapOffset;         // press x less the right edge's pixel x
    LONG lGapWidth;         // distance from that right edge to the next left edge
    RULERDRAG* pRecords;    // the drag records, first the grabbed one
    LONG lPageLeft;         // page limits of the drag
    LONG lPageRight;
    LONG yGuideTop;         // extent of the guide line through the document window, pixels (0 none)
    LONG yGuideBottom;
    BOOL fFromDoc;          // the drag started in the document window
    HWND hWnd;              // the window the feedback is drawn for
    int nReadoutKind;       // the readout the drag started with (kRulerRead*)
    LONG lFreeSpan;         // proportional mode: end of the re-spacing less the grabbed position
};
extern FRMRULERDRAG g_frmRulerDrag;

// Whether a marker drag runs (a drag mode is set).
[[nodiscard]] inline BOOL FrmRulerDragActive() { return g_frmRulerDrag.nMode != 0 ? TRUE : FALSE; }

// ---- Marker lists ----

// The nearest marker after (before) pMarker whose kind matches; kind 6 matches every marker but
// the indents. The previous search walks the list pMarker belongs to.
[[nodiscard]] RULERMARKER* FrmMarkerNextOfKind(int nKind, const RULERMARKER* pMarker);
[[nodiscard]] RULERMARKER* FrmMarkerPrevOfKind(int nKind, const RULERMARKER* pMarker);
// The first marker of the kind in the ruler's list, respectively the guideline list.
[[nodiscard]] RULERMARKER* FrmFindRulerMarker(int nKind);
[[nodiscard]] RULERMARKER* FrmFindGuideMarker(int nKind);
// The first ruler marker with any of the bits.
[[nodiscard]] RULERMARKER* FrmFindMarkerByFlag(WORD wBits);
// Unlinks and frees every marker of the kind from both lists.
void FrmRemoveMarkersOfKind(int nKind);
// Clears the bits on every marker of both lists.
void FrmClearMarkerFlags(WORD wBits);
// The right edge that begins the gap between two text columns under the point, or null; in loose
// mode (from the document window) the gap is one pixel high at y.
[[nodiscard]] RULERMARKER* FrmHitColumnGap(int x, int y, BOOL fLoose);

// ---- Drag records ----

// Appends a record for pMarker with the limits (flags the marker as dragged); null when it cannot
// be allocated.
RULERDRAG* FrmDragAddRecord(RULERMARKER* pMarker, BOOL fFollower, LONG lLow, LONG lHigh);
// Frees every record, clears the dragged flag on their markers and sets the mode to none.
void FrmDragFreeRecords();
// Narrows the record's limits by its kind.
void FrmDragComputeLimits(RULERDRAG* pRec);
// The limit from the nearest earlier (later) marker of the kind, for the first record's marker
// only; every other marker gets lDefault.
[[nodiscard]] LONG FrmDragPrevLimit(const RULERMARKER* pMarker, int nKind, LONG lDefault);
[[nodiscard]] LONG FrmDragNextLimit(const RULERMARKER* pMarker, int nKind, LONG lDefault);

// ---- Drags ----

// Starts a drag of pMarker from the margin scale hWnd, or with fFromDoc from the document window.
// FALSE when a record cannot be made (the drag then has no records).
BOOL FrmBeginMarkerDrag(HWND hWnd, RULERMARKER* pMarker, BOOL fFromDoc);
// Starts a drag of the gap after the right edge pEdge, pressed at x.
BOOL FrmBeginGapDrag(HWND hWnd, RULERMARKER* pEdge, int x, BOOL fFromDoc);
// The limits of a guideline drag by kind, from the page under the pointer (R, H, G1, G2 and the
// page height): margins 0 to the page height, the header distance from G2 - G1, the row boundary
// from R - H (to R for a split-row line), the footer distance and the rest 0 to G1 + G2.
struct RULERLIMITS {
    LONG lLow;    // 1/1200 inch
    LONG lHigh;
};
[[nodiscard]] RULERLIMITS FrmGuideDragLimits(int nKind);
// Starts a guideline drag of the document window (kinds 7 to 12).
BOOL FrmBeginGuideDrag(HWND hWnd, RULERMARKER* pMarker, BOOL fFromDoc);
// Starts the drag of a cell split: the split-column line, then the split-row line.
BOOL FrmBeginSplitDrag(HWND hWnd, RULERMARKER* pRowSplit, RULERMARKER* pColumnSplit, BOOL fFromDoc);
// The pointer moved to (x, y) of hWnd during a drag.
void FrmDragOnMouseMove(HWND hWnd, int x, int y, BOOL fFromDoc);
// Moves the drag to the pointer coordinate (pixels); TRUE when there is nothing to draw.
BOOL FrmDragMoveTo(HWND hWnd, LONG lPointer);
// How close (units) a cell-scope drag comes to a boundary, or the cell's middle, to take it.
inline constexpr LONG kRulerCellSnapReach = 120;
// Cell-column snapping of a cell-scope drag at lUnits: a column boundary or right edge strictly
// between the anchor cell's edges (flags 0x0400 and 0x0800) within the reach, else the cell's
// middle within it, else the next multiple of W after the pointer counted from the cell's left
// edge (the left edge + W below the record's low limit, the last multiple inside the cell above
// its high limit). FALSE when the list has no anchor cell.
BOOL FrmDragSnapToCell(const RULERDRAG* pRec, LONG lUnits, LONG* plPos);
// Row snapping of a row-scope drag at lUnits: the row boundaries (kind 11) of the record's list
// after the first are walked while their distance to the pointer shrinks; the last of those is
// the place. When the list ends first and more than two were seen, the one before the last.
// FALSE when no boundary fits.
BOOL FrmDragSnapToRow(const RULERDRAG* pRec, LONG lUnits, LONG* plPos);
// The record moved by lDelta, clamped to its limits and snapped to the grid strictly inside them.
[[nodiscard]] LONG FrmDragClampSnap(HWND hWnd, const RULERDRAG* pRec, LONG lDelta);
// Erases the guide lines and frees the records; from the ruler also ends the readout and repaints
// the scale.
void FrmEraseDragFeedback(HWND hWnd, BOOL fFromDoc);

// ---- Feedback ----

// Draws the drag feedback (fFirst: the first draw of the drag).
void FrmDrawDragFeedback(HWND hWnd, HDC hdc, BOOL fFirst, BOOL fFromDoc);
// Shows (or takes off) the horizontal guide line at pixel y through the document window.
void FrmDrawHorizontalGuide(HWND hWnd, LONG y, BOOL fShow, BOOL fFromDoc);
// The guideline hit codes whose margin a vertical guide line of the document window follows: the
// line's left margin, its right margin, a column's edges (both).
enum : WORD {
    kRulerEndLeftMargin = 210,
    kRulerEndRightMargin = 466,
    kRulerEndColumn = 722,
};
// The run of laid-out lines about the insertion point's line that keep its margin of wEndCode
// (the left one for 210, the right one for 466, both for 722) and lie on its page: the window row
// (pixels of the current view) of the run's first line's top, and of its last line's bottom.
// lDefault when there is no such line (no view or no line laid out); the answer also goes to
// *plCached when it is not null.
LONG FrmParagraphTopY(WORD wEndCode, LONG lDefault, LONG* plCached);
LONG FrmParagraphBottomY(WORD wEndCode, LONG lDefault, LONG* plCached);

// ---- Guideline markers of the document window ----

// The page margins and the indents on the ruler's list.
void FrmAddMarginMarkers();
// Bits of the document window's guideline-hit word that FrmAddPageGuides takes.
enum : WORD {
    kRulerHitTopMargin = 0x0008,
    kRulerHitBottomMargin = 0x0010,
    kRulerHitHeader = 0x0100,
    kRulerHitFooter = 0x0200,
    kRulerHitRowBorder = 0x0400,
};
// The guidelines of the hit bits on the guideline list: the top and bottom margins (0x0008 or
// 0x0010), else the header distance at G2 less the header's height (0x0100), else the footer
// distance at G2 (0x0200), else the row boundary at R (0x0400). Answers the first made (the
// bottom margin for 0x0010), null for other bits or when no node can be made.
RULERMARKER* FrmAddPageGuides(WORD wHitBits);
// The row boundaries of the current row block on the guideline list.
void FrmAddRowGuides();
// Flags the anchor cell's left and right edges (0x0400, 0x0800) for a cell-scope drag.
void FrmMarkCellRange();
