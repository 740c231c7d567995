// websaveseams.cpp: the stand-ins of the HTML writer and the publish log (see websaveseams.h).
#include "files/websaveseams.h"

#include "engine/seamlog.h"

#include <cstring>

// SEAM: see websaveseams.h.
int WebSaveAsHTML(WFILE* /*pSource*/, WFILE* /*pTarget*/, LONG lOption, LPSTR /*pszName*/)
{
    EngSeamRecord("WebSaveAsHTML", lOption);
    return 0;
}

// SEAM: see websaveseams.h.
int WebLogWrite(LPCSTR pszText)
{
    EngSeamRecord("WebLogWrite", pszText != nullptr ? LONG(std::strlen(pszText)) : -1);
    return 0;
}
