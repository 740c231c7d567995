// counterdef.h: the reading and writing of a counter's definition (engine/counterdef.h) field by
// field.
#pragma once

#include "engine/counterdef.h"
#include "platform/win/wintypes.h"

// Reads the definition in packet wId: false when the packet is missing, not of type 17 or
// shorter than 198 bytes. Names are read within their fields and terminated; a level count
// outside 1 to 5 counts as 1.
[[nodiscard]] bool EdtCounterDefRead(WORD wId, COUNTERDEF* pDef);
// Writes the definition whole into packet wId: the count of bytes written.
[[nodiscard]] LONG EdtCounterDefWrite(WORD wId, const COUNTERDEF& def);
