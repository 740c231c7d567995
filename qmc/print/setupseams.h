// setupseams.h: the printing set-up of a loaded type-61 packet, until the printing subsystem
// lands.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// What the stand-in answers; tests set it.
struct PRNSETUPSEAMS {
    int nResult;               // PrnSetupFromPacket answers it
};
extern PRNSETUPSEAMS g_prnSetupSeams;

// SEAM: the printing subsystem takes its set-up from packet dwId of the area (load flags
// dwFlags); 0, or a code that ends the load. Answers nResult; records its call with the id.
[[nodiscard]] int PrnSetupFromPacket(PFXAREA* pArea, DWORD dwId, DWORD dwFlags);
