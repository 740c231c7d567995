// drivers.h: the page-formatting drivers (formatting up to a page, finding a page's record)
// and the drawing drivers that hand the display a request for a range, everything or a page.
#pragma once

#include "platform/win/wintypes.h"

// Formats from the current page (FmtFormatToPage) until the formatter has reached page n + 1 of
// the document's page list or the text ends; answers the page number (the first of its numbers)
// of the formatter's current page then, 0 while no page is laid out.
[[nodiscard]] WORD EngFormatToPage(WORD wPage);

// What EngPageRecordFind is asked and what it answers.
struct ENGPAGEQUERY {
    WORD wPage;            // the page number looked for
    DWORD dwStart;         // out: the page's start offset (its text position less its offset)
    LONG lExtentX;         // out: its width and height, 1/1200 inch
    LONG lExtentY;
    int nStatus;           // out: 0 on a hit
};
// Finds the record of the document's page list whose page number (the first of its numbers) is
// q->wPage, formatting as far as needed: walks the list from the current record forwards or
// backwards (by the current record's number). On a hit fills the query's outputs (the text
// offset of the page's first line, its width and its height in the view's measure) with nStatus
// 0 and answers 0; answers 1 (outputs untouched) when no record has the number. The walk leaves
// the list's current record current; a record (or the page's first line) that cannot be locked
// throws CQuillmarkException(1).
int EngPageRecordFind(ENGPAGEQUERY* q);

// The drawing drivers: each fills the display's request and runs DspDrawPages. EngDrawRange
// draws an area of the document (1/1200 inch), EngDrawAll everything, EngDrawPageRecord page
// iPage of the current display lists (g_eng.pDspLists): its top, width and height in the
// current view's measure, width and height exchanged for a page turned across the paper
// (orientation kDpLandscape); nothing without lists or that page.
void EngDrawRange(LONG left, LONG top, LONG width, LONG height);
void EngDrawAll();
void EngDrawPageRecord(DWORD iPage);

// The stretch of text that the clipped page driver draws when only part of the text is printed
// (16 bytes in this order). For a unit of selected text: its first and last line in the
// document's line list and the text cursor's two words at the unit's start and at its end. The
// base record of a print run holds, for the current page, 0, the page's top and the page's width
// and length as two 32-bit values over the four 16-bit places.
struct PRNCLIPRANGE {
    DWORD dwFirstLine;
    DWORD dwLastLine;
    WORD wStartWord1;
    WORD wEndWord1;
    WORD wStartWord2;
    WORD wEndWord2;
};
static_assert(sizeof(PRNCLIPRANGE) == 16);
