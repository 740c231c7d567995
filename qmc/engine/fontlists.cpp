// fontlists.cpp: font packets decoded into font list entries, the matching rule, finding and
// adding entries, the packet a listed font writes, the four font lists of a prefix context and
// the size entries of a font.
#include "engine/fontlists.h"

#include "engine/enghooks.h"
#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/latenotices.h"
#include "engine/outlinepackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <cstring>
#include <vector>

namespace {

// The compared header values from offset 10 on: their offsets and widths in bytes.
struct FONTFIELD {
    UINT uAt;
    UINT cb;
};
// Only these header values take part in matching. Offset 19 has no row of its own because it is
// the high byte of the word at 18; a difference below offset 10 goes unnoticed.
constexpr FONTFIELD kComparedFields[] = {
    {10, 2}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}, {18, 2}, {20, 1}, {21, 1},
};

UINT FieldValue(const BYTE* pHeader, const FONTFIELD& f)
{
    // Two-byte values are stored low byte first, so the bytes 34 12 read as 0x1234 whatever the
    // machine's byte order.
    return f.cb == 1 ? pHeader[f.uAt] : UINT(pHeader[f.uAt] | (pHeader[f.uAt + 1] << 8));
}

// The bytes of the names a pool handle names, or null.
const BYTE* NameData(const FONTENTRY& e, UINT* pn)
{
    return EngStringPoolData(e.names, pn);
}

// A full turn apart or equal: the same angle in tenths of a degree.
bool SameAngle(WORD wHave, WORD wWant)
{
    // The subtraction is done in int so that it can go negative. Angles 0 and 3600 match, 100 and
    // 3700 match, but 0 and 7200 do not, since only one full turn is allowed for.
    const int d = int(wHave) - int(wWant);
    return d == 0 || d == 3600 || d == -3600;
}

}  // namespace

// The rule is not symmetric: the flags byte is judged by the new record's value only, so the
// listed entry must be passed first.
bool EngFontEntriesMatch(const FONTENTRY& listed, const FONTENTRY& rec)
{
    // A shared packet id settles the match without a look at the header. Id 0 means that no packet
    // is known, so two zeros prove nothing and the comparison goes on.
    if (listed.wPacketId != 0 && listed.wPacketId == rec.wPacketId)
        return true;
    // Names are compared by their place in the string pool, not by their bytes, so both records
    // must have been interned there before they come here.
    if (listed.names.wPage != rec.names.wPage || listed.names.wOffset != rec.names.wOffset)
        return false;
    for (const FONTFIELD& f : kComparedFields) {
        const UINT a = FieldValue(listed.abHeader, f);
        const UINT b = FieldValue(rec.abHeader, f);
        if (a == b)
            continue;
        // For this one field a 0 is an ordinary value and not a wildcard, so a difference is
        // final.
        if (f.uAt == kEngFontAlwaysEqual)
            return false;
        if (f.uAt == kEngFontFlagsAt) {
            if (b != 0)
                return false;       // only the new record's 0 waives the flags byte
            continue;
        }
        // A 0 on either side leaves the value open: 0 against 5 passes, 3 against 5 fails. The
        // relation is therefore not transitive, as a listed 0 matches both 3 and 5, and the first
        // match in list order is the one that counts.
        if (a != 0 && b != 0)
            return false;
    }
    return true;
}

// Answers 0 with the index of the first match, or 1 with *piIndex left as it was.
int EngFontRecordFind(const FONTENTRY* pRecord, WORD* piIndex, DAMLIST* pList)
{
    if (pList == nullptr)
        return 1;
    // Indexes are handed out as WORDs, so the search stops after record 0xFFFF, the last one a
    // WORD can name.
    for (DWORD i = 0; i < pList->cRecords && i <= 0xFFFF; ++i) {
        const auto* pListed = static_cast<const FONTENTRY*>(DAMlock(pList, i));
        if (pListed == nullptr)
            return 1;
        if (EngFontEntriesMatch(*pListed, *pRecord)) {
            *piIndex = WORD(i);
            return 0;
        }
    }
    return 1;
}

