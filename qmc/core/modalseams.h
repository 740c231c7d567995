// modalseams.h: the application's modal flag and the link window's hold flag, as the assistant
// panel's command runner reads them, until the application's own work keeps them.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct APPMODALSEAMS {
    BOOL fModal;               // a modal loop of the application runs
    BOOL fLinkHold;            // the link window holds the focus
};
extern APPMODALSEAMS g_appModalSeams;

// SEAM: whether the application runs a modal loop; answers fModal. The application will keep
// the flag with its modal loops.
[[nodiscard]] BOOL AppModalFlag();
// SEAM: whether the link window holds the focus; answers fLinkHold. The link window will keep it.
[[nodiscard]] BOOL AppLinkHoldFlag();
