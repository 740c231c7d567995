// appbarcmds.h: the application bar's commands (showing it, its boxes, its font size, its
// settings dialog), the writer of its "Application Bar" settings, the services the settings
// dialog sends through, and the enable pass that leaves only that dialog and the bar alive.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The bars' own state of the application bar's settings.
struct BARAPPBARSTATE {
    BOOL fDirty = FALSE;        // changed since the last save
    HWND hWndDialog = nullptr;  // the open settings dialog, or null
};
extern BARAPPBARSTATE g_barAppBar;

// StatusBarShow (0x8155) and ApplicationBarShow (0x8576): State (optional) shows or hides the
// bar; none toggles it.
int ApplicationBarShow(CQMToken* pToken);
// PrefStatusBarEdit (0x8154) and PrefApplicationBarEdit (0x8587): opens the settings dialog, or
// closes it (State 0, or no State while it is open).
int PrefApplicationBarEdit(CQMToken* pToken);
// PrefTaskBar (0x8588): (Box, TextOrIcon, Width) triples, the new box list; none: the defaults.
int PrefTaskBar(CQMToken* pToken);
// 0x8625: the bar's font size (1 the interface font, 2 five units smaller, else pixels).
int BarAppBarFontSize(CQMToken* pToken);

// Sends 0x8625 with the bar's font size, then PrefSave.
void BarSendFontSizeAndSave();
// Sends PrefTaskBar with the bar's boxes (none while the default list is in use), so that a
// macro being recorded gets the command.
void BarSendBoxList();
// Writes "Application Bar" when the settings changed; FALSE when a write failed (the settings
// then stay changed and the next save writes them again).
BOOL BarSaveAppBarSettings();
// The enable pass: while the settings dialog is open (fEnable FALSE) the caret is hidden, every
// document frame is disabled and every shown bar of slots 0 to 10 carries the customisation
// lock; fEnable TRUE undoes it and gives the focus back to the active document window.
void BarEnableFrames(BOOL fEnable);
// The application bar's settings dialog while it is open, else null.
[[nodiscard]] HWND BarSettingsDialogWindow();
// Enables or disables the settings dialog's OK button.
void BarUpdateSettingsOk(HWND hDlg, BOOL fEnable);
