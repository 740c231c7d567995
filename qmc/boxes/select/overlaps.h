// overlaps.h: which boxes of a page overlap one another, by their stacking order, kept in the
// display words of their working records for the page's drawing.
#pragma once

#include "boxes/draw/boxworkrec.h"
#include "platform/win/wintypes.h"

struct DAMLIST;
struct DRAWCTX;
struct DSPPAGE;

// The answer is kept in the working record's display word (kBoxDisplayOverlappedAbove,
// kBoxDisplayOverlapsBelow: boxes/draw/boxworkrec.h).

// Result bits of BoxScanOverlaps.
inline constexpr int kBoxOverlapLower = 0x01;
inline constexpr int kBoxOverlapHigher = 0x02;

// Told of an overlapping record: fHigher 0 for one lower in the stacking order, 1 for one
// higher. A non-zero answer ends the reports of that kind.
using BOXOVERLAPFN = int (*)(DWORD iOther, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int fHigher);

// Scans the page's records (from its first box, as many as its box count) that overlap record
// iBox: lower ones (a lower stacking order, or an equal one and a lower index) are reported with
// 0 until the callback answers non-zero (kBoxOverlapLower), the others with 1 until it does
// (kBoxOverlapHigher, which answers 3 at once). Records in front of the text are passed over
// unless the box lies in the upper layer. 0 when record iBox is missing or of another page.
int BoxScanOverlaps(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, BOXOVERLAPFN pfn);
// Sets the overlap bits of record iBox's box from a scan that stops at the first box of each
// kind: kBoxDisplayOverlappedAbove from kBoxOverlapHigher, kBoxDisplayOverlapsBelow from
// kBoxOverlapLower. A record without a working record changes nothing.
void BoxUpdateOverlapBits(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int nPass);
// The page drawer's two steps for each box of the page: the box's overlap bits cleared, then
// set again from the boxes that overlap it now.
void BoxClearOverlapMarks(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int nFlag);
void BoxMarkOverlaps(DWORD iBox, DAMLIST* pList, DSPPAGE* pPage, DRAWCTX* pCtx, int nFlag);

// Without a valid box picture, a box of the context's page that text flows around (a wrap kind
// other than 6, neither in front of the text nor flowed through) and that was not found unchanged
// on its page's last layout turns the pending redraw into a whole-area one (the repositioning
// request kept): 1 then, else 0.
int BoxEscalateRedraw(const DRAWCTX* pCtx);
