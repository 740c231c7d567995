// anchors.cpp: anchor entries of the key index: listing a sub-document on an anchor, looking
// anchors up, and taking a sub-document out again.
#include "engine/anchors.h"

#include "engine/subdocs.h"

#include <cassert>
#include <cstring>

namespace {

// References are stored as raw pointers inside the entry, so the entry's length follows the
// pointer size of the build.
constexpr UINT kRefBytes = sizeof(DOCSTATE*);

// The first reference has a place of its own and the later ones lie packed together elsewhere.
// With 8-byte pointers slot 1 is at kEngAnchorMoreRefsAt and slot 3 is 16 bytes after it.
UINT RefOffset(UINT i)
{
    if (i == 0)
        return kEngAnchorFirstRefAt;
    return kEngAnchorMoreRefsAt + (i - 1) * kRefBytes;
}

void PutRef(BYTE* pEntry, UINT i, DOCSTATE* hDoc)
{
    // Copied bytewise because a slot need not be aligned for a pointer. The length word is not
    // touched, so whoever adds a slot must set it too.
    std::memcpy(pEntry + RefOffset(i), &hDoc, kRefBytes);
}

DWORD EntryValue(const BYTE* pEntry)
{
    DWORD dw;
    std::memcpy(&dw, pEntry + kEngAnchorValueAt, sizeof dw);
    return dw;
}

// The walk over the entries of one anchor of one document number, sequences from wSeqFrom on.
KEYRANGE AnchorRange(BYTE bNumber, WORD wAnchor, WORD wSeqFrom)
{
    KEYRANGE range{};
    range.awLow[0] = range.awHigh[0] = WORD(kEngAnchorKind | bNumber);
    range.awLow[1] = range.awHigh[1] = wAnchor;
    // The lower bound is inclusive: an entry with sequence wSeqFrom itself is found.
    range.awLow[2] = wSeqFrom;
    range.awHigh[2] = 0xFFFF;
    // Anchor entries keep k3 at 0; a wider box would only pass over foreign keys.
    std::memcpy(range.awCur, range.awLow, sizeof range.awCur);
    return range;
}

// The slot of an anchor entry that references hSub, or -1.
int FindRef(const BYTE* pEntry, DOCSTATE* hSub)
{
    // hSub must not be null, since an emptied slot 0 holds null and would match.
    const UINT n = EngAnchorRefCount(pEntry);
    for (UINT i = 0; i < n; ++i) {
        if (EngAnchorRef(pEntry, i) == hSub)
            return int(i);
    }
    return -1;
}

bool HasRefs(const BYTE* pEntry)
{
    const UINT n = EngAnchorRefCount(pEntry);
    for (UINT i = 0; i < n; ++i) {
        if (EngAnchorRef(pEntry, i) != nullptr)
            return true;
    }
    return false;
}

BYTE DocNumber(DOCSTATE* hDoc)
{
    return EngDocFields(hDoc)->bDocNumber;
}

}  // namespace

// The count is derived from the length alone: the shortest entry holds one reference, and two more
// pointers' worth of bytes make three. 0 means the length does not fit an anchor entry, which
// callers use to pass over it.
UINT EngAnchorRefCount(const BYTE* pEntry)
{
    const UINT cb = KeyEntryLength(pEntry);
    if (cb < kEngAnchorEntryMin || (cb - kEngAnchorEntryMin) % kRefBytes != 0)
        return 0;
    return 1 + (cb - kEngAnchorEntryMin) / kRefBytes;
}

// i must be below EngAnchorRefCount; it is not checked here.
DOCSTATE* EngAnchorRef(const BYTE* pEntry, UINT i)
{
    DOCSTATE* hDoc;
    std::memcpy(&hDoc, pEntry + RefOffset(i), kRefBytes);
    return hDoc;
}

