// inputseams.cpp: the stand-in for the frame's input switch (see inputseams.h).
#include "frame/inputseams.h"

#include "engine/seamlog.h"

// SEAM: see inputseams.h.
void FrmEnableInput(BOOL fEnable)
{
    EngSeamRecord("FrmEnableInput", fEnable);
}
