// helpquitseams.h: telling the help viewer that a help file the program opened is no longer
// wanted, until the object layer's help service is built.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// SEAM: the object layer's help service will format the file name (the pattern's %s is the
// language code), find the viewer showing it and tell it to quit with hWndOwner as owner. The
// stand-in records its call and keeps the patterns in the order they were asked for.
void SysQuitHelpFiles(HWND hWndOwner, LPCSTR pszPattern);
// The patterns SysQuitHelpFiles was given since the last clear, oldest first (tests read it).
std::vector<std::string>& SysHelpQuitLog();
