// bordertip.h: the hover tip of a table border in the document window.
#pragma once

#include "platform/win/wintypes.h"

// Shows the border tip near the window point (made on first use through DspTipWindow, moved
// after), or with fShow FALSE destroys it. *phTip is the caller's handle of the tip window,
// null when none is shown.
void DspTableBorderTip(HWND hDocWnd, HWND* phTip, POINT ptWindow, BOOL fShow);
