// masterseams.cpp: the stand-in of the master-document query.
#include "commands/masterseams.h"

CMDMASTERSEAMS g_cmdMasterSeams{};

BOOL CmdIsMasterDocExpanded()
{
    return g_cmdMasterSeams.fExpanded;
}
