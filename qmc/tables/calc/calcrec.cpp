// calcrec.cpp: calculation records and their sorted sub-entries, the long-text store, and the
// dropping of a cell's record.
#include "tables/calc/calcrec.h"

#include "engine/engstate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

using CALCKEYWORDS = std::array<WORD, kKeyWords>;

// The registered callback is the last source CalcOpenSubEntry tries for a text; while it is null,
// that step is skipped and the text counts as absent.
CALCCELLCALLBACK g_pfnCellCallback = nullptr;
std::array<std::unique_ptr<LONGTEXTSTORE>, 256> g_longTexts;

// Copies the key out of the record's unaligned bytes into words, the form the long-text routines
// take.
CALCKEYWORDS RecKey(const BYTE* pRec)
{
    CALCKEYWORDS k{};
    for (UINT i = 0; i < kKeyWords; ++i)
        k[i] = KeyGetWord(pRec + 2 * i);
    return k;
}

WORD TypeFlags(BYTE bType)
{
    switch (bType) {
    case kCalcSubText: return kCalcHasText;
    case kCalcSubError: return kCalcHasError;
    case kCalcSubValue: return kCalcHasValue;
    case kCalcSubFormula: return kCalcHasFormula;
    case kCalcSubFormat: return kCalcHasFormat;
    default: return 0;
    }
}

// The flags a put of the type sets on the record.
void FlagsAfterPut(BYTE* pRec, BYTE bType)
{
    WORD w = CalcRecFlags(pRec);
    w |= TypeFlags(bType);
    switch (bType) {
    case kCalcSubText:
        if ((w & kCalcHasFormula) != 0)
            w |= kCalcTextChanged;
        w &= WORD(~kCalcEmptyResult);
        break;
    case kCalcSubError:
        if ((w & kCalcHasFormula) != 0)
            w |= kCalcResultChanged;
        w &= WORD(~kCalcEmptyResult);
        break;
    case kCalcSubValue:
        w |= kCalcResultChanged;
        w &= WORD(~kCalcEmptyResult);
        break;
    case kCalcSubFormula: w |= kCalcFormulaChanged; break;
    default: break;
    }
    CalcRecSetFlags(pRec, w);
}

// Where the sub-entry of the type stands or would be inserted, as an offset in the record;
// *pfSame when one of that type is there.
UINT SubEntrySlot(const BYTE* pRec, BYTE bType, bool* pfSame)
{
    const UINT cbRec = std::min<UINT>(CalcRecLength(pRec), kCalcWorkSize);
    UINT off = kCalcRecHead;
    *pfSame = false;
    while (off + kCalcSubHead <= cbRec) {
        const BYTE b = pRec[off];
        if (b == bType) {
            *pfSame = true;
            return off;
        }
        if (b > bType)
            return off;
        off += kCalcSubHead + KeyGetWord(pRec + off + 1);
    }
    // A last entry whose length runs past the record would put the offset outside it, so the slot
    // is held to the record's end.
    return std::min(off, cbRec);
}

// Removes the sub-entry at off without touching the flags.
void CutSubEntry(BYTE* pRec, UINT off)
{
    const UINT cbRec = CalcRecLength(pRec);
    // The entry's size is capped at what is left of the record; otherwise a length that is too
    // large would make the tail's byte count wrap below zero.
    const UINT cbSub = std::min<UINT>(kCalcSubHead + KeyGetWord(pRec + off + 1), cbRec - off);
    std::memmove(pRec + off, pRec + off + cbSub, cbRec - off - cbSub);
    KeyPutWord(pRec + kKeyEntryLengthAt, WORD(cbRec - cbSub));
}

// The entry's whole length T, the 19 fixed bytes included, so adding it to off gives the next
// entry.
DWORD EntryLength(const LONGTEXTSTORE& s, DWORD off) { return KeyGetWord(s.bytes.data() + off + 2); }

