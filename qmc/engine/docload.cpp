// docload.cpp: the document file loader. Open mode replaces the document's prefix area by the
// file's prefix; retrieve mode merges the file's packets into the area through an id map. The
// packet directory is checked whole by the prefix services; every other count, size and offset
// read from the file is checked here before use.
#include "engine/docload.h"

#include "core/charmap.h"
#include "engine/adoption.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/pfximport.h"
#include "engine/readers.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <array>

namespace {

constexpr LONG kHeaderBytes = 28;
constexpr LONG kMajorAt = 10;
constexpr LONG kMinorAt = 11;
constexpr LONG kForeignMarkAt = 24;
constexpr std::array<BYTE, 4> kForeignMark = {0xFD, 0x45, 0x4E, 0x43};
constexpr BYTE kAnyType = 255;
constexpr BYTE kFlagOwnUse = 0x08;

enum : BYTE {
    kTypeSettings1 = 1,
    kTypeSettings = 2,
    kTypePacket3 = 3,
    kTypeCharMap = 6,
    kTypeDocOnly10 = 10,
    kTypePacket18 = 18,
    kTypeInitialFont = 37,
    kTypePrinter = 35,
    kTypeMerge50 = 50,
    kTypeMerge51 = 51,
    kTypeValues = 52,
    kTypeStyled83 = 83,
    kTypeStyled84 = 84,
    kTypeFileTime = 94,
    kTypeStyled117 = 117,
    kTypeNumbered = 119,
    kTypeDroppable = 123,
};

BYTE HeaderByte(WFILE* pFile, LONG lAt)
{
    const LONG lPos = wtell(pFile);
    BYTE b = 1;
    if (wseek(pFile, lAt, 0) < 0 || wread(pFile, &b, 1) != 1)
        b = 1;
    (void)wseek(pFile, lPos, 0);
    return b;
}

// Why a file has no usable packet directory: 18 for a header shorter than 28 bytes, 3 for any
// other (a foreign protection scheme, or a file of ours whose directory is damaged or missing).
int MissingDirectoryCode(WFILE* pFile)
{
    std::array<BYTE, kHeaderBytes> ab{};
    const LONG lPos = wtell(pFile);
    const bool bRead = wseek(pFile, 0, 0) >= 0 && wread(pFile, ab.data(), kHeaderBytes) == kHeaderBytes;
    (void)wseek(pFile, lPos, 0);
    if (!bRead)
        return kEngLoadErrShortHeader;
    return kEngLoadErrDamaged;
}

// Whether open mode keeps a file packet of this type.
bool Kept(int nType, int nFileFlags, DWORD dwFlags)
{
    switch (nType) {
    case kTypeSettings1:
    case kTypeSettings:
    case kTypePrinter:
    case kTypeMerge50:
    case kTypeMerge51:
    case kTypeValues:
    case kTypeNumbered:
        return (dwFlags & kEngLoadFromTemplate) == 0;
    case kTypeDocOnly10:
        return false;
    case kTypeStyled83:
    case kTypeStyled117:
        return (dwFlags & kEngLoadKeepStyled) != 0;
    case kTypeStyled84:
        return (dwFlags & kEngLoadKeepStyled) != 0 || (nFileFlags & (kPfxFlagChildList | kPfxFlagText)) != 0;
    default:
        return true;
    }
}

// Deletes a packet whatever its uses: one use, no hidden use, deleted once.
void DeleteOutright(PFXAREA* pArea, DWORD dwId)
{
    (void)setPrefixCount(pArea, dwId, 1);
    (void)setHiddenPrefixCount(pArea, dwId, 0);
    (void)deletePrefix(pArea, dwId);
}

void DeleteType(PFXAREA* pArea, BYTE bType)
{
    for (DWORD dwId = getPrefix(pArea, bType, 1); dwId != 0; dwId = getPrefix(pArea, bType, dwId + 1))
        DeleteOutright(pArea, dwId);
}

// Every kept packet under its own id, with its flags, counts and data. 0, or the loader's code.
int LoadPacketByPacket(WFILE* pFile, PFXAREA* pArea, DWORD dwFlags)
{
    const LONG lBound = getFilePrefixCount(pFile, 0);
    if (lBound < 0)
        return MissingDirectoryCode(pFile);
    for (LONG lId = 1; lId < lBound; ++lId) {
        const DWORD dwId = DWORD(lId);
        const int nType = getFilePrefixType(pFile, dwId);
        if (nType == 0)
            continue;
        const int nFileFlags = getFilePrefixFlags(pFile, dwId);
        if (!Kept(nType, nFileFlags, dwFlags))
            continue;
        if (forceNewPrefix(pArea, dwId, BYTE(nType), BYTE(nFileFlags), 0) != dwId ||
            loadPrefixData(pFile, dwId, pArea, dwId) != 0)
            return kEngLoadErrMemory;
        if (setHiddenPrefixCount(pArea, dwId, getFileHiddenPrefixCount(pFile, dwId)) != 0 ||
            setPrefixCount(pArea, dwId, getFilePrefixCount(pFile, dwId)) != 0)
            return kEngLoadErrMemory;
    }
    if ((dwFlags & kEngLoadFromTemplate) != 0 && (dwFlags & kEngLoadKeepStyled) == 0)
        DeleteType(pArea, kTypeStyled84);
    return 0;
}

int LoadOnDemand(WFILE* pFile, PFXAREA* pArea, DWORD dwFlags)
{
    if (loadFilePrefixesOnDemand(pArea, pFile) != 0)
        return commonerr != 0 ? commonerr : kEngLoadErrDamaged;
    // Type 10 belongs to the file it was saved with: it never stays.
    DeleteType(pArea, kTypeDocOnly10);
    if ((dwFlags & kEngLoadFromTemplate) != 0) {
        for (BYTE b : {kTypeSettings, kTypeMerge50, kTypePrinter, kTypeMerge51, kTypeValues, kTypeNumbered,
                       kTypeSettings1})
            DeleteType(pArea, b);
    }
    if ((dwFlags & kEngLoadKeepStyled) == 0) {
        for (BYTE b : {kTypeStyled117, kTypeStyled83, kTypeStyled84})
            DeleteType(pArea, b);
    }
    return 0;
}

int LoadMapTypes(WFILE* pFile, PFXAREA* pArea)
{
    for (BYTE bType : {kTypeCharMap, kTypePacket3, kTypePacket18}) {
        const DWORD dwFileId = getFilePrefix(pFile, bType, 1);
        if (dwFileId == 0)
            continue;
        const DWORD dwId = newPrefix(pArea, bType, BYTE(getFilePrefixFlags(pFile, dwFileId)), 0);
        if (dwId == 0 || loadPrefixData(pFile, dwFileId, pArea, dwId) != 0)
            return kEngLoadErrMemory;
    }
    return 0;
}

// The two 32-bit values of a packet 52 (0 and 0 when it is shorter than 8 bytes).
void ReadValues52(PFXAREA* pArea, DWORD dwId)
{
    BYTE ab[8];
    if (getPrefixSize(pArea, dwId) < 8 || readPrefixData(pArea, dwId, 0, ab, 8) != 8) {
        g_eng.pfx.adwFileValues[0] = g_eng.pfx.adwFileValues[1] = 0;
        return;
    }
    g_eng.pfx.adwFileValues[0] = WdsGetU32(ab);
    g_eng.pfx.adwFileValues[1] = WdsGetU32(ab + 4);
}

void ReadFileTime(PFXAREA* pArea, DWORD dwId)
{
    BYTE ab[4];
    if (readPrefixData(pArea, dwId, 0, ab, 4) == 4)
        g_eng.doc.dwFileTime = WdsGetU32(ab);
}

// The packets whose state the load takes, in id order.
void WalkLoadedPackets(PFXAREA* pArea)
{
    static const BYTE kWalk[] = {kTypeValues, kTypeFileTime, kTypeDroppable};
    for (DWORD dwId = getPrefixList(pArea, kWalk, int(sizeof kWalk), 1); dwId != 0;
         dwId = getPrefixList(pArea, kWalk, int(sizeof kWalk), dwId + 1)) {
        switch (getPrefixType(pArea, dwId)) {
        case kTypeValues:
            ReadValues52(pArea, dwId);
            break;
        case kTypeFileTime:
            ReadFileTime(pArea, dwId);
            break;
        case kTypeDroppable:
            if (getPrefixCount(pArea, dwId) == 1 && getHiddenPrefixCount(pArea, dwId) == 0 &&
                (getPrefixFlags(pArea, dwId) & kFlagOwnUse) != 0)
                (void)deletePrefix(pArea, dwId);
            break;
        default:
            break;
        }
    }
}

int LoadOpen(WFILE* pFile, DWORD dwFlags)
{
    g_eng.pfx.adwFileValues[0] = g_eng.pfx.adwFileValues[1] = 0;
    g_eng.doc.bLoadState = 0;
    PfxBindCacheReaders(nullptr);
    freePrefixArea(g_eng.pfx.pArea);
    g_eng.pfx.pArea = newPrefixArea();
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return kEngLoadErrMemory;
    if (g_eng.doc.pDocCharMap != nullptr)
        (void)SysCharMapRead(pFile, const_cast<CHARMAP*>(g_eng.doc.pDocCharMap));
    int nCode = 0;
    if ((dwFlags & kEngLoadMapOnly) != 0)
        nCode = LoadMapTypes(pFile, pArea);
    else if ((dwFlags & kEngLoadOnDemand) != 0)
        nCode = LoadOnDemand(pFile, pArea, dwFlags);
    else
        nCode = LoadPacketByPacket(pFile, pArea, dwFlags);
    if (nCode != 0)
        return EngLoadFail(nCode);
    PfxBindCacheReaders(pArea);
    // FIXME: the settings of packet 2, the initial font of packet 37 and the font list, the SGML
    // set-up, the scan contexts, the packet owners' set-ups, the style tree, the compatibility
    // mode and the code upgrade are not taken from the file yet.
    WalkLoadedPackets(pArea);
    return 0;
}

// Whether retrieve mode imports a file packet, by its type; the packets it takes state from
// are read here.
bool RetrieveImports(WFILE* pFile, DWORD dwId, int nType, DWORD dwFlags, bool bEngineRetrieve,
                     const CHARMAP* pFileMap)
{
    switch (nType) {
    case kTypeSettings1:
    case kTypeSettings:
    case kTypePacket3:
    case 4:
    case 5:
    case kTypeDocOnly10:
    case 16:
    case kTypePacket18:
    case 32:
    case 33:
    case 34:
    case 41:
    case 93:
    case 109:
    case kTypeNumbered:
    case kTypePrinter:          // FIXME: the printer packet's selection is not made yet
    case kTypeInitialFont:      // FIXME: the initial-font record joins the font list later
    case 53:
        return false;
    case kTypeCharMap:
        if (!bEngineRetrieve && pFileMap != nullptr && g_eng.doc.pDocCharMap != nullptr)
            *const_cast<CHARMAP*>(g_eng.doc.pDocCharMap) = *pFileMap;
        return false;
    case kTypeValues: {
        BYTE ab[8];
        if (readFilePrefixData(pFile, dwId, 0, ab, 8) == 8) {
            g_eng.pfx.adwFileValues[0] = WdsGetU32(ab);
            g_eng.pfx.adwFileValues[1] = WdsGetU32(ab + 4);
        }
        return false;
    }
    case kTypeFileTime: {
        BYTE ab[4];
        if (readFilePrefixData(pFile, dwId, 0, ab, 4) == 4)
            g_eng.doc.dwFileTime = WdsGetU32(ab);
        return false;
    }
    case kTypeMerge50:
    case kTypeMerge51:
        return (dwFlags & kEngLoadNoMerge) == 0 && !bEngineRetrieve;
    case kTypeStyled83:
    case kTypeStyled117:
        return (dwFlags & kEngLoadKeepStyled) != 0;
    case kTypeDroppable:
        if (getFilePrefixCount(pFile, dwId) == 1 && getFileHiddenPrefixCount(pFile, dwId) == 0 &&
            (getFilePrefixFlags(pFile, dwId) & kFlagOwnUse) != 0)
            return false;
        return (getFilePrefixFlags(pFile, dwId) & kFlagOwnUse) != 0;
    case '0':
        return true;
    default:
        return (getFilePrefixFlags(pFile, dwId) & kFlagOwnUse) != 0;
    }
}

int LoadRetrieve(WFILE* pFile, DWORD dwFlags, const CHARMAP* pFileMap)
{
    const bool bEngineRetrieve = g_eng.fRetrieving != 0;
    const LONG lBound = getFilePrefixCount(pFile, 0);
    if (lBound < 0)
        return MissingDirectoryCode(pFile);
    PfxIdMapFree(&g_eng.pImportMap);
    g_eng.pImportMap = EngSmallTableAlloc(WORD(lBound > 0xFFFF ? 0xFFFF : lBound));
    if (g_eng.pImportMap == nullptr)
        return kEngLoadErrMemory;
    DWORD dwOptions = 0;
    int nCode = 0;
    for (DWORD dwId = getFilePrefix(pFile, kAnyType, 1); dwId != 0 && nCode == 0;
         dwId = getFilePrefix(pFile, kAnyType, dwId + 1)) {
        const int nType = getFilePrefixType(pFile, dwId);
        if (!RetrieveImports(pFile, dwId, nType, dwFlags, bEngineRetrieve, pFileMap))
            continue;
        // The packet's first use is its own; its contents are adopted after the walk, once every
        // packet that holds a use of its own is mapped.
        if (PfxImportFilePacket(pFile, WORD(dwId), 1, &g_eng.pImportMap, &dwOptions, FALSE, pFileMap) == 0)
            nCode = kEngLoadErrDamaged;
    }
    for (LONG i = g_eng.pImportMap != nullptr ? LONG(g_eng.pImportMap->wUsed) - 1 : -1; i >= 0 && nCode == 0; --i) {
        const PFXIDMAPENTRY entry = PfxIdMapEntries(g_eng.pImportMap)[i];
        if ((entry.wFlags & (kPfxFlagChildList | kPfxFlagText)) == 0)
            continue;
        if (EngAdoptPacketText(pFile, entry.wTo, pFileMap, &g_eng.pImportMap, &dwOptions) == 0)
            nCode = kEngLoadErrDamaged;
    }
    if ((dwFlags & kEngLoadRetrieve) != 0)
        PfxIdMapFree(&g_eng.pImportMap);
    return nCode;
}

}  // namespace

