// tblseams.h: stand-ins of table services that the command frame calls, until their work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the mode the table editor runs in: 0 when it is not active; the stand-in answers
// g_wTblEditorMode.
inline constexpr WORD kTblEditorSecondMode = 2;
extern WORD g_wTblEditorMode;
[[nodiscard]] WORD TblEditorMode();