// 1 when an entry starts at off.
bool EntryAt(const LONGTEXTSTORE& s, DWORD off)
{
    return off + kLtFixed <= s.bytes.size() && s.bytes[off] == kLtMark && s.bytes[off + 1] == 1;
}

CALCKEYWORDS EntryKey(const LONGTEXTSTORE& s, DWORD off)
{
    CALCKEYWORDS k{};
    for (UINT i = 0; i < kKeyWords; ++i)
        k[i] = KeyGetWord(s.bytes.data() + off + kLtKeyAt + 2 * i);
    return k;
}

// The low byte of the document word picks the store, so document words that differ only in their
// class bits share one. The full word stays in each entry's key and keeps them apart.
LONGTEXTSTORE* StoreOfKey(const WORD* pawKey, BOOL fCreate)
{
    return CalcLongTextStore(BYTE(pawKey[0] & 0xFF), fCreate);
}

}  // namespace

void CalcRegisterCellCallback(CALCCELLCALLBACK pfn) { g_pfnCellCallback = pfn; }
CALCCELLCALLBACK CalcCellCallback() { return g_pfnCellCallback; }

void CalcInitRecord(BYTE* pRec, const WORD* pawKey)
{
    std::memset(pRec, 0, kCalcRecHead);
    if (pawKey != nullptr)
        for (UINT i = 0; i < kKeyWords; ++i)
            KeyPutWord(pRec + 2 * i, pawKey[i]);
    KeyPutWord(pRec + kKeyEntryLengthAt, WORD(kCalcRecHead));
}

// Callers can go on to put sub-entries whatever the answer, because the copy holds a valid record
// of the key either way.
int CalcReadRecord(const WORD* pawKey, BYTE* pRec)
{
    KEYRESULT seek{};
    std::memcpy(seek.awKey, pawKey, sizeof seek.awKey);
    if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound && seek.pBlock != nullptr) {
        const BYTE* pEntry = seek.pBlock + seek.offEntry;
        const UINT cb = KeyEntryLength(pEntry);
        // An entry shorter than a record's head or longer than the work copy is treated as not
        // found, which keeps the copy below within pRec's 2048 bytes.
        if (cb >= kCalcRecHead && cb <= kCalcWorkSize) {
            std::memcpy(pRec, pEntry, cb);
            return 1;
        }
    }
    CalcInitRecord(pRec, pawKey);
    return 0;
}

int CalcWriteRecord(const BYTE* pRec)
{
    if (CalcRecLength(pRec) > kCalcRecMax || CalcRecLength(pRec) < kCalcRecHead) {
        EngKeyIndexNotice(kCalcNoticeNoRoom);
        return 1;
    }
    return EngKeyIndexInsert(pRec) != 0 ? 1 : 0;
}

BYTE* CalcFindSubEntry(BYTE* pRec, BYTE bType)
{
    bool fSame = false;
    const UINT off = SubEntrySlot(pRec, bType, &fSame);
    return fSame ? pRec + off : nullptr;
}

