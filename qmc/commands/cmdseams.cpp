// cmdseams.cpp: stand-ins of editing services the command frame calls. Each records its call.
#include "commands/cmdseams.h"

#include "commands/seams.h"
#include "engine/seamlog.h"

// SEAM: see cmdseams.h.
void EdtRefreshPrefixList()
{
    EngSeamRecord("EdtRefreshPrefixList");
}

WFILE* g_pEdtSeamReadClip = nullptr;

WFILE* EdtOpenClipForRead()
{
    EngSeamRecord("EdtOpenClipForRead", g_pEdtSeamReadClip != nullptr);
    return g_pEdtSeamReadClip;
}

