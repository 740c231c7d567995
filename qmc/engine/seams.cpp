// seams.cpp: stand-ins for engine routines whose own work is not built yet.
#include "engine/seams.h"

#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

ENGSEAMS g_engSeams{};

// SEAM: the full routine asks the prefix packet cache of the current document. Here the types
// present come from g_engSeams.
BOOL EngHasPacketOfType(BYTE bType)
{
    return (g_engSeams.dwPacketTypes[bType / 32] >> (bType % 32)) & 1;
}

// SEAM: records the call; the text store will ready the new document's text for the template's
// contents.
void EngTextTemplateStart()
{
    EngSeamRecord("EngTextTemplateStart");
}

// SEAM: see seams.h.
int EngPairingAccepts(WORD wCode)
{
    EngSeamRecord("EngPairingAccepts", wCode);
    return g_engSeams.iPairingRefuses != 0 ? 0 : 1;
}

// SEAM: see seams.h.
void EngRedoCode(WORD wCode)
{
    EngSeamRecord("EngRedoCode", wCode);
}

// SEAM: see seams.h.
int EngPrepareTyping()
{
    if (g_eng.cNestCounter != 0)
        return 1;
    EngSeamRecord("EngPrepareTyping");
    return 0;
}
