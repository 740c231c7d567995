// exitseams.h: stand-ins for the application-core routines and settings that the program's
// exit uses and whose own work is not built yet: the "Save Workspace" setting, the VBA macro
// file and the dispatch driver. Each records its call in the seam log, so the order of the exit
// can be checked.
#pragma once

#include "platform/win/wintypes.h"

class CVbaGlobalDoc;

// "Save Workspace": 0 save the workspace at exit without asking, 1 never, 2 ask.
inline constexpr WORD kSaveWorkspaceAlways = 0;
inline constexpr WORD kSaveWorkspaceNever = 1;
inline constexpr WORD kSaveWorkspaceAsk = 2;

// The settings the exit reads, as the settings layer will keep them; tests set them.
struct APPEXITSETTINGS {
    WORD wSaveWorkspace;                // "Save Workspace", default 0
    char szVbaMacroPath[MAX_PATH];      // the VBA macro file's path, empty when none
};
extern APPEXITSETTINGS g_appExitSettings;

// The path of the VBA macro file into pszPath (cb bytes with the terminator); empty when none.
void AppGetVbaMacroPath(LPSTR pszPath, DWORD cb);
// Saves the global macro document to that file; TRUE when it was written.
BOOL VbaSaveGlobalMacroDoc(CVbaGlobalDoc* pMacroDoc, LPCSTR pszPath);
// Releases the dispatch the driver holds and deletes the driver; *ppDriver becomes null.
void AppReleaseDispatchDriver(void** ppDriver);
