// enginelink.h: the display listens to the engine's change notice (engine/changenotice.h).
#pragma once

#include "display/driver/update.h"
#include "engine/changenotice.h"

// The display's answer to a change notice: the update driver serves the redraw request the
// edit left (ENGSTATE::redraw), so every kind of change is drawn the same way.
inline void DspOnEngineChange(const ENGCHANGE& /*change*/)
{
    DspUpdateDisplay();
}

// Registers DspOnEngineChange as the notice's display listener. Start-up runs it before any
// edit; again, it changes nothing.
inline void DspConnectEngine()
{
    (void)EngListenForChanges(kEngListenDisplay, DspOnEngineChange);
}
