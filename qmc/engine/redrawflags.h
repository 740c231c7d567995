// redrawflags.h: the redraw request that editing leaves for the display drivers: the word
// DSPREDRAWFLAGS and its companion fields, grouped as DSPREDRAW, which the engine state holds.
#pragma once

#include "engine/linestaterec.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

// Bits of the redraw-request word.
enum : WORD {
    kRedrawRangeMask = 0x0003,     // range state: 0 none; 1 restart point of an interrupted pass
                                   // (first = last = the line where it stopped); 2 a range is
                                   // open or the driver runs
    kRedrawRangeNone = 0x0000,
    kRedrawRangeRestart = 0x0001,
    kRedrawRangeOpen = 0x0002,
    kRedrawWhole = 0x0004,         // redraw the whole visible area; changed-line notes do nothing
    kRedrawOneLine = 0x0008,       // a one-line range may be drawn alone
    kRedrawChangedOnly = 0x0010,   // opened by a line request: only lines marked changed, and
                                   // every line the formatter re-breaks joins the range
    kRedrawCarryRects = 0x0020,    // carryList holds rectangles of an interrupted pass
    kRedrawPageRest = 0x0040,      // the rest of a page is still to be drawn after an interruption
    kRedrawReposition = 0x0080,    // bring the insertion point into view before the next whole pass
    kRedrawStopPageValid = 0x0100, // the interrupted pass stopped in a partly drawn page (redrawStopPage)
};
using DSPREDRAWFLAGS = WORD;

// A rectangle of 16-bit page-relative document units.
struct RECT16 {
    SHORT left;
    SHORT top;
    SHORT right;
    SHORT bottom;
};
inline constexpr DWORD kRect16PerBlock = 512;   // RECT16 lists grow by this many records

// The redraw request: the word and what it refers to.
struct DSPREDRAW {
    DSPREDRAWFLAGS flags;     // kRedraw* bits
    DWORD redrawFirstLine;    // the requested line range in list 0 (range states 1 and 2)
    DWORD redrawLastLine;
    LINESTATE redrawFirstState;   // running state at redrawFirstLine, so drawing starts there at once
    WORD redrawStopPage;      // page where an interrupted pass stopped (with kRedrawStopPageValid)
    DAMLIST carryList;        // RECT16 rectangles an interrupted pass collected and did not refresh
};

// Asks for a whole-area redraw: everything pending but the repositioning request is dropped,
// since the whole pass covers it.
inline void DspRequestWholeRedraw(DSPREDRAWFLAGS* pFlags)
{
    *pFlags = DSPREDRAWFLAGS((*pFlags & kRedrawReposition) | kRedrawWhole);
}

// Asks for a whole-area redraw that first brings the insertion point into view.
inline void DspRequestWholeRedrawAt(DSPREDRAWFLAGS* pFlags)
{
    *pFlags = DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole);
}
