// barreport.h: the feature-bar report the box engine makes when a box's content type changes.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: reports the feature bar that fits a box's content (13 text, 14 image, 15 equation), so
// that the frame shows it. The stand-in records the bar; the frame's bar switching will show it.
// The box engine reaches it through g_engHooks.pfnReportFeatureBar.
void FrmReportFeatureBar(WORD wBar);
