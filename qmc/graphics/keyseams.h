// keyseams.h: the box editor as the document window's keyboard reaches it, until the graphics
// editing work builds it.
#pragma once

#include "platform/win/wintypes.h"

// The edit-state word at or above which the box editor holds the keys, and its bit that hands
// them to the editor's key operation.
inline constexpr WORD kGfxEditHoldsKeys = 0x400;
inline constexpr WORD kGfxEditTakesKeys = 0x2000;
// Its bit that has Shift refresh the cursor over the frame.
inline constexpr WORD kGfxEditShiftCursor = 0x0004;

// What the stand-ins answer; tests set them.
struct GFXKEYSEAMS {
    WORD wEditState;           // the box frame's edit-state word
    BOOL fEditorExists;        // the box editor object exists
    int nKeyAnswer;            // the editor's key operation: 1 when it accepts the key
};
extern GFXKEYSEAMS g_gfxKeySeams;

// SEAM: the box editor's key operation; records the key and answers g_gfxKeySeams.nKeyAnswer.
int GfxBoxEditorKey(UINT uKey);
// SEAM: ends the editor's edit (its pending undo record handed back and freed). Records it.
void GfxBoxEditorEndEdit();
// SEAM: cancels the editor's tracking and releases the capture. Records it.
void GfxBoxEditorCancelTracking();
// Regenerates the picture of the box being edited from its drawing object; nothing when no
// drawing box is current. The box engine's drawing objects define it (boxes/drawobj/regen.cpp).
void BoxRegenerateShapeGraphic();
// SEAM: draws the selection handles. Records it.
void GfxDrawSelectionHandles();

// A graphics box in edit holds the keys: with its key bit the editor's key operation takes the
// key (an edit that does not accept it ends), else the edit ends and the tracking is cancelled;
// then the shape is regenerated under the display hold and the handles drawn. TRUE when the
// editor held the key (nothing is typed then).
[[nodiscard]] BOOL GfxBoxEditorTakesKey(UINT uKey);
// Whether the box frame's state has Shift refresh the cursor over it (kGfxEditShiftCursor).
[[nodiscard]] BOOL GfxShiftRefreshesCursor();
