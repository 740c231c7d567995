// editorbar.h: feature bars while the styles editor is open: each bar is a modeless dialog of
// the dialog manager along the bottom of the screen, kept on one program-wide stack.
#pragma once

#include "platform/win/dialog.h"
#include "platform/win/wintypes.h"

struct FEATUREBAR;

// The message a bar dialog posts itself (and the editor gets) to put the focus into the styles
// editor's editing window.
inline constexpr UINT kFrmEditorBarFocus = 0x804;

// Whether bars are the styles editor's (its editing window exists).
[[nodiscard]] BOOL FrmEditorBarsActive();
// The program-wide stack head used while the styles editor is open.
[[nodiscard]] FEATUREBAR** FrmEditorBarStackHead();
// The shown bar's dialog, or null.
[[nodiscard]] HWND FrmEditorBarDialog();
LRESULT FrmShowEditorFeatureBar(HINSTANCE hModule, WORD wBarId, DLGPROC pfnProc, WORD wTemplate);
int FrmSwitchEditorFeatureBar(WORD wBarId);
// Closes bar wBarId: its dialog ends when it is shown, its record goes, the bar before it gets
// its dialog again. 1 when a record was removed.
int FrmCloseEditorFeatureBar(WORD wBarId);
// Ends the bar dialog and frees the whole stack.
void FrmFreeEditorFeatureBars();
// After a bar dialog went, the dialog manager's accept (with IDOK) and cancel codes are swallowed
// as many times as were armed (two accepts, one cancel), the focus going to the editing window;
// TRUE when this one was.
BOOL FrmEditorBarSwallowCode(UINT uCode, WPARAM wParam);
