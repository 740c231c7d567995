// loopseams.cpp: recording stand-ins for the files routines the message loop calls.
#include "files/loopseams.h"

#include "core/qmexception.h"
#include "engine/seamlog.h"

FILLOOPSEAMS g_filLoopSeams{};

// SEAM: records the call; every modified document's backup copy will be written.
void FilRunTimedBackup(BOOL fForced)
{
    EngSeamRecord("FilRunTimedBackup", fForced);
    if (g_filLoopSeams.fBackupThrows)
        throw CQuillmarkException(1);
}

// SEAM: records the call; the status will be shown and marked reported.
void FilReportAutoSaveStatus()
{
    EngSeamRecord("FilReportAutoSaveStatus");
    g_filLoopSeams.fAutoSaveReported = TRUE;
}
