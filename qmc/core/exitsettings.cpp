// exitsettings.cpp: the "Save Workspace" setting's record.
#include "core/exitsettings.h"

APPEXITSETTINGS g_appExitSettings{kSaveWorkspaceAlways};
