// viewcaret.h: keeping the current view in step with the cursor's line: the horizontal scroll
// position that shows the caret, the vertical scroll state and the first line of a header
// being edited. The arithmetic takes its values as arguments so that it needs no window.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct DSPLINE;
struct VIEWSTATE;

// Bits of DSPSTATE::bSubDocScroll.
enum : BYTE {
    kEngSubScrollResync = 0x02,   // the sub-document's view follows the header's first line
    kEngSubScrollFollow = 0x04,   // the sub-document's view follows the cursor
    kEngSubScrollFollow2 = 0x08,
};
inline constexpr DWORD kEngNoScrollLine = 0xFFFFFFFF;   // DSPSTATE::iScrollLine: none cached

// What the horizontal caret scroll reads, in document units.
struct VWCARETSCROLL {
    LONG lDocWidth;            // W
    LONG lVisibleWidth;        // w
    LONG lUnit;                // u, one display unit
    LONG xCaret;               // c
    LONG lCaretMargin;         // k
    bool fPageView;
    bool fWideAnyway;          // page view goes on though the page fits (a box text's own view)
    bool fNarrowMargin;        // display option 0x02: the margin kept is two display units
    LONG lPageWidth;           // of the line record
    LONG lPageLeft;
    LONG lLineWidth;
    LONG lLeftMargin;
    LONG lRightEdge;
};

// The scroll position before its round trip through pixels (see VwCaretScrollX).
[[nodiscard]] LONG VwCaretScrollCompute(const VWCARETSCROLL& in);
// The horizontal scroll position that shows the line record iLine of the current document and
// the caret, in document units after a round trip through the view's pixels. 0 without a view,
// when the document fits, with the view's fixed position or when the record cannot be locked.
[[nodiscard]] LONG VwCaretScrollX(DWORD iLine);

// Keeps the vertical scroll state of the current view in step with the cursor's line: nothing
// without a current document, while the scroll is held or without a view; nothing when the line
// and number are those of the last call and no resync is due; otherwise a sub-document's view
// follows through the sub-document view scroll (with kEngSubScrollFollow*) and a main text's
// view is handed the scroll range and line number. 0 always.
int VwSyncScrollToLine();

// In header and footer editing (kinds 3 to 6): compares the extents of the header's first line
// with the pair kept in ENGSTATE::alHeaderExtent; on a difference either drops the line cached
// by VwSyncScrollToLine (fResync set and kEngSubScrollResync) or keeps the new pair.
void EngHeaderLineSync(int fResync);

// Scrolls the view by dx and dy document units, clamped so that it stays inside the document.
// While an arrow key is held the window moves in up to 8 steps of at least the view's line size
// and then the rest, otherwise at once; the window is updated after.
void VwSmoothScroll(VIEWSTATE* pView, LONG dx, LONG dy);
// The moves of a smooth scroll by (dx, dy): stepped, up to 8 moves of an eighth of the distance
// but at least lLineSize on each axis that moves, then the rest; otherwise the whole at once.
[[nodiscard]] std::vector<POINT> VwSmoothScrollPlan(LONG dx, LONG dy, LONG lLineSize, bool fStepped);
// Places the caret of the current view at (x, y) document units with the given height, after
// scrolling the line into view when it lies outside the visible lines (horizontally to
// VwCaretScrollX of the cursor's line when the document is wider than the window and the view's
// position is not fixed), and moves the input method's composition window there. Nothing while a held refresh runs or an object is edited.
void VwPlaceCaret(LONG x, LONG y, LONG lHeight);
// Unless a sub-document's view follows its header line (kEngSubScrollResync): brings the caret's
// line into the current view (VwSyncScrollToLine, then VwScrollRectIntoView with the caret's
// span, or from the selection's anchor to the caret while a selection is shown, a margin on each
// side, and its line's top and height; the page's top and centring offset, FmtCenterOffset, added
// in page view).
// With fOnlyWhenHidden in page view nothing moves while that rectangle is visible. The cursor
// comes back to where it was.
void VwScrollCaretIntoView(BOOL fOnlyWhenHidden);

// The command a click past a line's text sends when the click option is set.
inline constexpr WORD kCmdClickPastText = 1245;
// Moves the cursor to the text under the document point (x, y): the line is iLine (the line-list
// entry; -1 to find the one under the point) in column iColumn (-1 likewise). Adjusts for the
// column or cell, moves to the line's start and re-establishes it, walks along it to x, sets the
// direction bit when x lies past the line's text or the cursor then stands before a break whose
// kinds share no bit with 10, and runs the view's position hook. 0; 1 when no line can be had.
int EngGotoDocPoint(LONG x, LONG y, LONG iLine, LONG iColumn);
// The cursor to the start of line record iLine, whose text starts at dwStart, the way a click on
// the line gets there: back with formatting, or forward until the distance to the end is the
// line's, then the record's start; the line re-established and made current. False (nothing
// moved) when dwStart lies past the text.
bool EngGotoLineRecordStart(DWORD dwStart, DWORD iLine);
// The token form: x and y, then the line and column when four parameters are given. On success
// finishes the edit (again after sending command 1245 when the direction bit and the click
// option are set), then refreshes the selection extent unless the same line and position were
// handled last. EngGotoDocPoint's answer.
int EngGotoDocPointToken(CQMToken* pToken);
// What DspMoveToViewPoint reached.
enum : int {
    kDspPointNone = 0,       // no page is laid out at the point (the cursor may have moved)
    kDspPointOnLine = 1,     // the text under the point on the line there
    kDspPointTextEnd = 2,    // the point lies below the last line: the end of the text
};
// Walks the cursor to the text under the view point (x from the left of the view's document area,
// y from the top of its page stack: document units): formats the text as far as y, finds the
// page and the line of the formatter's page list at y (a table's cell by the document window's
// line search), walks the formatter to that line and then to x within it (a point past the
// line's end stops at the line end, one left of its text at its start). Nothing is refreshed.
// Throws CQuillmarkException(1) when a page record cannot be locked.
int DspMoveToViewPoint(LONG x, LONG y);
// Moves the cursor to the text under the page point (x, y), as DspMoveToViewPoint does, the
// line refreshed at the cursor, then ends the edit (EngFinishEdit). The box placement at a page
// point and the go-to of a page's point go through it.
void DspGotoPagePoint(LONG x, LONG y);
