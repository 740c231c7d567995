// loopseams.h: the files layer's default template and automatic-save status, as the message
// loop calls them, until the files work lands. The timed backup is files/backup.h.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct FILLOOPSEAMS {
    BOOL fDefaultTemplate;      // the default template is to be loaded at start-up
    BOOL fAutoSaveDue;          // the automatic-save status is due
    BOOL fAutoSaveReported;     // and was reported already
};
extern FILLOOPSEAMS g_filLoopSeams;

// Reports the automatic-save status.
void FilReportAutoSaveStatus();
