// slotseams.cpp: stand-ins for the file layer's part in opening a template slot. Each records
// its call.
#include "files/slotseams.h"

#include "engine/seamlog.h"

// SEAM: records the slot and the text id; the file layer will fill the new template from the
// resource text and mark it for saving.
void FilSlotFirstUse(int nSlot, int nTextId)
{
    EngSeamRecord("FilSlotFirstUse", nSlot);
    EngSeamRecord("FilSlotFirstUse.text", nTextId);
}
