// slotseams.h: the file layer's part in opening a template slot: its current file and a fixed
// slot's first-use set-up. Stand-ins until the file layer is built.
#pragma once

#include "platform/maker/wio/wio.h"

// The file the file layer is working on (loading, saving); null when none.
[[nodiscard]] WFILE* FilCurrentFile();
void FilSetCurrentFile(WFILE* pFile);

// Sets up a fixed template slot (0 to 4) whose file was just created: its first contents come
// from the resource text nTextId (0: none).
void FilSlotFirstUse(int nSlot, int nTextId);
