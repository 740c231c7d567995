// viewopseams.h: the page display's view operations: its template defaults (slots 4, 9, 10, 11,
// 21, 28 and 43) and its screen bodies (47 slots), which view set-up installs.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWOPS;
struct VIEWSTATE;

// Writes the display's template defaults into their slots.
void DspFillTemplateOps(VIEWOPS* pOps);
// Writes the display's screen bodies into their 47 slots of the screen table (0, 1, 6, 11 to 20,
// 22 to 24, 29 to 44, 50 to 57, 62, 63, 68, 69, 72, 76, 77).
void DspFillScreenOps(VIEWOPS* pOps);
