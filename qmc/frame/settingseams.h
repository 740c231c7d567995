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
// The status-bar unit changed: sets the engine's two status-bar units, raises the units bit of
// the bars' change mask, redraws the ruler and refreshes the position boxes (kind 12), then all.
void FrmStatusUnitsChanged(WORD wUnits);
// SEAM: repaints the text views of the graphics boxes and the panes of the current window;
// records the call.
void FrmRepaintDocPanes();
