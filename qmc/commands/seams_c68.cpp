// seams_c68.cpp: stand-ins of the editing layer's refresh hold pair.
#include "commands/seams_c68.h"

#include "engine/seamlog.h"

// SEAM: see seams_c68.h.
void EdtRefreshHold() { EngSeamRecord("EdtRefreshHold"); }
// SEAM: see seams_c68.h.
void EdtRefreshRelease(int nRefresh) { EngSeamRecord("EdtRefreshRelease", nRefresh); }
