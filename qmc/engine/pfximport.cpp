// pfximport.cpp: replacing a packet of the current area by a file packet, the search of a
// file's name records, and the last step of an import.
#include "engine/pfximport.h"

#include "boxes/builtinseams.h"
#include "engine/importseams.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "platform/maker/wds/wds.h"

#include <array>

namespace {

WORD FoldCase(WORD w)
{
    return (w >= 'A' && w <= 'Z') ? WORD(w + ('a' - 'A')) : w;
}

// A 16-bit value of the file packet's data read whole.
bool ReadFileWord(WFILE* pFile, DWORD dwId, LONG lOffset, WORD* pw)
{
    BYTE ab[2];
    if (readFilePrefixData(pFile, dwId, lOffset, ab, 2) != 2)
        return false;
    *pw = WdsGetU16(ab);
    return true;
}

// Whether the file's type-63 packet names one packet of type bType under pwzName. Everything is
// read within the packet: the reference list, the record and a name of at most 256 bytes.
bool NamesPacket(WFILE* pFile, DWORD dwId, BYTE bType, LPCWSTR16 pwzName)
{
    LONG lOffset = 0;
    if ((getFilePrefixFlags(pFile, dwId) & kPfxFlagChildList) != 0) {
        WORD cRefs = 0;
        if (!ReadFileWord(pFile, dwId, 0, &cRefs))
            return false;
        lOffset = 2 + 4 * LONG(cRefs);
    }
    WORD wKind = 0;
    if (!ReadFileWord(pFile, dwId, lOffset, &wKind) || wKind != kPfxNameRecordOne)
        return false;
    // The record: the named packet's id and type, then the name's length in bytes.
    BYTE abRecord[8];
    if (readFilePrefixData(pFile, dwId, lOffset + 2, abRecord, sizeof abRecord) != LONG(sizeof abRecord))
        return false;
    if (WdsGetU16(abRecord + 2) != bType)
        return false;
    const DWORD cbName = WdsGetU32(abRecord + 4);
    if (cbName > kPfxNameRecordMaxName || cbName % 2 != 0)
        return false;
    std::array<BYTE, kPfxNameRecordMaxName> abName{};
    if (readFilePrefixData(pFile, dwId, lOffset + 10, abName.data(), LONG(cbName)) != LONG(cbName))
        return false;
    const DWORD cChars = cbName / 2;
    DWORD i = 0;
    for (; i < cChars; ++i) {
        const WORD w = WdsGetU16(abName.data() + 2 * i);
        if (w == 0)
            break;
        if (FoldCase(w) != FoldCase(pwzName[i]))
            return false;
    }
    return pwzName[i] == 0;
}

// The first matching record with an id from dwFirst up to (not including) dwEnd; 0 when none.
WORD FindNamedFrom(WFILE* pFile, BYTE bType, DWORD dwFirst, DWORD dwEnd, LPCWSTR16 pwzName)
{
    for (DWORD dwId = getFilePrefix(pFile, kPfxTypeNameRecord, dwFirst); dwId != 0 && dwId < dwEnd;
         dwId = getFilePrefix(pFile, kPfxTypeNameRecord, dwId + 1)) {
        if (NamesPacket(pFile, dwId, bType, pwzName))
            return WORD(dwId);
    }
    return 0;
}

}  // namespace

WORD PfxFindFileNamedPacket(WFILE* pFile, BYTE bType, DWORD dwFrom, LPCWSTR16 pwzName)
{
    if (pFile == nullptr || pwzName == nullptr)
        return 0;
    const DWORD dwStart = dwFrom == 0 ? 1 : dwFrom;
    // From the id onwards, then from the start up to it: every record is looked at once.
    if (const WORD w = FindNamedFrom(pFile, bType, dwStart, kPfxMaxId + 1, pwzName))
        return w;
    return FindNamedFrom(pFile, bType, 1, dwStart, pwzName);
}

WORD PfxImportReplace(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD dwOptions, BOOL fHide,
                      WORD wExisting)
{
    if (wExisting == 0)
        return PfxImportFilePacket(pFile, wFileId, nCountMode, ppMap, dwOptions, fHide);
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || getPrefixType(pArea, wExisting) == 0)
        return 0;
    if (deleteChildren(pArea, wExisting) != 0)
        return 0;
    const int nLoad = (dwOptions & kPfxImportOnDemand) != 0 ? loadPrefixDataOnDemand(pFile, wFileId, pArea, wExisting)
                                                             : loadPrefixData(pFile, wFileId, pArea, wExisting);
    if (nLoad != 0)
        return 0;
    // The data's layout follows the file packet's flags (its child list among them).
    (void)setPrefixFlags(pArea, wExisting, getFilePrefixFlags(pFile, wFileId));
    if (fHide)
        (void)hidePrefix(pArea, wExisting);
    WORD wMapped = 0;
    const bool bNew = PfxIdMapLookup(*ppMap, wFileId, &wMapped) == 0;
    if (PfxIdMapAdd(ppMap, wFileId, wExisting, WORD(getPrefixFlags(pArea, wExisting))) != 0)
        return 0;
    if (bNew)
        PfxImportPacketContents(pFile, wFileId, wExisting, ppMap, dwOptions, fHide);
    return wExisting;
}

WORD PfxImportReplaceLink(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD dwOptions, BOOL fHide,
                          WORD wExisting)
{
    const WORD wId = PfxImportReplace(pFile, wFileId, nCountMode, ppMap, dwOptions, fHide, wExisting);
    PFXAREA* pArea = PfxBoundArea();
    if (wId == 0 || pArea == nullptr)
        return wId;
    (void)setPrefixType(pArea, wId, kPfxTypeLink);
    (void)setPrefixFlags(pArea, wId, kPfxLinkFlags);
    return wId;
}

void EngAfterImportFixUses(PFXIDMAP** ppMap)
{
    PFXAREA* pArea = PfxBoundArea();
    if (*ppMap != nullptr && pArea != nullptr) {
        const PFXIDMAPENTRY* pEntries = PfxIdMapEntries(*ppMap);
        for (WORD i = 0; i < (*ppMap)->wUsed; ++i) {
            if (getPrefixType(pArea, pEntries[i].wTo) == kPfxTypeBoxAttr)
                BoxRegisterAttrPacket(pEntries[i].wTo);
        }
    }
    PfxIdMapFree(ppMap);
}
