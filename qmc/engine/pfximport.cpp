// pfximport.cpp: replacing a packet of the current area by a file packet, the search of a
// file's name records, and the last step of an import.
#include "engine/pfximport.h"

#include "core/charmap.h"
#include "engine/adoption.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxidmap.h"
#include "engine/readers.h"
#include "engine/styletree.h"
#include "engine/textpackets.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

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
bool NamesPacket(WFILE* pFile, DWORD dwId, BYTE bType, LPCWSTR16 pwzName, WORD wNamed = 0)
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
    if (WdsGetU16(abRecord + 2) != bType || (wNamed != 0 && WdsGetU16(abRecord) != wNamed))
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

// The first matching record with an id from dwFirst up to (not including) dwEnd (naming packet
// wNamed when it is not 0); 0 when none.
WORD FindNamedFrom(WFILE* pFile, BYTE bType, DWORD dwFirst, DWORD dwEnd, LPCWSTR16 pwzName, WORD wNamed = 0)
{
    for (DWORD dwId = getFilePrefix(pFile, kPfxTypeNameRecord, dwFirst); dwId != 0 && dwId < dwEnd;
         dwId = getFilePrefix(pFile, kPfxTypeNameRecord, dwId + 1)) {
        if (NamesPacket(pFile, dwId, bType, pwzName, wNamed))
            return WORD(dwId);
    }
    return 0;
}

// The non-zero ids of a packet's child list (none without kPfxFlagChildList); false when the
// list cannot be read or runs past the packet.
bool ReadChildIds(PFXAREA* pArea, WORD wId, std::vector<WORD>* pIds)
{
    pIds->clear();
    if ((getPrefixFlags(pArea, wId) & kPfxFlagChildList) == 0)
        return true;
    BYTE ab[2];
    if (readPrefixData(pArea, wId, 0, ab, 2) != 2)
        return false;
    const WORD cIds = WdsGetU16(ab);
    if (2 + 2 * LONG(cIds) > getPrefixSize(pArea, wId))
        return false;
    std::vector<BYTE> raw(2 * size_t(cIds));
    if (cIds != 0 && readPrefixData(pArea, wId, 2, raw.data(), LONG(raw.size())) != LONG(raw.size()))
        return false;
    for (WORD i = 0; i < cIds; ++i) {
        if (const WORD w = WdsGetU16(&raw[2 * size_t(i)]); w != 0)
            pIds->push_back(w);
    }
    return true;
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
                      WORD wExisting, const CHARMAP* pFileMap)
{
    if (wExisting == 0)
        return PfxImportFilePacket(pFile, wFileId, nCountMode, ppMap, &dwOptions, fHide, pFileMap);
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || *ppMap == nullptr || getPrefixType(pArea, wExisting) == 0)
        return 0;
    // The old children keep their uses until the new contents hold theirs, so that a child both
    // lists (a packet replaced twice in one import) is never dropped on the way.
    std::vector<WORD> oldChildren;
    if (!ReadChildIds(pArea, wExisting, &oldChildren))
        return 0;
    const int nLoad = (dwOptions & kPfxImportOnDemand) != 0 ? loadPrefixDataOnDemand(pFile, wFileId, pArea, wExisting)
                                                             : loadPrefixData(pFile, wFileId, pArea, wExisting);
    if (nLoad != 0)
        return 0;
    // The data's layout follows the file packet's flags (its child list among them).
    (void)setPrefixFlags(pArea, wExisting, getFilePrefixFlags(pFile, wFileId));
    if (fHide)
        (void)hidePrefix(pArea, wExisting);
    WORD wAnswer = wExisting;
    if (PfxIdMapAdd(ppMap, wFileId, wExisting, WORD(getPrefixFlags(pArea, wExisting))) != 0)
        wAnswer = 0;
    else if (nCountMode == 0)
        wAnswer = EngAdoptPacketText(pFile, wExisting, pFileMap, ppMap, &dwOptions);
    for (WORD wChild : oldChildren)
        (void)deletePrefix(pArea, wChild);
    return wAnswer;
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

namespace {

constexpr BYTE kUsesFlagOwnUse = 0x08;
constexpr BYTE kUsesTypeFileRef = '?';

// What refers to one mapped packet: uses from visible text, child lists and its own use, and
// hidden uses from codes in hidden text.
struct IMPORTREFS {
    WORD wId;
    LONG lUses;
    LONG lHidden;
};

IMPORTREFS* FindRefs(std::vector<IMPORTREFS>* pRefs, WORD wId)
{
    auto it = std::lower_bound(pRefs->begin(), pRefs->end(), wId,
                               [](const IMPORTREFS& r, WORD w) { return r.wId < w; });
    return it != pRefs->end() && it->wId == wId ? &*it : nullptr;
}

WORD TallyRef(WORD wId, bool bHidden, void* pContext)
{
    if (IMPORTREFS* p = FindRefs(static_cast<std::vector<IMPORTREFS>*>(pContext), wId))
        ++(bHidden ? p->lHidden : p->lUses);
    return wId;
}

// Whether every text that may refer to a packet can be read here: the main text is the current
// one, no sub-document is open and no text packet has a text store parked in memory. Only then
// does "nothing refers to it" hold for a packet the walk found no reference to.
bool EveryTextReadable(PFXAREA* pArea)
{
    if (g_eng.doc.wTextId != 0 || g_eng.doc.hParent != nullptr || g_eng.doc.pSubDocs != nullptr)
        return false;
    for (DWORD id = getPrefix(pArea, kPfxAnyType, 1); id != 0; id = getPrefix(pArea, kPfxAnyType, id + 1)) {
        void* pCache = nullptr;
        if (getPrefixCache(pArea, id, &pCache) == 0 && pCache != nullptr &&
            static_cast<PFXCACHEENTRY*>(pCache)->pParked != nullptr)
            return false;
    }
    return true;
}

// Counts what refers to each packet of refs: the codes of the document text and of every text
// packet (hidden text giving hidden uses), every child list, and a packet's own use.
void TallyRefs(PFXAREA* pArea, std::vector<IMPORTREFS>* pRefs)
{
    const ENGCODEWALK walk{TallyRef, pRefs, /*bClearSerials=*/false, /*bWriteIds=*/false, 0};
    (void)EngWalkCodeIds(0, kEngWalkWholeText, walk, /*lFrom=*/0);
    std::vector<WORD> children;
    for (DWORD id = getPrefix(pArea, kPfxAnyType, 1); id != 0; id = getPrefix(pArea, kPfxAnyType, id + 1)) {
        if (getPrefixType(pArea, id) == 0)
            continue;
        if (ReadChildIds(pArea, WORD(id), &children)) {
            for (WORD wChild : children)
                (void)TallyRef(wChild, false, pRefs);
        }
        // The current text's packet holds an older copy of what the text store holds.
        if ((getPrefixFlags(pArea, id) & kPfxFlagText) != 0 && WORD(id) != g_eng.doc.wTextId)
            (void)EngWalkCodeIds(WORD(id), kEngWalkWholeText, walk);
    }
    for (IMPORTREFS& r : *pRefs) {
        if ((getPrefixFlags(pArea, r.wId) & kUsesFlagOwnUse) != 0 && getPrefixType(pArea, r.wId) != kUsesTypeFileRef)
            ++r.lUses;
    }
}

}  // namespace

