// exitsettings.h: the "Save Workspace" setting that the exit reads, which the Environment reader
// fills and the commands' setting writers write back.
#pragma once

#include "platform/win/wintypes.h"

// "Save Workspace": 0 save the workspace at exit without asking, 1 never, 2 ask.
inline constexpr WORD kSaveWorkspaceAlways = 0;
inline constexpr WORD kSaveWorkspaceNever = 1;
inline constexpr WORD kSaveWorkspaceAsk = 2;

// The settings the exit reads.
struct APPEXITSETTINGS {
    WORD wSaveWorkspace;                // "Save Workspace", default 0
};
extern APPEXITSETTINGS g_appExitSettings;
