// fmtseams.h: stand-ins for the editing layer's services to the formatter: the counter registry,
// to which the formatter hands the counter packets it reads, and the records of open codes.
#pragma once

#include "platform/win/wintypes.h"

struct FMTCOUNTERENTRY;

// What the stand-in answers from and keeps; tests set and read it.
struct EDTFMTSEAMS {
    int iAddResult;            // FmtAddCounterEntry's answer: nonzero when the array cannot grow
    WORD wLastPacket;          // the packet of the last entry offered
    WORD aLastMethods[5];      // and its five numbering methods
    const BYTE* pOpenRecord;   // EdtCodeStackRecord's answer: the opening code's bytes, or null
    UINT cbOpenRecord;
};
extern EDTFMTSEAMS g_edtFmtSeams;

// SEAM: appends a counter entry to the counter registry; nonzero when the array cannot grow.
// Records its call with the entry's packet and keeps the entry's packet and methods; the
// editing layer will keep the growable registry itself.
int FmtAddCounterEntry(const FMTCOUNTERENTRY& entry);

// SEAM: the record of the opening code of the open-code stack entry of wCode: the opening code's
// bytes (its flags byte at offset 4 carries the ignored bit 0x40), their count in *pcbRecord;
// null when none is known. Records its call with the code word and answers g_edtFmtSeams;
// the editing layer will keep the record with each stack entry.
const BYTE* EdtCodeStackRecord(WORD wCode, UINT* pcbRecord);
