// commentseams.h: the editing layer's services that the comment commands call, until the editing
// work lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: what the stand-ins answer; tests set it and read the calls in the seam log.
struct EDTCOMMENTSEAMS {
    BYTE fTextLayer = 1;       // the text layer is available
    BYTE fFileNamePending;     // a file name is pending
    BYTE fBlockActive;         // a block selection is active
    int nWindowChange;         // the window's change state
};
extern EDTCOMMENTSEAMS g_edtCommentSeams;

// SEAM: 1 when the text layer is available.
[[nodiscard]] int EdtTextLayerAvailable();
// SEAM: 1 when a file name is pending.
[[nodiscard]] int EdtFileNamePending();
// SEAM: sets the window's change state; records it.
void EdtSetWindowChange(int nState);
