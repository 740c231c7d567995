// loopseams.h: stand-ins for the application-core routines that the message loop, the start-up
// stages and the idle jobs call and whose own work is not built yet: the typed-character
// buffer, the idle senders, the caret after a command, backup recovery, the
// command line's switches and the script host's view.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct APPLOOPSEAMS {
    int cTypedChars;              // typed characters waiting to be sent as one KeyType
    const char* pszCpr;           // the value of the "Cpr" switch, or null
    const char* pszCprOpt;        // the value of the "CprOpt" switch, or null
    BOOL fNoPreload;              // the "nopreload" switch was given
};
extern APPLOOPSEAMS g_appLoopSeams;

// Sends the buffered typed characters as one KeyType command; answers how many there were.
int VwFlushTypedChars();
// The idle senders: the context changed, a new document's display defaults, the page view.
void AppContextChanged();
void AppApplyDisplayDefaults();
void AppRefreshDocWindow();
// Offers the backups a previous run left behind.
void AppRecoverBackups();
// The value of a command-line switch, or null when it was not given with one.
[[nodiscard]] LPCSTR AppSwitchValue(LPCSTR pszSwitch);
// Whether a command-line switch was given.
[[nodiscard]] BOOL AppSwitchGiven(LPCSTR pszSwitch);
// Resets the script host's view.
void AppResetVbaHostView();
