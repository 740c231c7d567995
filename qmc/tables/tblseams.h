// tblseams.h: stand-ins of table services that the command frame calls, until their work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the writer of the floating-cell changes; records its call until the commands that
// stage those changes are built. The cell and column writers are in fmtcmds.h, the
// lines-and-fills writer in tbllines.h.
void TblCommitFloatingNumberType();
// SEAM: the mode the table editor runs in: 0 when it is not active; the stand-in answers
// g_wTblEditorMode.
inline constexpr WORD kTblEditorSecondMode = 2;
extern WORD g_wTblEditorMode;
[[nodiscard]] WORD TblEditorMode();