// Text is counted in 16-bit units and stored in bytes: 63 characters make 126 bytes and stay
// inline, 64 make 128 and take the long-text path. The work copy is edited in place, and the
// caller writes the record to the index afterwards, while a long text enters its store during this
// call.
int CalcPutSubEntry(BYTE* pRec, BYTE bType, DWORD cUnits, CELLSTREAM* pSource)
{
    const DWORD cbUnit = bType == kCalcSubText ? 2 : 1;
    const WORD wDestKind = bType == kCalcSubText ? kCsMemoryWide : kCsMemoryBytes;
    if (bType == kCalcSubText && cUnits * cbUnit > kCalcInlineTextMax) {
        // A long text: read it whole, then it goes to the store and the record keeps only flags.
        std::vector<BYTE> text(size_t(cUnits) * cbUnit);
        CELLSTREAM dest{};
        CalcStreamInit(&dest, wDestKind, text.data(), DWORD(text.size()));
        const DWORD cb = CalcStreamCopy(&dest, pSource, cUnits) * cbUnit;
        if (cb > kCalcInlineTextMax) {
            // The entry's length T is a 16-bit word that includes the 19 fixed bytes, so a text
            // can have at most 65535 - 19 = 65516 bytes.
            if (cb > 0xFFFF - kLtFixed)
                return 1;
            // The store is written first; if that fails, the record still has its old inline text
            // and flags.
            const CALCKEYWORDS key = RecKey(pRec);
            if (CalcLongTextWrite(key.data(), text.data(), WORD(cb)) != 0)
                return 1;
            // An inline text left from before must go, since CalcOpenSubEntry looks for the inline
            // entry first and would answer with the old text.
            bool fSame = false;
            const UINT off = SubEntrySlot(pRec, kCalcSubText, &fSame);
            if (fSame)
                CutSubEntry(pRec, off);
            FlagsAfterPut(pRec, kCalcSubText);
            CalcRecSetFlags(pRec, WORD(CalcRecFlags(pRec) | kCalcLongText));
            return 0;
        }
        // Fewer characters arrived than announced: the text is short after all.
        CELLSTREAM again{};
        // The source has already been read, so the second try takes its characters from the
        // buffer. It now asks for at most 127 bytes, so it goes the inline way and does not come
        // back here.
        CalcStreamInit(&again, kCsMemoryWide, text.data(), cb);
        return CalcPutSubEntry(pRec, bType, cb / cbUnit, &again);
    }
    const DWORD cbWant = cUnits * cbUnit;
    bool fSame = false;
    const UINT off = SubEntrySlot(pRec, bType, &fSame);
    const UINT cbRec = CalcRecLength(pRec);
    const UINT cbOld = fSame ? std::min<UINT>(kCalcSubHead + KeyGetWord(pRec + off + 1), cbRec - off) : 0;
    // The record's size after the put. A 40-byte record whose old entry takes 3 + 8 = 11 bytes and
    // whose new data has 20 comes to 40 - 11 + 3 + 20 = 52.
    const UINT cbNewRec = cbRec - cbOld + kCalcSubHead + cbWant;
    // The separate test of cbWant keeps the length within its 16-bit field and also catches a
    // count so large that the sum above would wrap to a small number.
    if (cbWant > 0xFFFF || cbNewRec > kCalcRecMax) {
        EngKeyIndexNotice(kCalcNoticeNoRoom);
        return 1;
    }
    // Done after the size check, so a refused put leaves the long text in place. With the
    // long-text flag cleared, readers turn to the inline entry; FlagsAfterPut sets kCalcHasText
    // again below.
    if (bType == kCalcSubText && (CalcRecFlags(pRec) & kCalcLongText) != 0) {
        const CALCKEYWORDS key = RecKey(pRec);
        CalcLongTextDelete(key.data());
        CalcRecSetFlags(pRec, WORD(CalcRecFlags(pRec) & ~(kCalcLongText | kCalcHasText)));
    }
    // Exactly L + 3 bytes at the slot: close or widen the gap of a replaced entry.
    const UINT offTail = off + cbOld;
    // The tail has to move before the data is copied in, as a longer entry would overwrite it.
    // memmove is needed because the two places may overlap.
    std::memmove(pRec + off + kCalcSubHead + cbWant, pRec + offTail, cbRec - offTail);
    pRec[off] = bType;
    CELLSTREAM dest{};
    CalcStreamInit(&dest, wDestKind, pRec + off + kCalcSubHead, cbWant);
    const DWORD cbGot = CalcStreamCopy(&dest, pSource, cUnits) * cbUnit;
    // The gap was made for the announced size. When the stream gave less, the tail is drawn down
    // to the end of the data, because the walk finds the next entry directly after this one's
    // bytes.
    if (cbGot < cbWant) {
        const UINT offAfter = off + kCalcSubHead + cbWant;
        std::memmove(pRec + off + kCalcSubHead + cbGot, pRec + offAfter, cbRec - offTail);
    }
    KeyPutWord(pRec + off + 1, WORD(cbGot));
    KeyPutWord(pRec + kKeyEntryLengthAt, WORD(cbRec - cbOld + kCalcSubHead + cbGot));
    FlagsAfterPut(pRec, bType);
    return 0;
}

