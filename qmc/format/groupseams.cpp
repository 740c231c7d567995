// groupseams.cpp: stand-ins for the handlers the group-code rows call (see groupseams.h).
#include "format/groupseams.h"

#include "engine/seamlog.h"

// Records each handler call in the seam log and changes no formatter state here. The macro's
// handlers and FmtBoxCode answer 0 whatever replay is, so forward and replay passes treat the
// codes alike.
#define GROUP_CODE_SEAM(name)                                      \
    int name(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)   \
    {                                                              \
        EngSeamRecord(#name);                                      \
        return 0;                                                  \
    }

GROUP_CODE_SEAM(FmtStyleCode)
GROUP_CODE_SEAM(FmtRestoreObjectLink)

#undef GROUP_CODE_SEAM

int FmtBoxCode(int /*replay*/, BYTE* /*pData*/, BYTE bKind)
{
    EngSeamRecord("FmtBoxCode", bKind);
    return 0;
}

BYTE FmtFindListByName(const BYTE* pData, UINT cbData)
{
    EngSeamRecord("FmtFindListByName");
    // Both tests come before pData[0] is read; a name starting with byte 0xFF gives the same
    // answer as no data.
    return pData != nullptr && cbData != 0 ? pData[0] : 0xFF;
}

void FmtColumnStateOn()
{
    EngSeamRecord("FmtColumnStateOn");
}
