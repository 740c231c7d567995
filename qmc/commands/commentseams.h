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
    int iTempFileAnswer;       // EdtWriteSelectionToFile: 0 written, else no temporary file
    BYTE bPasteOptions;        // the paste options; bit 0x40 read by the insert
    BYTE bPasteSeenByInsert;   // the paste options EdtInsertFile saw
    int nWindowChange;         // the window's change state
};
extern EDTCOMMENTSEAMS g_edtCommentSeams;

// SEAM: 1 when the text layer is available.
[[nodiscard]] int EdtTextLayerAvailable();
// SEAM: 1 when a file name is pending.
[[nodiscard]] int EdtFileNamePending();
// SEAM: brings an active block selection to an end; records the call.
void EdtEndBlockSelection();
// SEAM: moves the selection into a temporary file; 0 when written, else no temporary file.
[[nodiscard]] int EdtWriteSelectionToFile();
// SEAM: deletes the selection from the text; records the call.
void EdtDeleteSelection();
// SEAM: inserts the temporary file's text at the cursor; records the paste options it saw.
void EdtInsertFile();
// SEAM: leaves any selection; records the call.
void EdtLeaveSelection();
// SEAM: sets the window's change state; records it.
void EdtSetWindowChange(int nState);
