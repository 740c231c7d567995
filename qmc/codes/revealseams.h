// revealseams.h: the reveal-codes pane's refresh that the command frame asks for, until the
// reveal-codes work lands.
#pragma once

// Brings the reveal-codes pane up to date with the text and cursor after an edit was finished.
void StyRevealCodesRefresh();

#include "platform/win/wintypes.h"

// Hides the reveal-codes pane of the document window.
void RvcHideRevealCodes(HWND hWnd);
// Makes the drawing resources that every reveal-codes pane shares (the one-row memory DC, the
// display fonts, the buttons' brushes and pens) for the given window's screen; the first pane
// runs it for the desktop window.
void RvcCreateDisplayResources(HWND hWnd);