// The caller's own record is changed too: its links are cleared before the add, so that the listed
// record starts without any.
int EngFontListAppend(FONTENTRY* pEntry, WORD* piIndex, DAMLIST* pList)
{
    pEntry->apLinks[0] = pEntry->apLinks[1] = nullptr;
    // With exactly 0xFFFF records the new one still gets index 0xFFFF; one more would wrap to 0
    // when cut to a WORD.
    if (pList == nullptr || pList->cRecords > 0xFFFF)
        return 1;
    // The index has to be taken before the add, while the count still equals the position of the
    // record to come.
    const DWORD iNew = pList->cRecords;
    if (DAMadd(pList, pEntry) == nullptr)
        return 1;
    *piIndex = WORD(iNew);
    return 0;
}

// The answer 0 covers both a match and a fresh entry. On a match the listed entry stays as it is,
// and a packet id carried by pRecord is not copied into it.
int EngFontListAdd(FONTENTRY* pRecord, WORD* piIndex, DAMLIST* pList)
{
    if (EngFontRecordFind(pRecord, piIndex, pList) == 0)
        return 0;
    return EngFontListAppend(pRecord, piIndex, pList);
}

// Takes a packet apart into its header values and its names, which go into the string pool. The
// entry keeps a pool reference and no pointer into pPacket, so the caller may free the packet at
// once. After a failure the entry is blank.
int EngFontEntryFromPacket(FONTENTRY* pEntry, const BYTE* pPacket, LONG cb)
{
    *pEntry = FONTENTRY{};
    // This test must come first, because the name length is read from inside the header.
    if (pPacket == nullptr || cb < LONG(kEngFontHeaderBytes))
        return 1;
    const UINT cbNames = WdsGetU16(pPacket + kEngFontNameLengthAt);
    if (cbNames > kEngPoolMaxData || LONG(kEngFontHeaderBytes + cbNames) > cb)
        return 1;   // names that run past the packet, or more than the pool keeps in one entry
    const BYTE abEmpty[kEngFontEmptyNames] = {};
    // A packet without names is interned as a run of zero bytes, so the entry still gets a pool
    // reference to compare and to write out later.
    const BYTE* pNames = cbNames == 0 ? abEmpty : pPacket + kEngFontHeaderBytes;
    const UINT n = cbNames == 0 ? kEngFontEmptyNames : cbNames;
    POOLREF ref{};
    if (EngStringPoolIntern(nullptr, pNames, n, &ref, TRUE) == 0)
        return 1;
    // The header is copied only once the names are in the pool, so a failed intern cannot leave a
    // half-filled entry.
    std::memcpy(pEntry->abHeader, pPacket, kEngFontHeaderValues);
    pEntry->names = ref;
    return 0;
}

// Gives the size that EngFontRecordToPacket needs for its output, or 0 when the names cannot be
// had from the pool.
UINT EngFontPacketSize(const FONTENTRY* pRecord)
{
    UINT n = 0;
    if (NameData(*pRecord, &n) == nullptr)
        return 0;
    return kEngFontHeaderBytes + n;
}

// The reverse of EngFontEntryFromPacket. Answers the bytes written, or 0 with pOut untouched when
// the names are unavailable or the buffer is too small.
UINT EngFontRecordToPacket(const FONTENTRY* pRecord, BYTE* pOut, UINT cbOut)
{
    UINT n = 0;
    const BYTE* pNames = NameData(*pRecord, &n);
    if (pNames == nullptr || cbOut < kEngFontHeaderBytes + n)
        return 0;
    std::memcpy(pOut, pRecord->abHeader, kEngFontHeaderValues);
    // The length goes out low byte first, as the decoder reads it: 300 name bytes are written as
    // 2C 01.
    pOut[kEngFontNameLengthAt] = BYTE(n);
    pOut[kEngFontNameLengthAt + 1] = BYTE(n >> 8);
    std::memcpy(pOut + kEngFontHeaderBytes, pNames, n);
    return kEngFontHeaderBytes + n;
}

