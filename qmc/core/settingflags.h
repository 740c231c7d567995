// settingflags.h: the application-wide flags and values that the settings readers fill and the
// commands read and write back: the beep, the selection style, the hypertext keys, the table
// Enter, the dual font display and the default repeat count.
#pragma once

#include "platform/win/wintypes.h"

// Settings.
extern BOOL g_fAppBeepOnError;        // "Beep on Error"
extern BOOL g_fAppQm9Selection;       // "Use Quillmark 9 style selection"
// "Activate Hypertext": Tab, Enter and clicks follow hypertext links, and a new document's view
// flags take it (the engine's hook); envActivateHypertext answers it.
extern BOOL g_fAppHypertextKeys;
extern BOOL g_fAppTableEnter;         // Enter moves to the next cell in a table
extern BOOL g_fAppDualFont;           // the font display shows both font selections
extern WORD g_wAppRepeatDefault;      // the repeat count of RepeatValue without a parameter
