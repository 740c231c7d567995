// docindex.h: removing a document's records from the engine's key index when it is released.
#pragma once

#include "platform/win/wintypes.h"

// Deletes the key-index entries of document number bNumber: through the table engine (the
// hook pfnDeleteDocumentKeys) when it is connected; without it every entry whose k0 is
// (kind << 8) | bNumber for the kinds 0 to 4 (among them its named entries, 256 + number, its
// type-104 entries, 512 + number, and its own record and anchors, 1024 + number).
void EngDeleteDocIndexRecords(BYTE bNumber);
