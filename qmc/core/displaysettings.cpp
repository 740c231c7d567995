// displaysettings.cpp: the display settings' record and the screen's metrics, at their defaults
// until start-up reads and measures them.
#include "core/displaysettings.h"

APPDISPLAYSETTINGS g_appDisplaySettings;
APPDISPLAYMETRICS g_appDisplayMetrics;
