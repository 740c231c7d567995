// charmapping.cpp: the document's character map kept outside it: writing the map to a map file,
// reading and checking map files, and the two queries about maps.
#include "commands/charmapping.h"

#include "core/charmap.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/notices.h"
#include "merge/seams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr BYTE kMapSignature[4] = {0xFF, 'Q', 'M', 'C'};
constexpr WORD kMapNoticeNoMemory = 1;
constexpr WORD kMapNoticeReadFailed = 25;
constexpr WORD kMapNoticeWriteFailed = 26;
constexpr WORD kMapNoticeSizeMismatch = 20481;
constexpr DWORD kMapModeCreateWrite = kWioRead | kWioWrite | kWioCreate | kWioTruncate;   // 1035
constexpr LONG kMapSizeSlack = 512;
constexpr const char16_t kBuiltInName[] = u"US ASCII";
constexpr LONG kMapOffName = 3;
constexpr LONG kMapOffTable = 5;

const WCHAR16* MapBuiltInName()
{
    static_assert(sizeof(char16_t) == sizeof(WCHAR16));
    return reinterpret_cast<const WCHAR16*>(kBuiltInName);
}

// The name of a checked map packet, its terminator included.
std::vector<WCHAR16> MapPacketName(const BYTE* p)
{
    std::vector<WCHAR16> name;
    for (LONG off = kEdtMapNameAt;; off += 2) {
        name.push_back(WdsGetU16(p + off));
        if (name.back() == 0)
            return name;
    }
}

// The document's packet 6 read whole (PfxReadWholePacket); false for none, or one that cannot
// be read.
bool MapReadPacket(PFXAREA* pArea, DWORD dwId, std::vector<BYTE>* pBytes)
{
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(pArea, dwId, &cb);
    if (p == nullptr)
        return false;
    pBytes->assign(p, p + cb);
    EngHeapFree(p);
    return true;
}

} // namespace

bool EdtMapPacketValid(const BYTE* p, LONG cb)
{
    if (p == nullptr || cb < kEdtMapNameAt + 2)
        return false;
    const LONG cbTotal = WdsGetU16(p);
    if (cbTotal > cb || cbTotal < kEdtMapNameAt + 2 || WdsGetU16(p + kMapOffName) != kEdtMapNameAt)
        return false;
    LONG off = kEdtMapNameAt;
    while (off + 2 <= cbTotal && WdsGetU16(p + off) != 0)
        off += 2;
    if (off + 2 > cbTotal)
        return false;   // no terminator inside the packet
    const LONG offTable = WdsGetU16(p + kMapOffTable);
    return offTable >= off + 2 && offTable + kCharMapPacketTable <= cbTotal;
}

int EdtOpenMapFile(const QMFNAME* pName, WFILE** ppFile)
{
    *ppFile = nullptr;
    WFILE* pFile = pName != nullptr ? wopen(pName, kWioRead) : nullptr;
    if (pFile == nullptr)
        return kEdtMapErrNotOpened;
    BYTE ab[kEdtMapHeaderBytes] = {};
    int nError = 0;
    if (wread(pFile, ab, kEdtMapHeaderBytes) != LONG(kEdtMapHeaderBytes))
        nError = kEdtMapErrHeader;
    else if (!std::equal(std::begin(kMapSignature), std::end(kMapSignature), ab))
        nError = kEdtMapErrSignature;
    else if (ab[8] != kEdtMapProduct || ab[9] != kEdtMapFileType || ab[10] != 0 || ab[11] != 0)
        nError = kEdtMapErrType;
    else if (const DWORD dwData = WdsGetU32(ab + 4); dwData > DWORD(wfsize(pFile)) || wseek(pFile, LONG(dwData), 0) < 0)
        nError = kEdtMapErrHeader;
    if (nError != 0) {
        (void)wclose(pFile);
        return nError;
    }
    *ppFile = pFile;
    return 0;
}

bool EdtMappingBlocked()
{
    return g_eng.doc.wContextKind != 0 || MrgState() != 0;
}

int CreateMapFileState(CQMToken* pToken)
{
    return pToken->m_cParams > 0 && pToken->HasParam(0) && pToken->ParamIsFileName(0) ? 0 : 1;
}

