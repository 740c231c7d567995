// printerseams.h: what the formatter does when the printer's settings change under a document.
#pragma once

// SEAM: marks the whole current document for reformatting against the printer (both print
// views) and refreshes the display. The stand-in records its call.
void FmtReformatForPrinter();
