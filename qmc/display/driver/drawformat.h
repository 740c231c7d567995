// drawformat.h: what the display drivers ask of the engine around a drawing pass: formatting
// down to a depth or through a page, the pages a vertical range shows, and scrolling to a page.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// The formatted height of the current display lists (DSPSTATE::pDspLists) in the current view
// mode: the bottom of the last page laid out (EngPageCount); 0 without lists or pages.
[[nodiscard]] LONG EngFormattedDepth();
// Formats forward line by line until EngFormattedDepth reaches lDepth or the text's end is laid
// out (nothing is formatted then, unless the cursor is on the text's last line: the insertion
// point stays); with fInterruptible it stops as soon as DspInputPending reports input. The
// current view pointer is put back afterwards. 0 when it stopped for input, else 1.
int EngFormatToDepth(LONG lDepth, BOOL fInterruptible);
// The width the view scrolls over: the widest line laid out, or the first page's width before
// any line is; the view's own width without a page.
[[nodiscard]] LONG EngFormattedWidth(const VIEWSTATE* pView);
// The first and last page of the current display lists that the range [lTop, lTop + lHeight)
// touches, into *piFirst and *piLast: 0 when there are some. Nonzero, with both outputs 0, when
// no page touches it (or there are no lists).
[[nodiscard]] int EngFindVisiblePages(LONG lTop, LONG lHeight, DWORD* piFirst, DWORD* piLast);
// Formats until the page after iPage exists in the current display lists (or the text ends);
// with fInterruptible it stops when input is pending and answers 0; else 1. Like
// EngFormatToDepth it formats nothing once the text's end is laid out. The current view pointer
// is put back afterwards.
int EngFormatPagesThrough(DWORD iPage, BOOL fInterruptible);
// Clears kRedrawReposition of the redraw word and scrolls the current view so that page iPage's
// top is at the window's top (a facing-pages frame through its own routine). Nothing else
// without a view or when the page does not exist.
void EngScrollToPage(DWORD iPage);
// Brings the current view's scroll range up to date: when a document is current, a view is set and
// painting is not suppressed (paintSuppressCount), and the formatted height or page count differs
// from the values saved by the last update (or fScrollRangeForce is set), saves them, clears the
// force flag and stores the height as the view's document height (VwSetDocExtent, forced, width
// kept), which updates the view's scroll bars. Nothing otherwise.
void EngUpdateScrollRange();
// Updates the view's document extent (VIEWSTATE::lDocWidth, lDocHeight): with fForce both values
// are stored, otherwise each only when it grows. When something was stored: a document that now
// ends before the visible window's bottom (or right edge) scrolls back by the difference
// (ScrollView), the scroll bars are updated (UpdateScrollBars), and a page view with centred
// pages whose width moved across the visible width is redrawn whole (RedrawArea).
void VwSetDocExtent(VIEWSTATE* pView, LONG lWidth, LONG lHeight, BOOL fForce);
// Raises (0) or lowers (1, never below 0) the hold that keeps the display update from being
// interrupted by pending keyboard or mouse input while a series of commands is sent.
void EngHoldInterrupts(int nLower);

struct DRAWCTX;
// Hands a pending run of *pcRun lines from the context's runFirst to the line drawer: runLast
// becomes runFirst + *pcRun - 1, DspDrawLineRun draws them, and *pcRun becomes 0. Nothing when
// *pcRun is 0.
void EngFlushLineRun(DRAWCTX* pCtx, WORD* pcRun);
