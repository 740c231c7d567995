// restoreseams.cpp: stand-ins for the handlers and neighbours of the backward restore (see
// restoreseams.h).
#include "format/restoreseams.h"

#include "engine/seamlog.h"
#include "format/handlers/backward.h"
#include "format/handlers/columndef.h"
#include "format/handlers/delaycodes.h"
#include "format/handlers/labels.h"
#include "format/handlers/pagecodes.h"

// The page and column codes and the handlers of format/handlers/ step back through their own
// backward routines; the others wait here.
// SEAM: see restoreseams.h.
int FmtCodeHandlerBack(WORD wCode, BYTE* pFlags, BYTE* pData)
{
    switch (wCode) {
    case 0x03D1: (void)FmtPageNumberPosCode(/*replay=*/1, pFlags, pData); return 0;
    case 0x12D1: return FmtLabelsBack(pFlags, pData);
    case 0x15D1: return FmtDelayCodeBack(pFlags, pData);
    case 0x16D1: return FmtDueCodesBack(pFlags, pData);
    case 0x18D1: (void)FmtPagePacketCode(/*replay=*/1, pFlags, pData); return 0;
    case 0x1ED1:
    case 0x1FD1: FmtPageSettingChanged(); return 0;
    case 0x02D2: return FmtColumnDefBack(pFlags, pData);
    default: break;
    }
    int iKind = 0;
    if (FmtHandlerBack(wCode, pFlags, pData, &iKind))
        return iKind;
    EngSeamRecord("FmtCodeHandlerBack", wCode);
    return 0;
}

// SEAM: see restoreseams.h.
void FmtRestoreNotice(BYTE bNotice, WORD wCode)
{
    EngSeamRecord("FmtRestoreNotice", LONG(bNotice) << 16 | wCode);
}
