// fmtseams.cpp: stand-ins for the editing layer's services to the formatter (see fmtseams.h).
#include "commands/fmtseams.h"

#include "engine/seamlog.h"
#include "format/interp/services.h"

EDTFMTSEAMS g_edtFmtSeams{};

int FmtAddCounterEntry(const FMTCOUNTERENTRY& entry)
{
    EngSeamRecord("FmtAddCounterEntry", entry.wPacket);
    g_edtFmtSeams.wLastPacket = entry.wPacket;
    for (UINT i = 0; i < kFmtCounterLevels; ++i)
        g_edtFmtSeams.aLastMethods[i] = entry.aLevels[i].wMethod;
    return g_edtFmtSeams.iAddResult;
}

const BYTE* EdtCodeStackRecord(WORD wCode, UINT* pcbRecord)
{
    EngSeamRecord("EdtCodeStackRecord", wCode);
    *pcbRecord = g_edtFmtSeams.pOpenRecord != nullptr ? g_edtFmtSeams.cbOpenRecord : 0;
    return g_edtFmtSeams.pOpenRecord;
}
