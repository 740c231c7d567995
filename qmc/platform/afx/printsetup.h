// printsetup.h: the framework's print set-up asked without a dialog.
#pragma once

#include "platform/win/wintypes.h"

// The framework's print set-up asked for the default printer without a dialog (flags such as
// 0x14000C: return the default, no warning, return an information context). TRUE when there is
// a default printer.
[[nodiscard]] BOOL AfxPrintSetupDefault(DWORD dwFlags);
// What AfxPrintSetupDefault's stand-in answers; tests set it.
inline BOOL g_fAfxSeamDefaultPrinter = TRUE;
