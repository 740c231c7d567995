// drawsetup.h: the page drawer's set-up services: the input test that lets a range pass stop,
// the visibility of a line rectangle, and the unit conversions of line set-up.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPLISTS;
struct DRAWREQ;
struct VIEWSTATE;

// Answers of DspSetupPage.
enum : int {
    kDspPageDraw = 0,
    kDspPageStop = 1,          // the walk ends
    kDspPageSkip = 2,          // the page lies above the area
};

// The registered message with which typed characters reach the document window.
inline constexpr char kDspCharMessageName[] = "QM_CHAR";

// 1 when input waits, peeked and never removed: a WM_KEYDOWN or the registered "QM_CHAR"
// message, or, when the engine state flags have 0x40 and 0x400, a WM_MOUSEMOVE whose point lies
// outside the remembered mouse rectangle. 0 while DSPSTATE::inputTestHold is non-zero. When no
// input waits and the caret blinks, toggles it (DspToggleCaret) once the blink time has passed
// since the last toggle.
[[nodiscard]] int DspInputPending();
// Whether the rectangle (x, y, width, height) meets one of the rectangles the context collected
// for the overlap pass.
[[nodiscard]] bool DspMeetsCollected(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height);

// Builds the context for pReq: an empty rects list, the request's mode, sub-document and device
// parameter, unitDivisor 1, shadowWidth 100 (0 in view mode 0), pageEndMark kDcPageEnd, the ten
// slot caches empty and the text state a copy of record 0 of list 13. In reformat mode the
// redraw word's kRedrawChangedOnly, kRedrawPageRest and kRedrawCarryRects become
// kDcChangedOnly, kDcRedrawAfterObjects and kDcRectsCollected, the word keeps only
// kRedrawChangedOnly, and kDcReformat is set. With kDrawFromFirstLine the cursor is put on
// firstLine, the request's firstPage becomes that line's page and the state firstState; then
// kDrawRequestedOnly becomes kDrawOneLine, or else kDcRangeOpen is set, kDrawReformat cleared and
// a carried rectangle list of the same page (redrawStopPage) taken over as rects. Any other carried
// list is dropped. kDcFurniture is set in view mode 0 and from view mode 2 up, for a
// single-area caller only while the page picture shows (DspPagePictureShows); printSettings takes
// bits kDcPrintSettingsMask of the print layer's print bits (PrnPrintBits); marginFlags the
// change-bar placement, the document's redline method (bits 0x06 of DOCSTATE::bRedlineFlags). The lists are the
// engine's current ones (DSPSTATE::pDspLists) for the text, a sub-document's its parked lists
// (DspSubDocLists), which are the current ones until DspReleaseDrawContext. 1, or 0 (nothing
// held) without the lists, without firstLine or without the text-state record.
[[nodiscard]] int DspInitDrawContext(DRAWCTX* pCtx, DRAWREQ* pReq);
// The list set of sub-document wSubDoc that is not open: the lists parked in its text packet's
// cache entry (PFXCACHEENTRY::pParked) in the bound prefix area; null for 0, without an area,
// an entry or parked lists.
[[nodiscard]] DSPLISTS* DspSubDocLists(WORD wSubDoc);
// Inverts the selection highlight over what the request draws; called before drawing (it takes
// the highlight away) and after (it puts it back). Nothing for a sub-document, without a
// selection (or with the reset kind or the highlight switched off), when printing (view mode 6)
// or with kDrawRequestedOnly. The band is the request's top and height (0xFFFFFFFF and 0 for a
// kDrawSingleArea caller), the pages its page range. Table kinds invert nothing here: the table's
// rows invert the selected cells as they draw them (DspDrawTableRow). Kind 0x4000 the blocks a find or
// proofing tool marked (ToolInvertMarkedBlocks), a tabular selection its columns; the text kinds
// the text from the anchor to the highlight cache (DspInvertTextRange; a rectangle as a block),
// so that the inversion matches what the selection drew.
void DspHighlightSelection(DRAWCTX* pCtx, DRAWREQ* pReq);
// Draws a sub-document's area through the page drawer, bracketed by the view's PushDrawState and
// PopDrawState: with the request's document set, that document is made current (EngSelectDocument),
// formatted through the position the request keeps in lastPage (VwFormatThrough) and drawn as the
// text (subDoc cleared) over its own lists, and the document that was current is made current
// again afterwards. The request's mode loses kDrawFromFirstLine and gains kDrawWholeArea and
// kDrawSingleArea. The engine's current view is the caller's throughout, its current display
// lists the caller's again after. Answers the
// page drawer's result; 0 without a view, or when the document cannot be made current.
int DspDrawSubDocArea(DRAWREQ* pReq);
// Releases what DspInitDrawContext took: the rects list, and the engine's current list set is
// put back.
void DspReleaseDrawContext(DRAWCTX* pCtx);

