// styleseams.cpp: stand-ins for the style and outline routines (see styleseams.h).
#include "engine/styleseams.h"

#include "codes/stylerecord.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/seamlog.h"
#include "engine/stylepackets.h"
#include "platform/maker/wds/wds.h"

#include <cassert>

// Stands in for a style's re-evaluation: the record and text are loaded unchanged, and the style
// named comes from this table, zero until set.
ENGSTYLESEAMS g_engStyleSeams{};

// SEAM: see styleseams.h.
WORD PfxStyleRefreshOne(WORD wId, STYRECORD* pRec, int* pnErr)
{
    EngSeamRecord("PfxStyleRefreshOne", wId);
    *pnErr = 1;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || g_eng.pWorkBuffer == nullptr || PfxReadEntryDescriptor(wId, pRec) != 0)
        return 0;
    // Summed in 64 bits, so four large DWORD sizes cannot wrap and slip under the buffer limit.
    unsigned long long cbText = 0;
    for (DWORD cb : pRec->acbSection)
        cbText += cb;
    const LONG lText = LONG(pRec->cbName) + kPfxStyleHeaderBytes;
    if (cbText > kEngWorkBufferSize
        || (cbText != 0 && readPrefixData(pArea, wId, lText, g_eng.pWorkBuffer, LONG(cbText)) != LONG(cbText)))
        return 0;
    *pnErr = 0;
    // Only the low byte selects the entry: ids 0x0105 and 0x0205 both answer awNames[5].
    return g_engStyleSeams.awNames[wId & 0xFF];
}
