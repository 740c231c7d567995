// embedseams.cpp: stand-in for the embedded objects re-established at their markers.
#include "engine/embedseams.h"

#include "engine/seamlog.h"

void EngReestablishEmbedded()
{
    EngSeamRecord("EngReestablishEmbedded");
}
