// enginelink.h: the editing commands' side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "commands/typing.h"
#include "engine/enghooks.h"

// Fills the editing layer's slot of g_engHooks: the typing step (EdtTypeTokenTexts) that the
// engine's typing routine runs. Start-up runs it before any edit; again, it changes nothing.
inline void EdtConnectEngine()
{
    g_engHooks.pfnTypeTexts = EdtTypeTokenTexts;
}
