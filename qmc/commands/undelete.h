// undelete.h: undelete: the restore of one of the last three deletion groups that the engine's
// delete routines keep in the deletion buffer (engine/undostream.h), at the insertion point.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

inline constexpr WORD kEdtNoticeBadUndelete = 21;   // Which outside 1 to 3

// Command 0x033E (also 0x00F4), parameter Which: 1 the last deletion, 2 the one before, 3 the
// oldest. Another value (0 and a missing parameter included) queues notice 21 and restores
// nothing. Closes the open deletion group first, so that the deletion just made counts; answers
// 1 with nothing changed when the most recent slot is empty, else restores (EdtRestoreDeletion)
// and sets the selection's recount flag.
int Undelete(CQMToken* pToken);
// Query 0x414E: one integer cell, the number of slots that hold a deletion (0 to 3).
TOKENPARAM* EdtEnvDeletionCount(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// 1 when the slot holds no deletion (its page count and write position both 0).
[[nodiscard]] bool EdtDeletionSlotEmpty(UINT iSlot);
// Selects slot iSlot (0 to 2) when it holds a deletion: 0; 1 with the selection unchanged.
[[nodiscard]] int EdtSelectDeletionSlot(UINT iSlot);
// Selects the next older slot that holds a deletion (index - 1, from 0 to 2); the selection stays
// when no other slot holds one.
void EdtSelectOlderDeletion();
// Inserts the selected slot's deletion at the insertion point, reading its stream from the last
// byte to the first; the slot keeps its stream, so the same deletion can come back again. Each
// code goes in whole with the packets it lists copied from the slot's own area into the document
// (a packet whose id the document uses for other data gets a new id, and the code names it).
// The attribute record of each deletion item brackets the restored text with attribute codes for
// every bit that differs from the attributes in force where it goes. Each code goes in front of
// the ones read before it, so the text comes back in its order; the separator of the stream's
// first byte decides where the insertion point ends: 255 after the restored text, 254 where the
// restore began. A damaged stream or a
// read error of the slot's file ends the restore there. 0; 1 with notice 1 when nothing is
// selected, no marker is free or memory runs out.
[[nodiscard]] int EdtRestoreDeletion();
