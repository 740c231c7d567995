// dragtipseams.h: the drag tip that follows a ruler drag with its readout, as the ruler's mouse
// asks for it, until the drag tip is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: destroys any drag tip, then creates the tip owned by hOwner that shows once the pointer
// moved by the threshold (pixels), with the prefix and the label copied (either may be null);
// answers its window. The stand-in makes no window, answers null and records the threshold.
HWND FrmCreateDragTip(HWND hOwner, int nThreshold, LPCSTR pszPrefix, LPCSTR pszLabel);
// SEAM: destroys the drag tip when one exists; records the call.
void FrmDestroyDragTip();
// SEAM: computes the two readout values of the marker drag under way and shows them in the tip;
// records the call.
void FrmUpdateGuidelineReadout();
