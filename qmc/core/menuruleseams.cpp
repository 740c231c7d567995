// menuruleseams.cpp: stand-ins of the switches the menu item states read.
#include "core/menuruleseams.h"

APPMENURULESEAMS g_appMenuRuleSeams{};

// SEAM: see menuruleseams.h.
BOOL AppSpecialRulesSuspended()
{
    return g_appMenuRuleSeams.fSpecialRulesSuspended;
}

// SEAM: see menuruleseams.h.
BOOL AppOpenRequestRefuses(HWND hWnd)
{
    return hWnd != nullptr && hWnd == g_appMenuRuleSeams.hOpenRequestRefuses ? TRUE : FALSE;
}
