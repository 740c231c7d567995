// boxseams.h: stand-in for the editing layer's current style name, which the bar's style box
// shows.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// What the stand-ins keep and answer; tests read and set it.
struct BARBOXSEAMS {
    std::string strStyleName;               // the current style name; empty: none
};
extern BARBOXSEAMS g_barBoxSeams;

// SEAM: the current style name (g_barBoxSeams.strStyleName); the editing layer will give the
// style in force at the cursor.
[[nodiscard]] std::string EdtCurrentStyleName();
