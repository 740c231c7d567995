// masterseams.h: what the save asks of the master-document commands, until they land.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct CMDMASTERSEAMS {
    BOOL fExpanded;            // CmdIsMasterDocExpanded
};
extern CMDMASTERSEAMS g_cmdMasterSeams;

// SEAM: whether the current document is a master document with its subdocuments expanded; the
// full routine walks the subdocument codes. The stand-in answers g_cmdMasterSeams.fExpanded.
[[nodiscard]] BOOL CmdIsMasterDocExpanded();
