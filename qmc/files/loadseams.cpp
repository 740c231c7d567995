// loadseams.cpp: stand-ins for the file layer's loaders and watched-file data.
#include "files/loadseams.h"

#include "engine/seamlog.h"

FILLOADSEAMS g_filLoadSeams{};

// SEAM: see loadseams.h.
int FilConvertLoad(WFILE* /*pFile*/, DWORD dwFlags, const CHARMAP* /*pMap*/)
{
    EngSeamRecord("FilConvertLoad", LONG(dwFlags));
    return g_filLoadSeams.nConvertError;
}

// SEAM: see loadseams.h.
int FilPlainTextLoad(WFILE* /*pFile*/, DWORD dwFlags, const CHARMAP* /*pMap*/)
{
    EngSeamRecord("FilPlainTextLoad", LONG(dwFlags));
    return g_filLoadSeams.nPlainTextError;
}

// SEAM: see loadseams.h.
void FilReloadWatchedData(int nMode)
{
    EngSeamRecord("FilReloadWatchedData", nMode);
}
