// dataroutines.cpp: the stream read over a code reader, the font and style packet table, and the
// digit and address helpers.
#include "commands/dataroutines.h"

#include "engine/adoption.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfximport.h"
#include "engine/stylepackets.h"
#include "engine/pfxidmap.h"
#include "engine/readers.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

// Moves bytes, packets and typed text between a caller's buffers, a code reader and the current
// document's prefix area. The text helpers work on the caller's strings alone, while the packet
// routines share g_eng's prefix area and an id map. The import runs in two passes: packets are
// copied first, filling the map from file ids to document ids, and only then are the references
// inside them renumbered, since a packet may name one copied after it.
DWORD EdtReadStream(CODEREADER* pReader, DWORD cb, BYTE* pDst)
{
    DWORD cbDone = 0;
    while (cbDone < cb) {
        const bool fInChunk = pReader->pEnd != nullptr && pReader->pCur >= pReader->pBase && pReader->pCur < pReader->pEnd;
        if (!fInChunk) {
            if (EngReaderReopen(pReader, LONG(EngReaderOffset(pReader))) < 0)
                break;
            // A reopen can succeed and still give an empty chunk; without this check n would be 0
            // and the loop would never end.
            if (pReader->pEnd == nullptr || pReader->pCur >= pReader->pEnd)
                break;
        }
        // Bounded by the request and the chunk: with 100 bytes wanted and 30 left here, 30 are
        // copied and the next turn asks for 70.
        const DWORD n = std::min<DWORD>(cb - cbDone, DWORD(pReader->pEnd - pReader->pCur));
        std::memcpy(pDst + cbDone, pReader->pCur, n);
        pReader->pCur += n;
        cbDone += n;
    }
    return cbDone;
}

PFXIDMAP* EdtFontStylePacketTable()
{
    PFXIDMAP* pMap = EngSmallTableAlloc(kEdtFontStyleTableRoom);
    if (pMap == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return nullptr;
    }
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return pMap;
    for (BYTE bType : kEdtFontStyleTypes) {
        // Each search resumes one past the last id found. Map entries hold 16-bit ids, so a larger
        // id ends the walk for this type.
        for (DWORD dwId = getPrefix(pArea, bType, 0); dwId != 0 && dwId <= 0xFFFF; dwId = getPrefix(pArea, bType, dwId + 1)) {
            // A negative answer counts as no flags; cast directly, -1 would become 0xFFFF.
            const WORD wFlags = WORD(std::max(getPrefixFlags(pArea, dwId), 0));
            if (PfxIdMapAdd(&pMap, WORD(dwId), WORD(dwId), wFlags) != 0)
                return nullptr;   // the table is freed and notice 1 queued
        }
    }
    return pMap;
}

BOOL EdtParseDigits(LPCWSTR16* ppwz, WORD* pwValue)
{
    *pwValue = 0;
    LPCWSTR16 p = *ppwz;
    if (p == nullptr)
        return TRUE;
    bool fDigit = false;
    // The value is cut to 16 bits at each digit, so "70000" reads as 4464 and still counts as
    // digits read.
    for (; *p >= '0' && *p <= '9'; ++p) {
        *pwValue = WORD(*pwValue * 10 + (*p - '0'));
        fDigit = true;
    }
    *ppwz = p;
    return fDigit ? FALSE : TRUE;
}

BOOL EdtAddressHasTwoSpaces(LPCWSTR16 pwz)
{
    if (pwz == nullptr || pwz[0] == 0)
        return FALSE;
    int cSpaces = 0;
    // The first character is skipped and the spaces need not be adjacent: "a b c" answers TRUE, "
    // a b" FALSE.
    for (LPCWSTR16 p = pwz + 1; *p != 0; ++p) {
        if (*p == ' ' && ++cSpaces == 2)
            return TRUE;
    }
    return FALSE;
}

