// windowglue.h: the routines that tie the engine's current document to the windows, views and
// frames: the zoom factors, view-update requests, the table-guides command.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct MSG;

inline constexpr int kEngZoomMin = 1;
inline constexpr int kEngZoomMax = 2000;

inline constexpr int kEngZoomDefault = 100;   // the zoom of a window that names none

// Makes the document of the window hWnd current. A window without an information record
// changes nothing; one whose view has no document goes no further than the zoom. Otherwise tells the view layer of the activation and sets the zoom factors
// from the window's zoom (kEngZoomDefault when it names none). When the window's document d is
// the current one or the window is the current window, switches to the context-stack entry
// whose document is d (to the top context, count - 1, when that entry opens the top pair) and
// returns when the window is the current one; a window of the current document then becomes
// the current window. A window of another document becomes the current window, its document
// is selected through the view layer, with panes and fFocus the view's refresh message is
// posted, and the context entry whose prefix area is the current one is switched to. Answers
// hWnd.
HWND EngActivateDocWindow(HWND hWnd, BOOL fFocus);

// The main window of the running application, or null before it exists.
[[nodiscard]] HWND EngGetMainWnd();
// Sets ENGSTATE::wZoomH and wZoomV for a zoom percentage clamped to 1 .. 2000 (0 counts as 1):
// ((dpi / 2 + 1200) / dpi) * 100 / percent, integer division, with the screen's pixels per inch
// across and down. A change of either from a scale in force asks the next EngUpdateScrollRange
// to set the range (fScrollRangeForce).
void EngSetZoomScale(int nPercent);
// With a current document, adds the kind to the requested view update kinds and raises the
// pending bit (kEngUpdatePending), unless every bit of the kind is already requested. Without
// a current document nothing.
void EngRequestViewUpdate(UINT uKind);
// The TableGuides command (0x0334): parameter 0 of 1 shows the table guides, of 0 hides them,
// and either asks for a whole-window redraw; answers 0. Any other value, a missing parameter
// or one that is no integer answers kTokBadParam and changes nothing.
int EngSetTableGuides(CQMToken* pToken);

// Answers of EngTypeText, in the executor's codes.
enum : int {
    kEngTypeDone = 0,
    kEngTypeUnavailable = 2,   // the window's mode takes no typing
    kEngTypeBadParams = 3,     // no parameter, or one that holds no text
    kEngTypeContextsChanged = 4,
};
// Types the texts of a KeyType token at the cursor. Selects the active document when another
// is current; runs the formatter's page-break check when the text differs from the one typed
// into last, and re-establishes the current line's formatter state unless the redraw word asks
// for a one-line redraw (both through the formatter's slots of g_engHooks, engine/enghooks.h). While the typing batch hold (kEngTypeBatchHold) is set, types nothing
// and answers 0. Answers 2 while the current window is in reading mode, and 3 when the token has no
// parameters or a parameter holds no text (nothing typed then). Otherwise switches to the top
// open context and types the texts through the editing layer's typing step (g_engHooks'
// pfnTypeTexts: each echoed once, unless engine state flag kEngStateNoTypePrep is set, and
// inserted cRepeat times) with the command depth raised, and answers 4, back in context entry 0,
// when the number of open contexts changed meanwhile (no change notice then); else notes the
// typed range as a text change and runs the change notice once (the formatter, then the display
// update), switches back to entry 0 when contexts are open and answers 0.
int EngTypeText(CQMToken* pToken, WORD cRepeat = 1);
inline constexpr DWORD kEngStateNoTypePrep = 0x10;   // typed texts are not echoed before they go in

