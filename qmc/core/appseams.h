// appseams.h: stand-ins for application-core state that other work builds: the count of
// document windows. EngGetAppContext, which answers the hide-bars mode, is in hidebars.h.
#pragma once

// The exit flag its readers ask through AppExiting is the closing flag of the exit sequence.
#include "core/shutdown.h"
#include "core/inputflags.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct APPSEAMS {
    int cDocWindows;           // open document windows
    DWORD dwInputState;        // the application's input-state flags (AppInputStateFlags)
    BOOL fMacroClosing;        // a macro-controlled close runs (AppMacroClosing)
    HWND hDocViewDialog;       // the open dialog that hosts a document view (AppDocViewDialog)
    HWND hTrackedWnd;          // the window whose tree the frame dispatches for (AppTrackedWindow)
};
extern APPSEAMS g_appSeams;

[[nodiscard]] int AppDocWindowCount();

// SEAM: the application's input-state flags; the stand-in answers g_appSeams.dwInputState. The
// application core will keep them as input arrives.
[[nodiscard]] DWORD AppInputStateFlags();
// SEAM: whether a macro-controlled close runs; the stand-in answers g_appSeams.fMacroClosing.
// The application core will set it while a macro closes windows.
[[nodiscard]] BOOL AppMacroClosing();
// SEAM: the open dialog that hosts a document view, or null; the stand-in answers
// g_appSeams.hDocViewDialog. The application core will keep it while such a dialog is open.
[[nodiscard]] HWND AppDocViewDialog();
// SEAM: the window the application core tracks, whose tree FrmDispatchIfInTree dispatches
// messages for, or null; the stand-in answers g_appSeams.hTrackedWnd. The application core will
// keep it while it tracks a window.
[[nodiscard]] HWND AppTrackedWindow();