BOOL EdtSlashAddress(LPWSTR16 pwz)
{
    BOOL fChanged = FALSE;
    for (LPWSTR16 p = pwz; p != nullptr && *p != 0; ++p) {
        if (*p == '\\') {
            *p = '/';
            fChanged = TRUE;
        }
    }
    return fChanged;
}

namespace {

bool ImportTypePasses(const EDTIMPORT& what, int nType)
{
    if (what.pbTypes == nullptr)
        return true;
    for (UINT i = 0; i < what.cTypes; ++i) {
        if (what.pbTypes[i] == nType)
            return true;
    }
    return false;
}

// A file packet that has hidden uses only.
bool ImportPacketHidden(WFILE* pFile, DWORD dwId)
{
    return getFilePrefixCount(pFile, dwId) == 0 && getFileHiddenPrefixCount(pFile, dwId) > 0;
}

inline constexpr int kImportRetiredType = 46;
inline constexpr BYTE kImportWantedFlag = 0x08;
// The copier's counting mode that copies without renumbering: the references are renumbered
// once every packet is mapped.
inline constexpr int kImportCopyOnly = 1;

} // namespace

int EdtImportFilePackets(WFILE* pFile, const EDTIMPORT& what, PFXIDMAP** ppMap, DWORD* pdwOptions)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pFile == nullptr || pArea == nullptr)
        return 0;
    if (*ppMap == nullptr)
        *ppMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    if (*ppMap == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 0;
    }
    // Entries the caller's map already held lie below this index and are not renumbered again.
    const WORD iFirstNew = *ppMap != nullptr ? (*ppMap)->wUsed : 0;
    if (what.pwWanted != nullptr) {
        // A wanted list bypasses both the type filter and the hidden test.
        for (UINT i = 0; i < what.cWanted; ++i) {
            const WORD wNew = PfxCopyFilePacket(pFile, what.pwWanted[i], kImportCopyOnly, ppMap, pdwOptions, FALSE);
            if (wNew != 0)
                (void)setPrefixFlags(pArea, wNew, getPrefixFlags(pArea, wNew) | kImportWantedFlag);
        }
    } else {
        // 255 asks for packets of any type; the type filter is applied to each one below.
        for (DWORD dwId = getFilePrefix(pFile, 255, 0); dwId != 0 && dwId <= 0xFFFF; dwId = getFilePrefix(pFile, 255, dwId + 1)) {
            const int nType = getFilePrefixType(pFile, dwId);
            if (nType == kImportRetiredType || !ImportTypePasses(what, nType))
                continue;
            const bool fHidden = ImportPacketHidden(pFile, dwId);
            if (fHidden && !what.fHidden)
                continue;
            (void)PfxCopyFilePacket(pFile, WORD(dwId), kImportCopyOnly, ppMap, pdwOptions, fHidden ? TRUE : FALSE);
        }
    }
    // Renumbering may import packets the new ones name, which join the map behind them: only the
    // entries this import made are walked, from the last back.
    const WORD iEnd = *ppMap != nullptr ? (*ppMap)->wUsed : 0;
    // iEnd is taken before the walk, so entries added during it are not visited: with iFirstNew 3
    // and iEnd 6, entries 5, 4 and 3 are handled. The map pointer is read anew each turn because
    // the adoption is handed its address and may change it.
    for (WORD i = iEnd; i > iFirstNew && *ppMap != nullptr; --i) {
        const WORD wNew = PfxIdMapEntries(*ppMap)[i - 1].wTo;
        (void)EngAdoptPacketText(pFile, wNew, nullptr, ppMap, pdwOptions);
        if (getPrefixType(pArea, wNew) == kPfxStyleType)
            PfxCacheRefresh(wNew);
    }
    g_eng.redraw.flags |= kRedrawWhole;
    // Read only after both passes, as each is given the same options word.
    return (*pdwOptions & kPfxImportSaidKeep) != 0 ? kEdtImportKept : kEdtImportDone;
}
