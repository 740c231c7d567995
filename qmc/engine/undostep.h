// undostep.h: closing the pending undo step.
#pragma once

// Closes the pending undo step (the open deletion group). When a step is pending and recording
// is on (the low four bits of the recorder state are 0) and the group recorded anything, the
// step end goes into the open slot (EngUndoStepWriteEnd) and the ring index moves on (0, 1, 2,
// 0), so that the next group fills the next slot. The pending mark is cleared in any case, and
// so is the whole undo change word (recorder state and change notices).
void EngUndoStepClose();
