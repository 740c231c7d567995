// loadseams.cpp: stand-ins of the file layer's answers to the document loader (loadseams.h).
#include "files/loadseams.h"

FILLOADSEAMS g_filLoadSeams{};

// SEAM: see loadseams.h.
int FilSourceFormatCode(WFILE* /*pFile*/)
{
    return g_filLoadSeams.nSourceFormat;
}

// SEAM: see loadseams.h.
BOOL FilIsTemplateFile(WFILE* /*pFile*/)
{
    return g_filLoadSeams.fTemplate;
}
