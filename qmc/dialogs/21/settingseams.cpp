// settingseams.cpp: stand-in for the SGML settings writer.
#include "dialogs/21/settingseams.h"

#include "engine/seamlog.h"

BOOL g_fDlgWriteSgmlAnswer = TRUE;

// SEAM: the SGML settings will write their groups while loaded; this records the call.
BOOL DlgWriteSgmlGroup()
{
    EngSeamRecord("DlgWriteSgmlGroup");
    return g_fDlgWriteSgmlAnswer;
}
