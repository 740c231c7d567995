// featurebarseams.h: the feature bars a command opens over the current document window, with
// the callback that hears the bar's buttons and its close, until the frame's feature bars land.
#pragma once

#include "platform/win/wintypes.h"

// The delay-codes bar (dialog template 201).
inline constexpr int kFrmBarDelayCodes = 327;

// What a feature bar tells its callback.
enum : UINT {
    kFrmBarNotifyButton = 1,   // a button was pressed: uButton is its identifier
    kFrmBarNotifyClose = 2,    // the bar is closing
};
using FRMBARCALLBACK = int (*)(int nBarId, UINT uNotify, UINT uButton);

// SEAM: shows feature bar nBarId, built from dialog template uTemplate of the resources, over the
// current document window; its buttons and its close go to the callback. FALSE when it cannot be
// shown (g_fFrmSeamBarFails). The frame will make the bar's window from the template. Records the
// bar.
BOOL FrmShowFeatureBar(HINSTANCE hResources, int nBarId, FRMBARCALLBACK pfnCallback, UINT uTemplate);
// SEAM: closes feature bar nBarId when it is open; its callback hears the close first. Records the
// bar.
void FrmCloseFeatureBar(int nBarId);
// Whether feature bar nBarId is open.
[[nodiscard]] BOOL FrmFeatureBarOpen(int nBarId);

// ---- Test hooks of the stand-in ----
extern BOOL g_fFrmSeamBarFails;
// Presses a button of an open bar: its callback's answer, or -1 when the bar is not open.
int FrmSeamPressBarButton(int nBarId, UINT uButton);