int CreateMapFile(CQMToken* pToken)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || EdtMappingBlocked() || CreateMapFileState(pToken) != 0)
        return 0;
    const DWORD dwId = getPrefix(pArea, kCharMapPacketType, 0);
    if (dwId == 0)
        return 0;   // the built-in map lives in no file
    if (getPrefixSize(pArea, dwId) < 1) {
        (void)EngQueueNoticeCode(kMapNoticeNoMemory);
        return 0;
    }
    // The packet is read before the file is made, so a packet that cannot be read leaves no file.
    std::vector<BYTE> bytes;
    if (!MapReadPacket(pArea, dwId, &bytes)) {
        (void)EngQueueNoticeCode(kMapNoticeReadFailed);
        return 0;
    }
    WFILE* pFile = wopen(static_cast<const QMFNAME*>(pToken->ParamPointer(0)), kMapModeCreateWrite);
    if (pFile == nullptr) {
        (void)EngQueueNoticeCode(kEdtMapErrNotOpened);
        return 0;
    }
    BYTE abHeader[kEdtMapHeaderBytes] = {};
    std::copy(std::begin(kMapSignature), std::end(kMapSignature), abHeader);
    WdsPutU32(abHeader + 4, kEdtMapHeaderBytes);
    abHeader[8] = kEdtMapProduct;
    abHeader[9] = kEdtMapFileType;
    const bool fWritten = wwrite(pFile, abHeader, kEdtMapHeaderBytes) == LONG(kEdtMapHeaderBytes) &&
                          wwrite(pFile, bytes.data(), DWORD(bytes.size())) == LONG(bytes.size());
    if (wclose(pFile) != 0 || !fWritten)
        (void)EngQueueNoticeCode(kMapNoticeWriteFailed);
    return 0;
}

TOKENPARAM* EdtMapNamesQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || g_eng.pText == nullptr || EdtMappingBlocked())
        return nullptr;
    std::vector<WCHAR16> name(MapBuiltInName(), MapBuiltInName() + std::size(kBuiltInName));
    if (const DWORD dwId = getPrefix(pArea, kCharMapPacketType, 0); dwId != 0) {
        std::vector<BYTE> bytes;
        if (!MapReadPacket(pArea, dwId, &bytes) || !EdtMapPacketValid(bytes.data(), LONG(bytes.size())))
            return nullptr;
        name = MapPacketName(bytes.data());
    }
    const LONG lSize = LONG(EngTextLength()) + diskPrefixSize(pArea) + kMapSizeSlack;
    TOKENPARAM* pCells = EngParamCells(3, pnCount);
    if (pCells == nullptr || pCells[0].SetString(MapBuiltInName(), 0) == 0 || pCells[1].SetString(name.data(), 0) == 0) {
        EngParamArrayFree(pCells);
        *pnCount = 0;
        (void)EngQueueNoticeCode(kMapNoticeNoMemory);
        return nullptr;
    }
    (void)pCells[2].SetTypeF(lSize, 0);
    return pCells;
}

TOKENPARAM* EdtMapFileNameQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (EdtMappingBlocked() || pArgs == nullptr || nArgs < 1 || pArgs[0].dwType != kTpFileName)
        return nullptr;
    WFILE* pFile = nullptr;
    if (const int nError = EdtOpenMapFile(static_cast<const QMFNAME*>(pArgs[0].GetPointer()), &pFile); nError != 0) {
        (void)EngQueueNoticeCode(WORD(nError));
        return nullptr;
    }
    std::vector<BYTE> bytes(kEdtMapPacketMax, 0);
    const LONG cbRead = wread(pFile, bytes.data(), DWORD(bytes.size()));
    (void)wclose(pFile);
    if (cbRead < 2 || WdsGetU16(bytes.data()) != cbRead) {
        (void)EngQueueNoticeCode(kMapNoticeSizeMismatch);
        return nullptr;
    }
    if (!EdtMapPacketValid(bytes.data(), cbRead)) {
        (void)EngQueueNoticeCode(kEdtMapErrDamaged);
        return nullptr;
    }
    const std::vector<WCHAR16> name = MapPacketName(bytes.data());
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr && pCells[0].SetString(name.data(), 0) == 0) {
        EngParamArrayFree(pCells);
        *pnCount = 0;
        return nullptr;
    }
    return pCells;
}
