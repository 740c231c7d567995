// measureseams.cpp: stand-in of the equation measurer (see measureseams.h).
#include "boxes/content/measureseams.h"

#include "engine/seamlog.h"

// SEAM: see measureseams.h.
void BoxEquationContentSize(const BOXCONTENTATTR& /*content*/, WORD* pw, WORD* /*ph*/)
{
    EngSeamRecord("BoxEquationContentSize", *pw);
}
