// changeseams.h: what the table layer hears when the text changes, until the table work is built.
#pragma once

// SEAM: the table recalculation hears that the text changed at the cursor; the table work will
// recalculate the table's formulas when the table asks for it. Records the call.
void TblNoteTextChanged();
