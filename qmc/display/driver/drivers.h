// drivers.h: the page-formatting drivers (formatting up to a page, finding a page's record)
// and the drawing drivers that hand the display a request for a range, everything or a page.
#pragma once

#include "platform/win/wintypes.h"
#include "display/dspstate.h"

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
// iPage of the current display lists (g_dsp.pDspLists): its top, width and height in the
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

// What a print pass draws onto the current view: the pages firstPage to lastPage of the current
// display lists, within an area (its top in the view's page measure, its width and height in
// document units; kEngPassNoLimit: no limit) and, with fLines, only the lines firstLine to
// lastLine of the document's line list. Every line of those pages that the area and the line
// stretch let through is drawn: a print pass tests no input and draws no selection.
inline constexpr LONG kEngPassNoLimit = LONG(0xFFFFFFFF);
struct ENGPRINTPASS {
    DWORD firstPage;
    DWORD lastPage;
    LONG top;
    LONG width;
    LONG height;
    BOOL fLines;
    DWORD firstLine;
    DWORD lastLine;
};

// The page drivers of a print run. Each draws through the display's print pass (the engine's
// hooks record, ENGHOOKS::pfnDrawPrintPass) and answers the page drawer's result: 1 drawn, 0
// refused (no view, no lists, no hook).
// Pages dwFirst to dwLast, whole.
int EngDrawPageRange(DWORD dwFirst, DWORD dwLast);
// Pages dwFirst to dwLast within the base record's area (pBase: 0, the area's top, then its
// width and its length as two 32-bit values over the four 16-bit places; 0xFFFFFFFF no limit,
// and a length without limit takes no top either), and with fClip only the lines of the unit's
// record pUnit (dwFirstLine to dwLastLine; the lines are drawn whole, the text cursor words at
// the unit's ends are not read). A null pBase draws the pages whole.
int EngDrawPageRangeClipped(DWORD dwFirst, DWORD dwLast, const PRNCLIPRANGE* pUnit, BOOL fClip,
                            const PRNCLIPRANGE* pBase);
// Page iPage of the document's page list. With fBooklet the page is drawn on its half of the
// booklet sheet: a right-hand page (kDp2OddPage) moves right by its paper width (the half sheet
// the formatter gave it), a left-hand page stays where it is. The record's position values,
// sheet flags and side bit are put back afterwards, also when the drawing throws. 0 when the
// page record cannot be locked.
int EngDrawBookletPage(DWORD iPage, BOOL fBooklet);
