// drawpages.h: the page drawer.
#pragma once

struct DRAWREQ;

// Draws the pages of pReq into the current view: builds the drawing context, walks the pages
// from firstPage to lastPage that DspSetupPage lets through and, on each, its lines, handing
// runs of visible lines to the line drawer and drawing the page's areas, boxes and surround
// around them, in up to three passes for a page whose lines overlap. A range request of the
// update driver (reformat mode) keeps the formatter a line ahead, stops for a request raised
// for an earlier line or the whole area, and, once its requested lines are drawn, at pending
// input: the redraw word then holds the restart point (kRedrawRangeRestart with redrawFirstLine,
// redrawLastLine and redrawFirstState of the line where it stopped) and what the stopped page still needs.
// Answers 1; 0 while painting is suppressed or held (counted in missedDrawCount, except when
// printing), for a view without a window outside printing, when the context cannot be built, and for a
// single-area caller whose walk stopped early.
int DspDrawPages(DRAWREQ* pReq);

struct ENGPRINTPASS;

// A print pass (the engine's page drivers, through ENGHOOKS::pfnDrawPrintPass): the page drawer
// over the pass's pages with the printing mode bit, an area of the pass's limits (none: every
// line of those pages) and, with the pass's line stretch, only those lines (kDrawLineStretch).
// A printer view (kVwKindPrinter) is drawn in the printing view mode for the pass and gets its
// own mode back afterwards, also when the drawing throws; so the pass tests no input, draws no
// selection and leaves the page pictures alone. Answers DspDrawPages' result; 0 without a view.
int DspDrawPrintPass(const ENGPRINTPASS& pass);
