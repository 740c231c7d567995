// undoseams.h: the editing layer's undo list as the undo-back routine reads it, until the
// editing layer lands.
#pragma once

#include "platform/win/wintypes.h"

// One undo step as a caller holds it: its flags (kEdtUndoStepUndoable must be set and
// kEdtUndoStepExcluded clear for it to be undone), its level and its state word (all ones once
// spent).
struct EDTUNDOSTEP {
    BYTE bFlags;
    WORD wLevel;
    WORD wState;
};
enum : BYTE {
    kEdtUndoStepUndoable = 0x02,
    kEdtUndoStepExcluded = 0x80,
};
inline constexpr WORD kEdtUndoStepSpent = 0xFFFF;
inline constexpr int kEdtUndoLevelsMax = 32;

// What the stand-ins answer from; tests set it.
struct EDTUNDOSEAMS {
    BOOL fUndoOn = TRUE;                   // undo is switched on
    WORD cCurrent;                         // the count of the current undo list
    WORD awPosition[kEdtUndoLevelsMax];    // the undo position of each level
};
extern EDTUNDOSEAMS g_edtUndoSeams;

[[nodiscard]] BOOL EdtUndoEnabled();
[[nodiscard]] WORD EdtUndoCount();
// The undo position of a level; 0 for a level the list does not hold.
[[nodiscard]] WORD EdtUndoPositionOf(WORD wLevel);
