// welcome.cpp: the welcome screen. The product shows none, so it is up only when a test says so.
#include "platform/maker/tvxctl/welcome.h"

#include "platform/seamhook.h"

BOOL g_fWlcWelcomeUp = FALSE;

BOOL WLCWelcomeWindowUp()
{
    return g_fWlcWelcomeUp;
}

void WLCEndWelcomeWindow()
{
    EngSeamRecord("WLCEndWelcomeWindow");
    g_fWlcWelcomeUp = FALSE;
}

HWND WLCWelcomeBox(const WLCWELCOMEREC* /*pRecord*/, int /*nStyle*/)
{
    // No welcome screen is installed; start-up goes on without one.
    return nullptr;
}
