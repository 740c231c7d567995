// colorseams.cpp: the stand-in of the frame's colour refresh (see colorseams.h).
#include "frame/colorseams.h"

#include "engine/seamlog.h"

void FrmRefreshColorObjects()
{
    EngSeamRecord("FrmRefreshColorObjects");
}
