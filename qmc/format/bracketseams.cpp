// bracketseams.cpp: stand-ins for the formatter's part in deletion brackets and code deletion.
#include "format/bracketseams.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"

// SEAM: see bracketseams.h.
int FmtReviewMarkTest(WORD wCode)
{
    EngSeamRecord("FmtReviewMarkTest", wCode);
    return g_fmt.bReviewMarkTest;
}

// SEAM: see bracketseams.h.
void FmtRescanBrackets(WORD wSerial)
{
    EngSeamRecord("FmtRescanBrackets", wSerial);
}

// SEAM: see bracketseams.h.
void FmtPacketNotice(WORD wId, BYTE /*bOperation*/)
{
    EngSeamRecord("FmtPacketNotice", wId);
}

// SEAM: see bracketseams.h.
void FmtNoteDeleted50D4(DWORD dwValue)
{
    EngSeamRecord("FmtNoteDeleted50D4", LONG(dwValue));
}
