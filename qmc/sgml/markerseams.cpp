// markerseams.cpp: stand-in for SgmPlacePositionMarker.
#include "sgml/markerseams.h"

#include "engine/seamlog.h"

// SEAM: see markerseams.h.
void SgmPlacePositionMarker()
{
    EngSeamRecord("SgmPlacePositionMarker");
}
