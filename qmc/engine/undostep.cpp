// undostep.cpp: closing the pending undo step: its end is written and the deletion buffer's ring
// moves on.
#include "engine/undostep.h"

#include "engine/engstate.h"
#include "engine/undostream.h"

void EngUndoStepClose()
{
    DELBUFFER& u = g_eng.undo;
    if (u.fStepPending != 0) {
        DELSLOT& slot = u.aSlots[u.iRing];
        // A step that recorded nothing leaves the ring alone: no older deletion is given up for
        // an empty group.
        if (EngRecordingOn() && (slot.bFlags & kDelSlotOpen) != 0) {
            DELSLOT* pSlot = nullptr;
            UINT iPos = 0;
            (void)EngUndoRecordOpen(&pSlot, &iPos);
            EngUndoStepWriteEnd(pSlot);
            slot.bFlags &= BYTE(~kDelSlotOpen);
            u.iRing = BYTE((u.iRing + 1) % kUndoSlots);
        }
        u.fStepPending = 0;
    }
    g_eng.wUndoChange = 0;
}
