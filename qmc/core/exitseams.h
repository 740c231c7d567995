// exitseams.h: the "Save Workspace" setting that the exit reads (the Environment reader fills
// it), and stand-ins for the exit's routines whose own work is not built yet: the global macro
// document's save and the dispatch driver. Each stand-in records its call in the seam log, so the
// order of the exit can be checked.
#pragma once

#include "platform/win/wintypes.h"

class CVbaGlobalDoc;

// "Save Workspace": 0 save the workspace at exit without asking, 1 never, 2 ask.
inline constexpr WORD kSaveWorkspaceAlways = 0;
inline constexpr WORD kSaveWorkspaceNever = 1;
inline constexpr WORD kSaveWorkspaceAsk = 2;

// The settings the exit reads.
struct APPEXITSETTINGS {
    WORD wSaveWorkspace;                // "Save Workspace", default 0
};
extern APPEXITSETTINGS g_appExitSettings;

// Saves the global macro document to that file; TRUE when it was written.
BOOL VbaSaveGlobalMacroDoc(CVbaGlobalDoc* pMacroDoc, LPCSTR pszPath);
// Releases the dispatch the driver holds and deletes the driver; *ppDriver becomes null.
void AppReleaseDispatchDriver(void** ppDriver);
