// scrollcursor.h: bringing the insertion point's line into the current view at a chosen place,
// a vertical range into view clear of the open modeless dialog, and how far down a view may
// scroll before the formatter has reached the document's end.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Bit of ENGSTATE::bEngFlags: commands leave the view where it is.
inline constexpr BYTE kEngFlagScrollLock = 0x02;

// Scrolls the current view so that the insertion point's line stands percent (taken as an
// unsigned byte; callers pass 0 to 100) of the free window height below the window's top: 0 puts
// its top at the window's top, 100 its bottom at the window's bottom. The cursor stays where it
// was.
void DspScrollCursorToPercent(int nPercent);
// Scrolls the current view so that the insertion point's line stands in the window's middle.
void DspCenterCursorLine();
// Scrolls the current view so that the insertion point's line stands at the window's top; in
// page view, on the first line of a page, the page's top edge shows (for the document's first
// line less the page's top margin). With fOnlyWhenHidden, only when the line's bottom or its band
// lies outside the window. Nothing while kEngFlagScrollLock is set.
void DspScrollCursorToTop(BOOL fOnlyWhenHidden);
// Scrolls the current view so that the insertion point's line's bottom stands at the window's
// bottom; with fOnlyWhenOutside, only when the line's bottom or its band lies outside the window.
// Nothing while kEngFlagScrollLock is set.
void DspScrollCursorLineToBottom(BOOL fOnlyWhenOutside);
// After an edit: when the insertion point's line went below the window, it is scrolled to the
// window's bottom, when above, to its top; a line that shows moves nothing. Typing on past the
// window's edge keeps the caret in view.
void DspKeepCursorLineInView();
// Scrolls the current view the least that shows the vertical range [yTop, yBottom) (document
// units): its top at the window's top for a range above the window, its bottom at the window's
// bottom for one below it, nothing for one inside it. Then, when the open modeless dialog covers
// part of the range, the range moves clear of it: above the dialog when it fits there, else below
// it when it fits there, else it stays. Nothing without a current view.
void DspShowRange(LONG yTop, LONG yBottom);
// How far pView may scroll down by lAmount: makes its document current, formats (not
// interruptibly) until the formatted depth reaches the window's bottom plus the amount and sets
// docHeight to the depth; answers the amount, or the depth less the window's bottom when less is
// left (0 or negative at the end). With fToEnd the reformat range is first extended over the
// cursor, a pending reformat runs to the end and the answer is docHeight less the window's
// bottom. docWidth becomes the document's laid-out width (DOCSTATE::lLaidOutWidth: its widest page
// or line; kept while nothing is laid out) and the previous document is current again. A view without a
// document, or one that cannot be made current, answers lAmount unchanged.
LONG DspClampScrollTop(VIEWSTATE* pView, LONG lAmount, BOOL fToEnd);