// The flags change even when no such sub-entry was there: deleting a missing value still marks the
// result changed. For a text only the inline entry goes; the long-text store and kCalcLongText are
// left to CalcDeleteSubEntries.
void CalcDeleteSubEntry(BYTE* pRec, BYTE bType)
{
    bool fSame = false;
    const UINT off = SubEntrySlot(pRec, bType, &fSame);
    if (fSame)
        CutSubEntry(pRec, off);
    WORD w = CalcRecFlags(pRec);
    switch (bType) {
    case kCalcSubText:
        w &= WORD(~kCalcHasText);
        if ((w & kCalcHasFormula) != 0)
            w |= kCalcTextChanged;
        break;
    case kCalcSubError: w &= WORD(~kCalcHasError); break;
    case kCalcSubValue:
        // kCalcValueFromText describes the value being removed, so it goes with it.
        w &= WORD(~(kCalcHasValue | kCalcValueFromText));
        w |= kCalcResultChanged;
        break;
    case kCalcSubFormula:
        w &= WORD(~kCalcHasFormula);
        w |= kCalcFormulaChanged;
        break;
    case kCalcSubFormat: w &= WORD(~kCalcHasFormat); break;
    default: break;
    }
    CalcRecSetFlags(pRec, w);
}

// The formula goes first, which affects the flags: with mask 0x9, kCalcHasFormula is already clear
// when the text is deleted, so kCalcTextChanged is not set by that step.
void CalcDeleteSubEntries(BYTE* pRec, WORD wMask)
{
    if ((wMask & kCalcHasFormula) != 0)
        CalcDeleteSubEntry(pRec, kCalcSubFormula);
    if ((wMask & kCalcHasValue) != 0)
        CalcDeleteSubEntry(pRec, kCalcSubValue);
    if ((wMask & kCalcHasError) != 0)
        CalcDeleteSubEntry(pRec, kCalcSubError);
    if ((wMask & kCalcHasFormat) != 0)
        CalcDeleteSubEntry(pRec, kCalcSubFormat);
    if ((wMask & kCalcHasText) != 0) {
        if ((CalcRecFlags(pRec) & kCalcLongText) != 0) {
            // The store entry is found through the record's key and is deleted before the flag
            // that tells of it is cleared.
            const CALCKEYWORDS key = RecKey(pRec);
            CalcLongTextDelete(key.data());
            CalcRecSetFlags(pRec, WORD(CalcRecFlags(pRec) & ~kCalcLongText));
        }
        CalcDeleteSubEntry(pRec, kCalcSubText);
    }
}

// For a text the order is inline entry, long-text store, callback. The callback is asked only when
// kCalcLongText is clear; a record with the flag but no stored text gives 0. A stream over an
// inline entry points into pRec, so the record must stay unchanged while it is read.
int CalcOpenSubEntry(BYTE* pRec, BYTE bType, CELLSTREAM* pOut)
{
    if (BYTE* pSub = CalcFindSubEntry(pRec, bType); pSub != nullptr) {
        CalcStreamInit(pOut, bType == kCalcSubText ? kCsMemoryWide : kCsMemoryBytes, pSub + kCalcSubHead,
                       KeyGetWord(pSub + 1));
        return 1;
    }
    if (bType == kCalcSubText) {
        const CALCKEYWORDS key = RecKey(pRec);
        if ((CalcRecFlags(pRec) & kCalcLongText) != 0) {
            DWORD dwText = 0;
            WORD cbText = 0;
            if (CalcLongTextFind(key.data(), &dwText, &cbText) != 0) {
                CalcStreamInit(pOut, kCsTextList, nullptr, cbText, StoreOfKey(key.data(), FALSE), dwText);
                (void)CalcStreamOpen(pOut);
                return 1;
            }
        } else if (g_pfnCellCallback != nullptr) {
            // The callback gets a stream in a defined empty state, which it fills when it answers
            // 1.
            CalcStreamInitNone(pOut);
            if (g_pfnCellCallback(key.data(), 0, kCalcAskText, pOut) == 1)
                return 3;
        }
    }
    CalcStreamInitNone(pOut);
    return 0;
}

