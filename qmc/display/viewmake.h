// viewmake.h: the routines that make, set up, bind, draw and free a view record (VIEWSTATE,
// display/viewstate.h), built by the document window (docwnd/viewinit.cpp, docwnd/viewtables.cpp).
// The engine, which holds a document's views, reaches the ones a document's creation and release
// run through its hooks record (the view state's slots, engine/enghooks.h); the display, the
// window and the floors above include this header.
#pragma once

#include "display/viewops.h"
#include "display/viewstate.h"
#include "platform/win/wintypes.h"

struct DOCSTATE;

// Makes a view record: scales 1, zoom 100, caret hidden (count 1), marker 120 x 120, fixed value
// 50, flags 0, extent and window sizes the given document size, scroll 0; its screen device; then
// VwInitView (kind, parent and view mode as given), the drawing-state stack and the device's
// largest extent 0xFFFF x 0xFFFF. Null, with everything it made freed, when the record or the
// device cannot be made or set-up fails. The record comes from the engine heap.
[[nodiscard]] VIEWSTATE* VwCreateView(VIEWSTATE* pView, WORD wViewMode, LONG lDocWidth,
                                      LONG lDocHeight, VIEWSTATE* pParent, WORD wKind);
// Sets up a filled record: the operations tables (made on first use), the shared object
// callbacks, the scales, the marker size, the zoom, the window size and the window for the
// kind. 1 when the view has a window, 0 otherwise (and on every failure).
[[nodiscard]] int VwInitView(VIEWSTATE* pView);
// A document's own first view (kind 2): windowless (flag 0x04), the template table, scales from
// the given resolution, on the engine heap; null when memory is short.
[[nodiscard]] VIEWSTATE* VwCreateScreenView(LONG lResX, LONG lResY);
// A printer view (kind 6) whose parent is the screen view and whose resolution is the parent's,
// set up as a print view of a Letter page bound to the printer (its font document in the
// current document's FNTDOCREC); null when memory is short. A view the printer could not be
// bound to is still given: it has no printer and its document no FNTDOCREC.
[[nodiscard]] VIEWSTATE* VwCreatePrinterView(VIEWSTATE* pScreen);
// Makes pView, a document window's view, the screen view of hDoc, which must be the current
// document: the document's record, the engine's current view, the printer view's parent and
// the document number's entry name it from here on; the scan contexts are opened again over it
// and a whole redraw that first shows the insertion point is asked for. A windowless view it
// replaces is freed. 0 when bound; 1 when hDoc is not current (nothing changed) or the scan
// contexts could not be opened again (the view is bound all the same).
int VwBindDocumentView(DOCSTATE* hDoc, VIEWSTATE* pView);
// Frees a view with its device and drawing-state stack, a printer view with its graphics base
// and its document's FNTDOCREC; null does nothing. Its scan context and window are the
// caller's.
void DlgFreePreviewContext(VIEWSTATE* pView);
// The drawing callback of a document's screen view: draws the rectangle (document units) of
// hDoc into pView through the page drawer as a whole-area request over every page, with hDoc
// current and pView the engine's view for the time (both put back after). Nothing without a
// view or a document, or when hDoc cannot be made current.
void VwDrawDocument(VIEWSTATE* pView, DOCSTATE* hDoc, LONG x, LONG y, LONG cx, LONG cy);
// Removes the document-window list's entry of a document number.
void VwDocWindowListRemove(BYTE bNumber);
// The read-only template of the 78 view operations: the engine's defaults, shared by windowless
// views and copied by the screen, kind-20 and print tables.
[[nodiscard]] const VIEWOPS& VwViewOpsTemplate();
