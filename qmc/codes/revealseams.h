// revealseams.h: the reveal-codes pane's refresh that the command frame asks for, until the
// reveal-codes work lands.
#pragma once

// Brings the reveal-codes pane up to date with the text and cursor after an edit was finished.
void StyRevealCodesRefresh();

#include "platform/win/wintypes.h"

// Hides the reveal-codes pane of the document window.
void RvcHideRevealCodes(HWND hWnd);
