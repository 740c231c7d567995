// menuruleseams.h: the application's switches that the menu item states read, until the
// application core keeps them: the suspension of the menus' special rules and the pending open
// request that may refuse a window.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct APPMENURULESEAMS {
    BOOL fSpecialRulesSuspended;   // every menu item answers its default state
    HWND hOpenRequestRefuses;      // the window the pending open request refuses, or null
};
extern APPMENURULESEAMS g_appMenuRuleSeams;

// SEAM: whether the program-wide flag that suspends the menus' special rules is set. The core
// will set it while it rebuilds the menus.
[[nodiscard]] BOOL AppSpecialRulesSuspended();
// SEAM: whether the pending open request refuses a switch to document window hWnd. The core
// will ask the request it keeps while a document opens.
[[nodiscard]] BOOL AppOpenRequestRefuses(HWND hWnd);
