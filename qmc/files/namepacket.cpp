// namepacket.cpp: file names in prefix packets: the writer (index, long-name child or record,
// embedded copy) and the readers, from a prefix area and from a document file. Everything read
// from a packet comes from a file, so every count and length is checked against the packet's
// size before it is used.
#include "files/namepacket.h"

#include "platform/com/comalloc.h"
#include "platform/com/comobj.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/codepage.h"
#include "platform/win/filedirs.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

FILSHORTNAMEPROC g_pfnNpShortName = nullptr;   // null: GetShortPathNameA

constexpr LONG kNpEmbeddedNameBytes = 4;        // the name " " with its terminator
constexpr DWORD kNpEmbedBlock = 2048;           // the copy of an open source file
constexpr DWORD kNpCopyBlock = 1024;            // the copy of a named file
constexpr LONG kNpRecordHeadBytes = 10;         // 1, packet, type, S
constexpr LONG kNpShortCompareBytes = 256;
constexpr int kNpMaxChildDepth = 4;             // long-name children that name further children

size_t NpWideLen(const WCHAR16* pw)
{
    size_t n = 0;
    while (pw[n] != 0)
        ++n;
    return n;
}

WCHAR16 NpFoldAscii(WCHAR16 w)
{
    return w >= 'A' && w <= 'Z' ? WCHAR16(w + ('a' - 'A')) : w;
}

// Equal without regard to the case of the letters A to Z; other characters compare exactly.
bool NpSameIgnoringCase(const WCHAR16* a, const WCHAR16* b)
{
    for (;; ++a, ++b) {
        if (NpFoldAscii(*a) != NpFoldAscii(*b))
            return false;
        if (*a == 0)
            return true;
    }
}

// The display name of a namespace item, UTF-16, empty when the item gives none.
std::u16string NpItemDisplayName(const QMFNAME* pName)
{
    if (pName->pValue == nullptr)
        return {};
    LPOLESTR psz = nullptr;
    auto* pItem = static_cast<IMoniker*>(pName->pValue);
    if (FAILED(pItem->GetDisplayName(nullptr, nullptr, &psz)) || psz == nullptr)
        return {};
    std::u16string ws = psz;
    CoTaskMemFree(psz);
    return ws;
}

// A 16-bit text as packet bytes, low byte first, with its terminator.
std::vector<BYTE> NpTextBytes(const WCHAR16* pw, size_t cch)
{
    std::vector<BYTE> bytes(2 * (cch + 1), 0);
    for (size_t i = 0; i < cch; ++i)
        WdsPutU16(bytes.data() + 2 * i, pw[i]);
    return bytes;
}

bool NpWriteAll(PFXAREA* pArea, DWORD dwId, LONG lOffset, const std::vector<BYTE>& bytes)
{
    return bytes.empty() ||
           writePrefixData(pArea, dwId, lOffset, bytes.data(), LONG(bytes.size())) == LONG(bytes.size());
}

