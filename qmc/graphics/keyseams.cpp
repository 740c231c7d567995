// keyseams.cpp: stand-ins for the box editor's part in the keyboard.
#include "graphics/keyseams.h"

#include "engine/reformat.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

// Decides from one shared edit-state word whether a key goes to the box editor. A refused key, or
// one arriving without the key bit, zeroes that word, so later keys get FALSE until it is set
// again. The editor operations here just log their calls, the key one also giving a preset answer.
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

BOOL GfxBoxEditorTakesKey(UINT uKey)
{
    GFXKEYSEAMS& g = g_gfxKeySeams;
    // Compares the whole word: 0x2000 passes without bit 0x400, while 0x0004 alone does not.
    if (g.wEditState < kGfxEditHoldsKeys || !g.fEditorExists)
        return FALSE;
    if ((g.wEditState & kGfxEditTakesKeys) != 0) {
        if (GfxBoxEditorKey(uKey) != 1) {
            GfxBoxEditorEndEdit();
            // This drops the Shift cursor bit too, yet the refused key still returns TRUE.
            g.wEditState = 0;
        }
    } else {
        g.wEditState = 0;
        GfxBoxEditorCancelTracking();
    }
    ++g_eng.cRefreshHold;
    BoxRegenerateShapeGraphic();
    EngRefreshHoldRelease();
    GfxDrawSelectionHandles();
    return TRUE;
}

BOOL GfxShiftRefreshesCursor()
{
    return (g_gfxKeySeams.wEditState & kGfxEditShiftCursor) != 0 ? TRUE : FALSE;
}
