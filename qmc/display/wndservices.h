// wndservices.h: the document window's routines and state words that the display reads while it
// draws. The document window defines them (docwnd/); they are declared here, on the display's
// floor, so that the display includes nothing of the window.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;
struct VIEWSTATE;

// ---- The display record's drawing mode (docwnd/displayrecseams.cpp)
// Bits of VwGetDrawMode's answer the page display reads.
inline constexpr WORD kVwDrawModeNoInput = 0x02;   // drawing is not broken off for input
inline constexpr WORD kVwDrawModeColour = 0x20;    // fills are drawn in colour

// The display record's drawing mode bits (kVwDrawMode*).
[[nodiscard]] WORD VwGetDrawMode(const VIEWSTATE* pView);
// Whether the current document window has a background image (cached box images are then
// filled with the transparent key).
[[nodiscard]] BOOL VwHasBackgroundImage();

// ---- The window's display flags and mouse rectangle (docwnd/drawseams.cpp)
// Bits of the document window's display flags.
inline constexpr WORD kVwDispHold = 0x04;        // drawing is held back
inline constexpr WORD kVwDispHoldEnded = 0x20;   // ... unless this is set too

// The current document window's display flags (kVwDisp*).
[[nodiscard]] WORD VwDocWndDisplayFlags();
// The rectangle within which mouse moves do not count as input, screen coordinates.
[[nodiscard]] RECT VwRememberedMouseRect();

// ---- The window's drawing caret and DC (docwnd/wndstate.cpp)
// The DC the view operations draw with, the one a paint or BeginDraw took; null when neither did.
[[nodiscard]] HDC VwCurrentDrawDC();
// Whether the caret of the focused view exists and was not hidden when the drawing began.
[[nodiscard]] BOOL VwDrawCaretShown();

// ---- Documents (docwnd/docservices.cpp)
// Makes the document current: the record already current is left as it is (nothing saved or
// switched); otherwise a sub-document edited over the previous document is left
// (VwLeaveSubdocOf), the engine writes the previous document home and selects this one and then,
// one inside the other, the sub-documents in entry 0 of each list (the engine's
// pfnSelectDocumentChain), the current view is told (its slot 46) and, when the document's fonts cannot be selected, notice
// 0x5000 is queued. Answers the record, or null when it cannot be made current (or is null).
DOCSTATE* VwSetCurrentDocument(DOCSTATE* hDoc);
// Formats far enough to reach a display line: marks the cursor's line changed, then formats
// further lines while the formatter's line count has not passed the index and the text has not
// ended. The current view stays the current view. Answers the smaller of the index and the
// last formatted line.
DWORD VwFormatThrough(DWORD dwIndex);

// ---- Layout, facing pages, input method, web background
// Lays the document window of the view out again after its zoom changed (rulers, bars and panes
// follow the new scale) (docwnd/zoomseams.cpp).
void VwRecalcLayout(VIEWSTATE* pView);
// Whether the current frame shows facing pages (docwnd/facingpages.cpp).
[[nodiscard]] BOOL VwFacingPagesShown();
// The page origin of a window view was set to y (screen slot 15, the top of the page about to be
// drawn): the page window that shows y becomes the active one, so that the page is drawn into
// its own window; not while a caption or box text (sub-document kinds 10 and 11) is edited
// (docwnd/facingpages.cpp).
void VwFacingPageOrigin(VIEWSTATE* pView, LONG y);
// Moves the input method's composition window of the active view to the caret's new place after
// the view moved under it (a zoom, a scroll), keeping the style the input method has: nothing
// without the input-method object, unless the program shows that window, or while it stands at
// its default place (docwnd/ime.cpp).
void VwRepositionImeWindows();
// Whether an inline composition run is in the text (the screen underlines its clauses)
// (docwnd/ime.cpp).
[[nodiscard]] BOOL VwCompositionShown();
// The background image step of the screen view's text pass (slots 11 and 13) for a web page
// view: hands the document's background image to the window's internet settings. Answers 1 when
// the settings were handed a name (empty or not), else 0 (docwnd/webbackground.cpp).
int VwWebBackgroundStep(VIEWSTATE* pView);

// ---- A new document's window (filled by the application at start-up, core/connect.h)
// Opens the document frame of the engine document hDoc, which was just made and made current:
// its window record, its view bound to the document. Answers the frame, or null when no window
// can be made (no application runs, or the frame fails); the document then has none.
using VWOPENDOCWINDOW = HWND (*)(DOCSTATE* hDoc);
// Null until start-up fills it: new documents are then made without a window.
extern VWOPENDOCWINDOW g_pfnVwOpenDocumentWindow;

// ---- The wait cursor (docwnd/windowlock.cpp)
// Shows the system wait cursor, except while a live preview runs.
void CmdBeginWaitCursor();
// Shows the current cursor again and, when the wait cursor still shows, the arrow.
void CmdEndWaitCursor();
