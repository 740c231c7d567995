// ctseams.cpp: stand-ins of the editing layer's undo and command-mark services.
#include "commands/ctseams.h"

#include "engine/seamlog.h"

EDTCTSEAMS g_edtCtSeams;

// SEAM: see ctseams.h.
void EdtNestClass8Raise() { ++g_edtCtSeams.cNestClass8; }
// SEAM: see ctseams.h.
void EdtNestClass8Lower()
{
    if (g_edtCtSeams.cNestClass8 > 0)
        --g_edtCtSeams.cNestClass8;
}
// SEAM: see ctseams.h.
void EdtGoToDropMarker() { EngSeamRecord("EdtGoToDropMarker"); }
// SEAM: see ctseams.h.
void EdtUpdateDropMarker() { EngSeamRecord("EdtUpdateDropMarker"); }
