// resetdefaults.h: the reset table of document defaults, which puts groups of the current
// document's fields back to their starting values by mask.
#pragma once

#include "platform/win/wintypes.h"

// One row of a reset table: the groups it belongs to and the routine that restores them.
struct ENGRESETDEF {
    WORD wMask;                // the row runs when it shares a bit with the reset's mask
    void (*pfnReset)();
};
// Ends a reset table; no row may carry this mask.
inline constexpr WORD kEngResetEnd = 0xFFFF;

// Mask bits of the rows.
inline constexpr WORD kEngResetMarkers = 0x0001;   // the marker table of the current family

// Runs, in table order, every routine of the engine's reset table whose mask shares a bit with
// wMask. A mask of 0 runs nothing.
void EngResetDefaults(WORD wMask);
// The same over another table ended by kEngResetEnd, for the rows' owners and tests.
void EngResetDefaultsFrom(const ENGRESETDEF* pTable, WORD wMask);

// The first row's routine: the current family's marker table emptied, its free chain 1 to 63.
void EngResetMarkerDefaults();
