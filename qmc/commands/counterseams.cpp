// counterseams.cpp: stand-in for the editing layer's counter registry (see counterseams.h).
#include "commands/counterseams.h"

#include "engine/seamlog.h"
#include "format/interp/services.h"

EDTCOUNTERSEAMS g_edtCounterSeams{};

int FmtAddCounterEntry(const FMTCOUNTERENTRY& entry)
{
    EngSeamRecord("FmtAddCounterEntry", entry.wPacket);
    g_edtCounterSeams.wLastPacket = entry.wPacket;
    for (UINT i = 0; i < kFmtCounterLevels; ++i)
        g_edtCounterSeams.aLastMethods[i] = entry.aLevels[i].wMethod;
    return g_edtCounterSeams.iAddResult;
}
