// printbits.h: the print layer's device states and bits that the page display tests what it
// reads of printing against (through the engine's hooks record).
#pragma once

#include "platform/win/wintypes.h"

// Bits of the print layer's box exclusion.
inline constexpr BYTE kPrnExcludeMarked = 0x01;   // boxes with print flag 0x80 are left out
// Output device state whose device moves each page by its own page offset.
inline constexpr BYTE kPrnDeviceOffsetState = 13;
// Print bit of the first print-settings byte: pages are printed moved up by their header and
// footer areas' largest extent.
inline constexpr BYTE kPrnShiftForAreas = 0x01;
