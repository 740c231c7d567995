// counterseams.cpp: the stand-in of the counter creation by name.
#include "commands/counterseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

// SEAM: see counterseams.h.
WORD EdtCreateCounter(COUNTERDEF* pDef, LPCWSTR16 pwzName)
{
    EngSeamRecord("EdtCreateCounter", pwzName != nullptr ? LONG(pwzName[0]) : 0);
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || pwzName == nullptr)
        return 0;
    *pDef = COUNTERDEF{};
    // A longer name is cut at kEdtCounterNameChars; behind a shorter one the zeros of the reset
    // above remain.
    for (UINT i = 0; i < kEdtCounterNameChars && pwzName[i] != 0; ++i)
        pDef->wzName[i] = pwzName[i];
    pDef->cLevels = 1;
    const DWORD dwId = newPrefix(pArea, kEdtCounterPacketType, kEdtCounterPacketFlags, kEdtCounterDefBytes);
    if (dwId == 0 || dwId > 0xFFFF)
        return 0;
    // A short write takes the new packet out again, so none stays without its full definition;
    // *pDef keeps the name and level count even then.
    if (EdtCounterDefWrite(WORD(dwId), *pDef) != LONG(kEdtCounterDefBytes)) {
        (void)deletePrefix(pArea, dwId);
        return 0;
    }
    return WORD(dwId);
}
