// loopseams.cpp: recording stand-in for the table position display.
#include "tables/loopseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the display will show the current cell's name.
void TblUpdatePositionDisplay()
{
    EngSeamRecord("TblUpdatePositionDisplay");
}
