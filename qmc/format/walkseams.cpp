// walkseams.cpp: stand-ins for the line record step back and the page list reset.
#include "format/walkseams.h"

#include "engine/seamlog.h"

// SEAM: see walkseams.h.
void FmtLineStepBack()
{
    EngSeamRecord("FmtLineStepBack");
}
