// fmtseams.cpp: stand-ins for the editing layer's services to the formatter (see fmtseams.h).
#include "commands/fmtseams.h"

#include "engine/seamlog.h"

EDTFMTSEAMS g_edtFmtSeams{};

const BYTE* EdtCodeStackRecord(WORD wCode, UINT* pcbRecord)
{
    EngSeamRecord("EdtCodeStackRecord", wCode);
    *pcbRecord = g_edtFmtSeams.pOpenRecord != nullptr ? g_edtFmtSeams.cbOpenRecord : 0;
    return g_edtFmtSeams.pOpenRecord;
}
