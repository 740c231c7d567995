// webimportseams.cpp: stand-in for the HTML importer.
#include "files/webimportseams.h"

#include "engine/seamlog.h"

// SEAM: see webimportseams.h.
int WebImportHTML(WFILE* /*pSource*/, WFILE* /*pDest*/, LPCSTR /*pszName*/)
{
    EngSeamRecord("WebImportHTML");
    return 0;
}
