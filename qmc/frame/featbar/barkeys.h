// barkeys.h: what makes a feature bar's controls usable inside a document window whose keyboard
// belongs to the text: the controls' subclass, the command filter that turns editing and cursor
// commands into keys for the focused control, Alt+Shift mnemonics, focus steps and PaneNext.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct DOCWNDINFO;

// Kinds of bar control, by class name (case-insensitive).
enum : UINT {
    kBarCtlButton = 0x01,      // "button"
    kBarCtlStatic = 0x02,      // "static", "QMstatic100"
    kBarCtlPopupUp = 0x04,     // "QMPUpK100", "QMPUpICONK100"
    kBarCtlPopupDown = 0x08,   // "QMPDownK100", "QMPDownICONK100"
    kBarCtlEdit = 0x10,        // "edit", "WinEd100"
    kBarCtlComboBox = 0x20,       // "combobox", "QMcombo100"
    kBarCtlPopout = 0x40,      // "QMpopoutbutton.7.32"
};
[[nodiscard]] UINT FrmClassifyBarControlClass(const char* pszClass);
[[nodiscard]] UINT FrmClassifyBarControl(HWND hCtl);

// Subclasses every child of the area (a pop-up control through its pop-up button, a combo box's
// edit part besides the box), after freeing any previous table. FALSE when the table cannot be
// allocated.
BOOL FrmSubclassBarControls(HWND hArea);
// Puts back the previous procedures of the area's subclassed controls and frees the table.
void FrmUnsubclassBarControls(HWND hArea);

// Registers (on) or removes (off) the bar command filter for the current document window.
void FrmSetBarCommandFilter(BOOL fOn);
// Removes the filter registered for the window of pInfo.
void FrmRemoveBarCommandFilter(DOCWNDINFO* pInfo);
// The filter itself: 0 for a command it turned into a message for the focused control, -93 to
// let the command run.
[[nodiscard]] int FrmBarCommandFilter(CQMToken* pToken);

// Alt+Shift mnemonic of character uChar typed in hWnd: TRUE when a bar control was activated.
BOOL FrmBarMnemonic(HWND hWnd, UINT uChar);
// Acts as if the control had been clicked; FALSE for a disabled control.
BOOL FrmActivateBarControl(HWND hArea, HWND hCtl);
// Moves the focus to the next (or previous) bar control.
void FrmBarFocusStep(BOOL fBackwards);

// Whether a bar control has the focus (the bar commands then run on its behalf).
[[nodiscard]] BOOL FrmFeatureBarActive();
// Sets or clears that flag, as a bar control's WM_SETFOCUS and WM_KILLFOCUS do.
void FrmSetFeatureBarActive(BOOL fActive);
// The bar control that last took the focus, or null.
[[nodiscard]] HWND FrmLastBarFocus();

// PaneNext (0x81DF) and PanePrevious (0x81E0): the focus between the bar and the text; 0.
int PaneNext(CQMToken* pToken);
