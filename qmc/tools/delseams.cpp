// delseams.cpp: stand-ins of the proofing tools' notes about deletions; each records its call.
#include "tools/delseams.h"

#include "engine/seamlog.h"

void PrfNoteRangeEdit(BYTE /*hFirst*/, BYTE /*hSecond*/, BYTE bStateBefore, BYTE /*bStateAfter*/, WORD /*wSerial*/)
{
    EngSeamRecord("PrfNoteRangeEdit", bStateBefore);
}

BOOL g_fPrfRecheckAsked = FALSE;

void PrfInvalidateAllProofing()
{
    EngSeamRecord("PrfInvalidateAllProofing");
}

void PrfAskRecheck()
{
    if (g_fPrfRecheckAsked)
        return;
    g_fPrfRecheckAsked = TRUE;
    PrfInvalidateAllProofing();
}

void PrfEnsureProofRun()
{
    EngSeamRecord("PrfEnsureProofRun");
}
