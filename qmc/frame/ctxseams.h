// ctxseams.h: what the document window's context menu asks of the frame and its bars, until
// they are built.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct FRMCTXSEAMS {
    HWND ahBrowseButtons[5];   // the vertical bar's five button windows
};
extern FRMCTXSEAMS g_frmCtxSeams;

// The print-preview window: print preview is a mode of the current document window, so while it
// is on this is the current document window's pane; null when it is off or no document is open.
[[nodiscard]] HWND FrmPrintPreviewWindow();
// SEAM: activates the frame of a document window that is not the active one; records the call.
void FrmActivateDocFrame(HWND hWnd);
// Whether the table row and column indicators can be shown in the current window: a document
// frame without panes (frame/ruler/indicators.cpp).
[[nodiscard]] BOOL FrmIndicatorsAvailable();

// Whether the frame's horizontal bar is to be shown (its shown word); FALSE for no bar.
[[nodiscard]] BOOL FrmBarWantsShow(HWND hBar);
// SEAM: the five button windows of the frame's vertical bar (g_frmCtxSeams.ahBrowseButtons);
// FALSE when the bar has none.
BOOL FrmVBarButtons(HWND hFrame, HWND ahButtons[5]);
// Lays the document frame out again (FrmLayoutDocWindow).
void FrmRecalcDocFrame(HWND hFrame);
// Shows (TRUE) or closes the reveal-codes pane and its tracker bar, then lays the frame out.
void FrmShowRevealPane(HWND hFrame, BOOL fShow);
