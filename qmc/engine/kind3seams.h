// kind3seams.h: what the table cell index passes read of the engine base until it lands: the
// mode and change-flag bytes that steer the reset of the cell-reference entries
// (EngResetKind3Entries, engine/indexedit.h).
#pragma once

#include "platform/win/wintypes.h"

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
