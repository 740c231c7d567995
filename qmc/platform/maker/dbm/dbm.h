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
// Places a top-level dialog window, keeping its size and stacking: centred over the reference
// window (the whole screen when there is none or it has no rectangle) and moved inside the
// screen where it would stick out, its top-left corner first. The placement flags and mode
// select among the manager's placements; every caller here wants the centred one, which all
// values give. FALSE when the window has no rectangle or cannot be moved.
BOOL DBMPositionWindow(HWND hWnd, HWND hReference, UINT uFlags, UINT uMode);
// Test control of the stand-ins: the manager's state and its dialogs (a null window forgets
// them all).
void DBMSetActiveForTest(BOOL fActive);
void DBMMarkDialogForTest(HWND hWnd, BOOL fModal);

// The pop-up button of a dialog-manager pop-up control: its first child of the button class;
// null when it has none.
[[nodiscard]] HWND DBMGetPopupButton(HWND hControl);

// The dialog manager's codes that reach a dialog's procedure: a dialog accepted (with IDOK) or
// cancelled, and the message that hands a dialog the menu font.
inline constexpr UINT kDBMCodeAccept = 6;
inline constexpr UINT kDBMCodeCancel = 7;
inline constexpr UINT kDBMMsgMenuFont = 49;
// A modeless dialog of the manager from template wTemplate of hModule, owned by hWndOwner; the
// manager knows it (DBMIsDBMDialog) from then on. Null when it cannot be made.
HWND DBMCreateDialogParam(HINSTANCE hModule, WORD wTemplate, HWND hWndOwner, DBMDLGPROC pfnProc, LPARAM lParam);
// What a manager dialog's procedure falls back on: FALSE, the dialog class's own handling.
LRESULT DBMDefDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
