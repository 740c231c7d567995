// caretseams.h: the caret's adjustment inside an open merge field, until the merge work is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: moves the caret position (*px, *py, document units) to where an open merge field shows
// the cursor; the merge work keeps the open field. Records its call and changes nothing.
void MrgAdjustCaret(LONG* px, LONG* py);
