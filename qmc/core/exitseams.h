// exitseams.h: the "Save Workspace" setting that the exit reads (the Environment reader fills
// it), and stand-ins for the exit's routines whose own work is not built yet: the global macro
// document's save and the dispatch driver. Each stand-in records its call in the seam log, so the
// order of the exit can be checked.
#pragma once

#include "core/exitsettings.h"
#include "platform/win/wintypes.h"

class CVbaGlobalDoc;

// The "Save Workspace" setting's record (g_appExitSettings) is in core/exitsettings.h.

// Saves the global macro document to that file; TRUE when it was written.
BOOL VbaSaveGlobalMacroDoc(CVbaGlobalDoc* pMacroDoc, LPCSTR pszPath);
// Releases the dispatch the driver holds and deletes the driver; *ppDriver becomes null.
void AppReleaseDispatchDriver(void** ppDriver);
