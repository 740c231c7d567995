// stylecodeseams.h: the engine's style routines that the formatter's style codes call, until the
// engine's styles land: the check of a style code against its packet, its repair, the packet
// taken in use for a paragraph and the update of a code from its packet. Each records its call; the
// answers come from g_engStyleCode.
#pragma once

#include "platform/win/wintypes.h"

struct ENGSTYLECODESEAMS {
    int iCheck;                // EngStyleCodeCheck: 0 agrees, 2 ends the code's work, else repair
    int iRepair;               // EngStyleCodeRepair: 0 repaired
    int iUpdate;               // EngStyleCodeUpdate: 0 updated
};
extern ENGSTYLECODESEAMS g_engStyleCode;

// SEAM: checks the style code after the cursor against its style packet; the full routine
// compares the code's data with the style's definition.
[[nodiscard]] int EngStyleCodeCheck();
// SEAM: repairs the style code after the cursor from its packet; 0 when repaired.
[[nodiscard]] int EngStyleCodeRepair();
// SEAM: takes style packet wPacket in use for the paragraph the code opens.
void EngStylePacketUse(WORD wPacket);
// SEAM: updates the style code after the cursor from its style packet; 0 when updated.
[[nodiscard]] int EngStyleCodeUpdate();
