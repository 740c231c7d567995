// stylecheckseams.cpp: stand-in for DlgStylePacketCheck.
#include "dialogs/21/stylecheckseams.h"

#include "engine/seamlog.h"

// Records the packet and answers from one scripted global, which starts as zeros, so an unscripted
// check reports agreement.
DLGSTYLECHECKSEAMS g_dlgStyleCheck{};

// SEAM: see stylecheckseams.h.
int DlgStylePacketCheck(WORD wPacket, BYTE* pbKind)
{
    EngSeamRecord("DlgStylePacketCheck", wPacket);
    if (pbKind != nullptr)
        *pbKind = g_dlgStyleCheck.bKind;
    return g_dlgStyleCheck.iAnswer;
}
