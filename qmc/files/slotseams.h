// slotseams.h: the file layer's part in opening a template slot: a fixed slot's first-use
// set-up. A stand-in until the template stores are built.
#pragma once

#include "platform/maker/wio/wio.h"

// Sets up a fixed template slot (0 to 4) whose file was just created: its first contents come
// from the resource text nTextId (0: none).
void FilSlotFirstUse(int nSlot, int nTextId);
