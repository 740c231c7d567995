// keyseams.cpp: stand-ins for the box editor's part in the keyboard.
#include "graphics/keyseams.h"

#include "engine/seamlog.h"

GFXKEYSEAMS g_gfxKeySeams{};

// SEAM: see keyseams.h.
int GfxBoxEditorKey(UINT uKey)
{
    EngSeamRecord("GfxBoxEditorKey", static_cast<LONG>(uKey));
    return g_gfxKeySeams.nKeyAnswer;
}
// SEAM: see keyseams.h.
void GfxBoxEditorEndEdit() { EngSeamRecord("GfxBoxEditorEndEdit"); }
// SEAM: see keyseams.h.
void GfxBoxEditorCancelTracking() { EngSeamRecord("GfxBoxEditorCancelTracking"); }
// SEAM: see keyseams.h.
void GfxDrawSelectionHandles() { EngSeamRecord("GfxDrawSelectionHandles"); }
