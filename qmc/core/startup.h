// startup.h: the second half of start-up, which the start-up task runs: the settings, the
// display's metrics, the first document and the end of start-up's active phase.
#pragma once

#include "core/displaysettings.h"
#include "platform/win/wintypes.h"

// The file activity log.
inline constexpr char kAppActivityLogKey[] =
    "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\FileActivityLog";
inline constexpr int kAppActivityLogNameMax = 300;
extern BOOL g_fAppActivityLog;
extern char g_szAppActivityLogFile[kAppActivityLogNameMax];

// The hook libraries loaded at start-up, registered under the last part of the product key.
inline constexpr char kAppHookVersion[] = "10";
extern int g_cAppHookLibraries;

// Texts and numbers of start-up's failures.
inline constexpr UINT kIdsErrOldWindows = 3704;
inline constexpr UINT kIdsErrLowColourDisplay = 3703;
inline constexpr int kErrClassPlatform = 4;
inline constexpr int kFatalNoTemplate = 8;
inline constexpr int kFatalNoMessage = 5;
inline constexpr WORD kCmdStartupDone = 0x8324;
inline constexpr WORD kCmdNewDialogAtStartup = 0x860D;
// Set while start-up sends a command of its own (the new-document dialog).
extern BOOL g_fAppStartupCommand;

// Document units per pixel at a resolution.
[[nodiscard]] int AppUnitsPerPixel(int nPpi);
// Fails (error 3704 or 3703 of class 4) on a system older than 3.10 or a 16-colour display of
// at most 350 lines.
BOOL AppCheckPlatform();
// The display's resources: the platform check, the off-screen surface, the metrics and the
// window background, the program's registered messages. *pfReport says whether a failure
// should be reported as fatal (cleared when the platform check told the user already).
BOOL AppInitDisplay(BOOL* pfReport);
// The document windows finished; with the main window visible and "Hide Bars Edit First
// Document" set, hide-bars mode entered (not for a minimised main window); when the mode is not
// on afterwards, that setting is cleared and the hide-bars settings written.
void AppStartupHideBars();
// A maximised current document window is restored and maximised again with the MDI client's
// redrawing off, the client then invalidated; while start-up is active the window's frame
// extras are made when it has none yet.
void AppStartupMaximised();
// The tool panes' state that shows them all.
inline constexpr int kAppPanesShowAll = 2;
// When no document window is maximised, the current one gets the normal rectangle from (0, 0) to
// four fifths of the MDI client's width and height; the rest of its placement stays.
void AppStartupDocWindowSize();
// The second half of start-up; 1 when it succeeded or had run already, 0 after a failure (the
// main window is then destroyed).
int AppCompleteStartup();
