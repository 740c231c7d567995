// datastore.cpp: the data store: a table of open stores, each answering from a prefix area whose
// packets of type 'R' are its resources (layout in docs/formats/datastore.md).
#include "platform/maker/wds/datastore.h"

#include "platform/maker/wds/internal.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wiodoc.h"
#include "platform/path.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Offsets in a resource packet's data.
enum : LONG {
    kResOffType = 0,           // u16: the resource type (0x8004 toolbar, 0x8005 menu ...)
    kResOffNameLength = 2,     // u16: n, the name's characters
    kResOffName = 4,           // n u16 characters, no terminator
};
// After the name: u32 extended-data size m, then m bytes.

struct WDSSTORE {
    PFXAREA* pArea = nullptr;
    WFILE* pFile = nullptr;
    int nMode = 0;
    bool fModified = false;
    bool fOwnsArea = false;    // made by the open from the file's prefix; freed by the close
    bool fOwnsFile = false;    // opened by the open by name; closed by the close
};

// Store ids run from 1 to 65535; 0 is no store. Records come from the process heap, so a test
// can make an open fail as when memory runs out.
WDSSTORE* s_apStores[0x10000] = {};
int s_nOpen = 0;
DWORD s_dwLastId = 0;

WDSSTORE* Store(WORD wStore)
{
    return wStore != 0 ? s_apStores[wStore] : nullptr;
}

WORD AddStore(PFXAREA* pArea, WFILE* pFile, int nMode, bool fOwnsArea, bool fOwnsFile)
{
    // The search starts after the id given last, so a closed store's id is not handed out again
    // at once (an item kept by mistake then names nothing rather than another store).
    WORD wId = 0;
    for (DWORD n = 0; n < 0xFFFF; ++n) {
        const DWORD i = (s_dwLastId + n) % 0xFFFF + 1;
        if (s_apStores[i] == nullptr) {
            wId = WORD(i);
            break;
        }
    }
    if (wId == 0)
        return 0;
    void* pMem = WdsAlloc(sizeof(WDSSTORE));
    if (pMem == nullptr)
        return 0;
    WDSSTORE* p = new (pMem) WDSSTORE;
    p->pArea = pArea;
    p->pFile = pFile;
    p->nMode = nMode;
    p->fOwnsArea = fOwnsArea;
    p->fOwnsFile = fOwnsFile;
    s_apStores[wId] = p;
    s_dwLastId = wId;
    ++s_nOpen;
    return wId;
}

// The resource packet wId of the store's area, with its name length; false when wId is no
// resource or its packet does not hold together (a damaged template names nothing).
bool ResourceHead(PFXAREA* pArea, WORD wId, WORD* pwType, WORD* pcchName, LONG* plSize)
{
    if (wId == 0 || wId == kWdsNoId || getPrefixType(pArea, wId) != kWdsResourcePacketType)
        return false;
    const LONG lSize = getPrefixSize(pArea, wId);
    BYTE ab[4];
    if (lSize < kResOffName || readPrefixData(pArea, wId, 0, ab, 4) != 4)
        return false;
    const WORD cch = WdsGetU16(ab + kResOffNameLength);
    if (LONG(kResOffName) + 2 * LONG(cch) + 4 > lSize)
        return false;
    BYTE abExt[4];
    if (readPrefixData(pArea, wId, kResOffName + 2 * LONG(cch), abExt, 4) != 4
        || WdsGetU32(abExt) > DWORD(lSize - kResOffName - 2 * LONG(cch) - 4))
        return false;
    *pwType = WdsGetU16(ab + kResOffType);
    *pcchName = cch;
    *plSize = lSize;
    return true;
}

LONG ExtOffset(WORD cchName)
{
    return kResOffName + 2 * LONG(cchName);
}

// The extended data's size as the packet records it, -1 when it runs past the packet.
LONG ExtSize(PFXAREA* pArea, WORD wId, WORD cchName, LONG lSize)
{
    BYTE ab[4];
    if (readPrefixData(pArea, wId, ExtOffset(cchName), ab, 4) != 4)
        return -1;
    const DWORD cb = WdsGetU32(ab);
    if (cb > DWORD(lSize - ExtOffset(cchName) - 4))
        return -1;
    return LONG(cb);
}

