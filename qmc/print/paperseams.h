// paperseams.h: the printing layer's paper metrics of a form, which the formatter's paper
// definition code caches.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the eight paper metrics (16-bit, 1/1200 inch) of the form named pszForm (8-bit text) on
// the current printer: the printable-area offsets left, right, top, bottom in portrait, then
// the same four in landscape. The stand-in takes them from the current printer record's four
// margins (the landscape ones turned a quarter: top, bottom, right, left) and records its call.
void PrnPaperMetrics(LPCSTR pszForm, WORD awMetrics[8]);
