// moveseams.h: what the find and proofing tools hear of cursor moves, until the tools are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: re-arms the find engine's wrap point at the insertion point; records the call.
void FndResetWrapStart();
// SEAM: marks the document for re-proofing around the insertion point; records the call.
void PrfInvalidateProofing();

// What the find engine answers the go-to commands; tests set it.
struct FNDMOVESEAMS {
    BOOL fFound;               // the find engine's found state after its last search
};
extern FNDMOVESEAMS g_fndMoveSeams;
// SEAM: the find engine's found state after the search tokens it was sent last
// (g_fndMoveSeams.fFound); the find engine will keep it.
[[nodiscard]] BOOL FndFoundState();