int CalcWriteSubEntryAt(const WORD* pawKey, BYTE bType, DWORD cUnits, CELLSTREAM* pSource)
{
    std::vector<BYTE> work(kCalcWorkSize);
    (void)CalcReadRecord(pawKey, work.data());
    // A refused put returns before the write, so the index keeps the record it had.
    if (CalcPutSubEntry(work.data(), bType, cUnits, pSource) != 0)
        return 1;
    return CalcWriteRecord(work.data());
}

// ---- The long-text store ----

LONGTEXTSTORE* CalcLongTextStore(BYTE bDoc, BOOL fCreate)
{
    std::unique_ptr<LONGTEXTSTORE>& p = g_longTexts[bDoc];
    // make_unique value-initialises the store, so the cursor and the lock count start at 0
    // although the struct gives them no initialisers.
    if (p == nullptr && fCreate)
        p = std::make_unique<LONGTEXTSTORE>();
    return p.get();
}

// The store object itself is destroyed, so pointers from CalcLongTextStore must not be used after
// this; a later call with fCreate makes a new, empty store.
void CalcFreeTextList(BYTE bDoc)
{
    g_longTexts[bDoc].reset();
}

void CalcFreeAllTextLists()
{
    for (UINT i = 0; i < g_longTexts.size(); ++i)
        CalcFreeTextList(BYTE(i));
}

void CalcLongTextLock(LONGTEXTSTORE* pStore)
{
    // The count stops at 255 instead of wrapping to 0, which would read as unlocked.
    if (pStore->cLocks < 0xFF)
        ++pStore->cLocks;
}

void CalcLongTextUnlock(LONGTEXTSTORE* pStore)
{
    if (pStore->cLocks > 0)
        --pStore->cLocks;
}

// The cursor is kept between calls, so a search starts from the last place used and neighbouring
// keys are reached in few steps. On a miss it stands at the first entry with a greater key, or at
// the end, which is where CalcLongTextWrite inserts.
int CalcLongTextSeek(LONGTEXTSTORE* pStore, const WORD* pawKey)
{
    LONGTEXTSTORE& s = *pStore;
    const DWORD cb = DWORD(s.bytes.size());
    // The cursor may no longer stand on an entry's first byte or at the end; the walk then starts
    // from the front.
    if (s.dwCursor > cb || (s.dwCursor < cb && !EntryAt(s, s.dwCursor)))
        s.dwCursor = 0;
    // Backward while the entry before the cursor has a key not below the wanted one.
    while (s.dwCursor >= kLtFixed && s.bytes[s.dwCursor - 1] == kLtMark) {
        // The length repeated at an entry's tail is what makes the backward step possible. For a
        // text of 130 bytes T is 149, and it is read from the two bytes before the closing mark.
        const DWORD T = KeyGetWord(s.bytes.data() + s.dwCursor - 3);
        // A length below the fixed 19 bytes, or one reaching before the start of the store, cannot
        // belong to an entry, so the backward walk ends.
        if (T < kLtFixed || T > s.dwCursor)
            break;
        const DWORD offPrev = s.dwCursor - T;
        if (EngKeyCompare(EntryKey(s, offPrev).data(), pawKey) < 0)
            break;
        s.dwCursor = offPrev;
    }
    // Forward while the entry at the cursor has a key below the wanted one.
    while (EntryAt(s, s.dwCursor) && EngKeyCompare(EntryKey(s, s.dwCursor).data(), pawKey) < 0)
        s.dwCursor += EntryLength(s, s.dwCursor);
    return EntryAt(s, s.dwCursor) && EngKeyCompare(EntryKey(s, s.dwCursor).data(), pawKey) == 0 ? 1 : 0;
}

