// websaveseams.cpp: the stand-in of the HTML writer (see websaveseams.h).
#include "files/websaveseams.h"

#include "engine/seamlog.h"

// SEAM: see websaveseams.h.
int WebSaveAsHTML(WFILE* /*pSource*/, WFILE* /*pTarget*/, LONG lOption, LPSTR /*pszName*/)
{
    EngSeamRecord("WebSaveAsHTML", lOption);
    return 0;
}
