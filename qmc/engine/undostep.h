// undostep.h: closing the pending undo step.
#pragma once

// SEAM: closes the pending undo step. The undo recorder will also write the step's end to the
// undo stream; until it exists the close clears the undo change word (recorder state and
// change notices), the part every caller relies on.
void EngUndoStepClose();