// Any entry of the key is deleted first, so a key has one text at most, and the new one is
// inserted at the sought place to keep the keys ascending. pText must not point into the same
// store, since the deletion moves its bytes; CalcLongTextCopy therefore passes a copy.
int CalcLongTextWrite(const WORD* pawKey, const BYTE* pText, WORD cbText)
{
    LONGTEXTSTORE* pStore = StoreOfKey(pawKey, TRUE);
    if (pStore == nullptr) {
        EngKeyIndexNotice(kCalcNoticeNoRoom);
        return 1;
    }
    CalcLongTextDelete(pawKey);
    (void)CalcLongTextSeek(pStore, pawKey);
    const DWORD T = DWORD(cbText) + kLtFixed;
    std::vector<BYTE> e(T, 0);
    e[0] = kLtMark;
    e[1] = 1;
    KeyPutWord(e.data() + 2, WORD(T));
    for (UINT i = 0; i < kKeyWords; ++i)
        KeyPutWord(e.data() + kLtKeyAt + 2 * i, pawKey[i]);
    e[13] = kCalcSubText;
    KeyPutWord(e.data() + kLtTextLenAt, cbText);
    if (cbText != 0)
        std::memcpy(e.data() + kLtTextAt, pText, cbText);
    KeyPutWord(e.data() + kLtTextAt + cbText, WORD(T));
    e[T - 1] = kLtMark;
    pStore->bytes.insert(pStore->bytes.begin() + pStore->dwCursor, e.begin(), e.end());
    return 0;
}

void CalcLongTextDelete(const WORD* pawKey)
{
    LONGTEXTSTORE* pStore = StoreOfKey(pawKey, FALSE);
    if (pStore == nullptr || CalcLongTextSeek(pStore, pawKey) == 0)
        return;
    const DWORD T = EntryLength(*pStore, pStore->dwCursor);
    auto at = pStore->bytes.begin() + pStore->dwCursor;
    // The cursor's offset is unchanged and now stands at the following entry or at the end, so it
    // remains valid.
    pStore->bytes.erase(at, at + T);
}

// Answers an offset rather than a pointer because the bytes may be reallocated when a text is
// inserted. The offset holds until a text is next written to or deleted from this store.
int CalcLongTextFind(const WORD* pawKey, DWORD* pdwText, WORD* pcbText)
{
    LONGTEXTSTORE* pStore = StoreOfKey(pawKey, FALSE);
    if (pStore == nullptr || CalcLongTextSeek(pStore, pawKey) == 0)
        return 0;
    *pdwText = pStore->dwCursor + kLtTextAt;
    *pcbText = KeyGetWord(pStore->bytes.data() + pStore->dwCursor + kLtTextLenAt);
    return 1;
}

int CalcLongTextCopy(const WORD* pawFrom, const WORD* pawTo)
{
    DWORD dwText = 0;
    WORD cbText = 0;
    if (CalcLongTextFind(pawFrom, &dwText, &cbText) == 0)
        return 0;
    const LONGTEXTSTORE* pStore = StoreOfKey(pawFrom, FALSE);
    // The text is taken out before the write, which may erase and insert in this very vector when
    // both keys share a store.
    const std::vector<BYTE> text(pStore->bytes.begin() + dwText, pStore->bytes.begin() + dwText + cbText);
    return CalcLongTextWrite(pawTo, text.data(), cbText) == 0 ? 1 : 0;
}

int CalcLongTextMove(const WORD* pawFrom, const WORD* pawTo)
{
    // With equal keys the deletion after the copy would remove the only text, so the move ends
    // here.
    if (EngKeyCompare(pawFrom, pawTo) == 0)
        return 1;
    if (CalcLongTextCopy(pawFrom, pawTo) == 0)
        return 0;
    CalcLongTextDelete(pawFrom);
    return 1;
}

