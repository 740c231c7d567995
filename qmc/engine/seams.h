// seams.h: stand-ins for engine routines whose own work is not built yet: the packet types of
// the current prefix and the style positions kept while a document is not current.
#pragma once

#include "engine/engstate.h"

// What the stand-ins answer from; tests set it.
struct ENGSEAMS {
    DWORD dwPacketTypes[8];    // bit n of word n / 32: the prefix holds a packet of type n
};
extern ENGSEAMS g_engSeams;

// Whether the current document's prefix holds a packet of the type.
[[nodiscard]] BOOL EngHasPacketOfType(BYTE bType);

// Saves the scan positions of the current document's style packets into its style position
// table before it stops being current.
void EngSaveStylePositions();
// Puts them back from the table, which is then freed, once the document is current again.
void EngRestoreStylePositions();

// Starts the current text as the text of a document being filled from a template.
void EngTextTemplateStart();
