// fontchoiceseams.h: the font choice among the document's font packets, until the prefix
// storage's font choice is built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct ENGFONTCHOICESEAMS {
    WORD wPacket;              // the font packet chosen; 0 none
};
extern ENGFONTCHOICESEAMS g_engFontChoiceSeams;

// SEAM: the font packet in effect for a style at the cursor: mode 2 the current font packet,
// other modes the largest of the kind-2 font packets (or the current one when it is larger), 0
// unless the chosen packet carries cache flag 0x40. Records the mode and answers
// g_engFontChoiceSeams.wPacket.
[[nodiscard]] WORD PfxChooseFontPacket(BYTE bMode);
