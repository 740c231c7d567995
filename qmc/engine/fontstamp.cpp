// fontstamp.cpp: the default font packet of a new document.
#include "engine/fontstamp.h"

#include "engine/seamlog.h"

// SEAM: records the call; the font packets will write the default face, size and attributes.
void EngStampDefaultFontPacket(DOCSTATE* hDoc)
{
    EngSeamRecord("EngStampDefaultFontPacket", hDoc == nullptr ? 0 : 1);
}
