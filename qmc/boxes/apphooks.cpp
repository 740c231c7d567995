// apphooks.cpp: the box engine's record of application services.
#include "boxes/apphooks.h"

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
