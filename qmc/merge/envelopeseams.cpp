// envelopeseams.cpp: stand-ins of the envelope services of the address palettes.
#include "merge/envelopeseams.h"

#include "engine/seamlog.h"

// SEAM: see envelopeseams.h.
void MrgEnvelopeSelectReturnText()
{
    EngSeamRecord("MrgEnvelopeSelectReturnText");
}
// SEAM: see envelopeseams.h.
void MrgEnvelopeSelectMailingText()
{
    EngSeamRecord("MrgEnvelopeSelectMailingText");
}
// SEAM: see envelopeseams.h.
void MrgEnvelopeIncludeReturn(BOOL fInclude)
{
    EngSeamRecord("MrgEnvelopeIncludeReturn", fInclude);
}
// SEAM: see envelopeseams.h.
void MrgEnvelopeInsertStoredAddress(int nList, int iAddress)
{
    EngSeamRecord("MrgEnvelopeInsertStoredAddress", nList * 100 + iAddress);
}
// SEAM: see envelopeseams.h.
void MrgEnvelopeReturnPosition()
{
    EngSeamRecord("MrgEnvelopeReturnPosition");
}