void PfxCorrectImportUses(PFXIDMAP* pMap)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pMap == nullptr || pArea == nullptr)
        return;
    std::vector<IMPORTREFS> refs;
    const PFXIDMAPENTRY* pEntries = PfxIdMapEntries(pMap);
    for (WORD i = 0; i < pMap->wUsed; ++i) {
        if (pEntries[i].wTo != 0 && getPrefixType(pArea, pEntries[i].wTo) != 0)
            refs.push_back({pEntries[i].wTo, 0, 0});
    }
    std::sort(refs.begin(), refs.end(), [](const IMPORTREFS& a, const IMPORTREFS& b) { return a.wId < b.wId; });
    refs.erase(std::unique(refs.begin(), refs.end(), [](const IMPORTREFS& a, const IMPORTREFS& b) { return a.wId == b.wId; }),
               refs.end());
    if (refs.empty())
        return;
    TallyRefs(pArea, &refs);
    // A use too few is added where the references say it belongs (hidden first, up to the hidden
    // references); uses beyond the references are left, since a text this walk cannot see may
    // hold them, except that a packet nothing refers to at all is given up when every text
    // could be read.
    const bool bAllRead = EveryTextReadable(pArea);
    for (const IMPORTREFS& r : refs) {
        const LONG lUses = getPrefixCount(pArea, r.wId);
        const LONG lHidden = getHiddenPrefixCount(pArea, r.wId);
        LONG lMissing = r.lUses + r.lHidden - lUses - lHidden;
        if (lMissing > 0) {
            const LONG lHiddenMissing = std::clamp(r.lHidden - lHidden, LONG(0), lMissing);
            if (lHiddenMissing > 0)
                (void)setHiddenPrefixCount(pArea, r.wId, lHidden + lHiddenMissing);
            lMissing -= lHiddenMissing;
            if (lMissing > 0)
                (void)setPrefixCount(pArea, r.wId, std::min(lUses + lMissing, LONG(0xFFFF)));
        }
        if (r.lUses + r.lHidden != 0 || !bAllRead)
            continue;
        // Its children lose the use its child list gave them (counted above).
        (void)deleteChildren(pArea, r.wId);
        (void)deleteSinglePrefix(pArea, r.wId);
    }
}

void EngAfterImportFixUses(PFXIDMAP** ppMap)
{
    PFXAREA* pArea = PfxBoundArea();
    if (*ppMap != nullptr && pArea != nullptr) {
        PfxCorrectImportUses(*ppMap);
        const PFXIDMAPENTRY* pEntries = PfxIdMapEntries(*ppMap);
        for (WORD i = 0; i < (*ppMap)->wUsed; ++i) {
            if (getPrefixType(pArea, pEntries[i].wTo) == kPfxTypeBoxAttr)
                EngCallHook(g_engHooks.pfnBoxRegisterAttrPacket, DWORD(pEntries[i].wTo));
        }
    }
    PfxIdMapFree(ppMap);
}

// ---- The import of one file packet ---------------------------------------------------------

