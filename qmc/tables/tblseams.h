// tblseams.h: stand-ins of table services that the command frame calls, until their work lands.
#pragma once

#include "engine/enghooks.h"
#include "platform/win/wintypes.h"

// SEAM: the mode the table editor runs in: 0 when it is not active (kTblEditorSecondMode:
// engine/enghooks.h); the stand-in answers g_wTblEditorMode.
extern WORD g_wTblEditorMode;
[[nodiscard]] WORD TblEditorMode();

