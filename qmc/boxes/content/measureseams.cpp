// measureseams.cpp: stand-ins of the content types' measurers (see measureseams.h).
#include "boxes/content/measureseams.h"

#include "engine/seamlog.h"

// SEAM: see measureseams.h.
void BoxTextContentSize(const BOXCONTENTATTR& /*content*/, BYTE /*bWidthFlags*/, BYTE /*bHeightFlags*/,
    void* /*pCtx*/, WORD* pw, WORD* /*ph*/)
{
    EngSeamRecord("BoxTextContentSize", *pw);
}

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