// Lists hSub under its own document number. An entry already at the key only gains the reference
// and keeps its stored value and flags; dwValue and wFlags count only for a new entry. Answers 0
// when hSub is already listed, 1 for a zero anchor, a null document or a full list, and otherwise
// what the insertion answers.
int EngAnchorAddDocument(WORD wAnchor, WORD wSeq, DOCSTATE* hSub, DWORD dwValue, WORD wFlags)
{
    if (wAnchor == 0 || hSub == nullptr)
        return 1;
    BYTE abEntry[kKeyBlockSize] = {};
    const WORD awKey[kKeyWords] = {WORD(kEngAnchorKind | DocNumber(hSub)), wAnchor, wSeq, 0};
    KEYRESULT seek{};
    std::memcpy(seek.awKey, awKey, sizeof seek.awKey);
    if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound &&
        EngAnchorRefCount(seek.pBlock + seek.offEntry) != 0) {
        const BYTE* pOld = seek.pBlock + seek.offEntry;
        const UINT cbOld = KeyEntryLength(pOld);
        // The change is made in a local copy, so the stored entry stays as it was when the list
        // turns out to be full.
        std::memcpy(abEntry, pOld, cbOld);
        if (FindRef(abEntry, hSub) >= 0)
            return 0;
        // An entry whose only reference was taken out has null in slot 0; filling it leaves the
        // length unchanged.
        if (EngAnchorRef(abEntry, 0) == nullptr) {
            PutRef(abEntry, 0, hSub);
        } else {
            const UINT n = EngAnchorRefCount(abEntry);
            if (n >= kEngAnchorRefsMax)
                return 1;
            // n was counted before the length grows, so it is the index of the new slot: with two
            // references present, the third goes into slot 2.
            KeyPutWord(abEntry + kKeyEntryLengthAt, WORD(cbOld + kRefBytes));
            PutRef(abEntry, n, hSub);
        }
        return EngKeyIndexInsert(abEntry);
    }
    for (UINT i = 0; i < kKeyWords; ++i)
        KeyPutWord(abEntry + 2 * i, awKey[i]);
    KeyPutWord(abEntry + kKeyEntryLengthAt, WORD(kEngAnchorEntryMin));
    KeyEntrySetFlags(abEntry, wFlags);
    PutRef(abEntry, 0, hSub);
    std::memcpy(abEntry + kEngAnchorValueAt, &dwValue, sizeof dwValue);
    return EngKeyIndexInsert(abEntry);
}

// *pwSeq is the sequence to start from and receives the one found, so a caller that wants the next
// entry must raise it first. It stays unchanged when nothing is found. Only the reference in slot
// 0 is handed back.
int EngIndexLookupAnchor(WORD wAnchor, WORD* pwSeq, DOCSTATE** phDoc, DWORD* pdwValue, WORD* pwFlags)
{
    *phDoc = nullptr;
    *pdwValue = 0;
    *pwFlags = 0;
    if (wAnchor == 0 || g_eng.hDocCurrent == nullptr)
        return kKeyNextNone;
    KEYRANGE range = AnchorRange(g_eng.doc.bDocNumber, wAnchor, *pwSeq);
    KEYRESULT result{};
    int nStatus;
    while ((nStatus = EngKeyIndexNext(&range, &result)) == kKeyNextFound) {
        const BYTE* pEntry = result.pBlock + result.offEntry;
        if (EngAnchorRefCount(pEntry) == 0)
            continue;   // not of an anchor entry's shape: passed over
        *pwSeq = result.awKey[2];
        *phDoc = EngAnchorRef(pEntry, 0);
        *pdwValue = EntryValue(pEntry);
        *pwFlags = KeyEntryFlags(pEntry);
        return kKeyNextFound;
    }
    return nStatus & 0xFF;
}

// Answers the value of the first well-formed entry of the anchor, or -1 when there is none.
LONG EngAnchorValue(DOCSTATE* hDoc, WORD wAnchor)
{
    if (wAnchor == 0 || hDoc == nullptr)
        return -1;
    KEYRANGE range = AnchorRange(DocNumber(hDoc), wAnchor, 0);
    KEYRESULT result{};
    while (EngKeyIndexNext(&range, &result) == kKeyNextFound) {
        const BYTE* pEntry = result.pBlock + result.offEntry;
        if (EngAnchorRefCount(pEntry) != 0)
            return LONG(EntryValue(pEntry));
    }
    return -1;
}

// Takes one reference out of the first entry that names hSub and stops there. The entry is sought
// under hSub's present document number, so that number must still be the one it was listed with.
BOOL EngAnchorRemoveDocument(WORD wAnchor, DOCSTATE* hSub)
{
    if (wAnchor == 0 || hSub == nullptr)
        return FALSE;
    KEYRANGE range = AnchorRange(DocNumber(hSub), wAnchor, 0);
    KEYRESULT result{};
    while (EngKeyIndexNext(&range, &result) == kKeyNextFound) {
        const BYTE* pEntry = result.pBlock + result.offEntry;
        if (EngAnchorRefCount(pEntry) == 0 || FindRef(pEntry, hSub) < 0)
            continue;
        BYTE abEntry[kKeyBlockSize];
        std::memcpy(abEntry, pEntry, KeyEntryLength(pEntry));
        EngAnchorListRemove(abEntry, hSub);
        // An entry left without references is deleted rather than kept with an empty slot.
        if (!HasRefs(abEntry)) {
            EngKeyIndexRemoveEntry(result.pBlock, result.offEntry);
            return TRUE;
        }
        // A shorter entry under the same key shifts within its block: no block is needed.
        const int iRewritten = EngKeyIndexInsert(abEntry);
        assert(iRewritten == 0 && "a shorter entry fits where the longer one stood");
        (void)iRewritten;
        return TRUE;
    }
    return FALSE;
}