// A new packet whose id fits in the 16-bit index words, or 0.
DWORD NpNewPacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, LONG lSize)
{
    const DWORD dwId = newPrefix(pArea, bType, bFlags, lSize);
    if (dwId > 0xFFFF) {
        (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    return dwId;
}

void NpDiscard(PFXAREA* pArea, std::initializer_list<DWORD> ids)
{
    for (DWORD dwId : ids) {
        if (dwId != 0)
            (void)deleteSinglePrefix(pArea, dwId);
    }
}

// A packet's index as read from its data: the children and their tags.
struct NPINDEX {
    LONG cbIndex = 0;                         // 0 for a packet without an index
    std::vector<WORD> ids;
    std::vector<WORD> tags;
};

// Reads the index of a packet whose flags have 0x01. False when the index does not fit in the
// packet's lSize bytes or cannot be read.
template <typename READ>
bool NpReadIndex(READ read, LONG lSize, NPINDEX* pIndex)
{
    BYTE abCount[2];
    if (lSize < 2 || read(0, abCount, 2) != 2)
        return false;
    const LONG nCount = WdsGetU16(abCount);
    const LONG cbIndex = 2 + 4 * nCount;
    if (cbIndex > lSize)
        return false;
    std::vector<BYTE> raw(size_t(4 * nCount), 0);
    if (nCount > 0 && read(2, raw.data(), 4 * nCount) != 4 * nCount)
        return false;
    pIndex->cbIndex = cbIndex;
    for (LONG i = 0; i < nCount; ++i) {
        pIndex->ids.push_back(WdsGetU16(raw.data() + 2 * i));
        pIndex->tags.push_back(WdsGetU16(raw.data() + 2 * nCount + 2 * i));
    }
    return true;
}

bool NpReadAreaIndex(PFXAREA* pArea, DWORD dwId, LONG lSize, NPINDEX* pIndex)
{
    if ((getPrefixFlags(pArea, dwId) & kPfxFlagChildList) == 0)
        return true;
    return NpReadIndex([&](LONG lOff, void* pv, LONG cb) { return readPrefixData(pArea, dwId, lOff, pv, cb); }, lSize,
                     pIndex);
}

// The child of the index with the tag, or 0.
WORD NpChildTagged(const NPINDEX& index, WORD wTag)
{
    for (size_t i = 0; i < index.ids.size(); ++i) {
        if (index.tags[i] == wTag)
            return index.ids[i];
    }
    return 0;
}

// A new form-4 record holding cb bytes of text as one block of the heap: the record, the
// text, and two zero bytes that end a text read whole. A text cut short (fCut: the packet held
// more) has its last whole 16-bit unit set to 0 as well, so it ends within what was read.
QMFNAME* NpNewWideRecord(HANDLE hHeap, const BYTE* pText, LONG cb, bool fCut)
{
    const size_t cbText = size_t(cb) & ~size_t(1);
    auto* pBlock = static_cast<BYTE*>(HeapAlloc(hHeap, HEAP_ZERO_MEMORY, sizeof(QMFNAME) + cbText + 2));
    if (pBlock == nullptr)
        return nullptr;
    auto* pName = reinterpret_cast<QMFNAME*>(pBlock);
    WCHAR16* pw = reinterpret_cast<WCHAR16*>(pBlock + sizeof(QMFNAME));
    for (size_t i = 0; i < cbText / 2; ++i)
        pw[i] = WdsGetU16(pText + 2 * i);
    if (fCut && cbText >= 2)
        pw[cbText / 2 - 1] = 0;
    pName->wForm = kQmfnWide;
    pName->pValue = pw;
    pName->pAux = nullptr;
    return pName;
}

HANDLE NpHeap(HANDLE hHeap)
{
    return hHeap != nullptr ? hHeap : GetProcessHeap();
}

QMFNAME* NpLoadNamePacket(PFXAREA* pArea, DWORD dwPacket, int nMode, HANDLE hHeap, int nDepth)
{
    LONG lSize = getPrefixSize(pArea, dwPacket);
    if (lSize < 0)
        return nullptr;
    NPINDEX index;
    if (!NpReadAreaIndex(pArea, dwPacket, lSize, &index))
        return nullptr;                       // an index longer than its packet names nothing
    lSize -= index.cbIndex;
    if (nMode == kFilNameModeChild) {
        const WORD wChild = NpChildTagged(index, kFilNameTagLong);
        if (wChild != 0 && wChild != dwPacket && nDepth < kNpMaxChildDepth)
            return NpLoadNamePacket(pArea, wChild, kFilNameModeChild, hHeap, nDepth + 1);
    }
    const LONG cb = std::min(lSize, kFilNameLoadBytes);
    std::vector<BYTE> text(size_t(cb), 0);
    if (cb > 0 && readPrefixData(pArea, dwPacket, index.cbIndex, text.data(), cb) != cb)
        return nullptr;
    QMFNAME* pName = NpNewWideRecord(hHeap, text.data(), cb, lSize > cb);
    if (pName == nullptr || nMode != kFilNameModeRecord)
        return pName;
    QMFNAME* pLong = FilFindLongNameRecord(pArea, dwPacket, pName, nMode, hHeap);
    if (pLong == nullptr)
        return pName;
    HeapFree(hHeap, 0, pName);
    return pLong;
}

// What a long-name record says: 0 not this packet's, 1 this packet's and its short name matches
// (its long name in *ppLong), 2 stale (this packet's, another short name), -1 damaged.
int NpMatchRecord(PFXAREA* pArea, DWORD dwRecord, DWORD dwPacket, int nType, const WCHAR16* pwShort, HANDLE hHeap,
                QMFNAME** ppLong)
{
    const LONG lSize = getPrefixSize(pArea, dwRecord);
    BYTE head[kNpRecordHeadBytes];
    if (lSize < kNpRecordHeadBytes || readPrefixData(pArea, dwRecord, 0, head, kNpRecordHeadBytes) != kNpRecordHeadBytes)
        return 0;
    if (WdsGetU16(head) != 1 || WdsGetU16(head + 2) != dwPacket || WdsGetU16(head + 4) != WORD(nType & 0xFF))
        return 0;
    const DWORD cbShort = WdsGetU32(head + 6);
    if (cbShort > DWORD(lSize - kNpRecordHeadBytes))
        return -1;                            // a short name that runs past its record
    const LONG cbCompare = std::min(LONG(cbShort), kNpShortCompareBytes);
    std::vector<BYTE> raw(size_t(cbCompare), 0);
    if (cbCompare > 0 && readPrefixData(pArea, dwRecord, kNpRecordHeadBytes, raw.data(), cbCompare) != cbCompare)
        return -1;
    std::vector<WCHAR16> stored(size_t(cbCompare) / 2 + 1, 0);
    for (size_t i = 0; i + 1 < stored.size(); ++i)
        stored[i] = WdsGetU16(raw.data() + 2 * i);
    if (!NpSameIgnoringCase(stored.data(), pwShort))
        return 2;
    const LONG lLongAt = kNpRecordHeadBytes + LONG(cbShort);
    const LONG cbLong = std::min(lSize - lLongAt, kFilNameLoadBytes);
    std::vector<BYTE> text(size_t(cbLong), 0);
    if (cbLong > 0 && readPrefixData(pArea, dwRecord, lLongAt, text.data(), cbLong) != cbLong)
        return -1;
    *ppLong = NpNewWideRecord(hHeap, text.data(), cbLong, lSize - lLongAt > cbLong);
    return *ppLong != nullptr ? 1 : -1;
}

// Copies what pSource reads into pTarget in blocks of cbBlock; false on a failed read or a
// short write.
bool NpCopyFile(WFILE* pSource, WFILE* pTarget, DWORD cbBlock)
{
    std::vector<BYTE> block(cbBlock, 0);
    for (;;) {
        const LONG cb = wread(pSource, block.data(), cbBlock);
        if (cb < 0)
            return false;
        if (cb == 0)
            return true;
        if (wwrite(pTarget, block.data(), DWORD(cb)) != cb)
            return false;
    }
}

}  // namespace

BOOL FilIsNamePacketType(int nType)
{
    switch (nType & 0xFF) {
    case 7: case 12: case 22: case 24: case 25: case 36: case 50: case 51: case 64: case 88: case 89:
        return TRUE;
    default:
        return FALSE;
    }
}

FILSHORTNAMEPROC FilSetShortNameSource(FILSHORTNAMEPROC pfnSource)
{
    FILSHORTNAMEPROC pfnOld = g_pfnNpShortName != nullptr ? g_pfnNpShortName : &GetShortPathNameA;
    g_pfnNpShortName = pfnSource;
    return pfnOld;
}

WORD FilNameGetLongAndShort(const QMFNAME* pName, WCHAR16* pwLong, UINT cchLong, WCHAR16* pwShort, UINT cchShort)
{
    if (cchLong == 0 || cchShort == 0)
        return kFilNameNoName;
    pwLong[0] = 0;
    pwShort[0] = 0;
    if (pName == nullptr)
        return kFilNameNoName;
    const bool fItem = pName->wForm == kQmfnItem;
    if (fItem) {
        const std::u16string ws = NpItemDisplayName(pName);
        if (ws.empty() || ws.size() + 1 > cchLong)
            return kFilNameNoName;
        for (size_t i = 0; i <= ws.size(); ++i)
            pwLong[i] = WCHAR16(ws[i]);
    } else if (WioQMFNameToWStr(pName, reinterpret_cast<WCHAR*>(pwLong), int(cchLong * sizeof(WCHAR16))) <= 0) {
        pwLong[0] = 0;
        return kFilNameNoName;
    }
    // The short form comes from the 8-bit path; names here are UTF-16 and the 8-bit code page
    // is UTF-8, so the two convert without loss.
    const int cbAnsi = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(pwLong), -1, nullptr, 0, nullptr, nullptr);
    if (cbAnsi <= 0)
        return kFilNameNoName;
    std::vector<char> ansi(size_t(cbAnsi), 0);
    WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(pwLong), -1, ansi.data(), cbAnsi, nullptr, nullptr);
    std::vector<char> shortAnsi(kFilLongNameUnits, 0);
    const FILSHORTNAMEPROC pfn = g_pfnNpShortName != nullptr ? g_pfnNpShortName : &GetShortPathNameA;
    const DWORD cchGot = pfn(ansi.data(), shortAnsi.data(), DWORD(shortAnsi.size()));
    if (cchGot == 0 || cchGot >= shortAnsi.size()) {
        // No short form: the long one stands for it (a namespace item's whole).
        if (fItem)
            shortAnsi = ansi;
        else {
            std::fill(shortAnsi.begin(), shortAnsi.end(), '\0');
            std::memcpy(shortAnsi.data(), ansi.data(), std::min(ansi.size(), shortAnsi.size() - 1));
        }
    }
    std::vector<WCHAR> wide(shortAnsi.size() + 1, 0);
    if (MultiByteToWideChar(CP_ACP, 0, shortAnsi.data(), -1, wide.data(), int(wide.size())) <= 0)
        wide[0] = 0;
    size_t n = 0;
    for (; n + 1 < cchShort && wide[n] != 0; ++n)
        pwShort[n] = WCHAR16(wide[n]);
    pwShort[n] = 0;
    if (fItem)
        return kFilNameTagItem;
    if (!NpSameIgnoringCase(pwShort, pwLong))
        return kFilNameTagLong;
    // The same name: the stored short form keeps the long one's letter case.
    const size_t cchCopy = std::min<size_t>(NpWideLen(pwLong), cchShort - 1);
    std::memcpy(pwShort, pwLong, cchCopy * sizeof(WCHAR16));
    pwShort[cchCopy] = 0;
    return 0;
}

