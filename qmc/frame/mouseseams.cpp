// mouseseams.cpp: stand-ins of the frame's mouse-drag pieces; each records its call.
#include "frame/mouseseams.h"

#include "engine/seamlog.h"

// SEAM: see mouseseams.h.
void FrmDocMapRefresh() { EngSeamRecord("FrmDocMapRefresh"); }