// Flags of EngIdleCursorGate.
enum : UINT {
    kEngGateHover = 0x04,      // the cursor is updated over the document window
    kEngGateTrack = 0x08,      // the view's tracking follows the hover
    kEngGateForce = 0x100,     // run without looking for pending work
};
// Decides, while the mouse rests over the document window hWnd, whether the idle display work
// may run. With kEngGateHover, the hover bits on, no hover hold and the idle switch on: unless
// forced, gives up (answers 0) at the first sign of pending work (a bar pop-up open, key input
// queued, Control, Shift or Alt down, a redraw requested, no text or active document, a
// formatting pass, a paint or command message waiting for hWnd); sets the hover-suppress bit
// when forced, while a merge runs (MrgState) or a selection drag runs, or a note or comment is
// edited, else clears it; when the cursor lies over hWnd and the view's hover state is off, runs
// idle steps 11, 16 and 3, lets the view take the hover state, counts the hover and remembers
// the document number (answers 1); with kEngGateTrack, turns the view's tracking on (3) or off
// (4) when that changed. Without kEngGateHover, flushes the view's pending redraw while the
// hover state is on. Never removes a message from the queue.
int EngIdleCursorGate(UINT uFlags, HWND hWnd);

struct DOCSTATE;
// The drawing mode of EngDrawDocumentRange, and the repaint mode of a range not yet formatted.
inline constexpr WORD kEngDrawRangeMode = 64;
inline constexpr int kEngRepaintRangeMode = 2;
// Draws cb bytes of document hDoc from dwStart into its view. While an update batch or a refresh
// hold is open and the current view is not the printer view, only counts the request
// (cDrawWaiting), asks for a whole-window redraw and answers 0. Otherwise selects hDoc, lets the
// formatter move to dwStart + lWidth and prepare the range; when it cannot, the view scrolls to
// dwStart and repaints the range (mode 2) and the answer is 1; else the display draws the lines
// in mode 64 and the answer is 0. The document current before is selected again at the end.
int EngDrawDocumentRange(DOCSTATE* hDoc, DWORD dwStart, DWORD cb, LONG lWidth);

// The document's length in scroll units for the current view. Without a pending range
// (fScrollPending) the stored length of the view's kind; otherwise the text length halved until
// it fits 16 bits, and at least the view's minimum. 0 without a view.
[[nodiscard]] WORD EngScrollRange();

class DftList;
// The docking list of a window, made when fCreate asks for it (FrmGetDftList, frame/dftlist.h,
// through the engine's hooks record); null while the slot is empty.
[[nodiscard]] DftList* EngGetDftList(HWND hWnd, BOOL fCreate);
// Offers a message to the docking list of document window hWndDoc (FrmDftPreTranslate through
// the hooks record); TRUE when the list took it. FALSE without a list.
BOOL EngDftPreTranslate(HWND hWndDoc, MSG* pMsg);

// Places the bar window hBar along the right edge of the main window's client area, one
// vertical scroll bar wide and the area's height, records the area's width, height and the
// smaller of them, and redraws the bar. Nothing without a main window or a bar.
void EngPlaceScrollBar(HWND hBar);

// Rotations of EngRotatedMoveTo, degrees in 16.16 form.
inline constexpr LONG kEngRotate90 = 0x5A0000;
inline constexpr LONG kEngRotate180 = 0xB40000;
inline constexpr LONG kEngRotate270 = 0x10E0000;
// View callback for rotated text: turns the offsets (x, y) by the current view's rotation (90
// gives (y, -x), 180 (-x, -y), 270 (-y, x); any other rotation leaves them), adds the text origin
// and moves the view's drawing context's pen there. Nothing without a view or a context.
void EngRotatedMoveTo(int x, int y);

// Starts a selection for a movement command. Refuses (0) while the selection hold byte is set or
// when the selection layer gives no anchor. Opens the deferred-refresh count when it is 0 and
// remembers that it did; with a direction computes the anchor column from the current column
// (forward: column + 1, backward: column - 1); turns selection on with kind 3 and mode 2 and sets
// the hold byte and its companion to 1. Answers 1.
int EngSelectStart(UINT uFlags, int nDirection);
