// enginelink.h: the formatter's side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "engine/enghooks.h"
#include "format/stepseams.h"

// Fills the formatter's slots of g_engHooks: the page check and the line re-measure that the
// typing routine runs before it types. Start-up runs it before any edit; again, it changes
// nothing.
inline void FmtConnectEngine()
{
    g_engHooks.pfnPageBreakCheck = FmtPageBreakCheck;
    g_engHooks.pfnRemeasureLine = FmtRemeasureLine;
}