namespace {

constexpr BYTE kImpTypeSubfile = 9;
constexpr BYTE kImpTypeNamedObject = 11;
constexpr BYTE kImpType13 = 13;
constexpr BYTE kImpTypeReference = 15;
constexpr BYTE kImpTypeText17 = 17;
constexpr BYTE kImpType30 = 30;
constexpr BYTE kImpTypeStyle = '0';
constexpr BYTE kImpTypeOutline = '1';
constexpr BYTE kImpTypeFirstOnlyE = 'E';
constexpr BYTE kImpTypeFirstOnlyLowE = 'e';
constexpr BYTE kImpType87 = 87;
constexpr BYTE kImpTypeTableStyle = 'i';
constexpr BYTE kImpFlagOwnUse = 0x08;
constexpr WORD kImpMapFlagNoRecount = 0x04;
constexpr LONG kImpStyleNameAt = 32;
constexpr LONG kImpOutlineNameAt = 47;
constexpr LONG kImpNameBytes = 42;
constexpr UINT kImpSystemStyle33 = 33;

// One more use of a document packet, a hidden one for hidden text.
void AddUse(PFXAREA* pArea, WORD wId, BOOL fHidden)
{
    if (fHidden)
        (void)addHiddenPrefixCount(pArea, wId, 1);
    else
        (void)incrementPrefixCount(pArea, wId);
}

// Gives back a use AddUse added.
void DropUse(PFXAREA* pArea, WORD wId, BOOL fHidden)
{
    if (fHidden)
        (void)deleteHiddenPrefix(pArea, wId);
    else
        (void)deletePrefix(pArea, wId);
}

// Records wFrom -> wTo with the packet's flag byte. A table that cannot grow gives back the use
// the answer was given (bGiveBack) and answers false.
bool Record(PFXAREA* pArea, PFXIDMAP** ppMap, WORD wFrom, WORD wTo, BOOL fHidden, bool bGiveBack)
{
    if (PfxIdMapAdd(ppMap, wFrom, wTo, WORD(getPrefixFlags(pArea, wTo) & 0xFF)) == 0)
        return true;
    if (bGiveBack)
        DropUse(pArea, wTo, fHidden);
    return false;
}

// The 16-bit name of a style or outline definition in the file: up to 42 bytes from lAt, cut
// at the packet's end and terminated. False when the packet holds no whole character there.
bool ReadFileName(WFILE* pFile, WORD wFileId, LONG lAt, WCHAR16 (&wz)[kPfxNameBuffer])
{
    const LONG lSize = getFilePrefixSize(pFile, wFileId);
    const LONG cb = std::min<LONG>(kImpNameBytes, lSize - lAt) & ~LONG(1);
    BYTE ab[kImpNameBytes] = {};
    if (cb < 2 || readFilePrefixData(pFile, wFileId, lAt, ab, cb) != cb)
        return false;
    for (size_t i = 0; i < kPfxNameBuffer; ++i)
        wz[i] = WdsGetU16(ab + 2 * i);
    wz[kPfxNameBuffer - 1] = 0;
    return true;
}

// Whether a name is the packed name of system style 33.
bool IsSystem33(const WCHAR16* pwzName)
{
    UINT u = 0;
    return PfxPackedSystemNumber(pwzName, &u) != 0 && u == kImpSystemStyle33;
}

// The whole data of a file packet; false when its size or a read fails.
bool ReadWholeFile(WFILE* pFile, WORD wFileId, std::vector<BYTE>* pData)
{
    const LONG lSize = getFilePrefixSize(pFile, wFileId);
    if (lSize < 0)
        return false;
    pData->assign(size_t(lSize), 0);
    return lSize == 0 || readFilePrefixData(pFile, wFileId, 0, pData->data(), lSize) == lSize;
}

// The name field of a box or table style held whole: its length word and the name, as bytes;
// false when the field or the name lies outside the data.
bool NamedFieldBytes(const BYTE* p, LONG cb, BYTE bFlags, std::vector<BYTE>* pField)
{
    const LONG lAt = PfxNamedPacketNameField(p, cb, bFlags);
    if (lAt < 0 || lAt + 2 > cb)
        return false;
    const SHORT nLen = SHORT(WdsGetU16(p + lAt));
    const LONG cbName = nLen < 1 ? 0 : LONG(nLen);
    if (lAt + 2 + cbName > cb)
        return false;
    pField->assign(p + lAt, p + lAt + 2 + cbName);
    return true;
}

// The document packet of type bType whose name field equals the file packet's byte for byte
// (case included); 0 when none or the file packet cannot be read.
WORD FindSameNamed(WFILE* pFile, WORD wFileId, PFXAREA* pArea, BYTE bType)
{
    std::vector<BYTE> file;
    std::vector<BYTE> fileName;
    if (!ReadWholeFile(pFile, wFileId, &file) ||
        !NamedFieldBytes(file.data(), LONG(file.size()), BYTE(getFilePrefixFlags(pFile, wFileId)), &fileName))
        return 0;
    for (DWORD dwId = getPrefix(pArea, bType, 1); dwId != 0; dwId = getPrefix(pArea, bType, dwId + 1)) {
        LONG lSize = 0;
        BYTE* pData = PfxReadWholePacket(pArea, dwId, &lSize);
        std::vector<BYTE> docName;
        const bool bSame = pData != nullptr &&
                           NamedFieldBytes(pData, lSize, BYTE(getPrefixFlags(pArea, dwId)), &docName) &&
                           docName == fileName;
        if (pData != nullptr)
            EngHeapFree(pData);
        if (bSame)
            return WORD(dwId);
    }
    return 0;
}

// What the import does with a file packet that has a same-named document packet.
enum class NAMED { Reuse, Replace, Fail };

// The question of a named packet (styles, outline definitions, box styles): kPfxAnswerReplace
// or kPfxAnswerKeep.
bool AskReplace(PFXAREA* pArea, WORD wDocId, WFILE* pFile, WORD wFileId, BYTE bType, DWORD* pdwOptions)
{
    return EngCallHook(g_engHooks.pfnAskReplaceNamed, 0, pArea, wDocId, pFile, wFileId, bType, pdwOptions) ==
           kPfxAnswerReplace;
}

// Replaces document packet wDocId by the file packet (the document id stays), refreshing its
// cache entry; 0 when that fails.
WORD ReplaceNamed(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions, BOOL fHidden,
                  WORD wDocId, const CHARMAP* pFileMap)
{
    const WORD wId = PfxImportReplace(pFile, wFileId, nCountMode, ppMap, *pdwOptions, fHidden, wDocId, pFileMap);
    if (wId != 0)
        PfxCacheRefresh(wId);
    return wId;
}

// Styles (type 48) and outline definitions (49) matched by name.
WORD ImportStyle(WFILE* pFile, WORD wFileId, BYTE bType, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions,
                 BOOL fHidden, const CHARMAP* pFileMap, bool* pbCounted)
{
    PFXAREA* pArea = PfxBoundArea();
    if ((*pdwOptions & kPfxImportCopyNamed) != 0)
        return PfxCopyFilePacket(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
    WCHAR16 wzName[kPfxNameBuffer];
    if (!ReadFileName(pFile, wFileId, bType == kImpTypeStyle ? kImpStyleNameAt : kImpOutlineNameAt, wzName))
        return 0;
    const bool bStyle = bType == kImpTypeStyle;
    WORD wDoc = PfxFindFontByName(wzName);
    if (wDoc != 0 && getPrefixType(pArea, wDoc) != bType)
        wDoc = 0;
    if (wDoc == 0) {
        const WORD wId = PfxCopyFilePacket(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
        *pbCounted = true;
        if (wId == 0 || !bStyle)
            return wId;
        const bool bMarkAll = (*pdwOptions & (kPfxImportMarkA | kPfxImportMarkB)) == (kPfxImportMarkA | kPfxImportMarkB);
        if (IsSystem33(wzName))
            (void)PfxNamedPacketSetMark(wId, kPfxMarkClear);
        else if (bMarkAll)
            (void)PfxNamedPacketSetMark(wId, kPfxMarkSet);
        return wId;
    }
    const bool bUnasked = bStyle && IsSystem33(wzName) && (*pdwOptions & kPfxImportSystem33) != 0 &&
                          g_eng.doc.bModified == 0;
    if (bUnasked || AskReplace(pArea, wDoc, pFile, wFileId, bType, pdwOptions)) {
        *pdwOptions |= kPfxImportReplacedStyle;
        return ReplaceNamed(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, wDoc, pFileMap);
    }
    return Record(pArea, ppMap, wFileId, wDoc, fHidden, false) ? wDoc : 0;
}

// Box attribute styles ('A' to 'D') and table styles ('i') matched by type and exact name; only
// the box styles ask.
WORD ImportNamedBox(WFILE* pFile, WORD wFileId, BYTE bType, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions,
                    BOOL fHidden, const CHARMAP* pFileMap, bool* pbCounted)
{
    PFXAREA* pArea = PfxBoundArea();
    const WORD wDoc = FindSameNamed(pFile, wFileId, pArea, bType);
    if (wDoc == 0) {
        *pbCounted = true;
        const WORD wId = PfxCopyFilePacket(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
        if (wId != 0 && (*pdwOptions & (kPfxImportMarkA | kPfxImportMarkB)) == (kPfxImportMarkA | kPfxImportMarkB))
            (void)PfxNamedPacketSetMark(wId, kPfxMarkSet);
        return wId;
    }
    if (bType != kImpTypeTableStyle && AskReplace(pArea, wDoc, pFile, wFileId, bType, pdwOptions))
        return ReplaceNamed(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, wDoc, pFileMap);
    return Record(pArea, ppMap, wFileId, wDoc, fHidden, false) ? wDoc : 0;
}

// The types that keep their file ids under kPfxImportKeepIds.
bool KeptUnderOption(BYTE bType)
{
    return bType == kImpTypeSubfile || bType == kImpTypeNamedObject || bType == kImpType13 ||
           bType == kImpTypeReference || bType == kImpTypeText17 || bType == kImpType30 || bType == kImpType87;
}

// The file id as the answer, with the code's use unless counting mode 1.
WORD KeepFileId(PFXAREA* pArea, WORD wFileId, int nCountMode, BOOL fHidden)
{
    if (nCountMode != 1)
        AddUse(pArea, wFileId, fHidden);
    return wFileId;
}



// ---- What the per-type rules compare ------------------------------------------------------

using NAMEBYTES = std::vector<BYTE>;

// The whole data of a document packet; false when it cannot be read.
bool ReadWholeDoc(PFXAREA* pArea, DWORD dwId, std::vector<BYTE>* pData)
{
    LONG lSize = 0;
    BYTE* p = PfxReadWholePacket(pArea, dwId, &lSize);
    if (p == nullptr) {
        pData->clear();
        return getPrefixType(pArea, dwId) != 0 && getPrefixSize(pArea, dwId) == 0;
    }
    pData->assign(p, p + lSize);
    EngHeapFree(p);
    return true;
}

// Where the data behind a keyed child list (a count n, n ids and n kinds) begins; -1 when the
// list runs past the data.
LONG BehindChildList(const std::vector<BYTE>& data, BYTE bFlags)
{
    if ((bFlags & kPfxFlagChildList) == 0)
        return 0;
    if (data.size() < 2)
        return -1;
    const LONG lEnd = 2 + 4 * LONG(WdsGetU16(data.data()));
    return lEnd <= LONG(data.size()) ? lEnd : -1;
}

// The 16-bit text from lAt up to its zero or the data's end, as stored; false when lAt lies
// outside the data.
bool TextAt(const std::vector<BYTE>& data, LONG lAt, NAMEBYTES* pName)
{
    if (lAt < 0 || lAt > LONG(data.size()))
        return false;
    pName->clear();
    for (size_t i = size_t(lAt); i + 1 < data.size(); i += 2) {
        if (data[i] == 0 && data[i + 1] == 0)
            break;
        pName->push_back(data[i]);
        pName->push_back(data[i + 1]);
    }
    return true;
}

// A stored name without the zero characters that end it.
NAMEBYTES TrimmedName(const BYTE* p, size_t cb)
{
    cb &= ~size_t(1);
    while (cb >= 2 && p[cb - 2] == 0 && p[cb - 1] == 0)
        cb -= 2;
    return NAMEBYTES(p, p + cb);
}

constexpr BYTE kImpTypeEntity = 'K';
constexpr BYTE kImpTypeNamedP = 'P';
constexpr BYTE kImpTypeElement = 'Q';
constexpr LONG kImpLinkNameLengthAt = 10;
constexpr LONG kImpLinkNameAt = 16;
constexpr LONG kImpPNameAt = 4;

// The entity name of an "I" packet's data; false when the length or the name lies outside it.
bool LinkName(const std::vector<BYTE>& data, NAMEBYTES* pName)
{
    if (LONG(data.size()) < kImpLinkNameLengthAt + 2)
        return false;
    const LONG cb = WdsGetU16(data.data() + kImpLinkNameLengthAt);
    if (kImpLinkNameAt + cb > LONG(data.size()))
        return false;
    *pName = TrimmedName(data.data() + kImpLinkNameAt, size_t(cb));
    return true;
}

// The entity name of a "P" packet's data; false when its offset lies outside it.
bool PName(const std::vector<BYTE>& data, BYTE bFlags, NAMEBYTES* pName)
{
    LONG lAt = kImpPNameAt;
    if ((bFlags & kPfxFlagChildList) != 0) {
        const LONG lBehind = BehindChildList(data, bFlags);
        if (lBehind < 0 || lBehind + 2 > LONG(data.size()))
            return false;
        lAt = WdsGetU16(data.data() + lBehind);
    }
    return TextAt(data, lAt, pName);
}

// Where a type-11 packet's name begins, by the kind byte at lKind; -1 for an unknown kind or a
// kind byte outside the data.
LONG NamedObjectNameAt(const std::vector<BYTE>& data, LONG lKind)
{
    if (lKind < 0 || lKind >= LONG(data.size()))
        return -1;
    switch (data[size_t(lKind)]) {
    case 0:
        return lKind + 1 < LONG(data.size()) ? lKind + 3 * LONG(data[size_t(lKind) + 1]) + 3 : -1;
    case 1:
        return lKind + 11;
    case 2:
        return lKind + 13;
    case 3:
        return lKind + 9;
    default:
        return -1;
    }
}

// Takes a refused copy out again: its entry leaves the map, its children lose the uses the
// copy gave them, and the packet goes.
void GiveBackCopy(PFXAREA* pArea, PFXIDMAP* pMap, WORD wFileId, WORD wId)
{
    if (pMap != nullptr) {
        PFXIDMAPENTRY* pEntries = PfxIdMapEntries(pMap);
        for (WORD i = 0; i < pMap->wUsed; ++i) {
            if (pEntries[i].wFrom != wFileId || pEntries[i].wTo != wId)
                continue;
            std::copy(pEntries + i + 1, pEntries + pMap->wUsed, pEntries + i);
            --pMap->wUsed;
            break;
        }
    }
    (void)deleteChildren(pArea, wId);
    (void)deleteSinglePrefix(pArea, wId);
}

// The first document packet of type bType from which fSame answers 0.
template <typename SAME>
WORD FindFirst(PFXAREA* pArea, BYTE bType, SAME fSame)
{
    for (DWORD dwId = getPrefix(pArea, bType, 1); dwId != 0; dwId = getPrefix(pArea, bType, dwId + 1)) {
        if (fSame(WORD(dwId)) == 0)
            return WORD(dwId);
    }
    return 0;
}

// The 16-bit text a file-name packet (types 7 and 64) stores behind its child list.
bool FileNameOf(WFILE* pFile, WORD wFileId, std::vector<WCHAR16>* pName)
{
    std::vector<BYTE> data;
    if (!ReadWholeFile(pFile, wFileId, &data))
        return false;
    NAMEBYTES name;
    if (!TextAt(data, BehindChildList(data, BYTE(getFilePrefixFlags(pFile, wFileId))), &name))
        return false;
    pName->clear();
    for (size_t i = 0; i + 1 < name.size(); i += 2)
        pName->push_back(WdsGetU16(&name[i]));
    pName->push_back(0);
    return true;
}

// Copies the file's name record of a copied file-name packet and points it at the copy (wId);
// a record whose reference cannot be written is given up.
void CopyNameRecord(WFILE* pFile, WORD wFileId, BYTE bType, WORD wId, int nCountMode, PFXIDMAP** ppMap,
                    DWORD* pdwOptions, const CHARMAP* pFileMap)
{
    std::vector<WCHAR16> name;
    if (!FileNameOf(pFile, wFileId, &name))
        return;
    const WORD wRecord = FindNamedFrom(pFile, bType, 1, kPfxMaxId + 1, name.data(), wFileId);
    if (wRecord == 0)
        return;
    PFXAREA* pArea = PfxBoundArea();
    const WORD wCopy = PfxCopyFilePacket(pFile, wRecord, nCountMode, ppMap, pdwOptions, FALSE, pFileMap);
    if (wCopy == 0)
        return;
    std::vector<BYTE> data;
    const LONG lBehind = ReadWholeDoc(pArea, wCopy, &data) ? BehindChildList(data, BYTE(getPrefixFlags(pArea, wCopy))) : -1;
    BYTE ab[2] = {BYTE(wId), BYTE(wId >> 8)};
    if (lBehind < 0 || writePrefixData(pArea, wCopy, lBehind + 2, ab, 2) != 2)
        (void)deletePrefix(pArea, wCopy);
}
}  // namespace

PFXIDMAP* PfxBuildTemplateNameMap(WFILE* pFile)
{
    static constexpr BYTE kNamed[] = {kImpTypeStyle, kImpTypeOutline, 'A', 'B', 'C', 'D', kImpTypeTableStyle};
    PFXAREA* pArea = PfxBoundArea();
    PFXIDMAP* pMap = EngSmallTableAlloc(kPfxIdMapGrowth);
    if (pMap == nullptr || pArea == nullptr || pFile == nullptr)
        return pMap;
    for (const BYTE bType : kNamed) {
        for (DWORD dwId = getFilePrefix(pFile, bType, 1); dwId != 0; dwId = getFilePrefix(pFile, bType, dwId + 1)) {
            WORD wDoc = 0;
            if (bType == kImpTypeStyle || bType == kImpTypeOutline) {
                WCHAR16 wzName[kPfxNameBuffer];
                if (ReadFileName(pFile, WORD(dwId), bType == kImpTypeStyle ? kImpStyleNameAt : kImpOutlineNameAt, wzName))
                    wDoc = PfxFindFontByName(wzName);
                if (wDoc != 0 && getPrefixType(pArea, wDoc) != bType)
                    wDoc = 0;
            } else {
                wDoc = FindSameNamed(pFile, WORD(dwId), pArea, bType);
            }
            if (wDoc != 0 && PfxIdMapAdd(&pMap, wDoc, WORD(dwId), WORD(getFilePrefixFlags(pFile, dwId) & 0xFF)) != 0)
                return nullptr;
        }
    }
    return pMap;
}

int PfxFilePacketSameText(WFILE* pFile, WORD wFileId, PFXAREA* pArea, WORD wId)
{
    const LONG lSize = getFilePrefixSize(pFile, wFileId);
    if (lSize < 0 || lSize != getPrefixSize(pArea, wId) || getFilePrefixFlags(pFile, wFileId) != getPrefixFlags(pArea, wId))
        return 1;
    std::vector<BYTE> file;
    if (!ReadWholeFile(pFile, wFileId, &file))
        return 1;
    std::vector<BYTE> doc(size_t(lSize), 0);
    if (lSize != 0 && readPrefixData(pArea, wId, 0, doc.data(), lSize) != lSize)
        return 1;
    return file == doc ? 0 : 1;
}

int PfxFilePacketEqualsSubfile(WFILE* pFile, WORD wFileId, PFXAREA* pArea, WORD wId)
{
    constexpr LONG kSubfileAt = 4;
    const LONG lSize = getFilePrefixSize(pFile, wFileId);
    if (lSize < kSubfileAt || lSize != getPrefixSize(pArea, wId) ||
        getFilePrefixFlags(pFile, wFileId) != getPrefixFlags(pArea, wId))
        return 1;
    BYTE bFile = 0;
    BYTE bDoc = 0;
    if (readFilePrefixData(pFile, wFileId, 2, &bFile, 1) != 1 || readPrefixData(pArea, wId, 2, &bDoc, 1) != 1 ||
        ((bFile ^ bDoc) & 0x80) != 0)
        return 1;
    WFILE* pA = openFilePrefixAsSubfile(pFile, wFileId, kSubfileAt, -1);
    WFILE* pB = openPrefixAsSubfile(pArea, wId, kSubfileAt, lSize - kSubfileAt);
    const int nSame = (pA != nullptr && pB != nullptr) ? (EngCallHook(g_engHooks.pfnBoxFilesDiffer, 1, pA, pB) == 0 ? 0 : 1) : 1;
    if (pA != nullptr)
        (void)wclose(pA);
    if (pB != nullptr)
        (void)wclose(pB);
    return nSame;
}

int PfxFilePacketSameName(WFILE* pFile, WORD wFileId, PFXAREA* pArea, WORD wId)
{
    const LONG lSize = getFilePrefixSize(pFile, wFileId);
    const BYTE bFlags = BYTE(getFilePrefixFlags(pFile, wFileId));
    if (lSize < 0 || lSize != getPrefixSize(pArea, wId) || bFlags != getPrefixFlags(pArea, wId))
        return 1;
    std::vector<BYTE> file;
    std::vector<BYTE> doc;
    if (!ReadWholeFile(pFile, wFileId, &file) || !ReadWholeDoc(pArea, wId, &doc))
        return 1;
    const LONG lKindFile = BehindChildList(file, bFlags);
    const LONG lKindDoc = BehindChildList(doc, bFlags);
    const LONG lNameFile = NamedObjectNameAt(file, lKindFile);
    const LONG lNameDoc = NamedObjectNameAt(doc, lKindDoc);
    NAMEBYTES nameFile;
    NAMEBYTES nameDoc;
    if (lNameFile < 0 || lNameDoc < 0 || file[size_t(lKindFile)] != doc[size_t(lKindDoc)] ||
        !TextAt(file, lNameFile, &nameFile) || !TextAt(doc, lNameDoc, &nameDoc))
        return 1;
    return nameFile == nameDoc ? 0 : 1;
}

WORD PfxFindEntityPacket(PFXAREA* pArea, const std::vector<BYTE>& name, BYTE* pbType)
{
    if (pArea == nullptr)
        return 0;
    // The "K" and "I" packets in rising id order, whichever type comes first.
    WORD wBest = 0;
    for (const BYTE bType : {kImpTypeEntity, kPfxTypeLink}) {
        const WORD wId = FindFirst(pArea, bType, [&](WORD w) {
            std::vector<BYTE> data;
            NAMEBYTES stored;
            if (!ReadWholeDoc(pArea, w, &data))
                return 1;
            if (bType == kImpTypeEntity)
                stored = TrimmedName(data.data(), data.size());
            else if (!LinkName(data, &stored))
                return 1;
            return stored == name ? 0 : 1;
        });
        if (wId != 0 && (wBest == 0 || wId < wBest))
            wBest = wId;
    }
    if (pbType != nullptr)
        *pbType = wBest != 0 ? BYTE(getPrefixType(pArea, wBest)) : 0;
    return wBest;
}

WORD PfxFindNamedPPacket(PFXAREA* pArea, const std::vector<BYTE>& name)
{
    if (pArea == nullptr)
        return 0;
    return FindFirst(pArea, kImpTypeNamedP, [&](WORD w) {
        std::vector<BYTE> data;
        NAMEBYTES stored;
        return ReadWholeDoc(pArea, w, &data) && PName(data, BYTE(getPrefixFlags(pArea, w)), &stored) && stored == name
                   ? 0
                   : 1;
    });
}

WORD PfxFindElementPacket(PFXAREA* pArea, const std::vector<BYTE>& name)
{
    if (pArea == nullptr)
        return 0;
    return FindFirst(pArea, kImpTypeElement, [&](WORD w) {
        LONG lSize = 0;
        BYTE* p = PfxReadIndexedBlock(nullptr, pArea, w, 0, &lSize);
        if (p == nullptr)
            return 1;
        const bool bSame = TrimmedName(p, size_t(lSize)) == name;
        EngHeapFree(p);
        return bSame ? 0 : 1;
    });
}

WORD PfxCopyFilePacket(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions, BOOL fHidden,
                       const CHARMAP* pFileMap)
{
    PFXAREA* pArea = PfxBoundArea();
    const int nType = getFilePrefixType(pFile, wFileId);
    const LONG lSize = getFilePrefixSize(pFile, wFileId);
    if (pArea == nullptr || *ppMap == nullptr || nType == 0 || lSize < 0)
        return 0;
    const BYTE bFlags = BYTE(getFilePrefixFlags(pFile, wFileId));
    DWORD dwId = forceNewPrefix(pArea, wFileId, BYTE(nType), bFlags, 0);
    if (dwId == 0)
        dwId = newPrefix(pArea, BYTE(nType), bFlags, 0);
    if (dwId == 0)
        return 0;
    const int nLoad = (*pdwOptions & kPfxImportOnDemand) != 0 ? loadPrefixDataOnDemand(pFile, wFileId, pArea, dwId)
                                                               : loadPrefixData(pFile, wFileId, pArea, dwId);
    if (nLoad != 0) {
        (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    if (fHidden)
        (void)hidePrefix(pArea, dwId);
    if (nCountMode == 0 && (bFlags & kImpFlagOwnUse) != 0 && nType != kPfxTypeNameRecord)
        (void)incrementPrefixCount(pArea, dwId);
    // A packet whose mapping cannot be recorded would hold uses no code gives back.
    if (PfxIdMapAdd(ppMap, wFileId, WORD(dwId), bFlags) != 0) {
        (void)deleteSinglePrefix(pArea, dwId);
        return 0;
    }
    if (nCountMode != 0)
        return WORD(dwId);
    return EngAdoptPacketText(pFile, WORD(dwId), pFileMap, ppMap, pdwOptions);
}

namespace {

constexpr BYTE kImpTypeFileName = 7;
constexpr BYTE kImpTypeFileName64 = 64;
constexpr BYTE kImpTypeTableNames1 = 'f';
constexpr BYTE kImpTypeTableNames2 = 'g';
constexpr BYTE kImpTypeTableNames3 = 'h';
constexpr BYTE kImpTypeObject = 'p';
constexpr BYTE kImpSubfileKeepsUse = 0x80;            // byte 2 of a type-9 packet: no acceptance test
constexpr DWORD kImpOptionsCopyNamed = 0x00008040;    // types 11 and 102 to 104: no sameness checks
constexpr DWORD kImpOptionsQuietTree = 0x10008000;    // the style tree is not told of type 91

// Type 9: an equal sub-file in the document still gives a copy, without its own-use flag;
// otherwise the copy passes the reference tools' acceptance test (not for hidden text, a source
// without checks or a packet whose byte 2 has bit 0x80). The copy, or 0.
WORD ImportSubfile(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions, BOOL fHidden,
                   const CHARMAP* pFileMap)
{
    PFXAREA* pArea = PfxBoundArea();
    const WORD wEqual = FindFirst(pArea, kImpTypeSubfile, [&](WORD w) {
        return PfxFilePacketEqualsSubfile(pFile, wFileId, pArea, w);
    });
    const WORD wId = PfxCopyFilePacket(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
    if (wId == 0)
        return 0;
    if (wEqual != 0) {
        (void)setPrefixFlags(pArea, wId, getPrefixFlags(pArea, wId) & ~kImpFlagOwnUse);
        return wId;
    }
    BYTE bByte2 = 0;
    if (readPrefixData(pArea, wId, 2, &bByte2, 1) != 1)
        bByte2 = 0;
    if (fHidden || (*pdwOptions & kPfxImportNoChecks) != 0 || (bByte2 & kImpSubfileKeepsUse) != 0)
        return wId;
    if (EngCallHook(g_engHooks.pfnRefAcceptImportedPacket, 0, DWORD(wId), bByte2) != 0) {
        GiveBackCopy(pArea, *ppMap, wFileId, wId);
        return 0;
    }
    return wId;
}

// The SGML packets: "I" and "K" by entity name, "P" by its entity name, "Q" by its element. A
// document "K" that an "I" names is replaced by it (becoming an "I"); any other match is
// reused; none gives a copy. 0 when the file packet's name lies outside it.
WORD ImportSgml(WFILE* pFile, WORD wFileId, BYTE bType, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions,
                BOOL fHidden, const CHARMAP* pFileMap, bool* pbCounted)
{
    PFXAREA* pArea = PfxBoundArea();
    NAMEBYTES name;
    WORD wDoc = 0;
    BYTE bDocType = 0;
    if (bType == kImpTypeElement) {
        LONG lSize = 0;
        if (BYTE* p = PfxReadIndexedBlock(pFile, nullptr, wFileId, 0, &lSize); p != nullptr) {
            name = TrimmedName(p, size_t(lSize));
            EngHeapFree(p);
            wDoc = PfxFindElementPacket(pArea, name);
        }
    } else {
        std::vector<BYTE> data;
        if (!ReadWholeFile(pFile, wFileId, &data))
            return 0;
        if (bType == kImpTypeNamedP) {
            if (!PName(data, BYTE(getFilePrefixFlags(pFile, wFileId)), &name))
                return 0;
            wDoc = PfxFindNamedPPacket(pArea, name);
        } else {
            if (bType == kPfxTypeLink && !LinkName(data, &name))
                return 0;
            if (bType == kImpTypeEntity)
                name = TrimmedName(data.data(), data.size());
            wDoc = PfxFindEntityPacket(pArea, name, &bDocType);
        }
    }
    if (wDoc == 0) {
        *pbCounted = true;
        return PfxCopyFilePacket(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
    }
    if (bType == kPfxTypeLink && bDocType == kImpTypeEntity) {
        *pdwOptions |= kPfxImportReplacedEntity;
        return PfxImportReplaceLink(pFile, wFileId, nCountMode, ppMap, *pdwOptions, fHidden, wDoc);
    }
    return Record(pArea, ppMap, wFileId, wDoc, fHidden, false) ? wDoc : 0;
}

// Type 85 through the document's font list: the listed font's packet with one more use (none in
// counting mode 1), or a new packet written for it whose first use is the code's. 0 when the
// packet is not a font packet, the list is not the area's, or the packet cannot be had.
WORD ImportFont(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, BOOL fHidden)
{
    PFXAREA* pArea = PfxBoundArea();
    FONTLISTS& lists = g_eng.pfx.fonts;
    std::vector<BYTE> data;
    FONTENTRY entry{};
    if (lists.apLists[0] == nullptr || lists.pArea != pArea || !ReadWholeFile(pFile, wFileId, &data) ||
        EngFontEntryFromPacket(&entry, data.data(), LONG(data.size())) != 0)
        return 0;
    WORD iEntry = 0;
    const int nGot = EngFontPacketGetOrAdd(&entry, &iEntry, lists.apLists[0], pArea);
    const WORD wId = entry.wPacketId;
    if (nGot > 1 || wId == 0)
        return 0;
    const bool bListed = nGot == 0;
    if (bListed && nCountMode != 1)
        AddUse(pArea, wId, fHidden);
    else if (!bListed && fHidden)
        (void)hidePrefix(pArea, wId);
    return Record(pArea, ppMap, wFileId, wId, fHidden, bListed && nCountMode != 1) ? wId : 0;
}

// Type 112: the object the embedded-objects subsystem brings in, hidden for hidden text, with
// its own use in counting mode 0 when the file flags ask for it, recorded and (counting mode 0)
// its contents adopted; when it brings none, a copy. 0 on failure.
WORD ImportObject(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions, BOOL fHidden,
                  const CHARMAP* pFileMap)
{
    PFXAREA* pArea = PfxBoundArea();
    const WORD wId = EngCallHook(g_engHooks.pfnObjImportObjectPacket, WORD(0), 1, pFile, wFileId);
    if (wId == 0 || getPrefixType(pArea, wId) == 0)
        return PfxCopyFilePacket(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
    if (fHidden)
        (void)hidePrefix(pArea, wId);
    if (nCountMode == 0 && (getFilePrefixFlags(pFile, wFileId) & kImpFlagOwnUse) != 0)
        (void)incrementPrefixCount(pArea, wId);
    if (PfxIdMapAdd(ppMap, wFileId, wId, WORD(getPrefixFlags(pArea, wId) & 0xFF)) != 0) {
        GiveBackCopy(pArea, nullptr, wFileId, wId);
        return 0;
    }
    if (nCountMode != 0)
        return wId;
    return EngAdoptPacketText(pFile, wId, pFileMap, ppMap, pdwOptions);
}

}  // namespace

WORD PfxImportFilePacket(WFILE* pFile, WORD wFileId, int nCountMode, PFXIDMAP** ppMap, DWORD* pdwOptions,
                         BOOL fHidden, const CHARMAP* pFileMap)
{
    PFXAREA* pArea = PfxBoundArea();
    // A table that could not grow is gone: nothing more is imported.
    if (pArea == nullptr || *ppMap == nullptr || wFileId == 0)
        return 0;
    const int nType = getFilePrefixType(pFile, wFileId);
    if (nType == 0)
        return 0;
    const DWORD dwOptions = *pdwOptions;
    if ((dwOptions & kPfxImportSharedIds) != 0 && getPrefixType(pArea, wFileId) != 0) {
        AddUse(pArea, wFileId, fHidden);
        return Record(pArea, ppMap, wFileId, wFileId, fHidden, true) ? wFileId : 0;
    }
    const BYTE bType = BYTE(nType);
    bool bCounted = false;   // the answer's use is settled (a copy's own, or a failure)
    WORD wAnswer = 0;
    // A document packet the file packet may stand for; the copy when there is none.
    const auto reuseOrCopy = [&](WORD wReuse) -> WORD {
        if (wReuse != 0)
            return Record(pArea, ppMap, wFileId, wReuse, fHidden, false) ? wReuse : 0;
        bCounted = true;
        return PfxCopyFilePacket(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
    };
    if ((dwOptions & kPfxImportKeepIds) != 0 && KeptUnderOption(bType))
        return KeepFileId(pArea, wFileId, nCountMode, fHidden);
    switch (bType) {
    case kImpTypeText17: {
        wAnswer = reuseOrCopy(FindFirst(pArea, bType, [&](WORD w) {
            return PfxFilePacketSameText(pFile, wFileId, pArea, w);
        }));
        if (wAnswer != 0 && bCounted && !fHidden && (dwOptions & kPfxImportNoChecks) == 0 &&
            EngCallHook(g_engHooks.pfnAcceptImportedPacket, 0, DWORD(wAnswer)) != 0) {
            GiveBackCopy(pArea, *ppMap, wFileId, wAnswer);
            return 0;
        }
        if (wAnswer == 0)
            return 0;
        break;
    }
    case kImpType30: {
        const bool bHad = getPrefix(pArea, kImpType30, 1) != 0;
        wAnswer = reuseOrCopy(0);
        if (wAnswer != 0 && bHad)
            (void)setPrefixFlags(pArea, wAnswer, getPrefixFlags(pArea, wAnswer) & ~kImpFlagOwnUse);
        break;
    }
    case kImpTypeFileName:
    case kImpTypeFileName64:
        wAnswer = reuseOrCopy(0);
        if (wAnswer != 0)
            CopyNameRecord(pFile, wFileId, bType, wAnswer, nCountMode, ppMap, pdwOptions, pFileMap);
        break;
    case kImpTypeSubfile:
        wAnswer = ImportSubfile(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
        bCounted = true;
        break;
    case kImpTypeNamedObject: {
        const bool bCopy = (dwOptions & kImpOptionsCopyNamed) != 0;
        wAnswer = reuseOrCopy(bCopy ? 0 : FindFirst(pArea, bType, [&](WORD w) {
            return PfxFilePacketSameName(pFile, wFileId, pArea, w);
        }));
        break;
    }
    case kImpTypeReference: {
        std::vector<BYTE> data;
        if (!ReadWholeFile(pFile, wFileId, &data))
            return 0;
        wAnswer = reuseOrCopy(EngCallHook(g_engHooks.pfnRefFindEqualPacket, WORD(0), data.data(), LONG(data.size())));
        break;
    }
    case kImpTypeStyle:
    case kImpTypeOutline:
        wAnswer = ImportStyle(pFile, wFileId, bType, nCountMode, ppMap, pdwOptions, fHidden, pFileMap, &bCounted);
        break;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case kImpTypeTableStyle:
        wAnswer = ImportNamedBox(pFile, wFileId, bType, nCountMode, ppMap, pdwOptions, fHidden, pFileMap, &bCounted);
        break;
    case kImpTypeFirstOnlyE:
    case kImpTypeFirstOnlyLowE:
        wAnswer = reuseOrCopy(WORD(getPrefix(pArea, bType, 1)));
        if (wAnswer == 0)
            return 0;
        break;
    case kPfxTypeLink:
    case kImpTypeEntity:
    case kImpTypeNamedP:
    case kImpTypeElement:
        wAnswer = ImportSgml(pFile, wFileId, bType, nCountMode, ppMap, pdwOptions, fHidden, pFileMap, &bCounted);
        break;
    case kEngFontPacketType:
        if ((dwOptions & kPfxImportNoChecks) != 0)
            wAnswer = reuseOrCopy(0);
        else
            wAnswer = ImportFont(pFile, wFileId, nCountMode, ppMap, fHidden);
        bCounted = true;
        break;
    case kPfxTypeStyleTreeNode:
        wAnswer = reuseOrCopy(0);
        if (wAnswer != 0 && g_eng.pfx.pStyleTree != nullptr && EngCallHook(g_engHooks.pfnStyleTreeInUse, FALSE) &&
            (dwOptions & kImpOptionsQuietTree) == 0)
            EngCallHook(g_engHooks.pfnStyleTreeNoteNode, g_eng.pfx.pStyleTree, wAnswer);
        break;
    case kImpTypeTableNames1:
    case kImpTypeTableNames2:
    case kImpTypeTableNames3:
        wAnswer = reuseOrCopy(0);
        if (wAnswer != 0 && !fHidden && (dwOptions & kImpOptionsCopyNamed) == 0 &&
            EngCallHook(g_engHooks.pfnAcceptImportedNames, 0, bType, DWORD(wAnswer)) != 0) {
            GiveBackCopy(pArea, *ppMap, wFileId, wAnswer);
            return 0;
        }
        break;
    case kImpTypeObject:
        wAnswer = ImportObject(pFile, wFileId, nCountMode, ppMap, pdwOptions, fHidden, pFileMap);
        bCounted = true;
        break;
    default:
        wAnswer = reuseOrCopy(0);
        break;
    }
    if (wAnswer != 0 && !bCounted && nCountMode != 1)
        AddUse(pArea, wAnswer, fHidden);
    return wAnswer;
}

WORD PfxImportOrCount(WFILE* pFile, WORD wFileId, PFXIDMAP** ppMap, DWORD* pdwOptions, BOOL fHidden,
                      const CHARMAP* pFileMap)
{
    PFXAREA* pArea = PfxBoundArea();
    PFXIDMAP* pMap = *ppMap;
    if (pArea != nullptr && pMap != nullptr) {
        const PFXIDMAPENTRY* pEntries = PfxIdMapEntries(pMap);
        for (WORD i = 0; i < pMap->wUsed; ++i) {
            if (pEntries[i].wFrom != wFileId)
                continue;
            if ((pEntries[i].wFlags & kImpMapFlagNoRecount) != 0)
                break;
            AddUse(pArea, pEntries[i].wTo, fHidden);
            return pEntries[i].wTo;
        }
    }
    return PfxImportFilePacket(pFile, wFileId, 0, ppMap, pdwOptions, fHidden, pFileMap);
}

WORD PfxTranslatePacketId(WFILE* pFile, WORD wFileId, PFXIDMAP** ppMap, DWORD* pdwOptions, BOOL fHidden,
                          int nMergeMode, const CHARMAP* pFileMap)
{
    if (wFileId == 0)
        return 0;
    PFXAREA* pArea = PfxBoundArea();
    WORD wTo = 0;
    if (pArea != nullptr && PfxIdMapLookup(*ppMap, wFileId, &wTo) != 0) {
        AddUse(pArea, wTo, fHidden);
        return wTo;
    }
    if (pFile == nullptr || nMergeMode != 0)
        return 0;
    return PfxImportOrCount(pFile, wFileId, ppMap, pdwOptions, fHidden, pFileMap);
}

namespace {

WORD CountId(WORD wId, bool bHidden, void* pContext)
{
    auto* pArea = static_cast<PFXAREA*>(pContext);
    if (wId != 0)
        AddUse(pArea, wId, bHidden ? TRUE : FALSE);
    return wId;
}

}  // namespace

void PfxCountTextPacketRefs(WORD wId)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || (getPrefixFlags(pArea, wId) & kPfxFlagText) == 0)
        return;
    const ENGCODEWALK walk{CountId, pArea, /*bClearSerials=*/false, /*bWriteIds=*/false, 0};
    (void)EngWalkCodeIds(wId, kEngWalkWholeText, walk);
}

// ---- Copying a packet with the packets it names ----------------------------------------------

namespace {

constexpr BYTE kPcStyleType = '0';
constexpr size_t kPcStyleHeader = 32;          // a style's header, ahead of its names
constexpr size_t kPcOffCodes = 6;              // u32: where the codes start
constexpr size_t kPcOffLengths = 10;           // four u32 lengths of the code areas
constexpr BYTE kPcFlagOwnUse = 0x08;           // the packet holds a use of its own

// One packet of a copy: where it came from, where it goes and its data with the ids rewritten.
struct PCITEM {
    WORD wOld = 0;
    WORD wNew = 0;
    BYTE bType = 0;
    BYTE bFlags = 0;
    bool fCreated = false;         // made by this copy (else the packet written over)
    bool fFirstUseTaken = false;   // the use a new packet holds is spoken for
    std::vector<BYTE> data;
    std::vector<size_t> refs;
};

bool PcStyleCodeRefs(const std::vector<BYTE>& data, std::vector<size_t>* pOffsets)
{
    if (data.size() < kPcStyleHeader)
        return false;
    const size_t cbAt = WdsGetU32(&data[kPcOffCodes]);
    size_t cbCodes = 0;
    for (size_t i = 0; i < 4; ++i)
        cbCodes += WdsGetU32(&data[kPcOffLengths + 4 * i]);
    if (cbAt < kPcStyleHeader || cbAt > data.size() || cbCodes > data.size() - cbAt)
        return false;
    const BYTE* p = data.data() + cbAt;
    for (size_t at = 0; at < cbCodes;) {
        const UINT cb = EngRawCodeSize(p + at, cbCodes - at);
        if (cb == 0)
            return false;
        if (p[at] >= 0xD0 && p[at] <= 0xEF) {
            VARCODEVIEW view{};
            if (!EngVarCodeParse(p + at, cb, &view))
                return false;
            for (UINT i = 0; i < view.nIds; ++i)
                pOffsets->push_back(size_t(view.pIds - data.data()) + 2 * i);
        }
        at += cb;
    }
    return true;
}

}   // namespace

bool PfxPacketRefOffsets(BYTE bType, BYTE bFlags, const std::vector<BYTE>& data, std::vector<size_t>* pOffsets)
{
    pOffsets->clear();
    if ((bFlags & kPfxFlagChildList) != 0) {
        if (data.size() < 2)
            return false;
        const size_t n = WdsGetU16(data.data());
        if (2 + 2 * n > data.size())
            return false;
        for (size_t i = 0; i < n; ++i)
            pOffsets->push_back(2 + 2 * i);
    }
    if (bType == kPcStyleType && !PcStyleCodeRefs(data, pOffsets))
        return false;
    std::sort(pOffsets->begin(), pOffsets->end());
    pOffsets->erase(std::unique(pOffsets->begin(), pOffsets->end()), pOffsets->end());
    return true;
}

int PfxCopyPacketMapped(WFILE* pSource, WORD wId, PFXIDMAP** ppMap, PFXAREA* pTarget, WORD* pwNew, BOOL fHidden,
                        WORD wFlags, PFXMATCHPROC pfnMatch)
{
    if (*ppMap == nullptr)
        return kPfxCopyNoMemory;
    // A packet that stood in for this one by its name is now written over by it.
    {
        PFXIDMAPENTRY* p = PfxIdMapEntries(*ppMap);
        const WORD c = (*ppMap)->wUsed;
        for (WORD i = 0; i < c && *pwNew != 0; ++i) {
            if (p[i].wFrom == wId && (p[i].wFlags & kPfxMapMatched) != 0 && p[i].wTo == *pwNew) {
                std::copy(p + i + 1, p + c, p + i);
                --(*ppMap)->wUsed;
                break;
            }
        }
    }
    WORD wMapped = 0;
    if (PfxIdMapLookup(*ppMap, wId, &wMapped) != 0) {
        // Copied before: the packet named again takes one more use of its copy.
        if ((fHidden != 0 ? addHiddenPrefixCount(pTarget, wMapped, 1) : incrementPrefixCount(pTarget, wMapped)) != 0)
            return kPfxCopyNoMemory;
        *pwNew = wMapped;
        return 0;
    }
    const WORD cMapBefore = (*ppMap)->wUsed;
    std::deque<PCITEM> items;
    // Undoes what this call made: its packets go, its map entries too.
    auto fail = [&](int nError) {
        for (const PCITEM& it : items) {
            if (it.fCreated)
                (void)deleteSinglePrefix(pTarget, it.wNew);
        }
        if (*ppMap != nullptr)
            (*ppMap)->wUsed = cMapBefore;
        return nError;
    };
    // Reads a source packet, checks it, makes its target packet and maps it.
    auto admit = [&](WORD wOld, WORD wOver) -> int {
        if (wOver == 0 && !items.empty() && pfnMatch != nullptr) {
            const BYTE bType = BYTE(getFilePrefixType(pSource, wOld));
            if (const WORD wSame = pfnMatch(pSource, wOld, bType, pTarget); wSame != 0)
                return PfxIdMapAdd(ppMap, wOld, wSame, WORD(wFlags | kPfxMapMatched)) != 0 ? kPfxCopyNoMemory : 0;
        }
        PCITEM it;
        it.wOld = wOld;
        const LONG cb = getFilePrefixSize(pSource, wOld);
        if (cb < 0)
            return kPfxCopyDamaged;
        it.bType = BYTE(getFilePrefixType(pSource, wOld));
        it.bFlags = BYTE(getFilePrefixFlags(pSource, wOld));
        it.data.assign(size_t(cb), 0);
        if (cb > 0 && readFilePrefixData(pSource, wOld, 0, it.data.data(), cb) != cb)
            return kPfxCopyDamaged;
        if (!PfxPacketRefOffsets(it.bType, it.bFlags, it.data, &it.refs))
            return kPfxCopyDamaged;
        if (wOver != 0) {
            it.wNew = wOver;
        } else {
            it.wNew = WORD(newPrefix(pTarget, it.bType, it.bFlags, 0));
            if (it.wNew == 0)
                return kPfxCopyNoMemory;
            it.fCreated = true;
        }
        // A packet that holds a use of its own (flag 0x08, a style) keeps the one it was made
        // with; every reference then takes one more.
        it.fFirstUseTaken = it.fCreated && (it.bFlags & kPcFlagOwnUse) != 0;
        items.push_back(std::move(it));
        return PfxIdMapAdd(ppMap, wOld, items.back().wNew, wFlags) != 0 ? kPfxCopyNoMemory : 0;
    };

    if (const int n = admit(wId, *pwNew); n != 0)
        return fail(n);
    items.front().fFirstUseTaken = true;   // the copy itself holds the use it was made with
    // Breadth first over the ids the copies name; each packet is admitted once.
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t at : items[i].refs) {
            const WORD wRef = WdsGetU16(&items[i].data[at]);
            WORD wKnown = 0;
            if (wRef == 0 || PfxIdMapLookup(*ppMap, wRef, &wKnown) != 0)
                continue;
            if (const int n = admit(wRef, 0); n != 0)
                return fail(n);
        }
    }
    // Every id inside the copies is rewritten to its copy's; the uses are counted below.
    std::vector<WORD> usesToAdd;
    for (PCITEM& it : items) {
        for (size_t at : it.refs) {
            const WORD wRef = WdsGetU16(&it.data[at]);
            if (wRef == 0)
                continue;
            WORD wTo = 0;
            (void)PfxIdMapLookup(*ppMap, wRef, &wTo);
            WdsPutU16(&it.data[at], wTo);
            auto own = std::find_if(items.begin(), items.end(), [&](const PCITEM& x) { return x.wNew == wTo; });
            if (own != items.end() && own->fCreated && !own->fFirstUseTaken)
                own->fFirstUseTaken = true;
            else
                usesToAdd.push_back(wTo);
        }
    }
    for (const PCITEM& it : items) {
        if (!it.fCreated)
            continue;
        const LONG cb = LONG(it.data.size());
        if (cb > 0 && writePrefixData(pTarget, it.wNew, 0, it.data.data(), cb) != cb)
            return fail(kPfxCopyNoMemory);
    }
    if (!items.front().fCreated) {
        // Written over a packet of the target: the uses its old data held go with it.
        PCITEM& root = items.front();
        const LONG cbOld = getPrefixSize(pTarget, root.wNew);
        std::vector<BYTE> old(size_t(std::max<LONG>(cbOld, 0)), 0);
        std::vector<size_t> oldRefs;
        const bool fOld = cbOld >= 0 && (cbOld == 0 || readPrefixData(pTarget, root.wNew, 0, old.data(), cbOld) == cbOld) &&
                          PfxPacketRefOffsets(BYTE(getPrefixType(pTarget, root.wNew)),
                                              BYTE(getPrefixFlags(pTarget, root.wNew)), old, &oldRefs);
        const LONG cb = LONG(root.data.size());
        if (setPrefixSize(pTarget, root.wNew, 0) != 0 ||
            (cb > 0 && writePrefixData(pTarget, root.wNew, 0, root.data.data(), cb) != cb))
            return fail(kPfxCopyNoMemory);
        (void)setPrefixType(pTarget, root.wNew, root.bType);
        (void)setPrefixFlags(pTarget, root.wNew, root.bFlags);
        for (WORD w : usesToAdd)
            (void)incrementPrefixCount(pTarget, w);
        usesToAdd.clear();
        for (size_t at : fOld ? oldRefs : std::vector<size_t>{}) {
            if (const WORD w = WdsGetU16(&old[at]); w != 0)
                (void)deletePrefix(pTarget, w);
        }
    }
    for (WORD w : usesToAdd)
        (void)incrementPrefixCount(pTarget, w);
    *pwNew = items.front().wNew;
    return 0;
}