namespace {

// Whether the area still holds the listed entry's packet: a font packet with the entry's image.
// A packet goes with its last use (a font taken back and its steps dropped) while the list keeps
// its number, which a later packet may take.
bool ListedPacketHeld(const FONTENTRY& listed, PFXAREA* pArea)
{
    if (pArea == nullptr || getPrefixType(pArea, listed.wPacketId) != kEngFontPacketType)
        return false;
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(pArea, listed.wPacketId, &cb);
    FONTENTRY held{};
    const bool fDecoded = p != nullptr && EngFontEntryFromPacket(&held, p, cb) == 0;
    // The decoded entry holds no pointer into the packet image, so the image can go before the
    // comparison.
    EngHeapFree(p);
    // The comparison is exact. EngFontEntriesMatch would not do here, since its zero wildcards
    // could accept a different packet that has taken over the number.
    return fDecoded && std::memcmp(held.abHeader, listed.abHeader, sizeof held.abHeader) == 0 &&
           held.names.wPage == listed.names.wPage && held.names.wOffset == listed.names.wOffset;
}

}  // namespace

// Answers 0 when a packet already in the area serves, 1 when a new one was written, and 2 on
// failure. After 0 or 1 both pRecord and the listed entry carry the packet's id.
int EngFontPacketGetOrAdd(FONTENTRY* pRecord, WORD* piIndex, DAMLIST* pList, PFXAREA* pArea)
{
    if (pList == nullptr)
        return 2;
    WORD iFound = 0;
    const bool fListed = EngFontRecordFind(pRecord, &iFound, pList) == 0;
    if (fListed) {
        auto* pListed = static_cast<FONTENTRY*>(DAMlock(pList, iFound));
        if (pListed == nullptr)
            return 2;
        if (pListed->wPacketId != 0 && ListedPacketHeld(*pListed, pArea)) {
            // The packet handed back is the listed entry's. Because of the wildcards its header
            // may differ from pRecord where one of the two holds 0.
            pRecord->wPacketId = pListed->wPacketId;
            *piIndex = iFound;
            return 0;
        }
        // A packet the area no longer holds is written again below.
        pListed->wPacketId = 0;
    }
    // An empty image stands for a size of 0, that is, names the pool could not supply.
    std::vector<BYTE> image(EngFontPacketSize(pRecord));
    if (image.empty() || EngFontRecordToPacket(pRecord, image.data(), UINT(image.size())) != image.size())
        return 2;
    const DWORD dwId = newPrefix(pArea, kEngFontPacketType, 0, LONG(image.size()));
    // Entries keep the id in a WORD, where 0 means no packet, so neither 0 nor an id above 0xFFFF
    // can be recorded.
    if (dwId == 0 || dwId > 0xFFFF)
        return 2;
    if (writePrefixData(pArea, dwId, 0, image.data(), LONG(image.size())) != LONG(image.size())) {
        // A short write takes the new packet back, so that no partly filled font packet stays in
        // the area.
        deleteSinglePrefix(pArea, dwId);
        return 2;
    }
    // The id was free: an entry that still names it lost its packet earlier.
    for (DWORD i = 0; i < pList->cRecords; ++i)
        if (auto* pOther = static_cast<FONTENTRY*>(DAMlock(pList, i)); pOther != nullptr && pOther->wPacketId == WORD(dwId))
            pOther->wPacketId = 0;
    if (fListed) {
        // Looked up again: nothing has been added since, so the index still names the entry.
        static_cast<FONTENTRY*>(DAMlock(pList, iFound))->wPacketId = WORD(dwId);
        pRecord->wPacketId = WORD(dwId);
        *piIndex = iFound;
        return 1;
    }
    // The id is set before the append so that the listed record carries it from the start. If the
    // append fails, both the packet and the id are undone.
    pRecord->wPacketId = WORD(dwId);
    if (EngFontListAppend(pRecord, piIndex, pList) != 0) {
        deleteSinglePrefix(pArea, dwId);
        pRecord->wPacketId = 0;
        return 2;
    }
    return 1;
}

// ---- The font lists of a prefix context ---------------------------------------------------

int EngFontListsCreate(FONTLISTS* pLists, PFXAREA* pArea)
{
    // The lists are built in a local and handed over only when complete; on failure the caller
    // gets a cleared structure and the answer 0.
    FONTLISTS made{};
    made.pArea = pArea;
    for (int i = 0; i < kEngFontLists; ++i) {
        const DWORD cbRecord = EngCallHook(g_engHooks.pfnListRecordSize, 0, i);
        made.apLists[i] = DAMalloc(cbRecord, cbRecord * kEngFontListRecordsPerBlock);
        if (made.apLists[i] == nullptr) {
            EngFontListsFree(&made);
            *pLists = FONTLISTS{};
            return 0;
        }
    }
    *pLists = made;
    // This hook runs on the caller's structure, after the lists have been stored there.
    EngCallHook(g_engHooks.pfnListsBookkeepingInit, pLists);
    return 1;
}

