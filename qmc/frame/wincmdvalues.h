// wincmdvalues.h: the commands that hand a value to a macro variable (GetData, Char,
// GetAcceleratorText, IsTokenValid), the accelerator text of tooltips, and Guidelines.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

class CQMToken;

// The groups GetData knows (0 to 12) and the items of its list routines.
inline constexpr LONG kWinDataGroups = 13;
inline constexpr LONG kWinDataGroupBookmarks = 4;
inline constexpr LONG kWinDataItemCount = 0;
inline constexpr LONG kWinDataItemName = 1;
// The longest accelerator text, without its terminator.
inline constexpr int kWinAccelTextMax = 99;
// Guidelines' question while print preview runs: leave it? (Yes/No, caption 5477).
inline constexpr UINT kWinStrLeavePreviewForGuides = 4075;

// Puts the value into the token's result (kinds 129, 133, 140 take lValue; 137 a 16-bit text and
// 138 an 8-bit text take pData) and, unless the token's origin is 3, sends it to the macro
// variable named by parameter 0.
void CmdReturnMacroValue(CQMToken* pToken, DWORD dwKind, const void* pData, LONG lValue);

// GetData (Variable, Group, Item, Template, ItemNum): a token of origin 3 with a non-zero
// Variable is refused (-96); ItemNum counts only as a set fifth of five parameters (else 0xFFFF);
// Group 13 and up, or a list routine that fails, answer -96. The result goes to the macro
// variable unless the origin is 3. Answers 0 otherwise.
int CmdGetData(CQMToken* pToken);
// Char (Variable, Prompt): only while a macro plays and is not paused (-94 otherwise); runs the
// macro character prompt; cancelled it sets the token's origin to 0 and answers -97; else the
// key's 16-bit code is the result (133) for the macro variable.
int CmdChar(CQMToken* pToken);
// GetAcceleratorText (Variable, Token): the current keyboard's accelerator text of the command
// (at most 99 characters; empty when it has none) as an 8-bit text (138) for the macro variable.
int CmdGetAcceleratorText(CQMToken* pToken);
// IsTokenValid (Variable, Token): 129, whether the command is available now; -95 with fewer than
// two parameters.
int CmdIsTokenValid(CQMToken* pToken);
// Appends a new line and the command's accelerator text to the text (a buffer of cbSize bytes)
// when both lengths + 2 fit in it: 1; 0 when they do not (the text unchanged); 1 when the
// command has no accelerator.
int EdtAppendAcceleratorText(WORD wNumber, char* pszText, size_t cbSize);
// Guidelines (ShowTableGuides, ShowMarginGuides, ShowColumnGuides, ShowHeaderFooterGuides,
// EnableGuidesDrag): the result (133) is the current guideline bits; only with exactly five
// parameters are the given ones written to "Display" and the bits set or cleared (-95 when a
// given one is not an integer). A guide switched on during print preview asks whether to leave
// it. Then the guides are redrawn.
int CmdGuidelines(CQMToken* pToken);

// The launchers of the quick-styles dialog (QuickFormatDlg, kind 334), its unlink question
// (0x80AC, kind 368) and the guidelines dialog (GuidelinesDlg, kind 389), which the dialog
// commands' handler runs with the command number as wParam: each runs its dialog modally and
// answers what the dialog answers.
struct HWND__;
int CmdLaunchQuickStylesDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int CmdLaunchQuickStylesUnlinkDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int CmdLaunchGuidelinesDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The launcher of every dialog command without a dialog (kind 0: the retired numbers and the
// commands that never reach the launcher table): it shows nothing, changes nothing and answers 0.
int CmdLaunchRetiredDlg(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
