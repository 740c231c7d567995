// docbuttonseams.h: the document buttons' mouse and drop work on the application bar, the
// record of the bar's layout and the settings dialog's view of it, until the bars build them.
#pragma once

#include "platform/win/wintypes.h"

struct APPBARPANE;

// A press on the pane: TRUE when a document button was pressed at pt.
BOOL BarPaneMouseDown(APPBARPANE* pPane, POINT pt);
// The release: TRUE when it ended a press of the pane's own.
BOOL BarPaneMouseUp(APPBARPANE* pPane, POINT pt);
void BarPaneMouseMove(APPBARPANE* pPane, POINT pt);
// Whether pt lies on the button of the current document.
[[nodiscard]] BOOL BarPaneIsCurrentButton(APPBARPANE* pPane, POINT pt);
// A timer tick of the bar window that the status area did not take: the drop-hover step while a
// drag hovers over a button, else the pane checks the pointer again.
void BarPaneTimer(APPBARPANE* pPane, UINT_PTR uTimer);
// Records the bar's current box list as its settings (the "Box n" values).
void BarSendTaskBarPrefs();
// The application bar's settings dialog while it is open, else null.
[[nodiscard]] HWND BarSettingsDialogWindow();
// Enables or disables the settings dialog's OK button.
void BarUpdateSettingsOk(HWND hDlg, BOOL fEnable);
