// settingseams.cpp: stand-in for the reveal-codes settings writer.
#include "codes/settingseams.h"

#include "engine/seamlog.h"

BOOL g_fRvcWriteSettingsAnswer = TRUE;

// SEAM: the reveal codes will write their group; this records the call.
BOOL RvcWriteSettingsGroup()
{
    EngSeamRecord("RvcWriteSettingsGroup");
    return g_fRvcWriteSettingsAnswer;
}
