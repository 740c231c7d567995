// startseams.h: the stand-in for start-up's blank document, whose own work is not built yet.
// It records its call in the seam log, so the order of start-up can be checked.
#pragma once

#include "platform/win/wintypes.h"

class CDocTemplate;

// Makes the blank document of start-up (when no file was named); 0 when it was made.
int AppNewStartupDocument();
