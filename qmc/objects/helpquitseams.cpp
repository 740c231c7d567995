// helpquitseams.cpp: the help files' quit request (see helpquitseams.h).
#include "objects/helpquitseams.h"

#include "engine/seamlog.h"

std::vector<std::string>& SysHelpQuitLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

// SEAM: see helpquitseams.h.
void SysQuitHelpFiles(HWND /*hWndOwner*/, LPCSTR pszPattern)
{
    EngSeamRecord("SysQuitHelpFiles");
    SysHelpQuitLog().emplace_back(pszPattern != nullptr ? pszPattern : "");
}
