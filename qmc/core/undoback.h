// undoback.h: undoing back to a step of the undo list.
#pragma once

#include "platform/win/wintypes.h"

// A live preview's undo mark: the preview's flags (kEdtUndoMarkShown must be set and
// kEdtUndoMarkBoxContext clear for it to be undone), the step number of the top undo entry when
// the preview began, and the applied choice (all ones once the preview was taken back).
struct EDTUNDOSTEP {
    BYTE bFlags;
    WORD wStep;
    WORD wState;
};
enum : BYTE {
    kEdtUndoMarkShown = 0x02,        // a preview is shown
    kEdtUndoMarkBoxContext = 0x80,   // the preview began with a box or object selected for editing
};
inline constexpr WORD kEdtUndoStepSpent = 0xFFFF;

inline constexpr WORD kAppRedrawUndone = 4;
inline constexpr WORD kAppRedrawKeep = 0x80;

// Undoes back to the step a preview recorded: 0 when no document is current, the preview is not
// shown (flag 0x02 clear), began in a box context (0x80 set) or the recorded step is not older
// than the top step of the undo list; otherwise the mark is spent and, with a selection, the
// preview's revert through the selection runs (CFeaturePreview::RevertWithSelection), else the
// Undo handler with the steps above the recorded one: U less the recorded step's index in the
// table, or 0 when the table no longer holds it (which Undo takes as one step). The display is
// refreshed when fRefresh asks; the answer is 1.
int EngUndoBackTo(EDTUNDOSTEP* pStep, BOOL fRefresh);
