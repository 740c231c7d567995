// resnames.h: the names of the dialog templates and of their controls, as the help layer asks
// for them to build a help topic: the identifiers that the dialog source (res/en/dialogs.txt)
// gives a template and its controls.
#pragma once

#include "platform/win/wintypes.h"

// The longest name written, terminator excluded.
inline constexpr int kWresNameMax = 99;

// Writes the name of dialog template uDialog (its number as the source gives it) into pszBuffer
// of cchBuffer characters, at most kWresNameMax of them and a terminator; answers the length
// written. 0 (nothing written) for a template the resource file does not hold or cannot be read,
// and without a buffer or room.
int WresGetDialogName(UINT uDialog, LPSTR pszBuffer, int cchBuffer);
// The same for control uControl of template uDialog: the standard ids by their names (IDOK,
// IDCANCEL, ...), any other by its number. 0 when the template holds no such control.
int WresGetControlName(UINT uDialog, UINT uControl, LPSTR pszBuffer, int cchBuffer);
