// seams.h: stand-ins for engine routines whose own work is not built yet: making a document
// current and the packet types of its prefix.
#pragma once

#include "engine/engstate.h"

// What the stand-ins answer from; tests set it.
struct ENGSEAMS {
    int cSelect;               // EngSelectDocument calls that changed the current document
    DWORD dwPacketTypes[8];    // bit n of word n / 32: the prefix holds a packet of type n
};
extern ENGSEAMS g_engSeams;

// Makes the document whose home record is hDoc current and answers the embedded DOCSTATE;
// null for a null handle (no document current then).
DOCSTATE* EngSelectDocument(DOCSTATE* hDoc);
// Whether the current document's prefix holds a packet of the type.
[[nodiscard]] BOOL EngHasPacketOfType(BYTE bType);
