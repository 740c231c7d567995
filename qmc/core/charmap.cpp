// charmap.cpp: character maps: the default map, building a map from its stored packet, and
// the translations between document codes and program characters in both directions.
#include "core/charmap.h"

#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Codes 1 to 32 of the default map; 33 to 126 map to themselves and 127 to the same character
// as 10.
constexpr WCHAR16 kDefaultLow[33] = {
    0x000, 0x123, 0x122, 0x125, 0x124, 0x11F, 0x11E, 0x11B, 0x121, 0x11D, 0x14D,
    0x14C,  0x127, 0x126, 0x12D, 0x129, 0x128, 0x12F, 0x12B, 0x131, 0x139, 0x138,
    0x151,  0x150, 0x153, 0x152, 0x13F, 0x13E, 0x147, 0x146, 0x143, 0x149, 0x117,
};
constexpr WCHAR16 kDefaultDel = 0x14D;

// The packet's header must reach the table offset's two bytes.
constexpr LONG kPacketHeaderSize = kCharMapPacketOffset + 2;
// The table offset is 16 bits, so no map reads beyond this many bytes of its packet.
constexpr LONG kPacketMaxUsed = 0xFFFF + kCharMapPacketTable;

// Double-byte codes: the first code of the set-arithmetic range, the high bytes of the 8-bit
// and extra ranges, and the first character set of each kind.
constexpr WORD kDbcsCodeBase = 0x0301;
constexpr BYTE kDbcsHighSingle = 1;      // code 0x01xx: the character 0x00xx
constexpr BYTE kDbcsHighExtra = 2;       // code 0x02xx: the character 0x0AFF + xx
constexpr WORD kDbcsExtraCharBase = 0x0AFF;
constexpr BYTE kDbcsExtraSet = 0x0B;
constexpr BYTE kDbcsLastSet = 0xDF;

struct DBCSKIND {
    BYTE bKind;
    BYTE bFirstSet;
    BYTE bLastSet;
};
constexpr DBCSKIND kDbcsKinds[] = {
    {kCharMapKindJapanese, 0x24, 0x52},
    {kCharMapKindKorean, 0x53, 0x81},
    {kCharMapKindSimpChinese, 0x82, 0xA4},
    {kCharMapKindTradChinese, 0xA5, kDbcsLastSet},
};

const DBCSKIND* DbcsKind(BYTE bKind)
{
    for (const DBCSKIND& k : kDbcsKinds) {
        if (k.bKind == bKind)
            return &k;
    }
    return nullptr;
}

bool IsDoubleByte(const CHARMAP* pMap)
{
    return (pMap->bKind & kCharMapDoubleByte) != 0;
}

void SetKind(CHARMAP* pMap, BYTE bKind)
{
    pMap->bKind = bKind;
    pMap->wWidth = (bKind & kCharMapDoubleByte) != 0 ? 2 : 1;
}

// The reverse table from the forward table. A stable sort keeps the codes of a character that
// occurs twice in ascending order, so a lookup answers the lower one.
void BuildReverse(CHARMAP* pMap)
{
    for (int i = 0; i < kCharMapCodes; ++i)
        pMap->aReverse[i] = {pMap->awForward[i], static_cast<WORD>(i)};
    std::stable_sort(std::begin(pMap->aReverse), std::end(pMap->aReverse),
                     [](const CHARMAPPAIR& a, const CHARMAPPAIR& b) { return a.wChar < b.wChar; });
}

WCHAR16 DbcsToChar(BYTE bKind, WORD wCode)
{
    const BYTE h = static_cast<BYTE>(wCode >> 8);
    const BYTE l = static_cast<BYTE>(wCode);
    if (h == kDbcsHighSingle)
        return l;
    if (h == kDbcsHighExtra)
        return static_cast<WCHAR16>(kDbcsExtraCharBase + l);
    const DBCSKIND* pKind = DbcsKind(bKind);
    if (pKind == nullptr)
        return kCharMapUnknownChar;
    // Codes run through 94 x 94 rows of two 7-bit bytes; two code rows make one character set
    // of 188 characters, the odd row taking the upper half of the set (hence the 0x7F).
    DWORD v = static_cast<DWORD>(wCode) - kDbcsCodeBase;
    if ((v & 0x100) != 0)
        v += 0x7F;
    v = ((((v >> 8) & 0xFF) >> 1) << 8) | (v & 0xFF);
    return static_cast<WCHAR16>(v + (static_cast<DWORD>(pKind->bFirstSet) << 8));
}

WORD DbcsFromChar(BYTE bKind, WCHAR16 wChar)
{
    const BYTE h = static_cast<BYTE>(wChar >> 8);
    const BYTE l = static_cast<BYTE>(wChar);
    if (h == 0)
        return l >= 0x21 && l <= 0x7F ? static_cast<WORD>((kDbcsHighSingle << 8) + l) : 0;
    if (h == kDbcsExtraSet)
        return static_cast<WORD>((kDbcsHighExtra << 8) + 1 + l);
    if (h > kDbcsLastSet || l == 0xFE || l == 0xFF)
        return 0;
    const DBCSKIND* pKind = DbcsKind(bKind);
    if (pKind == nullptr || h < pKind->bFirstSet || h > pKind->bLastSet)
        return 0;
    const DWORD dwSet = static_cast<DWORD>(h - pKind->bFirstSet);
    DWORD v = (((dwSet * 2) & 0xFF) << 8) | l;
    v += kDbcsCodeBase;
    if ((v & 0xFF) > 0x7F)
        v += 0x81;
    return static_cast<WORD>(v);
}

}  // namespace

