// measureseams.cpp: stand-ins of the image and equation measurers (see measureseams.h).
#include "boxes/content/measureseams.h"

#include "engine/seamlog.h"

// SEAM: see measureseams.h.
void BoxImageContentSize(const BOXCONTENTATTR& /*content*/, WORD* pw, WORD* /*ph*/)
{
    EngSeamRecord("BoxImageContentSize", *pw);
}

// SEAM: see measureseams.h.
void BoxEquationContentSize(const BOXCONTENTATTR& /*content*/, WORD* pw, WORD* /*ph*/)
{
    EngSeamRecord("BoxEquationContentSize", *pw);
}