UINT EngAnchorRemoveEverywhere(DOCSTATE* hSub)
{
    if (hSub == nullptr)
        return 0;
    KEYRANGE range = AnchorRange(DocNumber(hSub), 1, 0);
    // Anchor 0 is never listed, so the box runs from 1 to the highest word value.
    range.awHigh[1] = 0xFFFF;
    KEYRESULT result{};
    UINT cEntries = 0;
    // The walk seeks again from its current key at every step, so an entry removed or rewritten
    // behind it does not disturb it.
    while (EngKeyIndexNext(&range, &result) == kKeyNextFound) {
        const BYTE* pEntry = result.pBlock + result.offEntry;
        if (EngAnchorRefCount(pEntry) == 0 || FindRef(pEntry, hSub) < 0)
            continue;
        ++cEntries;
        BYTE abEntry[kKeyBlockSize];
        std::memcpy(abEntry, pEntry, KeyEntryLength(pEntry));
        // An entry may name the same document more than once: every reference goes.
        while (EngAnchorListRemove(abEntry, hSub)) {
        }
        if (!HasRefs(abEntry)) {
            EngKeyIndexRemoveEntry(result.pBlock, result.offEntry);
            continue;
        }
        const int iRewritten = EngKeyIndexInsert(abEntry);
        assert(iRewritten == 0 && "a shorter entry fits where the longer one stood");
        (void)iRewritten;
    }
    return cEntries;
}

// Works on the caller's entry bytes and removes one occurrence per call. From A, B, A the first
// call for A leaves B, A, the second leaves B, and a third answers FALSE. A sole reference becomes
// null with the length kept, because the shortest entry still has one slot.
BOOL EngAnchorListRemove(BYTE* pEntry, DOCSTATE* hSub)
{
    const int iRef = FindRef(pEntry, hSub);
    if (iRef < 0)
        return FALSE;
    const UINT n = EngAnchorRefCount(pEntry);
    if (n == 1) {
        PutRef(pEntry, 0, nullptr);
        return TRUE;
    }
    // Going upwards, each slot is read before it is overwritten, so the order of the rest is kept.
    for (UINT i = UINT(iRef); i + 1 < n; ++i)
        PutRef(pEntry, i, EngAnchorRef(pEntry, i + 1));
    KeyPutWord(pEntry + kKeyEntryLengthAt, WORD(KeyEntryLength(pEntry) - kRefBytes));
    return TRUE;
}

// Subtracts cb from the positions stored in the current document's anchor entries: with cb 20, 500
// becomes 480. Negative values stay as they are, and 0 moves only when fFromZero is set.
void EngShiftAnchorPositions(DWORD cb, bool fFromZero)
{
    KEYRANGE range{};
    range.awLow[0] = range.awHigh[0] = WORD(kEngAnchorKind | g_eng.doc.bDocNumber);
    // The lower words stay 0, so the box covers every anchor, sequence and last key word of this
    // document number.
    for (UINT i = 1; i < kKeyWords; ++i)
        range.awHigh[i] = 0xFFFF;
    std::memcpy(range.awCur, range.awLow, sizeof range.awCur);
    KEYRESULT result{};
    while (EngKeyIndexNext(&range, &result) == kKeyNextFound) {
        BYTE* pEntry = result.pBlock + result.offEntry;
        if (EngAnchorRefCount(pEntry) == 0)
            continue;
        LONG lPos;
        std::memcpy(&lPos, pEntry + kEngAnchorValueAt, sizeof lPos);
        if (lPos > 0 || (fFromZero && lPos == 0)) {
            lPos -= LONG(cb);
            // Written straight into the index block: key and length do not change, so the entry
            // need not be inserted again.
            std::memcpy(pEntry + kEngAnchorValueAt, &lPos, sizeof lPos);
        }
    }
}
