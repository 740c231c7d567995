// settingseams.h: the frame's services that the preference commands use, until the frame's ruler,
// panes and status boxes are built.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// What the stand-ins answer; tests set it.
struct FRMPREFSEAMS {
    BOOL fSplit = FALSE;       // the current window is split into panes
};
extern FRMPREFSEAMS g_frmPrefSeams;

// SEAM: whether the window is split into panes; answers g_frmPrefSeams.fSplit.
[[nodiscard]] BOOL FrmDocWndSplit(const DOCWNDINFO* pInfo);
// SEAM: redraws the current window's ruler; records the call.
void FrmRulerRedraw();
// SEAM: the status-bar unit changed: the frame will set the engine's two status-bar units, set
// bit 0x400 of the ruler's refresh flags, redraw the ruler and repaint the status boxes of kind
// 12 and then all of them (kind 19); records the unit.
void FrmStatusUnitsChanged(WORD wUnits);
// SEAM: repaints the text views of the graphics boxes and the panes of the current window;
// records the call.
void FrmRepaintDocPanes();