void SysCharMapSetDefault(CHARMAP* pMap)
{
    SetKind(pMap, 0);
    for (int i = 0; i < kCharMapCodes; ++i)
        pMap->awForward[i] = i < 33 ? kDefaultLow[i] : static_cast<WCHAR16>(i);
    pMap->awForward[kCharMapCodes - 1] = kDefaultDel;
    BuildReverse(pMap);
}

CHARMAP* SysCharMapNewDefault()
{
    auto* pMap = static_cast<CHARMAP*>(wmalloc(sizeof(CHARMAP)));
    if (pMap != nullptr)
        SysCharMapSetDefault(pMap);
    return pMap;
}

CHARMAP* SysCharMapAlloc(CHARMAP** ppMap)
{
    auto* pMap = static_cast<CHARMAP*>(wmalloc(sizeof(CHARMAP)));
    if (pMap != nullptr)
        std::memset(pMap, 0, sizeof(CHARMAP));
    *ppMap = pMap;
    return pMap;
}

void SysCharMapFree(CHARMAP* pMap)
{
    wfree(pMap);
}

BOOL SysCharMapBuild(CHARMAP* pMap, const BYTE* pPacket, LONG cbPacket)
{
    if (pPacket == nullptr || cbPacket < kPacketHeaderSize) {
        SysCharMapSetDefault(pMap);
        return FALSE;
    }
    const LONG lTable = pPacket[kCharMapPacketOffset] | (pPacket[kCharMapPacketOffset + 1] << 8);
    if (lTable + kCharMapPacketTable > cbPacket) {
        SysCharMapSetDefault(pMap);
        return FALSE;
    }
    // The stored table starts at code 1; its last entry (code 128) has no forward entry.
    const BYTE* pTable = pPacket + lTable;
    pMap->awForward[0] = 0;
    for (int i = 1; i < kCharMapCodes; ++i)
        pMap->awForward[i] = static_cast<WCHAR16>(pTable[2 * (i - 1)] | (pTable[2 * (i - 1) + 1] << 8));
    BuildReverse(pMap);
    SetKind(pMap, pPacket[kCharMapPacketKind]);
    return TRUE;
}

int SysCharMapRead(WFILE* pFile, CHARMAP* pMap)
{
    const DWORD dwId = getFilePrefix(pFile, kCharMapPacketType, 0);
    if (dwId == 0) {
        SysCharMapSetDefault(pMap);
        return 0;
    }
    const LONG cbPacket = getFilePrefixSize(pFile, dwId);
    if (cbPacket < 0) {
        SysCharMapSetDefault(pMap);
        return 1;
    }
    // Bytes past the furthest table a 16-bit offset can name are never used.
    const LONG cbRead = std::min(cbPacket, kPacketMaxUsed);
    auto* pBuffer = static_cast<BYTE*>(wmalloc(cbRead > 0 ? static_cast<size_t>(cbRead) : 1));
    if (pBuffer == nullptr) {
        SysCharMapSetDefault(pMap);
        return 1;
    }
    int nResult = 1;
    if (readFilePrefixData(pFile, dwId, 0, pBuffer, cbRead) == cbRead)
        nResult = SysCharMapBuild(pMap, pBuffer, cbRead) ? 0 : 1;
    else
        SysCharMapSetDefault(pMap);
    wfree(pBuffer);
    return nResult;
}

int SysCharMapEqual(const CHARMAP* pA, const CHARMAP* pB)
{
    if (pA->bKind != pB->bKind)
        return 0;
    if (pA->bKind > 1)
        return 1;
    return std::equal(std::begin(pA->awForward), std::end(pA->awForward), std::begin(pB->awForward)) ? 1 : 0;
}

WCHAR16 SysCharMapToChar(const CHARMAP* pMap, WORD wCode)
{
    if (IsDoubleByte(pMap))
        return DbcsToChar(pMap->bKind, wCode);
    const BYTE l = static_cast<BYTE>(wCode);
    if (l >= kCharMapCodes)
        return 0;
    return pMap->awForward[l];
}

WCHAR16 SysCharMapToCharChecked(const CHARMAP* pMap, WORD wCode)
{
    const BYTE l = static_cast<BYTE>(wCode);
    if (l == 0 || l >= kCharMapCodes)
        return 0;
    if (IsDoubleByte(pMap) && wCode < 0x100)
        return 0;
    return SysCharMapToChar(pMap, wCode);
}

WORD SysCharMapFromChar(const CHARMAP* pMap, WCHAR16 wChar)
{
    if (IsDoubleByte(pMap))
        return DbcsFromChar(pMap->bKind, wChar);
    const CHARMAPPAIR* pEnd = std::end(pMap->aReverse);
    const CHARMAPPAIR* p = std::lower_bound(std::begin(pMap->aReverse), pEnd, wChar,
                                            [](const CHARMAPPAIR& e, WCHAR16 c) { return e.wChar < c; });
    if (p == pEnd || p->wChar != wChar)
        return 0;
    return p->wCode;
}
