// stylecheckseams.h: the style dialogs' check of a style or outline packet against a code that
// uses it, until the format dialogs land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct DLGSTYLECHECKSEAMS {
    int iAnswer;               // 0 the code agrees, 1 update it from the packet, 2 refuse it
    BYTE bKind;                // the style's kind, reported through *pbKind
};
extern DLGSTYLECHECKSEAMS g_dlgStyleCheck;

// SEAM: compares packet wPacket with the code after the cursor and reports the style's kind:
// 0 the code agrees, 1 the code is to be updated from the packet, 2 the code is refused. The
// format dialogs will compare the packet's definition with the code's. Records the packet and
// answers g_dlgStyleCheck.
[[nodiscard]] int DlgStylePacketCheck(WORD wPacket, BYTE* pbKind);
