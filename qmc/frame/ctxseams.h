// ctxseams.h: what the document window's context menu and the display settings ask of the
// frame and its bars.
#pragma once

#include "platform/win/wintypes.h"

// The print-preview window: print preview is a mode of the current document window, so while it
// is on this is the current document window's pane; null when it is off or no document is open.
[[nodiscard]] HWND FrmPrintPreviewWindow();
// Activates (through the MDI client) the frame of the document window hWnd lies in, when it is
// not the current one.
void FrmActivateDocFrame(HWND hWnd);
// Whether the table row and column indicators can be shown in the current window: a document
// frame without panes (frame/ruler/indicators.cpp).
[[nodiscard]] BOOL FrmIndicatorsAvailable();

// Whether the frame's horizontal bar is to be shown (its shown word); FALSE for no bar.
[[nodiscard]] BOOL FrmBarWantsShow(HWND hBar);
// FrmVBarButtons, the browse buttons of the frame's vertical bar: frame/docchildren.h.
// Lays the document frame out again (FrmLayoutDocWindow), its vertical bar in the browse mode of
// the setting first.
void FrmRecalcDocFrame(HWND hFrame);
// Shows (TRUE) or closes the reveal-codes pane and its tracker bar, then lays the frame out.
void FrmShowRevealPane(HWND hFrame, BOOL fShow);
