// websaveseams.cpp: the stand-in of the publish log (see websaveseams.h).
#include "files/websaveseams.h"

#include "engine/seamlog.h"

#include <cstring>

// SEAM: see websaveseams.h.
int WebLogWrite(LPCSTR pszText)
{
    EngSeamRecord("WebLogWrite", pszText != nullptr ? LONG(std::strlen(pszText)) : -1);
    return 0;
}
