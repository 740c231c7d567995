// loopseams.h: the files layer's automatic-save status, as the message loop calls it, until the
// files work lands. The timed backup is files/backup.h; the start-up template is
// files/templatestores.h.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct FILLOOPSEAMS {
    BOOL fAutoSaveDue;          // the automatic-save status is due
    BOOL fAutoSaveReported;     // and was reported already
};
extern FILLOOPSEAMS g_filLoopSeams;

// Reports the automatic-save status.
void FilReportAutoSaveStatus();
