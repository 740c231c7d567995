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
inline constexpr WORD kEngResetCounters = 0x0801;  // the pair of cleared fields, the -1/0 pair
inline constexpr WORD kEngResetLayout = 0x0A01;    // the 400-byte layout block
inline constexpr WORD kEngResetScan = 0x0001;      // the 56-byte scan block
inline constexpr WORD kEngResetFonts = 0x0401;     // the 3648-byte block
inline constexpr WORD kEngResetOutline = 0x0E01;   // the 5028-byte block and the outline definition
inline constexpr WORD kEngResetTail = 0x0C01;      // the 92-byte block

// Runs, in table order, every routine of the engine's reset table whose mask shares a bit with
// wMask. A mask of 0 runs nothing.
void EngResetDefaults(WORD wMask);
// The same over another table ended by kEngResetEnd, for the rows' owners and tests.
void EngResetDefaultsFrom(const ENGRESETDEF* pTable, WORD wMask);

// The engine's reset table, ended by kEngResetEnd (for tests of its order).
[[nodiscard]] const ENGRESETDEF* EngResetTable();

// The first row's routine: the current family's marker table emptied, its free chain 1 to 63.
void EngResetMarkerDefaults();
// The other rows' routines, in table order. The rows whose fields the engine state does not
// hold yet restore nothing; the owners of those fields fill them in.
void EngResetClearPair();
void EngResetLayoutDefaults();
void EngResetCounterPair();
void EngResetScanDefaults();
void EngResetFontDefaults();
// Restores the outline block and makes the document's outline definition current
// (EngSetCurrentOutline(0): the system outline definition).
void EngResetOutlineDefaults();
void EngResetTailDefaults();