// Characters of a name given by byte length (-1: up to its terminator).
int NameChars(const WCHAR16* pwName, int cbName)
{
    if (pwName == nullptr)
        return 0;
    if (cbName >= 0)
        return cbName / 2;
    int n = 0;
    while (pwName[n] != 0)
        ++n;
    return n;
}

bool NameIs(PFXAREA* pArea, WORD wId, WORD cchName, const WCHAR16* pwName, int cch)
{
    if (cchName != cch)
        return false;
    for (int i = 0; i < cch; ++i) {
        BYTE ab[2];
        if (readPrefixData(pArea, wId, kResOffName + 2 * i, ab, 2) != 2 || WdsGetU16(ab) != pwName[i])
            return false;
    }
    return true;
}

// Writes the area into the store's own file: a new file beside it with the same header numbers,
// the prefix, then the old file's text; renamed over the old one only when whole, and opened
// again in its place. 0, or -1 with the old file kept open and whole.
int WriteOwnFile(WDSSTORE& s)
{
    char szPath[4096];
    if (WioQMFNameToAnsi(wfilename(s.pFile), szPath, sizeof szPath) == 0)
        return -1;
    BYTE abHead[kQmcHeaderSize];
    if (WdsReadAt(s.pFile, 0, abHead, kQmcHeaderSize) != kQmcHeaderSize)
        return -1;
    const DWORD dwText = WdsGetU32(abHead + kQmcOffDocArea);
    const LONG lSize = wfsize(s.pFile);
    if (lSize < 0 || dwText < DWORD(kQmcHeaderSize) || dwText > DWORD(lSize))
        return -1;
    char szBeside[4096];
    if (WioTempFileName(PathParent(szPath).c_str(), "wds", szBeside, sizeof szBeside) == 0)
        return -1;
    WFILE* pNew = WioDocCreate(szBeside, abHead[kQmcOffProduct], abHead[kQmcOffKind], abHead[kQmcOffMajor],
                               abHead[kQmcOffMinor]);
    bool bWhole = pNew != nullptr && savePrefix(s.pArea, pNew) == 0;
    if (bWhole && wseek(s.pFile, LONG(dwText), 0) >= 0) {
        BYTE ab[1024];
        for (;;) {
            const LONG n = wread(s.pFile, ab, sizeof ab);
            if (n < 0 || (n > 0 && wwrite(pNew, ab, DWORD(n)) != n)) {
                bWhole = false;
                break;
            }
            if (n == 0)
                break;
        }
    } else {
        bWhole = false;
    }
    bWhole = bWhole && updateFileHeader(pNew, wfsize(pNew)) == 0;
    if (pNew != nullptr)
        bWhole = wclose(pNew) == 0 && bWhole;
    if (!bWhole) {
        (void)WioFileDelete(szBeside);
        return -1;
    }
    // The old file lets go of its name first, so the rename replaces it in one step.
    const DWORD dwMode = WioFileOpenFlags(s.pFile);
    (void)wSetFilePrefixArea(s.pFile, nullptr);
    wclose(s.pFile);
    s.pFile = nullptr;
    if (WioFileRename(szBeside, szPath) != 0)
        (void)WioFileDelete(szBeside);
    s.pFile = WioFileOpen(szPath, dwMode);
    return s.pFile != nullptr ? 0 : -1;
}

}  // namespace

WORD WdsDataStoreOpenPFA(PFXAREA* pArea, WFILE* pFile, int nMode)
{
    if (pArea == nullptr)
        return 0;
    return AddStore(pArea, pFile, nMode, /*fOwnsArea=*/false, /*fOwnsFile=*/false);
}

WORD WdsDataStoreOpenOFA(WFILE* pFile, int nMode)
{
    if (pFile == nullptr)
        return 0;
    PFXAREA* pArea = newPrefixArea();
    if (pArea == nullptr)
        return 0;
    // A file without a prefix gives an empty store; a damaged one none.
    if (getFilePrefixCount(pFile, 0) >= 0 && loadFilePrefixes(pArea, pFile) != 0) {
        freePrefixArea(pArea);
        return 0;
    }
    const WORD wStore = AddStore(pArea, pFile, nMode, /*fOwnsArea=*/true, /*fOwnsFile=*/false);
    if (wStore == 0)
        freePrefixArea(pArea);
    return wStore;
}