// The order matters: the size arrays hang from records inside list 0, so they are freed while that
// list can still be locked, and the bookkeeping hook also runs before the lists go.
void EngFontListsFree(FONTLISTS* pLists)
{
    DAMLIST* pEntries = pLists->apLists[0];
    if (pEntries != nullptr) {
        for (DWORD i = 0; i < pEntries->cRecords; ++i) {
            auto* pEntry = static_cast<FONTENTRY*>(DAMlock(pEntries, i));
            if (pEntry != nullptr)
                EngHeapFree(pEntry->pSizes);
        }
    }
    EngCallHook(g_engHooks.pfnListsBookkeepingFree, pLists);
    for (DAMLIST*& pList : pLists->apLists) {
        DAMfree(pList);
        // Clearing the pointer lets a second call find no entries to walk.
        pList = nullptr;
    }
    pLists->pArea = nullptr;
}

// Each font entry keeps an array of the sizes built for it, looked up by size and angle.
// Attributes and flags are not part of that key; they only reach the hook that builds a missing
// size.
int EngFontSizeEntry(WORD iFont, WORD wSize, WORD wAttrs, WORD wAngle, WORD* pwFontId, WORD wFlags,
                     FONTLISTS* pLists, VIEWSTATE* pView)
{
    // The default replaces 0 before the lookup, so a request for 0 and one for the default size
    // share a single entry.
    if (wSize == 0)
        wSize = kEngDefaultFontSize;
    auto* pEntry = static_cast<FONTENTRY*>(DAMlock(pLists->apLists[0], iFont));
    if (pEntry == nullptr)
        return 1;
    for (WORD i = 0; i < pEntry->cSizes; ++i) {
        const FONTSIZEENTRY& s = pEntry->pSizes[i];
        if (s.wSize == wSize && SameAngle(s.wAngle, wAngle)) {
            *pwFontId = s.wFontId;
            return 0;
        }
    }
    // The count is a WORD, and one more entry would wrap it to 0.
    if (pEntry->cSizes == 0xFFFF)
        return 1;
    FONTSIZEENTRY made{};
    if (EngCallHook(g_engHooks.pfnBuildSizeFont, 0, pLists, iFont, wSize, wAttrs, wAngle, wFlags, pView, &made) != 0)
        return 1;
    // The font layer may have added to the lists: the entry is looked up again.
    pEntry = static_cast<FONTENTRY*>(DAMlock(pLists->apLists[0], iFont));
    const SIZE_T cbNew = SIZE_T(pEntry->cSizes + 1) * sizeof(FONTSIZEENTRY);
    // HeapReAlloc needs an existing block, so the first size entry is allocated separately.
    void* pGrown = pEntry->pSizes == nullptr ? HeapAlloc(EngHeap(), 0, cbNew)
                                             : HeapReAlloc(EngHeap(), 0, pEntry->pSizes, cbNew);
    if (pGrown == nullptr)
        return 1;
    // The old pointer is replaced only after success; when HeapReAlloc fails the former block
    // stays valid and still belongs to the entry.
    pEntry->pSizes = static_cast<FONTSIZEENTRY*>(pGrown);
    // Size and angle are set after the hook has run, so the stored key is what was asked for and
    // the next lookup finds it.
    made.wSize = wSize;
    made.wAngle = wAngle;
    pEntry->pSizes[pEntry->cSizes++] = made;
    *pwFontId = made.wFontId;
    return 0;
}

// ---- The font in effect and the initial font ----------------------------------------------