DWORD FilStoreNamePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, BYTE bEmbed, const QMFNAME* pName, int nMode)
{
    if (pArea == nullptr || pName == nullptr)
        return 0;
    // 1. and 2. The data, and the long form when it must be stored as well.
    std::vector<BYTE> data;
    std::vector<BYTE> longText;
    WORD wCode = 0;
    if (FilIsNamePacketType(bType)) {
        WCHAR16 awLong[kFilLongNameUnits];
        WCHAR16 awShort[kFilShortNameUnits];
        wCode = FilNameGetLongAndShort(pName, awLong, kFilLongNameUnits, awShort, kFilShortNameUnits);
        if (wCode == kFilNameNoName)
            return 0;
        data = NpTextBytes(awShort, NpWideLen(awShort));
        if (wCode != 0)
            longText = NpTextBytes(awLong, NpWideLen(awLong));
    } else if (pName->wForm == kQmfnAnsi || pName->wForm == kQmfnOem || pName->wForm == kQmfnWide) {
        if (pName->pValue == nullptr)
            return 0;
        if (pName->wForm == kQmfnWide) {
            const auto* pw = static_cast<const WCHAR16*>(pName->pValue);
            data = NpTextBytes(pw, NpWideLen(pw));
        } else {
            WCHAR16 aw[kFilNameLoadBytes / 2];
            if (WioQMFNameToWStr(pName, reinterpret_cast<WCHAR*>(aw), int(sizeof aw)) <= 0)
                return 0;
            data = NpTextBytes(aw, NpWideLen(aw));
        }
        if (data.size() <= 2)
            return 0;                         // an empty name writes no packet
    } else {
        return 0;
    }
    const bool fLongChild = wCode != 0 && nMode == kFilNameModeChild;
    const bool fLongRecord = wCode != 0 && nMode == kFilNameModeRecord;
    // 3. The index: the embedded copy first, then the long name.
    const WORD nChildren = WORD((bEmbed ? 1 : 0) + (fLongChild ? 1 : 0));
    const LONG cbIndex = nChildren > 0 ? 2 + 4 * nChildren : 0;
    if (nChildren > 0)
        bFlags |= kPfxFlagChildList;
    // 4. to 8.
    const DWORD dwPacket = NpNewPacket(pArea, bType, bFlags, cbIndex + LONG(data.size()));
    if (dwPacket == 0)
        return 0;
    DWORD dwLong = 0;
    DWORD dwEmbed = 0;
    bool fOk = true;
    if (fLongChild) {
        dwLong = NpNewPacket(pArea, kFilPktLongNameChild, 0, LONG(longText.size()));
        fOk = dwLong != 0 && NpWriteAll(pArea, dwLong, 0, longText);
    }
    if (fOk && bEmbed) {
        dwEmbed = NpNewPacket(pArea, kFilPktEmbeddedFile, 0, 0);
        fOk = dwEmbed != 0;
    }
    if (fOk && nChildren > 0) {
        std::vector<BYTE> index(size_t(cbIndex), 0);
        WdsPutU16(index.data(), nChildren);
        int i = 0;
        if (bEmbed) {
            WdsPutU16(index.data() + 2 + 2 * i, WORD(dwEmbed));
            WdsPutU16(index.data() + 2 + 2 * nChildren + 2 * i, kFilNameTagEmbedded);
            ++i;
        }
        if (fLongChild) {
            WdsPutU16(index.data() + 2 + 2 * i, WORD(dwLong));
            WdsPutU16(index.data() + 2 + 2 * nChildren + 2 * i, wCode);
        }
        fOk = NpWriteAll(pArea, dwPacket, 0, index);
    }
    fOk = fOk && NpWriteAll(pArea, dwPacket, cbIndex, data);
    // 9. The embedded copy; a copy that fails fails the name, which must not claim a file it
    // does not hold whole.
    fOk = fOk && (!bEmbed || FilCopyFileIntoPacket(pArea, dwPacket, pName));
    if (!fOk) {
        NpDiscard(pArea, {dwPacket, dwLong, dwEmbed});
        return 0;
    }
    // 10. The long-name record: only itself goes when it cannot be written.
    if (fLongRecord) {
        const LONG cbRecord = kNpRecordHeadBytes + LONG(data.size()) + LONG(longText.size());
        const DWORD dwRecord = NpNewPacket(pArea, kFilPktLongNameRecord, kFilLongNameRecordFlags, cbRecord);
        if (dwRecord != 0) {
            std::vector<BYTE> record(size_t(kNpRecordHeadBytes), 0);
            WdsPutU16(record.data(), 1);
            WdsPutU16(record.data() + 2, WORD(dwPacket));
            WdsPutU16(record.data() + 4, WORD(bType));
            WdsPutU32(record.data() + 6, DWORD(data.size()));
            record.insert(record.end(), data.begin(), data.end());
            record.insert(record.end(), longText.begin(), longText.end());
            if (!NpWriteAll(pArea, dwRecord, 0, record))
                NpDiscard(pArea, {dwRecord});
        }
    }
    return dwPacket;
}

