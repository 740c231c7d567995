// commctrl.h: the common controls as far as the program reaches them: InitCommonControls and
// the header control's class "SysHeader32".
#pragma once

#include "platform/win/wintypes.h"

#define WC_HEADERA "SysHeader32"

// Registers the common control classes (today the header control's, with the default window
// procedure and the header control's class style) when they are not registered yet.
// The header control's own drawing and messages come with the first window that shows one.
void WINAPI InitCommonControls();
