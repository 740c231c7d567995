// fmtseams.h: stand-ins for the editing layer's services to the formatter: the records of open
// codes.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers from and keeps; tests set and read it.
struct EDTFMTSEAMS {
    const BYTE* pOpenRecord;   // EdtCodeStackRecord's answer: the opening code's bytes, or null
    UINT cbOpenRecord;
};
extern EDTFMTSEAMS g_edtFmtSeams;

// SEAM: the record of the opening code of the open-code stack entry of wCode: the opening code's
// bytes (its flags byte at offset 4 carries the ignored bit 0x40), their count in *pcbRecord;
// null when none is known. Records its call with the code word and answers g_edtFmtSeams;
// the editing layer will keep the record with each stack entry.
const BYTE* EdtCodeStackRecord(WORD wCode, UINT* pcbRecord);
