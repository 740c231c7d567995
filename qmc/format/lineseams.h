// lineseams.h: measures of a line record that the line record does not hold by name, until the
// formatter's line layout settles where they are kept.
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;
struct DSPPAGE;

// SEAM: the width of the page the line stands on (its page record in the current document's page
// list, list 1); 0 when that record cannot be had. The layout will keep it with the line.
[[nodiscard]] LONG FmtLinePageWidth(const DSPLINE& line);
// Where the line's page starts across the document in page view: its page record's leftOffset,
// the x the page view puts the page's origin at; 0 when that record cannot be had.
[[nodiscard]] LONG FmtLinePageLeft(const DSPLINE& line);
// SEAM: the right edge of the line's text: its left edge plus its width.
[[nodiscard]] LONG FmtLineRecordRightEdge(const DSPLINE& line);
// SEAM: the page's two edge positions that the margin guide stands at the smaller of: the
// stand-in answers the page body's left limit and the page's left margin.
void FmtPageEdges(const DSPPAGE& page, LONG* plFirst, LONG* plSecond);
// SEAM: the line-list entry under a document point and the column or table cell it lies in;
// FALSE when no line is there. The stand-in answers g_fmt.iPointLine and g_fmt.iPointColumn
// (FALSE for an entry of 0xFFFFFFFF) and records its call.
[[nodiscard]] BOOL FmtLineAtPoint(LONG x, LONG y, DWORD* piLine, LONG* piColumn);
// SEAM: makes the column or table cell iColumn the formatter's current context and turns *px
// into that context's position; the stand-in records the call with the column.
void FmtEnterColumnAtPoint(LONG iColumn, LONG* px);
// SEAM: re-establishes the line the cursor stands at the start of (its running state and
// measures); the stand-in records the call.
void FmtReestablishLine();
