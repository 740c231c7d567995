// packetnoteseams.cpp: the stand-in of the editing layer's packet bookkeeping.
#include "commands/packetnoteseams.h"

#include "engine/seamlog.h"

// SEAM: see packetnoteseams.h.
void CmdNotePacket(WORD wPacket)
{
    EngSeamRecord("CmdNotePacket", wPacket);
}
