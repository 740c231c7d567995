// extremes.h: the extremes of the line above and below the baseline, kept while the interpreter
// walks the line: the tallest and deepest items met, the font's values, and the line-height
// note of the character path.
#pragma once

#include "platform/win/wintypes.h"

// Records a value in an extreme pair (current, kept) with the state bits bSet (pending) and
// bKnown of FMTSTATE::bLineExtremes. With bKnown already set and a value not above the current,
// only the kept value changes: to the current when that is smaller, else to the value when that
// is larger. Otherwise current and kept both take the value, both bits are set, and step flag
// 0x20 asks for the line-height pass when the extremes' second byte has 0x01, the line holds
// objects, or text-state bit 0x02 is set.
void FmtKeepExtreme(WORD wValue, WORD* pwCurrent, WORD* pwKept, BYTE bSet, BYTE bKnown);
// An item's height above (below) the baseline: the line's floor pair is prepared from the line's
// starting value, then FmtKeepExtreme on the current item and the line's kept extreme
// (FMTSTATE::lineAscent, lineDescent).
void FmtRaiseAbove(WORD wValue);
void FmtRaiseBelow(WORD wValue);
// The line's values become the larger of the font's and the line's so far (above, below and the
// two leading values); a known extreme is only marked pending, an unknown one raised with the
// leading-adjusted value. Answers the line's height above the baseline.
WORD FmtExtremesFromFont();
// Brings the extremes up to date for the current width: nothing while lineWidth equals the width
// last seen. Otherwise, above and then below: an unset extreme, or one below the line's value,
// takes the line's value (and, when a reformat range is pending, no table is being built, the
// extreme was unset and the value differs from the page's reference, the range is closed with a
// full reformat and the line measured again, EngRemeasureLine); the kept extreme follows. The
// pending bits are cleared.
void FmtUpdateLineExtremes();
// An object of height wHeight on the line (a web control standing on the baseline): when it is
// taller than the line's ascent and descent together, the line's ascent rises (as an item whose
// ascent is wHeight less the line's descent) so that the line is at least wHeight high; the line
// counts one more object.
void FmtUpdateLineMetrics(WORD wHeight);
// The line counts one object less (a step back over an object); never below none.
void FmtDropLineObject();
// A new line starts with no extremes: the per-line values are cleared (the font's, the line's
// starting values and the page's reference stay).
void FmtResetLineExtremes();
// The line-height note that the character path runs after each character: the extremes are
// brought up to date when they are due (FMTSTATE::bLineExtremes 0x03).
void FmtLineHeightNote();
