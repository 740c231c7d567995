// columnhlseams.cpp: stand-in for the display's highlight of tabular columns.
#include "display/screen/columnhlseams.h"

#include "engine/seamlog.h"

// SEAM: see columnhlseams.h.
void DspHighlightTabularColumns(LONG /*xFirst*/, LONG /*xLast*/)
{
    EngSeamRecord("DspHighlightTabularColumns");
}
