// subdocstate.h: the feature bars' side of sub-document editing: the command that leaves the
// state, and the state entered again after a document switch.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// CloseSubstructureEditor (0x8611): leaves the current window's sub-document state; 0 when one
// was left, -96 when there was none.
int CloseSubstructureEditor(CQMToken* pToken);
// After a document switch to hWnd: enters the window's recorded sub-document state again when
// it is set and differs from the engine's, holding the deferred refresh around it while the
// window shows a bar.
void FrmSyncSubdocState(HWND hWnd);
