// runatmark.cpp: stand-in for the embedded objects re-established at their markers.
#include "core/runatmark.h"

#include "engine/seamlog.h"

void EngRunAtMark()
{
    EngSeamRecord("EngRunAtMark");
}