std::vector<std::array<WORD, kKeyWords>> CalcLongTextKeys(const KEYRANGE& range)
{
    std::vector<CALCKEYWORDS> keys;
    // The store of each document word of the box; walked in key order, since the entries are.
    for (UINT d = range.awLow[0]; d <= range.awHigh[0]; ++d) {
        const LONGTEXTSTORE* pStore = CalcLongTextStore(BYTE(d & 0xFF), FALSE);
        if (pStore != nullptr)
            for (DWORD off = 0; EntryAt(*pStore, off); off += EntryLength(*pStore, off)) {
                const CALCKEYWORDS k = EntryKey(*pStore, off);
                // A store can hold several document words, so the word is compared as well; each
                // key is then collected under its own word and not again for another word with the
                // same low byte.
                if (k[0] == d && EngKeyInRange(k.data(), range.awLow, range.awHigh) == 0)
                    keys.push_back(k);
                // A length below 19 cannot be stepped over reliably, and a length of 0 would keep
                // the walk at the same entry for ever.
                if (EntryLength(*pStore, off) < kLtFixed)
                    break;
            }
        if (d == 0xFFFF)
            break;
    }
    return keys;
}

void CalcDeleteLongTexts(const KEYRANGE& range)
{
    // The keys are gathered before the first deletion, since each deletion shifts the entries that
    // a running walk would stand on.
    for (const CALCKEYWORDS& k : CalcLongTextKeys(range))
        CalcLongTextDelete(k.data());
}

// The two deletions look the key up separately, so a long text without a record, or a record
// without a long text, is dropped too.
void TblDropCellReference(WORD w0, WORD w1, WORD w2, WORD w3)
{
    const WORD awKey[kKeyWords] = {w0, w1, w2, w3};
    CalcLongTextDelete(awKey);
    KEYRESULT seek{};
    std::memcpy(seek.awKey, awKey, sizeof awKey);
    if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound && seek.pBlock != nullptr)
        EngKeyIndexRemoveEntry(seek.pBlock, seek.offEntry);
}

// ---- Cell records for the range copy and fill ----

bool CalcReadCell(const CELLADDR& addr, CALCCELL* pCell)
{
    std::vector<BYTE> work(kCalcWorkSize);
    if (CalcReadRecord(addr.awPart, work.data()) == 0)
        return false;
    pCell->wFlags = CalcRecFlags(work.data());
    pCell->data.assign(work.begin() + kCalcRecHead, work.begin() + CalcRecLength(work.data()));
    return true;
}

// The record is rebuilt under the new address from the flags and sub-entries. When the flags say
// the text is in the store, CalcWriteCellText has to supply it under the same address.
void CalcWriteCell(const CELLADDR& addr, const CALCCELL& cell)
{
    if (cell.data.size() > kCalcCellRecordMax) {
        EngKeyIndexNotice(kCalcNoticeNoRoom);
        return;
    }
    std::vector<BYTE> work(kCalcRecHead + cell.data.size());
    CalcInitRecord(work.data(), addr.awPart);
    std::copy(cell.data.begin(), cell.data.end(), work.begin() + kCalcRecHead);
    KeyPutWord(work.data() + kKeyEntryLengthAt, WORD(work.size()));
    CalcRecSetFlags(work.data(), cell.wFlags);
    (void)CalcWriteRecord(work.data());
}

void CalcDropCell(const CELLADDR& addr)
{
    TblDropCellReference(addr.awPart[0], addr.awPart[1], addr.awPart[2], addr.awPart[3]);
}

