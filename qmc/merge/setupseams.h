// setupseams.h: the merge record set-up of a loaded merge packet (types 50 and 51), until the
// merge subsystem lands.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// What the stand-in answers; tests set it.
struct MRGSETUPSEAMS {
    int nResult;               // MrgSetupFromPacket answers it
};
extern MRGSETUPSEAMS g_mrgSetupSeams;

// SEAM: the merge subsystem sets up its record from merge packet dwId of the area; 0, or a code
// that ends the load. Answers nResult; records its call with the id.
[[nodiscard]] int MrgSetupFromPacket(PFXAREA* pArea, DWORD dwId);
