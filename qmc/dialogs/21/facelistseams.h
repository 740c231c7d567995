// facelistseams.h: the face list's selection step, as the property bar's face box runs it after
// filling.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: selects the entry of the face combo box that names the face at the cursor (the box's
// own text, compared without regard to case) and answers 1; the dialog framework's routine will
// also follow the face dialogs' own selection rules.
int DlgSelectCurrentFace(HWND hCombo);
