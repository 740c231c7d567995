// kind3seams.h: what the table cell index passes read of the engine base until it lands: the
// size table of cell sub-records, and the mode and change-flag bytes that steer the reset of the
// cell-reference entries (EngResetKind3Entries, engine/indexedit.h).
#pragma once

#include "platform/win/wintypes.h"

// The size-table answer of a sub-record whose 16-bit total size follows its code byte.
inline constexpr BYTE kEngSubRecordSized = 255;

// SEAM: the engine's 256-entry table of cell sub-record sizes by code byte: the record's total
// bytes with its code byte, kEngSubRecordSized for a record that carries its size, 0 for a code
// byte that starts no record. The stand-in knows the records of a cell's content description
// (0x81, sized), flags (0x84, 2), span (0x85, 2), number format (0x88, 4) and value (0x89, 9);
// the full table gives every record kind of the cell codes.
[[nodiscard]] const BYTE* EngSubRecordSizes();

// SEAM: the engine's mode byte (bit 0x80: the cell-reference packets are rebuilt on every
// re-key) and change-flag byte (bit 0x01: a re-key reset them), until the engine base gives
// them their places in its state. Tests set and read them.
struct ENGKIND3SEAMS {
    BYTE bMode;
    BYTE bChangeFlags;
};
extern ENGKIND3SEAMS g_engKind3Seams;
inline constexpr BYTE kEngModeRekeyRefs = 0x80;
inline constexpr BYTE kEngChangeRefsReset = 0x01;
