// settingseams.h: the frame's services that the preference commands use, until the frame's ruler,
// panes and status boxes are built.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// Whether the window is divided into panes (it shows facing pages); FALSE for no record.
[[nodiscard]] BOOL FrmDocWndSplit(const DOCWNDINFO* pInfo);
// The status-bar unit changed: sets the engine's two status-bar units, raises the units bit of
// the bars' change mask, redraws the ruler and refreshes the position boxes (kind 12), then all.
void FrmStatusUnitsChanged(WORD wUnits);
