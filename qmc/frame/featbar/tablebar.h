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
