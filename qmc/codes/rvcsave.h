// rvcsave.h: saving the reveal-codes settings, as the program's settings saver calls it (the
// routine lives with the settings, revealsettings.cpp).
#pragma once

#include "platform/win/wintypes.h"

// Set when a reveal-codes setting changed and has not been written yet.
extern BOOL g_fRvcSettingsDirty;

// Writes the settings when dirty: nothing (dirty cleared) while the styles editor is open; the face
// as a string, the two sizes as 0x8000000B, the switches as 0x80000009, the colours as 0x80000002
// (only when not -1); dirty cleared when every write succeeded. Answers 1 when there was nothing to
// do, else whether every write succeeded.
BOOL RvcSaveSettings();
