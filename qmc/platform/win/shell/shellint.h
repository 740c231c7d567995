// shellint.h: declarations shared inside the shell namespace folder.
#pragma once

#include "platform/com/comtypes.h"

#include <string>
#include <vector>

// ---- shelldrop.cpp ----
// The drop target of the item at that path (a desktop entry with a command, or a link to a
// folder); E_NOINTERFACE for any other item.
HRESULT ShMakeDropTarget(const std::string& strPath, void** ppv);
// A data object offering the paths as CF_HDROP.
HRESULT ShMakeFileDataObject(const std::vector<std::string>& paths, void** ppv);
