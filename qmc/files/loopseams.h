// loopseams.h: the files layer's timed backup, default template and automatic-save status, as
// the message loop calls them, until the files work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct FILLOOPSEAMS {
    BOOL fDefaultTemplate;      // the default template is to be loaded at start-up
    BOOL fAutoSaveDue;          // the automatic-save status is due
    BOOL fAutoSaveReported;     // and was reported already
    BOOL fBackupThrows;         // the timed backup fails with an engine exception
};
extern FILLOOPSEAMS g_filLoopSeams;

// Writes the timed-backup copy of every modified document; fForced writes it whatever the
// timer's state. May throw CQuillmarkException.
void FilRunTimedBackup(BOOL fForced);
// Reports the automatic-save status.
void FilReportAutoSaveStatus();
