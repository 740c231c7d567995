// groupseams.cpp: stand-ins for the engine's code handlers and packet services that the
// formatter's group-code rows call (see groupseams.h).
#include "engine/groupseams.h"

#include "engine/seamlog.h"

int EngApplyNoteCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("EngApplyNoteCode");
    return 0;
}

int EngApplyStyleCode(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    EngSeamRecord("EngApplyStyleCode");
    return 0;
}

void EngTakePacketInUse(WORD wId)
{
    EngSeamRecord("EngTakePacketInUse", wId);
}
