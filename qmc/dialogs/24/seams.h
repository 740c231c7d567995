// seams.h: stand-ins for the reference and document dialogs' state whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct DLGREFSEAMS {
    BOOL fUndelete;            // a deletion can be undone
    BOOL fVariablesEditor;     // the variables editor dialog is open
    BOOL fStylesEditor;        // the styles editor keeps the focus to itself
    HWND hStatsDlg;            // the open document statistics dialog, or null
    int nStatsCalls;           // its call counter: 0 once the user cancelled the count
};
extern DLGREFSEAMS g_dlgRefSeams;

[[nodiscard]] BOOL DlgUndeleteAvailable();
[[nodiscard]] BOOL DlgVariablesEditorOpen();
[[nodiscard]] BOOL DlgStylesEditorActive();
// SEAM: the document statistics dialog keeps its window and call counter; until it is built
// they are the test's.
[[nodiscard]] HWND DlgStatsWindow();
[[nodiscard]] int* DlgStatsCallCounter();

// The bookmark dialog's template.
inline constexpr UINT kDlgBookmarkTemplate = 68;
// SEAM: the reference dialogs build CBookmarkDlg (template 68) and CBookmarkCreateDlg on the
// stack and run them through CQMDialog::DoModal; the stand-ins record the call (with the
// template number, 0 for the create dialog) and answer IDCANCEL.
INT_PTR DlgRunBookmarkDlg();
INT_PTR DlgRunBookmarkCreateDlg();

// SEAM: the Go To dialog's refresher re-enables or greys each go-to kind from the target query
// (only the selection's items while ENGSTATE::fSelChange is set); the stand-in records its call
// with that flag.
void DlgGotoRefresh(HWND hDlg);

class CQMToken;
// SEAM: the comment information dialog, built on the stack with the token (the hit cells of the
// comment and a cell with the point, or none with fFromBalloon: the balloon's comment) and run
// modally; the stand-in records fFromBalloon and the token's cell count (as fFromBalloon x 1000
// + count) and answers IDCANCEL.
INT_PTR DlgRunCommentInfoDlg(CQMToken* pToken, BOOL fFromBalloon);
