// formatlaunchers.h: the Format menu's dialog launchers and the manual kerning dialog's
// command: each builds its dialog and runs it, on the dialogs' floor beside the classes.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct HWND__;

// ---- Dialog launchers ----
// Each is the launcher of its dialog commands' rows in the launcher table, called as
// launcher(null, 0, command number, 0): it builds its dialog class on the stack with the
// command number, runs it modally and answers what the dialog answers (IDOK 1, IDCANCEL 2, 0
// when the dialog could not run). The classes and their templates:
int CmdLaunchHdrFtrPlaceDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);   // 90, 0x8001 0x8002
int CmdLaunchHdrFtrDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);        // 98, 0x8010
int CmdLaunchAdvanceDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);       // 2, 0x8016
int CmdLaunchPgCondEOPDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);     // 36, 0x801B
int CmdLaunchDocRedlineDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);    // 49, 0x801E
int CmdLaunchSuppressDialog(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);   // 219, 0x8020
int CmdLaunchLineSpacingDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);   // 118, 0x8021
int CmdLaunchDelayCodesDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);    // 171, 0x802C
int CmdLaunchOverstrikeDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);    // 142, 0x8038
int CmdLaunchParaNumDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);       // 151, 0x8043
int CmdLaunchPgCenterDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);      // 7, 0x804F
int CmdLaunchHighlightColorDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);   // 249, 0x8050
int CmdLaunchPgForceDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);       // 169, 0x8052
int CmdLaunchWatermarkNewDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);  // 241, 0x8064
int CmdLaunchWtrShadingDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);    // 331, 0x8067
int CmdLaunchLineHeightDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);    // 115, 0x8070
int CmdLaunchLineHyphenDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);    // 116, 0x8071
int CmdLaunchLineNumberingDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam); // 117, 0x8072
int CmdLaunchOtherCodesDialog(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam); // 208, 0x8078
int CmdLaunchHdrDistanceDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);   // 213, 0x80AF

// TypesetManualKerningDlg (0x80C7): brings an open kerning dialog (modeless id 104) to the top,
// else creates it modeless; -96 when it cannot be created.
int TypesetManualKerningDlg(CQMToken* pToken);
