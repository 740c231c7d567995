// loopseams.cpp: recording stand-in for the formatter's start-up step.
#include "format/loopseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the three code-size values will be read from the code tables.
void FmtLoadCodeSizes()
{
    EngSeamRecord("FmtLoadCodeSizes");
}
