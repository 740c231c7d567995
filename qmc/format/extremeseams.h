// extremeseams.h: the line extremes that the formatter's interpreter keeps (the tallest and
// deepest item of the line), until the formatter builds them.
#pragma once

// SEAM: brings the line's extremes up to date for the current width; records its call.
void FmtUpdateLineExtremes();
