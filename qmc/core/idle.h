// idle.h: what CQMApp::OnIdle runs between messages: the staged start (stages 0 to 10, one per
// idle call) until start-up is complete, then the idle jobs.
#pragma once

#include "platform/win/wintypes.h"

// The last start-up stage.
inline constexpr LONG kAppLastStartupStage = 10;
// How long OnIdle's count 0 waits for input before the idle jobs run, in milliseconds.
inline constexpr DWORD kAppIdleInputWaitMs = 250;
// The timer of the main window that runs the timed document backup.
inline constexpr UINT_PTR kAppBackupTimerId = 1;
// Error of class 4 when that timer cannot be set.
inline constexpr int kIdsErrBackupTimer = 3792;
// The main frame's saved position: key below the product's key, value and size.
inline constexpr char kAppFramePositionKey[] = "Software\\Tavix\\Quillmark\\10\\MDI Frame Position";
inline constexpr char kAppFramePositionValue[] = "Data";
inline constexpr DWORD kAppFramePositionSize = 24;

// Asks the script host for idle work: kind 1 when fPeriodic, 4 when fPriority, 2 when
// fNonPeriodic, in that order, stopping after the first kind that reports more; *pfMore (when
// given) tells whether one did. Without the host's message-loop component it reports none.
void AppVbaHostIdle(BOOL* pfMore, BOOL fPeriodic, BOOL fPriority, BOOL fNonPeriodic);

// The saved position of the main frame: six 32-bit little-endian values.
struct APPFRAMEPOS {
    LONG x, y, cx, cy;           // CW_USEDEFAULT when none was saved
    LONG nShowCmd;               // SW_SHOWMAXIMIZED when none was saved
    LONG lFlags;
};
// Reads the saved position; the defaults when there is none or the value is not 24 bytes.
APPFRAMEPOS AppReadFramePosition();
