// rulerseams.h: the ruler's note of the caret position, until the ruler is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the ruler where the caret now stands (x, document units); the ruler will move its
// marks. Records its call with x.
void FrmRulerCaretNote(LONG x);
