// pointsizeseams.h: stand-in for the dialogs' point-size formatting.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// SEAM: a font size in 1/3600 inch as the dialogs show points: whole points without decimals,
// else one decimal ("12", "14.5"). The dialog routines will format by the user's locale.
[[nodiscard]] std::string DlgFormatPointSize(WORD wSize);
