// settingseams.h: the frame's services that the preference commands use, until the frame's ruler,
// panes and status boxes are built.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// Whether the window is divided into panes (it shows facing pages); FALSE for no record.
[[nodiscard]] BOOL FrmDocWndSplit(const DOCWNDINFO* pInfo);
// SEAM: the status-bar unit changed: the frame will set the engine's two status-bar units, set
// bit 0x400 of the ruler's refresh flags, redraw the ruler and repaint the status boxes of kind
// 12 and then all of them (kind 19); records the unit.
void FrmStatusUnitsChanged(WORD wUnits);
// SEAM: repaints the text views of the graphics boxes and the panes of the current window;
// records the call.
void FrmRepaintDocPanes();
// SEAM: repaints the status boxes of a kind (10 the printer box, 19 all); records the kind.
void FrmRepaintStatusBox(int nKind);
