// loopseams.cpp: recording stand-ins for the files routines the message loop calls.
#include "files/loopseams.h"

#include "engine/seamlog.h"

FILLOOPSEAMS g_filLoopSeams{};

// SEAM: records the call; the status will be shown and marked reported.
void FilReportAutoSaveStatus()
{
    EngSeamRecord("FilReportAutoSaveStatus");
    g_filLoopSeams.fAutoSaveReported = TRUE;
}
