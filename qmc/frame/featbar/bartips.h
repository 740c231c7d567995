// bartips.h: the tips of feature-bar controls: the hint records by bar, the tip timer and the
// mouse hook that keeps a shown tip in step with the pointer.
#pragma once

#include "platform/win/wintypes.h"

// A control's hint: the command whose prompt is the tip (0 none), else the text of a string.
struct BARHINT {
    WORD wControl;
    WORD wCommand;
    WORD wString;
};
// The close button's hint, the same on every bar.
inline constexpr WORD kFrmHintCloseString = 3706;

// The hint of control nControl of bar wBarId: the close button's fixed record, else the bar's
// row for the control; null for an invisible control, a control with id -1, or none listed.
[[nodiscard]] const BARHINT* FrmFindControlHint(WORD wBarId, HWND hCtl);
// A feature lists the hints of its bar's controls (replacing any it listed before); the rows are
// copied.
void FrmSetBarHints(WORD wBarId, const BARHINT* pRows, int cRows);

// Every message of a bar control passes here for the tip's sake.
void FrmBarTipTracker(HWND hCtl, UINT uMsg, WPARAM wParam);
// The area's own mouse moves: handed to the hinted control under the pointer.
void FrmBarAreaMouseMove(HWND hArea, WPARAM wParam, LPARAM lParam);
// Timer 4031 of the area fired.
void FrmBarTipTimer(HWND hArea);
// Hides a shown tip, removes its hook and forgets it; the control whose tip was shown, else null.
HWND FrmCancelBarTip();
// The same, answering the control as the tracking's end does.
HWND FrmEndBarTracking();
// Whether a tip waits for its timer or shows with its hook, and ending it.
[[nodiscard]] BOOL FrmTipPending();
void FrmEndPendingTip();
// The tip text of a hint: the command's prompt (at most 256 characters) or the string.
[[nodiscard]] bool FrmHintText(const BARHINT& hint, char* pszText, int cchText);
