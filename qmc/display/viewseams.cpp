// viewseams.cpp: stand-in for the engine document behind a view.
#include "display/viewseams.h"

BYTE g_bDspSeamDocModified = 0;

BYTE DspDocModifiedBits(const CDocument* pDoc)
{
    return pDoc != nullptr ? g_bDspSeamDocModified : 0;
}
