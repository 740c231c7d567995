// present.h: the desktop presenter. It shows each visible top-level window of the window
// system as a window on the Linux desktop (X11 or Wayland, through SDL2) and feeds the
// desktop's keys, text, mouse and window changes into the window system's input queues.
// Without a desktop the program runs headless, as every test does.
#pragma once

#include "platform/win/wintypes.h"

// Whether the environment asks for a desktop: DISPLAY or WAYLAND_DISPLAY is set and
// QUILLMARK_HEADLESS is not 1.
bool PresentDesktopWanted();

// Starts presenting on the calling thread, whose message waits then pump the desktop's
// events, when a desktop is wanted and can be opened. Answers whether the program is now on
// the desktop; a desktop that was wanted but could not be opened is reported on stderr and
// the program goes on headless. Calling it again while presenting does nothing.
bool PresentStart();
// Closes every desktop window and the connection to the desktop; the window system goes on
// headless. Call it on the thread that started the presenter.
void PresentStop();
bool PresentIsActive();

// Runs one round of the presenter at once (events in, windows and pixels out), as the
// message waits do when the desktop has something. For tests and for loops that do not wait.
void PresentPumpNow();

// The native window that shows hTop: an X11 window id, or 0 when hTop is not shown (or the
// desktop is not X11).
unsigned long PresentNativeWindow(HWND hTop);
