// stylescan.cpp: see stylescan.h.
#include "reference/stylescan.h"

#include "engine/seamlog.h"

// SEAM: see stylescan.h.
int RefScanStyleActive()
{
    EngSeamRecord("RefScanStyleActive");
    return 0;
}
