// wcvt.h: the conversion library's code-page set-up. The program's 8-bit texts are UTF-8, so a
// code page needs no tables; the library keeps which code pages were set up and for what.
#pragma once

#include "platform/win/wintypes.h"

// Sets up the conversion of a code page for a use (2: the keyboard's characters) with its
// parameters; 0 on success, 1 for code page 0.
int WcvtSetCodepage(UINT uCodePage, int nUse, DWORD dwParams);
// The code page last set up for a use, 0 when none was.
[[nodiscard]] UINT WcvtCodepageInUse(int nUse);
// Forgets every set-up (tests).
void WcvtReset();
