// clock.h: the millisecond clock behind GetTickCount, timers and time-outs, which a test can
// drive by hand so that nothing in a test waits on the wall clock.
#pragma once

#include "platform/win/wintypes.h"

#include <ctime>
#include <functional>

DWORD WINAPI GetTickCount();
ULONGLONG WINAPI GetTickCount64();

// Switches the clock to driven mode at the given count: from now on it moves only when a test
// calls PlatClockAdvance. Listeners are told, as on every change.
void PlatClockDrive(ULONGLONG ullStart);
// Moves the driven clock forward and tells the listeners. Does nothing on the real clock.
void PlatClockAdvance(DWORD dwMs);
// Back to the real (monotonic) clock, continuing from the driven count so time never runs back.
void PlatClockRelease();
bool PlatClockIsDriven();

// Listeners run on the thread that moved the clock, outside the clock's lock; waiters on time
// (timers, time-outs) use them to look again. The result names the listener for removal.
using PLATCLOCKLISTENER = std::function<void()>;
int PlatClockAddListener(PLATCLOCKLISTENER fn);
void PlatClockRemoveListener(int nId);

// The wall clock: the calendar moment every date and time stamp of the program reads (file log
// lines, summaries, comments, password records). A test fixes it with PlatWallClockSet; 0 goes
// back to the system's clock.
std::time_t PlatWallClockNow();
void PlatWallClockSet(std::time_t tFixed);
// The wall clock's moment broken into local (GetLocalTime) or universal (GetSystemTime) fields.
void WINAPI GetLocalTime(LPSYSTEMTIME pst);
void WINAPI GetSystemTime(LPSYSTEMTIME pst);
