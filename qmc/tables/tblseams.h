// tblseams.h: table services that the command frame calls, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// Closes the pending table-editing group g (0x100 to 0x700; 0x300 and 0x700 share one routine).
void TblCloseEditGroup(WORD wGroup);
void TblUpdatePropertyBarState(int nMode);
void TblGotoCell(int nCorner);
// The table dialogs of the switch: cut or copy cells, delete the table, delete a range.
void TblCutCopyDialog(BOOL fCut);
void TblDeleteTableDialog();
void TblDeleteRangeDialog();
// SEAM: the mode the table editor runs in: 0 when it is not active; the stand-in answers
// g_wTblEditorMode.
inline constexpr WORD kTblEditorSecondMode = 2;
extern WORD g_wTblEditorMode;
[[nodiscard]] WORD TblEditorMode();

class CQMToken;
// SEAM: positions on the cells the token addresses and applies its effect there, restoring the
// cursor. The stand-in records the token's number until the table work lands.
void TblApplyTokenToCells(CQMToken* pToken);
// SEAM: deletes the cells of the table selection the token addresses; records the call.
void TableDeleteBlock(CQMToken* pToken);
// SEAM: gives the table just created the user's new-table defaults (lines, fill, number type,
// alignment); the stand-in records the call until the table work lands.
void TblApplyNewTableDefaults();
