// seams.h: stand-ins for the bars' records and state whose own work is not built yet.
#pragma once

#include "bars/bartable.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct BARSEAMS {
    BOOL fLineToolsLoaded;
};
extern BARSEAMS g_barSeams;

[[nodiscard]] BOOL BarLineToolsLoaded();
