// textchunks.cpp: cutting a text run into pieces for the screen's text output.
#include "display/screen/textchunks.h"

#include "display/screen/seams_d55.h"
#include "format/fonts/placechars.h"

UINT DspTextChunkLength(const BYTE* pb, UINT cbLeft, BYTE bCharSet)
{
    if (cbLeft <= kDspTextChunkMax)
        return cbLeft;
    if (DspDbcsCodePage(bCharSet) == 0)
        return kDspTextChunkMax;
    // Walk whole characters: a lead byte at index 199 has its trail byte past the piece.
    UINT i = 0;
    while (i < kDspTextChunkMax - 1)
        i += DspIsLeadByte(bCharSet, pb[i]) ? 2 : 1;
    if (i == kDspTextChunkMax - 1 && DspIsLeadByte(bCharSet, pb[i]))
        return kDspTextChunkMax - 1;
    return kDspTextChunkMax;
}
