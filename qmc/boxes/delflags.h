// delflags.h: the bits of the current box's flags and of the current graphics record's state
// that the engine's code deletion reads of a deleted box code (through its hooks record).
#pragma once

#include "platform/win/wintypes.h"

// Bits of the current box record's flags that a deleted box code reads.
enum : BYTE {
    kBoxDelRedraw = 0x04,       // the whole window is redrawn
    kBoxDelPage = 0x08,         // page layout P2
    kBoxDelLayout = 0x10,       // layout H1
};
// Bit of the current graphics record's state byte: a deleted 0x03DF redraws the window.
inline constexpr BYTE kGfxDelRedraw = 0x01;
