// justify.h: the justification record of a line (list 12) and the shifting of the line's saved
// text states (lists 20 and 21) by its alignment.
#pragma once

#include "platform/win/wintypes.h"

// Justification kinds of FMTSTATE::justifyKind.
enum : BYTE {
    kFmtJustifyLeft = 0,
    kFmtJustifyFull = 1,
    kFmtJustifyCenter = 2,
    kFmtJustifyRight = 3,
    kFmtJustifyFullAll = 4,
    kFmtJustifyDecAlign = 5,
};
// Directions of FmtShiftTextStates.
enum : int {
    kFmtShiftAcross = 0,           // the alignment moved the line's text sideways
    kFmtShiftDown = 1,             // the line's text moved down
};

// Fills the current justification record (list 12; its first record when none is current) for
// the line that ends with a break of kind bKind. Left: the record is cleared. Other kinds, unless
// an alignment is open (alignState) or the kind is Center or DecAlign: the kind, kDsgSet, the
// line limits, the widths in the second measure and the text characters. Full and FullAll spread
// wLimitRight - lineWidth over the line's spaces or characters (VwSpreadJustification; kDsgStretched
// when over characters); Full leaves the last line of a paragraph (a hard end) unspread.
// Center, Right and DecAlign: endExtra is the line's offset (wLimitRight - lineWidth2, halved for
// Center) and charExtra the second measure's room in view pixels less lineChars (halved for
// Center); kDsgSpaceBased marks a line wider than its limits. A DecAlign line with an alignment
// open is measured to lineCodeChars, and its record is cleared when that lies before lineWidth.
// The line's saved text states (FMTSTATE::lineTextStates) then move by the offset.
void FmtJustifyLine(BYTE bKind);
// Moves the last cCount saved text states (list 21, up to its current record) and their positions
// (list 20, up to its current record) by lAmount document units: across (kFmtShiftAcross) their
// rectangles and positions sideways; down (kFmtShiftDown) their rectangles, bands and positions
// down. Nothing when a list has no current record; a count beyond the list's records moves them
// all. The lists' current records stay current.
void FmtShiftTextStates(LONG lAmount, int iMode, WORD cCount);
