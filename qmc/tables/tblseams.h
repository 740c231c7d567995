// tblseams.h: table services that the command frame calls, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// Writes the pending table change of kind wGroup (0x100 to 0x700) back into the codes: 0x100
// rewrites the definition code; 0x300 and 0x700 share the column writer (fmtcmds.h).
void TblCloseEditGroup(WORD wGroup);
// SEAM: the writer of the floating-cell changes; records its call until the commands that
// stage those changes are built. The cell and column writers are in fmtcmds.h, the
// lines-and-fills writer in tbllines.h.
void TblCommitFloatingNumberType();
// SEAM: the mode the table editor runs in: 0 when it is not active; the stand-in answers
// g_wTblEditorMode.
inline constexpr WORD kTblEditorSecondMode = 2;
extern WORD g_wTblEditorMode;
[[nodiscard]] WORD TblEditorMode();

