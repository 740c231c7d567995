// loadseams.cpp: stand-ins for the file layer's loaders, watched-file data and what the document
// loader asks about its file.
#include "files/loadseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wio/wio.h"

#include <cstring>

namespace {
constexpr int kMaxPathBytes = 4096;
}  // namespace

FILLOADSEAMS g_filLoadSeams{};

// SEAM: see loadseams.h.
int FilConvertLoad(WFILE* /*pFile*/, DWORD dwFlags, const CHARMAP* /*pMap*/)
{
    EngSeamRecord("FilConvertLoad", LONG(dwFlags));
    return g_filLoadSeams.nConvertError;
}

// SEAM: see loadseams.h.
int FilLoadOpenFile(WFILE* /*pFile*/, DWORD dwFlags)
{
    EngSeamRecord("FilLoadOpenFile", LONG(dwFlags));
    return g_filLoadSeams.nOpenFileLoad;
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

// SEAM: see loadseams.h.
BOOL FilSameFileName(const QMFNAME* pA, const QMFNAME* pB)
{
    char szA[kMaxPathBytes];
    char szB[kMaxPathBytes];
    if (WioQMFNameToAnsi(pA, szA, sizeof szA) == 0 || WioQMFNameToAnsi(pB, szB, sizeof szB) == 0)
        return FALSE;
    return std::strcmp(szA, szB) == 0 ? TRUE : FALSE;
}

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
