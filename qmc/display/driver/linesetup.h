// linesetup.h: a line of the page walk: its rectangle on the page, whether it counts as changed,
// and the test that decides whether it is drawn while collecting the rectangles of the page's
// overlap pass.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLINE;

// A line's rectangle, page-relative document units.
struct DSPLINERECT {
    WORD x;
    WORD y;
    WORD width;
    WORD height;
};

// The rectangle of pLine in the current view's measure: x = left / unitDivisor, width =
// (left + width) / unitDivisor - x, top = the line's top + pageOriginY, the line's height. The
// overhang is taken from the top and added to the height (a top smaller than the overhang
// becomes 0, the height growing by the old top instead), the underhang is added, and a line
// with nested text (kDx2NestedText) adds both once more.
[[nodiscard]] DSPLINERECT DspLineRect(const DRAWCTX* pCtx, const DSPLINE* pLine);

// Whether a changed-lines-only pass (kDcChangedOnly) draws the line: it changed (kDx2Changed),
// or it is the last line of a cell with nested text or an overlap request (kDx2 0x0180).
[[nodiscard]] bool DspLineMarkedChanged(const DSPLINE* pLine);
// Whether pLine, a line of the row the context's line state stands in, belongs to a fixed-height
// row (kDrhFixed) and does not end within the row on the row's page: the row's height holds
// whatever its cells hold, and the text below it is cut off whole lines at a time, so that it
// never stands over the row below, on the screen and on paper.
[[nodiscard]] bool DspLineBeyondFixedRow(DRAWCTX* pCtx, const DSPLINE* pLine);

// Whether the walk draws pLine with rectangle r: with kDcChangedOnly only a marked line counts,
// with kDrawLineStretch only a line (lineIndex) of the stretch, then DspLineVisible decides. A visible line outside the overlap pass adds r to the context's
// rects (as RECT16 edges) and sets kDcRectsCollected when it has an overhang, an underhang or
// asks for the overlap pass (kDx2 0x2080). A line beyond its fixed-height row
// (DspLineBeyondFixedRow) is not drawn. Nonzero when it is drawn.
[[nodiscard]] int DspWalkLineVisible(DRAWCTX* pCtx, const DSPLINE* pLine, const DSPLINERECT& r);

// Outline flags of a line (DSPLINE::extraFlags) that the marker bookkeeping reads.
inline constexpr WORD kDspOutlineAny = 0x2030;     // the line takes part in the outline
inline constexpr WORD kDspOutlineLevelSet = 0x0010; // its level is the low four bits
inline constexpr WORD kDspOutlineCollapsed = 0x0020;
inline constexpr BYTE kDspOutlineDefaultLevel = 8;

// Settles the pending outline marker of the context from the line that follows it: nothing in
// the print preview, without a pending marker or when wFirst has none of kDspOutlineAny.
// Otherwise the marker is no longer pending; the line's level is the low four bits of wFirst
// with kDspOutlineLevelSet, else 8; the marker line's state becomes 0x30 with
// kDspOutlineCollapsed, else 0x20 when the level is deeper than the marker's, else 0. It is
// written into kDmOutlineMask of the marker line's markerState, and a changed state draws the
// marker again (DspDrawOutlineMarker). wSecond (extraFlags2) does not change the level: its
// 0x0800 is the proofing mark.
// When the marker line is the formatter's current line (drawing the document's own text), the
// formatter's copy of it (g_fmt.lineRec) takes the state too.
void DspUpdateOutlineMarker(DRAWCTX* pCtx, WORD wFirst, WORD wSecond);
// Settles a marker still pending after the lines of a page from the lines that follow iLine, the
// last line the walk looked at: line by line, each formatted first when the document's own text
// is drawn and the formatter has not reached it, DspUpdateOutlineMarker with the line's
// extraFlags and extraFlags2; past the end of the text (or of a sub-document's lists) with
// kDspOutlineLevelSet and 0, which settles it.
void DspResolvePendingMarker(DRAWCTX* pCtx, DWORD iLine);

struct DSPPAGE;
// Prepares pLine of page pPage for drawing: they become lineRec and pageRec, kDcCellPosition is
// cleared and the line's textStart becomes runOffset. The line's box: top (view-dependent) plus
// pageOriginY, also the baseline start; its height, with the overhang and underhang added for a
// line with nested text outside printing and header or footer areas; the ink top is the top less
// the overhang (not below 0); left, width and the first segment divided by unitDivisor, the
// segment counters reset. The text state is the list-13 record at LINESTATE word 6 (one further
// with kDlCountsLineAttr); the first segment is set up (BoxSegmentSetup) and a column segment's
// end fitted (DspApplyColumnShift). When printing the baseline moves down by baselinePrint;
// otherwise a pending areaWord is taken from the top and added to the height once, then bottom,
// top and baseline start are snapped to whole pixels and the baseline moves down by the snapped
// baselineScreen. Last, a table line is placed in its cell (DspSetupCellLine).
void DspBeginLine(DRAWCTX* pCtx, DSPLINE* pLine, DSPPAGE* pPage);
// Fits the line that ends a column segment (kDlColumnSegmentLast) to its text area's column
// (LINESTATE words 0 and 1 through the slot caches; nothing when either record is missing). In
// facing-page printing on output device state 1 the line's top, baseline start and ink top move
// down by the column's verticalOffset (not for a kDrawSingleArea caller). Otherwise, for a line
// that starts a column (kDlColumnFirst), the column's view-dependent top plus pageOriginY is
// compared with the line's top: a higher column top becomes the top, the height growing by the
// difference; a lower one leaves the gap erased over the page's width (DspEraseRect), added to
// rects with kDcRectsCollected, and the line starts at the column, its height less the gap.
void DspApplyColumnShift(DRAWCTX* pCtx, DSPLINE* pLine);
// How far a line that ends a column segment moves down when printed on facing pages (output
// device state 1, not for a kDrawSingleArea caller): its column's verticalOffset; 0 otherwise.
// The page walk moves the line's rectangle by it as DspApplyColumnShift moves the line.
[[nodiscard]] LONG DspFacingColumnOffset(DRAWCTX* pCtx, const DSPLINE* pLine);
