// exitseams.cpp: recording stand-ins for the exit's routines of the application core that are
// not built yet.
#include "core/exitseams.h"

#include "engine/seamlog.h"

#include <cstring>

APPEXITSETTINGS g_appExitSettings{kSaveWorkspaceAlways, ""};

// SEAM: the start-up task builds the path from the language's "VBA Macro Folder" value and
// the macro file's name; the VBA host is absent, so nothing asks for it but the exit.
void AppGetVbaMacroPath(LPSTR pszPath, DWORD cb)
{
    EngSeamRecord("AppGetVbaMacroPath");
    if (cb == 0)
        return;
    std::strncpy(pszPath, g_appExitSettings.szVbaMacroPath, cb - 1);
    pszPath[cb - 1] = '\0';
}

// SEAM: the object layer writes the global macro document's project into the macro file; the
// host layer keeps no project in a file, and the call is only recorded.
BOOL VbaSaveGlobalMacroDoc(CVbaGlobalDoc* /*pMacroDoc*/, LPCSTR /*pszPath*/)
{
    EngSeamRecord("VbaSaveGlobalMacroDoc");
    return TRUE;
}

// SEAM: the automation layer's dispatch driver; none is made until automation is built.
void AppReleaseDispatchDriver(void** ppDriver)
{
    EngSeamRecord("AppReleaseDispatchDriver");
    *ppDriver = nullptr;
}
