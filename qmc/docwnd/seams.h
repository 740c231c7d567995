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
    BYTE fHover;               // the view's hover state is on
    BYTE bTracking;            // the view's tracking mode: 0 never set, 3 on, 4 off
};
extern VWSEAMS g_vwSeams;

[[nodiscard]] BYTE VwRevealCodesShown();
[[nodiscard]] WORD VwViewMode();
[[nodiscard]] WORD VwViewFlags();

// SEAM: the view's hover state (g_vwSeams.fHover); VwTakeHoverState turns it on and records the
// call. The view's work will draw the hover highlight as it takes the state.
[[nodiscard]] BYTE VwHoverState();
void VwTakeHoverState();
// SEAM: the view's tracking mode (g_vwSeams.bTracking); VwSetTracking sets it (3 on, 4 off) and
// records it.
[[nodiscard]] BYTE VwTracking();
void VwSetTracking(BYTE bMode);
// SEAM: draws what the view holds back for redrawing; records the call.
void VwFlushPendingRedraw();