int EngFontMakeCurrent(FONTLISTS* pLists, WORD iEntry, WORD wSize)
{
    const auto* pEntry = static_cast<const FONTENTRY*>(DAMlock(pLists->apLists[0], iEntry));
    if (pEntry == nullptr)
        return 1;
    // The flags are copied out now because EngFontSizeEntry may add to the lists, after which
    // pEntry may no longer be valid.
    const BYTE bFlags = pEntry->abHeader[kEngFontFlagsAt];
    ENGCURFONT& cur = g_eng.curFont;
    WORD wFontId = 0;
    // The current font is changed only after the size entry is secured, so a failure leaves the
    // former font in effect.
    if (EngFontSizeEntry(iEntry, wSize, cur.wAttrs, cur.wAngle, &wFontId, 0, pLists, EngCurrentView()) != 0)
        return 1;
    cur.iEntry = iEntry;
    // EngFontSizeEntry replaced 0 in its own copy of the size, so the same replacement is made
    // here to keep the two in step.
    cur.wSize = wSize == 0 ? kEngDefaultFontSize : wSize;
    cur.wFontId = wFontId;
    cur.bFlags = bFlags;
    EngCallHook(g_engHooks.pfnApplyCurrentFont);
    return 0;
}

// Adds an entry for the default face only when the list is empty, then has the current font
// applied whether or not an entry was added. The answer is 1 in every case.
int EngFontListEnsureDefault(FONTLISTS* pLists)
{
    DAMLIST* pList = pLists->apLists[0];
    if (pList != nullptr && pList->cRecords == 0) {
        // The face name and three empty texts: the four names a font packet carries.
        constexpr UINT kFaceChars = sizeof(kEngDefaultFontFace) / sizeof(char16_t);   // with its 0
        // Two bytes per character. A five-letter face would take (6 + 3) * 2 = 18 bytes, and the
        // zero fill already supplies the three empty texts.
        BYTE abNames[(kFaceChars + 3) * 2] = {};
        for (UINT i = 0; i < kFaceChars; ++i) {
            abNames[2 * i] = BYTE(kEngDefaultFontFace[i]);
            abNames[2 * i + 1] = BYTE(kEngDefaultFontFace[i] >> 8);
        }
        // The header values stay 0, which EngFontEntriesMatch mostly treats as open.
        FONTENTRY entry{};
        WORD iIndex = 0;
        if (EngStringPoolIntern(nullptr, abNames, sizeof abNames, &entry.names, TRUE) != 0)
            (void)EngFontListAppend(&entry, &iIndex, pList);
    }
    EngCallHook(g_engHooks.pfnApplyCurrentFont);
    return 1;
}

namespace {

// A packet read whole: in place up to cbInPlace bytes, through the file layer's allocator
// beyond. Empty when the read comes up short.
class CPacketBytes {
public:
    // The destructor frees m_pHeap, so a copy would free the same block twice.
    CPacketBytes(const CPacketBytes&) = delete;
    CPacketBytes& operator=(const CPacketBytes&) = delete;
    ~CPacketBytes() { wfree(m_pHeap); }
    CPacketBytes() = default;
    // 0 when read, 1 when the read came up short, 2 when the allocation failed.
    int Read(PFXAREA* pArea, DWORD dwId, LONG cb, LONG cbInPlace)
    {
        // One Read per object, as a second allocation would replace m_pHeap. With a limit of 166,
        // a packet of 166 bytes stays in the vector and one of 167 goes to the allocator.
        if (cb > cbInPlace) {
            m_pHeap = static_cast<BYTE*>(wmalloc(size_t(cb)));
            if (m_pHeap == nullptr)
                return 2;
        } else {
            m_inPlace.resize(size_t(cb));
        }
        m_cb = cb;
        return readPrefixData(pArea, dwId, 0, Data(), cb) == cb ? 0 : 1;
    }
    BYTE* Data() { return m_pHeap != nullptr ? m_pHeap : m_inPlace.data(); }
    LONG Size() const { return m_cb; }

private:
    std::vector<BYTE> m_inPlace;
    BYTE* m_pHeap = nullptr;
    LONG m_cb = 0;
};

constexpr LONG kTypeUInPlace = 166;
constexpr LONG kInitialFontInPlace = 512;
constexpr DWORD kLateNoticeInitialFont = 3;
constexpr int kEngErrorMemory = 1;

// The entry listed under a packet id, or 1 when none is.
int FindByPacketId(DAMLIST* pList, WORD wId, WORD* piIndex)
{
    if (wId == 0 || pList == nullptr)
        return 1;
    for (DWORD i = 0; i < pList->cRecords && i <= 0xFFFF; ++i) {
        const auto* pListed = static_cast<const FONTENTRY*>(DAMlock(pList, i));
        // A record that cannot be locked is passed over here, whereas EngFontRecordFind gives up
        // at that point.
        if (pListed != nullptr && pListed->wPacketId == wId) {
            *piIndex = WORD(i);
            return 0;
        }
    }
    return 1;
}

// Steps 2 and 3 of the initial font: 0 when the font of packet 37 is in effect, 1 for any
// failure the caller answers with the default font. Throws on the two memory failures.
int LoadInitialFont(FONTLISTS* pLists, PFXAREA* pArea)
{
    const DWORD dwRef = getPrefix(pArea, kEngInitialFontPacket, 0);
    // The size must be exact here, while EngFontRefRead itself also accepts a longer packet.
    if (dwRef == 0 || getPrefixSize(pArea, dwRef) != kEngInitialFontBytes)
        return 1;
    ENGFONTREF ref{};
    const int nRef = EngFontRefRead(pArea, dwRef, &ref);
    // An answer of 2 means the default size could not be written back into the reference packet,
    // which is treated as a memory failure.
    if (nRef == 2)
        throw CQuillmarkException(kEngErrorMemory);
    if (nRef != 0)
        return 1;
    const LONG cbFont = getPrefixSize(pArea, ref.wPacketId);
    if (ref.wPacketId == 0 || cbFont < LONG(kEngFontHeaderBytes))
        return 1;
    CPacketBytes bytes;
    const int nRead = bytes.Read(pArea, ref.wPacketId, cbFont, kInitialFontInPlace);
    if (nRead == 2)
        throw CQuillmarkException(kEngErrorMemory);
    if (nRead != 0)
        return 1;
    FONTENTRY entry{};
    if (EngFontEntryFromPacket(&entry, bytes.Data(), bytes.Size()) != 0)
        return 1;
    entry.wPacketId = ref.wPacketId;
    WORD iIndex = 0;
    // Appended without a search for a match: EngFontListsReset calls this on lists it has just
    // created.
    if (EngFontListAppend(&entry, &iIndex, pLists->apLists[0]) != 0)
        return 1;
    return EngFontMakeCurrent(pLists, iIndex, ref.wSize);
}

}  // namespace