BYTE EngFileMajorVersion(WFILE* pFile)
{
    return HeaderByte(pFile, kMajorAt);
}

BYTE EngFileMinorVersion(WFILE* pFile)
{
    return HeaderByte(pFile, kMinorAt);
}

int EngLoadFail(int nCode)
{
    if ((g_eng.fRetrieving != 0))
        return nCode;
    PfxBindCacheReaders(nullptr);
    freePrefixArea(g_eng.pfx.pArea);
    g_eng.pfx.pArea = newPrefixArea();
    PfxBindCacheReaders(g_eng.pfx.pArea);
    return nCode;
}

int EngLoadFilePrefix(WFILE* pFile, CHARMAP** ppCharMap, DWORD* pdwFlags, BYTE* pbVersion)
{
    g_eng.doc.dwFileTime = 0;
    *pbVersion = EngFileMinorVersion(pFile);
    CHARMAP* pFileMap = nullptr;
    if (ppCharMap != nullptr) {
        *ppCharMap = nullptr;
        pFileMap = SysCharMapAlloc(ppCharMap);
        if (pFileMap == nullptr)
            return kEngLoadErrMemory;
        (void)SysCharMapRead(pFile, pFileMap);
    }
    const bool bRetrieve = (*pdwFlags & kEngLoadRetrieve) != 0 || g_eng.fRetrieving != 0;
    if (!bRetrieve)
        return LoadOpen(pFile, *pdwFlags);
    return LoadRetrieve(pFile, *pdwFlags, pFileMap);
}

int EngLoadDocumentFile(WFILE* pFile, CHARMAP** ppCharMap, DWORD* pdwFlags)
{
    BYTE bVersion = 0;
    const int nCode = EngLoadFilePrefix(pFile, ppCharMap, pdwFlags, &bVersion);
    if (nCode == 0)
        return 0;
    if (ppCharMap != nullptr) {
        SysCharMapFree(*ppCharMap);
        *ppCharMap = nullptr;
    }
    return nCode;
}