DWORD FilStoreEmbeddedFilePacket(PFXAREA* pArea, BYTE bType, BYTE bFlags, const QMFNAME* pName)
{
    if (pArea == nullptr)
        return 0;
    const DWORD dwPacket = NpNewPacket(pArea, bType, BYTE(bFlags | kPfxFlagChildList), 6 + kNpEmbeddedNameBytes);
    if (dwPacket == 0)
        return 0;
    const DWORD dwChild = NpNewPacket(pArea, kFilPktEmbeddedFile, 0, 0);
    if (dwChild == 0) {
        NpDiscard(pArea, {dwPacket});
        return 0;
    }
    BYTE head[6 + kNpEmbeddedNameBytes] = {};
    WdsPutU16(head, 1);
    WdsPutU16(head + 2, WORD(dwChild));
    WdsPutU16(head + 4, kFilNameTagEmbedded);
    WdsPutU16(head + 6, 0x0020);
    if (writePrefixData(pArea, dwPacket, 0, head, LONG(sizeof head)) != LONG(sizeof head)) {
        NpDiscard(pArea, {dwPacket, dwChild});
        return 0;
    }
    WFILE* pTarget = openPrefixAsSubfile(pArea, dwChild, 0, -1);
    bool fOk = pTarget != nullptr;
    WFILE* pSource = pName != nullptr && pName->pAux != nullptr ? *static_cast<WFILE**>(pName->pAux) : nullptr;
    if (fOk && pSource != nullptr)
        fOk = wseek(pSource, 0, 0) == 0 && NpCopyFile(pSource, pTarget, kNpEmbedBlock);
    if (pTarget != nullptr && wclose(pTarget) != 0)
        fOk = false;
    if (!fOk) {
        NpDiscard(pArea, {dwPacket, dwChild});
        return 0;
    }
    return dwPacket;
}