// Answers 0 when read, 1 when the packet is too short or unreadable, and 2 when a missing size
// could not be stored. With 2, pRef is already filled, default size included.
int EngFontRefRead(PFXAREA* pArea, DWORD dwRef, ENGFONTREF* pRef)
{
    BYTE ab[kEngInitialFontBytes] = {};
    if (getPrefixSize(pArea, dwRef) < kEngInitialFontBytes
        || readPrefixData(pArea, dwRef, 0, ab, kEngInitialFontBytes) != kEngInitialFontBytes)
        return 1;
    EngFontRefCopy(pRef, ab);
    if (pRef->wSize == 0) {
        pRef->wSize = kEngDefaultFontSize;
        const BYTE abSize[2] = {BYTE(pRef->wSize), BYTE(pRef->wSize >> 8)};
        // The default size is written back at offset 4, where EngFontRefCopy reads it, so later
        // readers of the packet find a real size.
        if (writePrefixData(pArea, dwRef, 4, abSize, 2) != 2)
            return 2;
    }
    return 0;
}

// Works on the lists already in use and gives up silently. Unlike EngFontListsReset it neither
// queues a notice nor sets up a default font.
void EngMakeInitialFontCurrent()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || g_eng.pfx.fonts.apLists[0] == nullptr)
        return;
    const DWORD dwRef = getPrefix(pArea, kEngInitialFontPacket, 0);
    ENGFONTREF ref{};
    if (dwRef == 0 || EngFontRefRead(pArea, dwRef, &ref) != 0 || ref.wPacketId == 0)
        return;
    WORD iEntry = 0;
    (void)PfxLoadTypeUPacket(ref.wPacketId, ref.wSize, &iEntry, &g_eng.pfx.fonts, pArea);
}

void EngFontRefCopy(ENGFONTREF* pOut, const BYTE* pData)
{
    pOut->wFirst = WdsGetU16(pData);
    pOut->wPacketId = WdsGetU16(pData + 2);
    pOut->wSize = WdsGetU16(pData + 4);
}

