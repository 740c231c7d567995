// changeseams.h: what the automatic proofing hears when the text changes, until the tools are built.
#pragma once

// SEAM: the automatic proofing hears that the text changed at the cursor; the proofing work
// will mark the changed place for re-checking when its settings ask for it. Records the call.
void PrfNoteTextChanged();
