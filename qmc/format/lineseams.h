// lineseams.h: the column or cell entered at a document point and the re-established line, until
// the formatter's column contexts are built; the page edges of the margin guide.
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;
struct DSPPAGE;

// SEAM: the page's two edge positions that the margin guide stands at the smaller of: the
// stand-in answers the page body's left limit and the page's left margin.
void FmtPageEdges(const DSPPAGE& page, LONG* plFirst, LONG* plSecond);
// SEAM: makes the column or table cell iColumn the formatter's current context and turns *px
// into that context's position; the stand-in records the call with the column.
void FmtEnterColumnAtPoint(LONG iColumn, LONG* px);
// SEAM: re-establishes the line the cursor stands at the start of (its running state and
// measures); the stand-in records the call.
void FmtReestablishLine();
