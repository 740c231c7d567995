// codehook.cpp: the SGML model's code hook (stand-in until the document model exists).
#include "sgml/codehook.h"

#include "engine/seamlog.h"

int SgmCodeKindHook(WORD wCode, BYTE bFlags)
{
    EngSeamRecord("SgmCodeKindHook", LONG(wCode));
    (void)bFlags;
    return 0;
}
