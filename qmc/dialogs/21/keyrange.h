// keyrange.h: key boxes over the engine's key index: the box test, the odometer step of a
// walk's current key, and clearing flags and deleting entries over a box.
#pragma once

#include "engine/keyindex.h"

// The box test, the walk's step and the clearing walk (EngKeyInRange, EngKeyRangeStep,
// EngKeyRangeClearFlags) are declared in engine/keyindex.h, where the index's own walks use them.

// Deletes the entry whose key equals the result's key, when there is one.
void EngKeyEntryDelete(const KEYRESULT* pResult);

// Deletes every entry that walking the range finds, from its current key on: with mask 0, at
// each entry the walk delivers the run of entries of the box from it in its block
// (EngKeyIndexDeleteRun); with another mask only the entries the mask accepts, one at a time,
// since a run does not consult the mask. Answers the non-zero status that ended the walk.
int EngKeyRangeDelete(KEYRANGE* pRange);
