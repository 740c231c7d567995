// exitseams.cpp: recording stand-ins for the exit's routines of the application core that are
// not built yet.
#include "core/exitseams.h"

#include "engine/seamlog.h"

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