int EngFontPacketList(WORD wId, WORD* piIndex, FONTLISTS* pLists, PFXAREA* pArea)
{
    WORD iIndex = 0;
    // A packet already listed under its id is not read again, so EngFontPacketChanged has to keep
    // such entries up to date.
    if (FindByPacketId(pLists->apLists[0], wId, &iIndex) == 0) {
        *piIndex = iIndex;
        return 0;
    }
    const int nType = getPrefixType(pArea, wId);
    if (nType != kEngFontPacketType)
        return nType;
    const LONG cb = getPrefixSize(pArea, wId);
    if (cb < LONG(kEngFontHeaderBytes))
        return int(cb);
    CPacketBytes bytes;
    if (bytes.Read(pArea, wId, cb, kTypeUInPlace) != 0)
        return 1;
    FONTENTRY entry{};
    if (EngFontEntryFromPacket(&entry, bytes.Data(), bytes.Size()) != 0)
        return 1;
    entry.wPacketId = wId;
    // A font that matches an entry already listed shares that entry instead of getting a second
    // one.
    if (EngFontListAdd(&entry, &iIndex, pLists->apLists[0]) != 0)
        return 1;
    *piIndex = iIndex;
    return 0;
}

// *piIndex is set as soon as the packet is listed, so it can hold a valid index even when making
// the font current then fails.
int PfxLoadTypeUPacket(WORD wId, WORD wSize, WORD* piIndex, FONTLISTS* pLists, PFXAREA* pArea)
{
    const int nListed = EngFontPacketList(wId, piIndex, pLists, pArea);
    if (nListed != 0)
        return nListed;
    return EngFontMakeCurrent(pLists, *piIndex, wSize);
}

// Puts new lists in place of the document's and hands the old ones to the caller, who owes a call
// of EngFontListsRestore with the same structure. After an exception the old lists are in effect
// again and nothing is left to restore.
int EngFontListsReset(FONTLISTS* pSaved)
{
    *pSaved = g_eng.pfx.fonts;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    FONTLISTS made{};
    // A failure here throws before the document's lists have been touched.
    if (EngFontListsCreate(&made, pArea) == 0)
        throw CQuillmarkException(kEngErrorMemory);
    g_eng.pfx.fonts = made;
    int nFailed = 0;
    try {
        nFailed = LoadInitialFont(&g_eng.pfx.fonts, pArea);
    } catch (const CQuillmarkException&) {
        // The new lists are freed before the old ones return, because the global structure is the
        // one that owns them at this point.
        EngFontListsFree(&g_eng.pfx.fonts);
        g_eng.pfx.fonts = *pSaved;
        throw;
    }
    // An initial font that cannot be loaded is not an error for the caller: a notice is queued and
    // the default font set up instead.
    if (nFailed != 0) {
        (void)EngQueueLateNoticeCode(kLateNoticeInitialFont);
        (void)EngCallHook(g_engHooks.pfnFontSetupDefault, 0);
    }
    if (g_eng.bAsianMode != 0)
        EngCallHook(g_engHooks.pfnSgmlFontSetup);
    return 0;
}

void EngFontListsRestore(FONTLISTS* pSaved)
{
    // Frees the lists made since the reset, then moves the saved ones back. Clearing pSaved leaves
    // the document as their one owner.
    EngFontListsFree(&g_eng.pfx.fonts);
    g_eng.pfx.fonts = *pSaved;
    *pSaved = FONTLISTS{};
}

// ---- Styles marked in a file, changed packets, and the packets a write rewrote --------------

namespace {

inline constexpr BYTE kMarkOutlineTypes[] = {kPfxTypeOutline};

}  // namespace

// Collects the ids named by the outline packets, in packet order and as they stand, so zeros and
// repeats can occur. Answers 1 when a read fails, with the ids found so far still in pIds.
int EngFontMarkList(PFXAREA* pArea, std::vector<WORD>* pIds)
{
    pIds->clear();
    if (pArea == nullptr)
        return 0;
    for (DWORD id = getPrefixList(pArea, kMarkOutlineTypes, 1, 1); id != 0;
         id = getPrefixList(pArea, kMarkOutlineTypes, 1, id + 1)) {
        BYTE ab[2 + 2 * kOutlineLevelNames] = {};
        const LONG cbRead = readPrefixData(pArea, id, 0, ab, LONG(sizeof ab));
        if (cbRead < 0)
            return 1;
        // A count beyond eight levels or beyond the bytes read lists what is there.
        const LONG nIds = cbRead >= 2 ? LONG(WdsGetU16(ab)) : 0;
        // The last term keeps each id within the bytes read. With a count of 5 but only 7 bytes,
        // ids end at bytes 4 and 6, the third would end at 8, and two are listed.
        for (LONG i = 0; i < nIds && i < kOutlineLevelNames && 2 + 2 * i + 2 <= cbRead; ++i) {
            // A full list ends the walk and still counts as success.
            if (pIds->size() == kEngFontMarkListMax)
                return 0;
            pIds->push_back(WdsGetU16(ab + 2 + 2 * i));
        }
    }
    return 0;
}

