// apphooks.cpp: the box engine's record of application services.
#include "boxes/apphooks.h"

// Keeps the application's callbacks in one zero-initialised record, whose slots the functions
// below test before calling, so engine code can run before they are filled.
BOXAPPHOOKS g_boxAppHooks{};

void BoxEndModalState()
{
    if (g_boxAppHooks.pfnEndModalState != nullptr)
        g_boxAppHooks.pfnEndModalState();
}

bool BoxPrintPreviewOn()
{
    return g_boxAppHooks.pfnPreviewOn != nullptr && g_boxAppHooks.pfnPreviewOn() != FALSE;
}

bool BoxDocumentStatistics(DWORD a[9])
{
    // Cleared before the slot is tested, so an empty slot leaves nine zeros.
    for (int i = 0; i < 9; ++i)
        a[i] = 0;
    return g_boxAppHooks.pfnDocumentStatistics != nullptr && g_boxAppHooks.pfnDocumentStatistics(a) == 0;
}

void BoxReportError(int nClass, int nCode)
{
    if (g_boxAppHooks.pfnErrorSet != nullptr)
        g_boxAppHooks.pfnErrorSet(nClass, nCode);
}
