// prepdlgseams.h: the print front end's modeless progress window, as the open pipeline closes
// it, until the print front end lands.
#pragma once

#include "platform/win/wintypes.h"

// Closes the modeless progress window of a print preparation when one is shown and enables the
// main window again. TRUE when a window was closed.
BOOL CPrepDocPrintDlgCloseShown();
