// styleonoff.cpp: stand-in for switching a style on or off at the cursor (see styleonoff.h).
#include "engine/styleonoff.h"

#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/seamlog.h"

// SEAM: see styleonoff.h.
int EngStyleOnOff(WORD wId, BYTE bOff, BYTE bLevel, int /*nFlag*/)
{
    EngSeamRecord("EngStyleOnOff", LONG(DWORD(wId) << 8 | bOff));
    const WORD wCode = bOff != 0 ? kEngStyleOffCode : kEngStyleOnCode;
    // The source of a listed code: the count, the id, then the data.
    const BYTE abSource[] = {1, BYTE(wId), BYTE(wId >> 8), 0, 0, bLevel};
    if (EngPutVarCode(wCode, kVarFlagHasIds, abSource, sizeof abSource) == nullptr)
        return 1;
    (void)EngTextSkipCode();
    return 0;
}
