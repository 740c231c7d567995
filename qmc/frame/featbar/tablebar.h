// tablebar.h: the table tools' bar (the modeless dialog 549): whether it is open, and the refresh
// of its controls from the table at the insertion point.
#pragma once

#include "platform/win/wintypes.h"

// The table tools' dialog.
inline constexpr UINT kFrmTableToolsDialog = 549;

// The open table tools' dialog, or null.
[[nodiscard]] HWND FrmTableToolsDialog();
// Whether it is open.
[[nodiscard]] BOOL FrmTableToolsDialogOpen();

// Flags of FrmUpdateBarControls.
inline constexpr int kFrmBarFillLists = 0x02;   // fill the line-style lists
inline constexpr int kFrmBarForce = 0x08;       // refresh even when the cell did not change

// Refreshes the table tools' bar from the cell at the cursor (nothing while it is not open):
// outside tables it closes (unless the table is being edited); flag 2 fills the line lists;
// without flag 8 nothing more while the cell is the one of the last refresh; then the line
// pictures, the lock's enabling of the line controls and the selection's controls and menu item.
void FrmUpdateBarControls(int nFlags);
