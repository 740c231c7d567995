// rulerdragseams.h: the tab bar's drag as the document window's Esc and the ruler ask for it,
// until the tab bar's editing is built. The marker drags are frame/ruler/markerdrag.h.
#pragma once

#include "frame/ruler/markerdrag.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct FRMRULERDRAGSEAMS {
    HWND hTabBarDrag;          // the tab bar whose drag runs (capture, timer 9999), or null
};
extern FRMRULERDRAGSEAMS g_frmRulerDragSeams;

// SEAM: takes the snapshot of the tab set in force that a tab bar's edits are compared with when
// they are committed; records the call.
void FrmTakeTabSnapshot(HWND hTabBar);
// SEAM: ends a running drag of a tab bar: focus back to the document window, capture released,
// timer 9999 killed; FALSE when none runs. The stand-in does that for
// g_frmRulerDragSeams.hTabBarDrag and records the call.
BOOL FrmTabBarCancelDrag();
