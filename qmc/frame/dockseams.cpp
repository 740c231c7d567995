// dockseams.cpp: stand-in for the frame's focus service for document windows.
#include "frame/dockseams.h"

#include "engine/seamlog.h"

// SEAM: see dockseams.h.
void FrmRestoreDocFocus()
{
    EngSeamRecord("FrmRestoreDocFocus");
}