bool CalcReadCellText(const CELLADDR& addr, std::vector<BYTE>* pText)
{
    DWORD dwText = 0;
    WORD cbText = 0;
    if (CalcLongTextFind(addr.awPart, &dwText, &cbText) == 0)
        return false;
    const LONGTEXTSTORE* pStore = StoreOfKey(addr.awPart, FALSE);
    pText->assign(pStore->bytes.begin() + dwText, pStore->bytes.begin() + dwText + cbText);
    return true;
}

void CalcWriteCellText(const CELLADDR& addr, const std::vector<BYTE>& text)
{
    if (text.size() <= 0xFFFF - kLtFixed)
        (void)CalcLongTextWrite(addr.awPart, text.data(), WORD(text.size()));
}

void CalcMarkColumnKey(WORD wDocWord, WORD wTable)
{
    if (wTable == 0)
        return;
    const CALCKEY key{WORD(wDocWord | kCalcClassTables), 0, kCalcTableRow, wTable};
    // CalcSeekKey leaves this at 0 when the entry is missing, so the write below makes a new entry
    // with just the changed flag; otherwise the flags already there are kept.
    DWORD dwFlags = 0;
    (void)CalcSeekKey(key, &dwFlags);
    CalcWriteKey(key, dwFlags | kCalcTableChanged, kCalcKeyWriteMode);
}

// On a miss *pdwFlags is not touched, so callers give it a starting value.
bool CalcSeekKey(const CALCKEY& key, DWORD* pdwFlags)
{
    KEYRESULT seek{{key[0], key[1], key[2], key[3]}, nullptr, 0, 0};
    if (EngKeyIndexSeek(&seek) != 0 || seek.bStatus != kKeyFound || seek.pBlock == nullptr)
        return false;
    *pdwFlags = KeyEntryFlags(seek.pBlock + seek.offEntry);
    return true;
}

void CalcWriteKey(const CALCKEY& key, DWORD dwFlags, WORD /*wMode*/)
{
    KEYRESULT seek{{key[0], key[1], key[2], key[3]}, nullptr, 0, 0};
    if (EngKeyIndexSeek(&seek) == 0 && seek.bStatus == kKeyFound && seek.pBlock != nullptr) {
        // The flag word is changed directly in the index block, which keeps any sub-entries the
        // entry has. Only the low 16 bits of dwFlags are stored.
        KeyEntrySetFlags(seek.pBlock + seek.offEntry, WORD(dwFlags));
        return;
    }
    BYTE abEntry[kCalcRecHead];
    CalcInitRecord(abEntry, key.data());
    CalcRecSetFlags(abEntry, WORD(dwFlags));
    (void)EngKeyIndexInsert(abEntry);
}

void TblInitKeyEntry(BYTE* pEntry, const WORD* pawKey)
{
    CalcInitRecord(pEntry, pawKey);
}

// Checks the caller's room here because CalcPutSubEntry knows only the limit kCalcRecMax. A
// replaced entry's bytes count as free: an entry of 30 bytes with an old part of 3 + 5 takes 10
// new bytes in a room of 35, as 30 - 8 + 3 + 10 = 35.
int TblPutEntryRecord(BYTE* pEntry, UINT cbRoom, BYTE bKind, const BYTE* pData, WORD cbData, WORD /*wMode*/)
{
    bool fSame = false;
    const UINT off = SubEntrySlot(pEntry, bKind, &fSame);
    const UINT cbOld = fSame ? kCalcSubHead + KeyGetWord(pEntry + off + 1) : 0;
    const UINT cbNew = CalcRecLength(pEntry) - cbOld + kCalcSubHead + cbData;
    if (cbNew > cbRoom || cbNew > kCalcRecMax)
        return 1;
    CELLSTREAM src{};
    const bool fText = bKind == kCalcSubText;
    CalcStreamInit(&src, fText ? kCsMemoryWide : kCsMemoryBytes, const_cast<BYTE*>(pData), cbData);
    // cbData counts bytes, while a text put counts 16-bit characters, so it is halved for a text.
    return CalcPutSubEntry(pEntry, bKind, fText ? cbData / 2u : cbData, &src);
}
