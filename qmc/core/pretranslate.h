// pretranslate.h: the application's message filter: what sees a message before its window
// does (the docking panes, the dialogs, the accelerators).
#pragma once

#include "platform/win/winuser.h"

// The last mouse message the filter tracks as input (WM_MOUSEFIRST to here).
inline constexpr UINT kAppMouseInputLast = 0x0209;

// The keyboard layout's key-to-character mapping that the minus-key rule asks; tests put
// another layout's mapping in place.
extern UINT (*g_pfnAppMapVirtualKey)(UINT uCode, UINT uMapType);

// The filter behind the docking panes: FALSE during start-up and while the dialog manager is
// busy; tracks whether the last input was a mouse message; offers the message to the feature
// preview, the dialog manager, the pop-out palette, a subclassed focus window, the find dialog
// and the registered modeless dialogs (the first that takes it answers TRUE); FALSE for a
// window of the drag-and-drop list and while a modal dialog is open; lets a minus key that
// makes another character on the keyboard's layout reach its window unless a modifier or Caps
// Lock is active; else the accelerators' answer.
BOOL AppPreTranslateKeys(MSG* pMsg);
