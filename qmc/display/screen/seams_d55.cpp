// seams_d55.cpp: stand-ins of the screen view operations for the text-with-widths output.
#include "display/screen/seams_d55.h"

#include "format/fonts/placechars.h"
#include "platform/win/codepage.h"

// SEAM: see seams_d55.h.
bool DspIsLeadByte(BYTE bCharSet, BYTE bByte)
{
    const UINT uCodePage = DspDbcsCodePage(bCharSet);
    return uCodePage != 0 && IsDBCSLeadByteEx(uCodePage, bByte) != FALSE;
}