BOOL FilCopyFileIntoPacket(PFXAREA* pArea, DWORD dwPacket, const QMFNAME* pName)
{
    const LONG lSize = getPrefixSize(pArea, dwPacket);
    NPINDEX index;
    if (lSize < 0 || !NpReadAreaIndex(pArea, dwPacket, lSize, &index))
        return FALSE;
    const WORD wChild = NpChildTagged(index, kFilNameTagEmbedded);
    if (wChild == 0)
        return FALSE;
    WFILE* pTarget = openPrefixAsSubfile(pArea, wChild, 0, -1);
    if (pTarget == nullptr)
        return FALSE;
    WFILE* pSource = wopen(pName, kWioRead);
    bool fOk = pSource != nullptr && NpCopyFile(pSource, pTarget, kNpCopyBlock);
    if (pSource != nullptr)
        (void)wclose(pSource);
    if (wclose(pTarget) != 0)
        fOk = false;
    return fOk ? TRUE : FALSE;
}

QMFNAME* FilLoadNamePacket(PFXAREA* pArea, DWORD dwPacket, int nMode, HANDLE hHeap)
{
    if (pArea == nullptr || dwPacket == 0)
        return nullptr;
    return NpLoadNamePacket(pArea, dwPacket, nMode, NpHeap(hHeap), 0);
}

