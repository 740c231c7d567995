// embedseams.h: the embedded objects re-established at their markers after an edit.
#pragma once

// SEAM: runs, for every entry of the engine's embedded-object list, the entry's engine operation
// at its marker (EngRunAtMark). The list is empty until embedded objects exist, so the stand-in
// only records its call.
void EngReestablishEmbedded();
