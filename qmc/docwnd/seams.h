// seams.h: stand-ins for the current view record's words whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// The view mode that does not count as a web document.
inline constexpr WORD kVwModeNotWeb = 20;

// What the stand-ins answer from; tests set it.
struct VWSEAMS {
    BYTE bRevealCodes;         // the reveal-codes pane is shown
    WORD wViewMode;            // the view mode word
    WORD wViewFlags;           // the view flags; 0x0A keep code changes from the SGML tree
};
extern VWSEAMS g_vwSeams;

[[nodiscard]] BYTE VwRevealCodesShown();
[[nodiscard]] WORD VwViewMode();
[[nodiscard]] WORD VwViewFlags();
