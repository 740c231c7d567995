// keyrange.h: key boxes over the engine's key index: the box test, the odometer step of a
// walk's current key, and clearing flags and deleting entries over a box.
#pragma once

#include "engine/keyindex.h"

// The box test, the walk's step, the clearing walk and the range deletion (EngKeyInRange,
// EngKeyRangeStep, EngKeyRangeClearFlags, EngKeyRangeDelete) are declared in engine/keyindex.h,
// where the index's own walks and the engines' callers use them.

// Deletes the entry whose key equals the result's key, when there is one.
void EngKeyEntryDelete(const KEYRESULT* pResult);
