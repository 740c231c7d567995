// dbm.h: the maker's dialog manager, as far as the dispatcher calls it.
#pragma once

#include "platform/win/wintypes.h"

using DBMDLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Whether a macro task records the dialog commands it sends (1) or not (0).
[[nodiscard]] int DBMQueryRecordInMacroTask();
void DBMSetRecordInMacroTask(int nValue);
// Runs a dialog-manager dialog from the template of the module; its end value.
INT_PTR DBMDialogBoxParam(HINSTANCE hModule, WORD wTemplate, HWND hWndOwner, DBMDLGPROC pfnProc, LPARAM lParam);

// Whether the dialog manager is set up and running its dialogs.
[[nodiscard]] BOOL DBMIsActive();
// Whether the window is a dialog of the dialog manager, and whether that dialog is modal.
[[nodiscard]] BOOL DBMIsDBMDialog(HWND hWnd);
[[nodiscard]] BOOL DBMIsDialogModal(HWND hWnd);
// Test control of the stand-ins: the manager's state and its dialogs (a null window forgets
// them all).
void DBMSetActiveForTest(BOOL fActive);
void DBMMarkDialogForTest(HWND hWnd, BOOL fModal);
