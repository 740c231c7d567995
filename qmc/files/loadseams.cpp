// loadseams.cpp: stand-ins for the file layer's loaders, watched-file data and what the document
// loader asks about its file.
#include "files/loadseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wio/wio.h"
#include "platform/path.h"

#include <string>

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

BOOL FilSameFileName(const QMFNAME* pA, const QMFNAME* pB)
{
    char szA[kMaxPathBytes];
    char szB[kMaxPathBytes];
    if (pA == nullptr || pB == nullptr)
        return FALSE;
    if (WioQMFNameToAnsi(pA, szA, sizeof szA) == 0 || WioQMFNameToAnsi(pB, szB, sizeof szB) == 0)
        return FALSE;
    // Both completed against the current folder, "." and ".." worked out; then the file system's
    // own rule: names differing in anything, letter case included, name different files.
    const std::string strA = PathAbsolute(szA);
    const std::string strB = PathAbsolute(szB);
    if (strA.empty() || strB.empty())
        return FALSE;
    return strA == strB ? TRUE : FALSE;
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
