// elementfindseams.h: the find of an element's code and the proofing tools' running flag, as the
// assistant panel uses them, until the find work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct FNDELEMENTSEAMS {
    BOOL fProofingRuns;        // the proofing tools run
    BOOL fFound;               // FndFindElementCode finds the code
    WORD wLastCode;            // the last code searched for
    WORD wLastPacketId;
    int nLastMode;
};
extern FNDELEMENTSEAMS g_fndElementSeams;

// SEAM: searches the text for the code with that packet id (mode 1: code and packet id; 2: the
// packet id only) in direction nDirection; found, the cursor stands before it. The stand-in
// keeps the arguments and answers fFound.
[[nodiscard]] BOOL FndFindElementCode(WORD wCode, WORD wPacketId, int nMode, int nDirection);
// SEAM: whether the proofing tools run; answers fProofingRuns.
[[nodiscard]] BOOL FndProofingRuns();