WORD WdsDataStoreOpen(const char* pszPath, int nMode)
{
    if (pszPath == nullptr)
        return 0;
    const DWORD dwMode = kWioRead | kWioDocKind | ((nMode & kWdsModeWrite) != 0 ? kWioWrite | kWioExclusive : 0);
    WFILE* pFile = WioFileOpen(pszPath, dwMode);
    if (pFile == nullptr)
        return 0;
    if (pFile->wKind != kWioKindDocument) {
        wclose(pFile);
        return 0;
    }
    const WORD wStore = WdsDataStoreOpenOFA(pFile, nMode);
    if (wStore == 0) {
        wclose(pFile);
        return 0;
    }
    s_apStores[wStore]->fOwnsFile = true;
    return wStore;
}

int WdsDataStoreFlush(WORD wStore)
{
    WDSSTORE* p = Store(wStore);
    if (p == nullptr)
        return -1;
    // The resources live in the area already; only a store with a file of its own to write has
    // more to do.
    if (!p->fOwnsFile || (p->nMode & kWdsModeWrite) == 0 || !p->fModified)
        return 0;
    if (WriteOwnFile(*p) != 0)
        return -1;
    p->fModified = false;
    return 0;
}

int WdsDataStoreClose(WORD wStore)
{
    WDSSTORE* p = Store(wStore);
    if (p == nullptr)
        return -1;
    const int nResult = WdsDataStoreFlush(wStore);
    if (p->fOwnsArea)
        freePrefixArea(p->pArea);
    if (p->fOwnsFile && p->pFile != nullptr)
        wclose(p->pFile);
    p->~WDSSTORE();
    WdsFree(p);
    s_apStores[wStore] = nullptr;
    --s_nOpen;
    return nResult;
}

BOOL WdsDataStoreModified(WORD wStore)
{
    const WDSSTORE* p = Store(wStore);
    return p != nullptr && p->fModified ? TRUE : FALSE;
}

void WdsDataStoreSetModified(WORD wStore, BOOL fModified)
{
    if (WDSSTORE* p = Store(wStore))
        p->fModified = fModified != FALSE;
}

PFXAREA* WdsDataStoreArea(WORD wStore)
{
    const WDSSTORE* p = Store(wStore);
    return p != nullptr ? p->pArea : nullptr;
}

WORD WdsGetID(WORD wStore, WORD wType, const WCHAR16* pwName, int cbName)
{
    const WDSSTORE* p = Store(wStore);
    const int cch = NameChars(pwName, cbName);
    if (p == nullptr || cch <= 0)
        return kWdsNoId;
    for (DWORD id = getPrefix(p->pArea, kWdsResourcePacketType, 1); id != 0;
         id = getPrefix(p->pArea, kWdsResourcePacketType, id + 1)) {
        WORD wResType = 0;
        WORD cchName = 0;
        LONG lSize = 0;
        if (id >= kWdsNoId || !ResourceHead(p->pArea, WORD(id), &wResType, &cchName, &lSize))
            continue;
        if (wResType == wType && NameIs(p->pArea, WORD(id), cchName, pwName, cch))
            return WORD(id);
    }
    return kWdsNoId;
}

WORD WdsAdd(WORD wStore, WORD wType, const WCHAR16* pwName, int cbName, const void* pData, LONG cbData)
{
    WDSSTORE* p = Store(wStore);
    const int cch = NameChars(pwName, cbName);
    if (p == nullptr || cch <= 0 || cch > kWdsNameMax || cbData < 0 || (cbData > 0 && pData == nullptr))
        return kWdsNoId;
    if (WdsGetID(wStore, wType, pwName, cch * 2) != kWdsNoId)
        return kWdsNoId;
    const LONG lSize = ExtOffset(WORD(cch)) + 4 + cbData;
    std::string bytes(size_t(lSize), '\0');
    BYTE* pb = reinterpret_cast<BYTE*>(bytes.data());
    WdsPutU16(pb + kResOffType, wType);
    WdsPutU16(pb + kResOffNameLength, WORD(cch));
    for (int i = 0; i < cch; ++i)
        WdsPutU16(pb + kResOffName + 2 * i, pwName[i]);
    WdsPutU32(pb + ExtOffset(WORD(cch)), DWORD(cbData));
    if (cbData > 0)
        std::memcpy(pb + ExtOffset(WORD(cch)) + 4, pData, size_t(cbData));
    const DWORD id = newPrefix(p->pArea, kWdsResourcePacketType, 0, 0);
    if (id == 0)
        return kWdsNoId;
    // The last id is kept free: it would read as "none".
    if (id >= kWdsNoId || writePrefixData(p->pArea, id, 0, pb, lSize) != lSize) {
        (void)deleteSinglePrefix(p->pArea, id);
        return kWdsNoId;
    }
    p->fModified = true;
    return WORD(id);
}

