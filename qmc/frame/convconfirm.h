// convconfirm.h: the question whether a file of a doubtful format is to be converted.
#pragma once

#include "platform/win/wintypes.h"

// Asks whether the file at pszPath is to be opened as format *pnFormat: 1 yes (the dialog may
// have changed *pnFormat), 0 when the user cancelled. Format 0 always asks; a format the
// conversion service does not class as plain text (class 2), and the codes 2 to 4, are taken
// without asking (1); every other format asks through the open-conversion dialog.
[[nodiscard]] int FrmConfirmConversion(LPCSTR pszPath, int* pnFormat);
