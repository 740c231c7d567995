// startseams.cpp: recording stand-ins for the file layer's start-up pieces.
#include "files/startseams.h"
#include "files/closeseams.h"

#include "engine/seamlog.h"

FILSTARTSEAMS g_filStartSeams;

// SEAM: the file layer will offer the backup of that index to the user and open what it holds;
// the stand-in records the index.
BOOL FilRecoverBackup(int nIndex)
{
    EngSeamRecord("FilRecoverBackup", nIndex);
    return !g_filStartSeams.fRecoverFails;
}

// ---- The file layer's part in closing a document window (files/closeseams.h) ----

void FilDeleteTimedBackup(int nSlot)
{
    EngSeamRecord("FilDeleteTimedBackup", nSlot);
}