QMFNAME* FilFindLongNameRecord(PFXAREA* pArea, DWORD dwPacket, const QMFNAME* pShort, int /*nMode*/, HANDLE hHeap)
{
    if (pArea == nullptr || pShort == nullptr || pShort->wForm != kQmfnWide || pShort->pValue == nullptr)
        return nullptr;
    hHeap = NpHeap(hHeap);
    const int nType = getPrefixType(pArea, dwPacket);
    const auto* pwShort = static_cast<const WCHAR16*>(pShort->pValue);
    // From the packet after this one to the end, then from the start up to it: a record is
    // usually written right after its packet.
    std::vector<DWORD> records;
    for (DWORD dw = getPrefix(pArea, kFilPktLongNameRecord, dwPacket + 1); dw != 0;
         dw = getPrefix(pArea, kFilPktLongNameRecord, dw + 1))
        records.push_back(dw);
    for (DWORD dw = getPrefix(pArea, kFilPktLongNameRecord, 1); dw != 0 && dw < dwPacket;
         dw = getPrefix(pArea, kFilPktLongNameRecord, dw + 1))
        records.push_back(dw);
    for (DWORD dwRecord : records) {
        QMFNAME* pLong = nullptr;
        switch (NpMatchRecord(pArea, dwRecord, dwPacket, nType, pwShort, hHeap, &pLong)) {
        case 1:
            return pLong;
        case 2:
            (void)deleteSinglePrefix(pArea, dwRecord);   // stale: the packet was rewritten
            break;
        case -1:
            return nullptr;                             // damaged: the packet has no long name
        default:
            break;
        }
    }
    return nullptr;
}

