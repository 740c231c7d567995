// shellseams.cpp: the page display's blank-document answer.
#include "display/shellseams.h"

BOOL g_fDspSeamDocBlank = FALSE;

// SEAM: the display work will look at the current document's text, blocks, mode and
// modification flags; the stand-in answers what the test set.
BOOL DspIsDocumentBlank()
{
    return g_fDspSeamDocBlank;
}
