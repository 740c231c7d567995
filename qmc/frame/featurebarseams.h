// featurebarseams.h: the feature bars that a command shows under a document window with a
// callback of its own (the delay-codes bar), until the frame's feature-bar work lands.
#pragma once

#include "platform/win/wintypes.h"

// The notifications a feature bar's callback gets.
enum : UINT {
    kFrmBarNotifyButton = 1,   // a button was pressed: uControl is its control id
    kFrmBarNotifyClose = 2,    // the bar closes
};
// A feature bar's callback: the notification and the control it concerns.
using FRMFEATUREBARPROC = void (*)(UINT uNotify, UINT uControl);

// What the stand-in keeps and answers; tests set and drive it.
struct FRMBARSEAMS {
    BOOL fShowFails;                // FrmShowFeatureBar answers FALSE
    int nShownBar;                  // the bar shown (0 none)
    UINT uTemplate;                 // its dialog template
    FRMFEATUREBARPROC pfnCallback;  // its callback
};
extern FRMBARSEAMS g_frmBarSeams;

// SEAM: shows feature bar nBarId (dialog template uTemplate) under the current document window
// with the callback; FALSE when it cannot be shown. The stand-in records the bar and keeps the
// callback; the frame will build the bar's window and send its buttons and its close.
BOOL FrmShowFeatureBar(int nBarId, FRMFEATUREBARPROC pfnCallback, UINT uTemplate);
// SEAM: closes feature bar nBarId: its callback gets the close notification first. The stand-in
// records the bar, calls the callback and forgets it.
void FrmCloseFeatureBar(int nBarId);
