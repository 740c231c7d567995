// loaders.cpp: the converted and plain-text loaders of the document open, and the marks the
// opens leave on a file record for the document loader.
#include "files/loaders.h"

#include "engine/docload.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/styletemplates.h"
#include "engine/watchedfiles.h"
#include "files/convopen.h"
#include "files/docfiles.h"
#include "files/loadcmds.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>

namespace {

// The most of a template's text read for its setting codes: far more than the regional settings'
// codes and a page definition take.
constexpr DWORD kSettingsReadMax = 16384;

// A native file loaded whole into the current document: its prefix (every packet read now,
// since the file may go after the load) and its text.
int LoadWhole(WFILE* pFile, DWORD dwFlags)
{
    if (wseek(pFile, 0, 0) < 0)
        return kEngLoadErrDamaged;
    DWORD dwLoad = dwFlags & ~kEngLoadOnDemand;
    if (const int n = EngLoadDocumentFile(pFile, /*ppCharMap=*/nullptr, &dwLoad); n != 0)
        return n;
    return EngLoadDocumentText(pFile);
}

// The file's format: as an open marked it, else what its first bytes show (plain text with its
// line ends).
int FormatOf(WFILE* pFile)
{
    if (pFile->wSourceFormat != 0)
        return pFile->wSourceFormat;
    BYTE ab[kWcvtDetectBytes];
    const LONG lPos = wtell(pFile);
    const LONG cb = wseek(pFile, 0, 0) == 0 ? wread(pFile, ab, sizeof ab) : -1;
    (void)wseek(pFile, lPos, 0);
    const int nCode = cb > 0 ? WcvtDetectBufferFormat(ab, UINT(cb), nullptr) : kWcvtUnknown;
    return nCode == kFilFmtText ? kFilFmtTextLines : nCode;
}

// The file converted as nCode into a temporary native file, loaded whole and closed.
int ConvertAndLoad(WFILE* pFile, int nCode, DWORD dwFlags)
{
    char szPath[kFilPathMax] = {};
    if (const QMFNAME* pName = wfilename(pFile); pName != nullptr)
        (void)WioQMFNameToAnsi(pName, szPath, sizeof szPath);
    int nError = 0;
    // A retrieve merges the file into a document in use, whose settings stay.
    const bool fOwnDocument = (dwFlags & (kEngLoadRetrieve | kFilLoadRetrieve)) == 0 && g_eng.fRetrieving == 0;
    WFILE* pTemp = FilConvertIntoTemp(pFile, nCode, szPath, &nError, fOwnDocument);
    if (pTemp == nullptr)
        return nError != 0 ? nError : kFilNoticeCannotConvert;
    const int nResult = LoadWhole(pTemp, dwFlags);
    wclose(pTemp);
    return nResult;
}

}  // namespace

int FilConvertLoad(WFILE* pFile, DWORD dwFlags, const CHARMAP* /*pMap*/)
{
    if (pFile == nullptr)
        return kEngLoadErrDamaged;
    if (WioHasQMCHeader(pFile))
        return LoadWhole(pFile, dwFlags);
    return ConvertAndLoad(pFile, FormatOf(pFile), dwFlags);
}

int FilPlainTextLoad(WFILE* pFile, DWORD dwFlags, const CHARMAP* /*pMap*/)
{
    if (pFile == nullptr)
        return kEngLoadErrDamaged;
    if (WioHasQMCHeader(pFile))
        return LoadWhole(pFile, dwFlags);
    const int nCode = pFile->wSourceFormat == kFilFmtText ? kFilFmtText : kFilFmtTextLines;
    return ConvertAndLoad(pFile, nCode, dwFlags);
}

int FilSourceFormatCode(WFILE* pFile)
{
    return pFile != nullptr ? pFile->wSourceFormat : 0;
}

BOOL FilIsTemplateFile(WFILE* pFile)
{
    return pFile != nullptr && pFile->bTemplate ? TRUE : FALSE;
}

std::vector<BYTE> FilDefaultTemplateSettings()
{
    // The template's initial codes, as far as they run in setting codes (a damaged code ends them).
    std::vector<BYTE> codes = PfxTemplateInitialCodes(kPfxTemplateDefault);
    codes.resize(EngTemplateSettingCodesSize(codes.data(), codes.size()));
    if (!codes.empty())
        return codes;
    // A template of an older make keeps its first settings as the first codes of its text.
    WFILE* pFile = EngDocSlotTable()[kEngSlotDefault].pFile;
    if (pFile == nullptr || !WioHasQMCHeader(pFile))
        return codes;
    const LONG lPos = wtell(pFile);
    const LONG lSize = wfsize(pFile);
    BYTE ab[4];
    if (lPos >= 0 && lSize > 0 && wseek(pFile, kQmcOffDocArea, 0) >= 0 && wread(pFile, ab, 4) == 4) {
        const DWORD dwArea = WdsGetU32(ab);
        if (dwArea >= DWORD(kQmcHeaderSize) && dwArea < DWORD(lSize)) {
            codes.resize(std::min(DWORD(lSize) - dwArea, kSettingsReadMax));
            const LONG cbRead = wseek(pFile, LONG(dwArea), 0) >= 0 ? wread(pFile, codes.data(), DWORD(codes.size())) : -1;
            codes.resize(cbRead > 0 ? EngTemplateSettingCodesSize(codes.data(), size_t(cbRead)) : 0);
        }
    }
    (void)wseek(pFile, lPos, 0);
    return codes;
}
