// slotseams.h: the file layer's part in opening a template slot: its current file. A stand-in
// until the file layer's loads are built.
#pragma once

#include "platform/maker/wio/wio.h"

// The file the file layer is working on (loading, saving); null when none.
[[nodiscard]] WFILE* FilCurrentFile();
void FilSetCurrentFile(WFILE* pFile);
