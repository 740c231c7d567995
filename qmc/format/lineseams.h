// lineseams.h: measures of a line record that the line record does not hold by name, until the
// formatter's line layout settles where they are kept.
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;
struct DSPPAGE;

// SEAM: the width of the page the line stands on (its page record in the current document's page
// list, list 1); 0 when that record cannot be had. The layout will keep it with the line.
[[nodiscard]] LONG FmtLinePageWidth(const DSPLINE& line);
// SEAM: where the line's page starts across the document in page view; the stand-in answers 0
// (every page at the document's left edge) until the layout places pages side by side.
[[nodiscard]] LONG FmtLinePageLeft(const DSPLINE& line);
// SEAM: the right edge of the line's text: its left edge plus its width.
[[nodiscard]] LONG FmtLineRightEdge(const DSPLINE& line);
// SEAM: the page's two edge positions that the margin guide stands at the smaller of: the
// stand-in answers the page body's left limit and the page's left margin.
void FmtPageEdges(const DSPPAGE& page, LONG* plFirst, LONG* plSecond);
