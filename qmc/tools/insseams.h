// insseams.h: the writing tools' part in code insertion, until the proofing commands are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the proofing layer of the writing-tools pair pending where an annotation goes
// (kind 2 with the state byte). Records the kind and the state.
void PrfNoteToolsPair(BYTE bKind, BYTE bState);
