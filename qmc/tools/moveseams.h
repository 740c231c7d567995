// moveseams.h: what the find and proofing tools hear of cursor moves, until the tools are built.
#pragma once

// SEAM: re-arms the find engine's wrap point at the insertion point; records the call.
void FndResetWrapStart();
// SEAM: marks the document for re-proofing around the insertion point; records the call.
void PrfInvalidateProofing();
