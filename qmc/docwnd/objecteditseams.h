// objecteditseams.h: the end of an embedded object's editing as the ruler's menu asks for it,
// until the document window keeps the object being edited.
#pragma once

// SEAM: sends EditObject with the three values the document window keeps for the object being
// edited, then refreshes the formatting at the cursor. The document window keeps none yet, so
// there is nothing to end; the stand-in records the call.
void FrmEndObjectEdit();
