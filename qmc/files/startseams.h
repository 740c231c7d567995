// startseams.h: the file layer's pieces that start-up calls and whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins below answer; tests set it.
struct FILSTARTSEAMS {
    BOOL fRecoverFails;        // FilRecoverBackup fails
};
extern FILSTARTSEAMS g_filStartSeams;

// Recovers the backup of index nIndex (the number after the backup's name); FALSE when it could
// not be recovered.
[[nodiscard]] BOOL FilRecoverBackup(int nIndex);
