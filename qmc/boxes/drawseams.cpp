// drawseams.cpp: stand-ins of the box engine for the page display's line drawer.
#include "boxes/drawseams.h"

#include "engine/seamlog.h"

// SEAM: see drawseams.h.
DWORD BoxGetNumber(const CODEREADER* pReader)
{
    const UINT uData = EngCodeDataOffset(pReader);
    const UINT w = uData != 0 ? EngReaderPeekWordAt(pReader, LONG(uData)) : kReaderWordEnd;
    EngSeamRecord("BoxGetNumber", LONG(w));
    return w == kReaderWordEnd ? kBoxNoNumber : w;
}
