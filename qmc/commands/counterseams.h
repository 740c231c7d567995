// counterseams.h: stand-in for the editing layer's counter registry, to which the formatter
// hands the counter packets it reads.
#pragma once

#include "platform/win/wintypes.h"

struct FMTCOUNTERENTRY;

// What the stand-in answers from and keeps; tests set and read it.
struct EDTCOUNTERSEAMS {
    int iAddResult;            // FmtAddCounterEntry's answer: nonzero when the array cannot grow
    WORD wLastPacket;          // the packet of the last entry offered
    WORD aLastMethods[5];      // and its five numbering methods
};
extern EDTCOUNTERSEAMS g_edtCounterSeams;

// SEAM: appends a counter entry to the counter registry; nonzero when the array cannot grow.
// Records its call with the entry's packet and keeps the entry's packet and methods; the
// editing layer will keep the growable registry itself.
int FmtAddCounterEntry(const FMTCOUNTERENTRY& entry);
