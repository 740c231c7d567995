// pageboxes.h: the graphics boxes of a page: prepared before its lines, drawn after them in two
// layers by level, with input tests between boxes and a report when boxes were removed.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPBOX;

// The answer's low byte of DspDrawPageBoxes; the next level stands in the bits above it.
enum : int {
    kDspBoxesInterrupted = 0x01,  // input is pending: the walk stopped before a box
    kDspBoxesRemoved = 0x08,      // boxes text flowed around were removed: draw the text again
};
inline constexpr int kDspBoxesLevelShift = 8;

// Before the page's lines: links the content of every box of the page not linked yet (when the
// document's box table has it), marks each box as on this page or another context's, runs the
// box engine's per-box steps for the page (DspUpdatePageBoxes) and, without a valid box picture,
// lets the box engine prepare the boxes that ask for it.
void DspPreparePageBoxes(DRAWCTX* pCtx);
// For each box display record of the page (from its first box index while below first index +
// count, both read again after each box): records that cannot be locked and those of another
// page are skipped; for the others the box engine clears the box's overlap marks and then marks
// its overlaps (BoxClearOverlapMarks, BoxMarkOverlaps, each with flag 1). Nothing without a page
// record or lists.
void DspUpdatePageBoxes(DRAWCTX* pCtx);
// After the page's lines: draws the boxes of the current layer (kDcFrontLayer: those in front of
// the text) in passes by level, lower first, index order within a level; only boxes of the page,
// not of the skipped kind, in the box range with kDrawBoxRange, meeting a collected rectangle in
// the overlap pass and overlapping the drawn area vertically. Pending input ends the walk before a
// box (kDspBoxesInterrupted) unless the drawing mode says not to test; new boxes are registered,
// and removed ones that text flowed around answer kDspBoxesRemoved at once. A box whose content
// cannot be loaded throws CQuillmarkException(0x1B). Answers the last level in the high bits with
// the result bits; 0 for a page without boxes.
int DspDrawPageBoxes(DRAWCTX* pCtx);

// Whether a box of the page gets the placeholder drawing before its own drawing: never while the
// drawing has none (kDcNoPlaceholders), for a box marked so (kDbNoPlaceholder), a box text does
// not wrap around (kDbWrapNone) or a box in front of the text; always in the main text; in a
// sub-document, except the watermarks (kinds 7 and 8) and kind 21. The box pass asks for each box
// whose display word lacks kBoxDisplayOverlappedAbove and draws the placeholder between the view
// operations PushClip and PopClip.
[[nodiscard]] int DspBoxWantsPlaceholder(const DSPBOX& box, const DRAWCTX& c);
