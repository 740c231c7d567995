// fontchoiceseams.cpp: stand-in for the font choice among the font packets.
#include "engine/fontchoiceseams.h"

#include "engine/seamlog.h"

ENGFONTCHOICESEAMS g_engFontChoiceSeams{};

// SEAM: see fontchoiceseams.h.
WORD PfxChooseFontPacket(BYTE bMode)
{
    EngSeamRecord("PfxChooseFontPacket", bMode);
    return g_engFontChoiceSeams.wPacket;
}
