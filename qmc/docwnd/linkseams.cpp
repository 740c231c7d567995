// linkseams.cpp: the main window's prompt.
#include "docwnd/linkseams.h"

#include "engine/seamlog.h"

// SEAM: records the mode; the prompt balloon will be shown or removed.
void VwShowPrompt(const void* /*pRecord*/, int nMode, DWORD /*dwFlags*/)
{
    EngSeamRecord("VwShowPrompt", nMode);
}
