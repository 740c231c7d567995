// pointsize.h: a font size as the dialogs, the font boxes and the code descriptions show it.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// A font size in 1/50 point (1/3600 inch) as points to one decimal, without a unit: the size is
// first taken to the nearest tenth at or above a remainder of 2 (600 "12", 601 "12", 602 "12.1",
// 625 "12.5"); a tenth of 0 is not written. The separator is the first character of the user's
// locale decimal point, "." when the locale gives none.
[[nodiscard]] std::string DlgFormatPointSize(WORD wSize);
// The user's locale decimal point, "." when the locale gives none.
[[nodiscard]] std::string DlgDecimalSeparator();