BOOL WdsDelete(WORD wStore, WORD wId)
{
    WDSSTORE* p = Store(wStore);
    WORD wType = 0;
    WORD cch = 0;
    LONG lSize = 0;
    if (p == nullptr || !ResourceHead(p->pArea, wId, &wType, &cch, &lSize))
        return FALSE;
    if (deleteSinglePrefix(p->pArea, wId) != 0)
        return FALSE;
    p->fModified = true;
    return TRUE;
}

WORD WdsGetType(WORD wStore, WORD wId)
{
    const WDSSTORE* p = Store(wStore);
    WORD wType = 0;
    WORD cch = 0;
    LONG lSize = 0;
    if (p == nullptr || !ResourceHead(p->pArea, wId, &wType, &cch, &lSize))
        return 0;
    return wType;
}

WORD WdsNextResource(WORD wStore, WORD wType, WORD wId)
{
    const WDSSTORE* p = Store(wStore);
    if (p == nullptr || wId == kWdsNoId)
        return kWdsNoId;
    for (DWORD id = getPrefix(p->pArea, kWdsResourcePacketType, DWORD(wId) + 1); id != 0 && id < kWdsNoId;
         id = getPrefix(p->pArea, kWdsResourcePacketType, id + 1)) {
        WORD wResType = 0;
        WORD cch = 0;
        LONG lSize = 0;
        if (ResourceHead(p->pArea, WORD(id), &wResType, &cch, &lSize) && (wType == 0 || wResType == wType))
            return WORD(id);
    }
    return kWdsNoId;
}

int WdsGetName(DWORD dwItem, WCHAR16* pwzOut, int cchMax)
{
    if (pwzOut == nullptr || cchMax <= 0)
        return 0;
    pwzOut[0] = 0;
    const WDSSTORE* p = Store(WORD(dwItem >> 16));
    const WORD wId = WORD(dwItem);
    WORD wType = 0;
    WORD cch = 0;
    LONG lSize = 0;
    if (p == nullptr || !ResourceHead(p->pArea, wId, &wType, &cch, &lSize))
        return 0;
    const int n = cch < cchMax ? cch : cchMax;
    for (int i = 0; i < n; ++i) {
        BYTE ab[2];
        if (readPrefixData(p->pArea, wId, kResOffName + 2 * i, ab, 2) != 2) {
            pwzOut[0] = 0;
            return 0;
        }
        pwzOut[i] = WdsGetU16(ab);
    }
    pwzOut[n] = 0;
    return n;
}

LONG WdsExtDataLength(WORD wStore, WORD wId)
{
    const WDSSTORE* p = Store(wStore);
    WORD wType = 0;
    WORD cch = 0;
    LONG lSize = 0;
    if (p == nullptr || !ResourceHead(p->pArea, wId, &wType, &cch, &lSize))
        return -1;
    return ExtSize(p->pArea, wId, cch, lSize);
}

LONG WdsExtDataGet(WORD wStore, WORD wId, void* pBuffer, LONG cbBuffer)
{
    const WDSSTORE* p = Store(wStore);
    WORD wType = 0;
    WORD cch = 0;
    LONG lSize = 0;
    if (p == nullptr || cbBuffer < 0 || (cbBuffer > 0 && pBuffer == nullptr)
        || !ResourceHead(p->pArea, wId, &wType, &cch, &lSize))
        return -1;
    const LONG cb = ExtSize(p->pArea, wId, cch, lSize);
    if (cb < 0)
        return -1;
    const LONG n = cb < cbBuffer ? cb : cbBuffer;
    if (n == 0)
        return 0;
    return readPrefixData(p->pArea, wId, ExtOffset(cch) + 4, pBuffer, n);
}

int WdsOpenStoreCount()
{
    return s_nOpen;
}
