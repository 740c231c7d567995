// settingflags.cpp: the application-wide flags the settings readers fill.
#include "core/settingflags.h"

BOOL g_fAppBeepOnError = FALSE;
BOOL g_fAppQm9Selection = FALSE;
BOOL g_fAppHypertextKeys = FALSE;
BOOL g_fAppTableEnter = FALSE;
BOOL g_fAppDualFont = FALSE;
WORD g_wAppRepeatDefault = 8;   // "Default Repeat Value", read at start-up