// Brings the packet cache and the font list in line with a packet whose content has changed. The
// two are checked separately, since the bound area and the lists' area need not be the same.
void EngFontPacketChanged(PFXAREA* pArea, WORD wId)
{
    if (wId == 0 || pArea == nullptr)
        return;
    if (PfxBoundArea() == pArea)
        PfxCacheRefresh(wId);
    FONTLISTS& fonts = g_eng.pfx.fonts;
    DAMLIST* pList = fonts.apLists[0];
    if (fonts.pArea != pArea || pList == nullptr)
        return;
    for (DWORD i = 0; i < pList->cRecords; ++i) {
        auto* pEntry = static_cast<FONTENTRY*>(DAMlock(pList, i));
        if (pEntry == nullptr || pEntry->wPacketId != wId)
            continue;
        LONG cb = 0;
        BYTE* p = getPrefixType(pArea, wId) == kEngFontPacketType ? PfxReadWholePacket(pArea, wId, &cb) : nullptr;
        FONTENTRY fresh{};
        const bool fDecoded = p != nullptr && EngFontEntryFromPacket(&fresh, p, cb) == 0;
        EngHeapFree(p);
        // An entry whose packet is gone, has another type or does not decode keeps its old values.
        if (!fDecoded)
            continue;
        const bool fSame = std::memcmp(fresh.abHeader, pEntry->abHeader, sizeof fresh.abHeader) == 0
                           && fresh.names.wPage == pEntry->names.wPage && fresh.names.wOffset == pEntry->names.wOffset;
        // An unchanged font keeps the sizes already built for it.
        if (fSame)
            continue;
        std::memcpy(pEntry->abHeader, fresh.abHeader, sizeof fresh.abHeader);
        pEntry->names = fresh.names;
        // The built sizes came from the old header and names, so they are dropped, and
        // EngFontSizeEntry builds them anew when next asked.
        EngHeapFree(pEntry->pSizes);
        pEntry->pSizes = nullptr;
        pEntry->cSizes = 0;
    }
}

ENGFONTREWRITE* EngFontRewriteAppend(PFXAREA* pArea, WORD wPacket, const BYTE* pData, DWORD cb)
{
    // Record and data share one block, with the data right behind the record, so freeing the
    // record frees both and pData must not be freed by itself.
    const SIZE_T cbBlock = sizeof(ENGFONTREWRITE) + cb;
    auto* pRec = static_cast<ENGFONTREWRITE*>(HeapAlloc(EngHeap(), 0, cbBlock));
    if (pRec == nullptr)
        return nullptr;
    pRec->pNext = nullptr;
    pRec->cbData = cb;
    pRec->wPacket = wPacket;
    pRec->pArea = pArea;
    pRec->pData = reinterpret_cast<BYTE*>(pRec + 1);
    if (cb != 0)
        std::memcpy(pRec->pData, pData, cb);
    // The walk follows the link fields, not the records, so an empty queue needs no separate case.
    // Adding at the tail makes EngFontRewriteTake return the records in the order they were added.
    ENGFONTREWRITE** ppTail = &g_eng.pFontRewrites;
    while (*ppTail != nullptr)
        ppTail = &(*ppTail)->pNext;
    *ppTail = pRec;
    return pRec;
}

// Unlinks the oldest record and passes it to the caller, who then owns its block; null means the
// queue is empty.
ENGFONTREWRITE* EngFontRewriteTake()
{
    ENGFONTREWRITE* pRec = g_eng.pFontRewrites;
    if (pRec != nullptr) {
        g_eng.pFontRewrites = pRec->pNext;
        pRec->pNext = nullptr;
    }
    return pRec;
}
