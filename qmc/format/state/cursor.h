// cursor.h: the line limits of the running state.
#pragma once

#include "platform/win/wintypes.h"

// Recomputes the break limit (lineLimit) and the break zone (lineReserve) from the right limit:
// the limit is the right limit plus the hyphenation overhang, or the right limit alone when
// the sum leaves 16 bits, hyphenation is off, alignState is set or the justification is not
// full (1 or 4); the zone is the right limit less the zone width, 0 when that is not positive.
void FmtUpdateLineLimits();
// The box part of FmtUpdateLineLimits alone: a line at vPos beside a box of its page breaks (and
// its break zone ends) within the room the box leaves it (FmtBoxRoomOfLine); a limit already
// inside that room is kept.
void FmtNarrowLimitsBesideBoxes();
// The hyphenation zones a text starts with until a code sets its own: 256ths of the line
// (0xD3/0x02 and 0xD3/0x03 hold the same unit). Start-up puts the language's defaults here.
struct FMTHYPHZONES {
    BYTE bLeft = 26;    // 10 percent
    BYTE bRight = 10;   // 4 percent
};
extern FMTHYPHZONES g_fmtHyphZoneDefaults;
// Turns the zones in force (FMTSETTINGS::bHyphZoneLeft, bHyphZoneRight) into the widths the
// limits are computed from: the zone width (hyphZoneWidth, back from the right limit) and the
// overhang (hyphOverhang, past it), each that share of the line from its left edge to its right
// limit; the document's "DisableRightHyphZone" option keeps the overhang 0. Then the limits.
void FmtHyphZoneWidths();
// Sets the left edges; with a right edge other than the page's right margin also the right
// edges (marginChangeKind 2), else marginChangeKind 1. Then the limits.
void FmtSetLineEdges(WORD wLeft, WORD wRight, WORD wLeftAlt, WORD wRightAlt);
// Sets the page margins and the line edges from four words, then the limits.
void FmtSetMargins(const WORD* pwRecord);
// A redraw request of changed lines only (0x12) whose range is one line may draw that line
// alone: the word becomes 0x1A. Answers the range's first line.
DWORD FmtMarkSingleLineRedraw();
// Steps back from the cursor while the code before it is no line or page break (0xAE-0xD0) and,
// for wCode 1250, no table row break; over a code equal to wCode it runs the engine's redo
// routine of that code, sets step flag 0x08 and stops. The cursor then returns where it was.
void FmtBackToCode(WORD wCode);
