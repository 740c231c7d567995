// proofhold.h: the proofing object's hold record, which the engine raises (class 1, argument 2)
// while it re-establishes a line or steps after an edit, so that proofing waits.
#pragma once

#include "engine/hold.h"

// Argument of EngNestPush for the engine's own holds on the proofing object.
inline constexpr UINT kPrfHoldEngine = 2;

// SEAM: the proofing object owns this record among its state (with its pending-work word and
// as-you-go switch); until the proofing tools are built the record stands alone.
ENGHOLD* PrfHoldRecord();