LONG FilReadFileNamePacket(WFILE* pFile, DWORD dwPacket, BYTE* pBuffer)
{
    LONG lSize = getFilePrefixSize(pFile, dwPacket);
    if (lSize < 0)
        return -1;
    auto read = [&](DWORD dwId) {
        return [pFile, dwId](LONG lOff, void* pv, LONG cb) { return readFilePrefixData(pFile, dwId, lOff, pv, cb); };
    };
    NPINDEX index;
    if ((getFilePrefixFlags(pFile, dwPacket) & kPfxFlagChildList) != 0 && !NpReadIndex(read(dwPacket), lSize, &index))
        return -1;
    DWORD dwFrom = dwPacket;
    LONG lOffset = index.cbIndex;
    lSize -= index.cbIndex;
    if (const WORD wChild = NpChildTagged(index, kFilNameTagLong); wChild != 0) {
        dwFrom = wChild;
        lOffset = 0;
        lSize = getFilePrefixSize(pFile, wChild);
        if (lSize < 0)
            return -1;
    }
    const LONG cb = std::min(lSize, kFilNameLoadBytes);
    std::memset(pBuffer, 0, size_t(kFilNameLoadBytes) + 2);
    if (cb > 0 && readFilePrefixData(pFile, dwFrom, lOffset, pBuffer, cb) != cb)
        return -1;
    if (lSize > cb && cb >= 2) {
        const LONG iLast = (cb & ~1) - 2;
        pBuffer[iLast] = 0;
        pBuffer[iLast + 1] = 0;
    }
    return cb;
}

BOOL FilMoveNamePacket(PFXAREA* pArea, DWORD dwNew, DWORD dwTarget)
{
    NPINDEX added;
    NPINDEX former;
    const LONG cbNew = getPrefixSize(pArea, dwNew);
    const LONG cbTarget = getPrefixSize(pArea, dwTarget);
    const bool fNewIndex = cbNew >= 0 && NpReadAreaIndex(pArea, dwNew, cbNew, &added);
    const int nNewFlags = getPrefixFlags(pArea, dwNew);
    const int nTargetFlags = getPrefixFlags(pArea, dwTarget);
    if (cbTarget < 0 || swapPrefixes(pArea, dwNew, dwTarget) != 0) {
        if (fNewIndex) {
            for (WORD wChild : added.ids)
                NpDiscard(pArea, {wChild});
        }
        NpDiscard(pArea, {dwNew});
        return FALSE;
    }
    (void)setPrefixFlags(pArea, dwTarget, nNewFlags);
    (void)setPrefixFlags(pArea, dwNew, nTargetFlags);
    // dwNew now holds the former data: its children go with it (an unreadable index has none).
    if (NpReadAreaIndex(pArea, dwNew, cbTarget, &former)) {
        for (WORD wChild : former.ids) {
            if (wChild != dwTarget && wChild != dwNew)
                NpDiscard(pArea, {wChild});
        }
    }
    NpDiscard(pArea, {dwNew});
    // The long-name records: the target's former ones go, the new one names the target.
    BYTE abTarget[2];
    WdsPutU16(abTarget, WORD(dwTarget));
    for (DWORD dw = getPrefix(pArea, kFilPktLongNameRecord, 1); dw != 0; dw = getPrefix(pArea, kFilPktLongNameRecord, dw + 1)) {
        BYTE head[4];
        if (readPrefixData(pArea, dw, 0, head, 4) != 4 || WdsGetU16(head) != 1)
            continue;
        if (WdsGetU16(head + 2) == dwTarget)
            NpDiscard(pArea, {dw});
        else if (WdsGetU16(head + 2) == dwNew)
            (void)writePrefixData(pArea, dw, 2, abTarget, 2);
    }
    return TRUE;
}