// Locks page iPage of the context's lists as pageRec and sets up its origin, clip and running
// state. A page whose top is at or below the request's bottom answers kDspPageStop; one whose
// bottom is above the request's top answers kDspPageSkip and clears the context's
// kDrawFromFirstLine, except that the last page (kind 2) is still drawn while its bottom is
// within one request height of the top (and stops the walk beyond). Tops come from absTopPage
// when the low two bits of the view mode are the page view, else absTopNormal; in view modes 2
// and above they are taken back by topOffset (a page at the paper's top) or the binding width
// (binding at the top), and bottoms reach the paper's bottom or the page's extra depth. Unless
// the request starts at a line, lineIndex and state come from the page (and, outside the
// overlap pass, rects is emptied). The view's page origin (SetPageOrigin) is (leftOffset,
// topOffset) in view mode 6 and (leftOffset, absTopPage) in the page view, both with
// pageOriginY from FmtCenterOffset, else (0, top); a single-area caller (kDrawSingleArea) takes
// its area kind and origin from the request instead, and for repeated header rows
// (kDrawRequestedOnly) the origin puts the row of LINESTATE word 4 (its page-view top) at the
// request's areaTop. clipBottom is kDcClipUnlimited for a request height above 0x8000000. With
// kDrawStopAtAreaEnd the text area of LINESTATE word 0 (list 2) must exist (else the walk
// stops); when the request's areaColumn is another column, the lines before it are passed over
// (kDcSkipContinued) up to textAreaMark, word 0 plus the columns' difference. In facing-page
// printing on output device states 3 to 6, 10 and 11 every page but 0 stops the walk; a page
// that cannot be locked stops it too.
[[nodiscard]] int DspSetupPage(DRAWREQ* pReq, DRAWCTX* pCtx, DWORD iPage);

// Nonzero when the page-relative rectangle is to be drawn, compared as unsigned 16-bit values:
// y below clipBottom, y + height above clipTop, x left of clipRight, x + width right of
// clipLeft; in pass 2 it must also meet a collected rectangle (DRAWCTX::rects), and with mode
// kDrawCollectedOnly in pass 2 only that is tested.
[[nodiscard]] int DspLineVisible(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height);

// Pixels of a vertical distance: (d + u / 2) / u in unsigned 16-bit arithmetic, u the view's
// document units per pixel (scaleV.wDen, 0 counting as 1); the remainder into *pwRemainder
// when it is given.
[[nodiscard]] WORD DspDocToPixelsYDiv(const VIEWSTATE* pView, WORD d, WORD* pwRemainder = nullptr);
// A vertical distance snapped to whole pixels: DspDocToPixelsYDiv and back to document units.
[[nodiscard]] WORD DspSnapToPixelY(const VIEWSTATE* pView, WORD d);
// A horizontal distance snapped to whole pixels: ((d + h) / n) * m with the view's ratio words
// n and m (wScaleDiv, wScaleMul) and h half of n with the sign of d, so that halves go away
// from zero.
[[nodiscard]] SHORT DspSnapToPixelX(const VIEWSTATE* pView, SHORT d);
