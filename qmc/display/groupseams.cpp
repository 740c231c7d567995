// groupseams.cpp: the stand-in for the display's font slot (see groupseams.h).
#include "display/groupseams.h"

#include "engine/seamlog.h"

void DspZoomFontSlot(WORD wFont, WORD /*wZoom*/)
{
    EngSeamRecord("DspZoomFontSlot", wFont);
}
