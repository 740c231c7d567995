// namedentries.cpp: named entries of the key index: the name hash, seeking a name with its
// duplicate report, reading and adding entries, and deleting a table's entries.
#include "engine/namedentries.h"
#include "engine/enghooks.h"

#include "platform/maker/qstr/wstr.h"

#include <cstring>
#include <vector>

namespace {

// The entry's name characters (without the terminator) when the entry is whole: the name ends
// inside it and the length word is exactly what the name and the kind byte call for. 0 and
// *pfWhole false otherwise, so that a damaged entry never matches and nothing is read past it.
UINT NamedEntryChars(const BYTE* pEntry, bool* pfWhole)
{
    *pfWhole = false;
    const UINT cbEntry = KeyEntryLength(pEntry);
    if (cbEntry < kEngNamedFixedBytes + 2)
        return 0;
    UINT cch = 0;
    for (UINT off = kEngNamedNameAt; off + 2 <= cbEntry - 1; off += 2, ++cch) {
        if (KeyGetWord(pEntry + off) != 0)
            continue;
        const BYTE bKind = pEntry[off + 2];
        if (cbEntry != kEngNamedFixedBytes + 2 * cch + EngNamedDataBytes(bKind))
            return 0;
        *pfWhole = true;
        return cch;
    }
    return 0;
}

bool NameMatches(const BYTE* pEntry, LPCWSTR16 pwzName, UINT cchName)
{
    bool fWhole = false;
    const UINT cch = NamedEntryChars(pEntry, &fWhole);
    if (!fWhole || cch != cchName)
        return false;
    for (UINT i = 0; i < cch; ++i) {
        if (KeyGetWord(pEntry + kEngNamedNameAt + 2 * i) != pwzName[i])
            return false;
    }
    return true;
}

void UpperInPlace(LPWSTR16 pwzName)
{
    for (LPWSTR16 p = pwzName; *p != 0; ++p)
        *p = wtoupper(*p);
}

// A walk over the named entries of one kind and owner: k2 and k3 free, or k2 fixed to a hash.
KEYRANGE NamedRange(WORD wKind, WORD wOwner, const WORD* pwHash)
{
    KEYRANGE range{};
    range.awLow[0] = range.awHigh[0] = WORD(wKind | kEngNamedKeyBit);
    range.awLow[1] = range.awHigh[1] = wOwner;
    range.awLow[2] = pwHash != nullptr ? *pwHash : 0;
    range.awHigh[2] = pwHash != nullptr ? *pwHash : 0xFFFF;
    range.awHigh[3] = 0xFFFF;
    std::memcpy(range.awCur, range.awLow, sizeof range.awCur);
    return range;
}

}  // namespace

UINT EngNamedDataBytes(BYTE bKind)
{
    if (bKind == 1)
        return 8;
    if (bKind == 4)
        return 4;
    return 2;
}

WORD EngNameHash(LPCWSTR16 pwzName)
{
    WORD wHash = 0;
    for (UINT i = 0; pwzName[i] != 0; ++i)
        wHash = WORD(wHash + (wtoupper(pwzName[i]) ^ WORD(i)));
    return wHash;
}

int EngSeekNamedEntry(WORD wKind, WORD wOwner, LPWSTR16 pwzName, KEYRESULT* pResult)
{
    UpperInPlace(pwzName);
    const UINT cchName = wstrlen(pwzName);
    const WORD wHash = EngNameHash(pwzName);
    KEYRANGE range = NamedRange(wKind, wOwner, &wHash);
    KEYRESULT first{};
    bool fFound = false;
    int nStatus = kKeyNextNone;
    // Each step moves the walk's key past the entry it looked at, so the loop ends.
    for (;;) {
        nStatus = EngKeyIndexNext(&range, pResult);
        if (nStatus != kKeyNextFound)
            break;
        if (!NameMatches(pResult->pBlock + pResult->offEntry, pwzName, cchName))
            continue;
        if (!fFound) {
            first = *pResult;
            fFound = true;
            // Only the names of tables themselves (owner 0) must be unique in the document.
            if (wOwner != 0)
                break;
            continue;
        }
        EngCallHook(g_engHooks.pfnReportDuplicateName, kEngDuplicateNameCode);
        break;
    }
    if (!fFound)
        return nStatus;
    *pResult = first;
    return kKeyNextFound;
}

int EngNamedEntryData(WORD wKind, WORD wOwner, LPWSTR16 pwzName, BYTE* pData, WORD* pwSerial)
{
    KEYRESULT result{};
    const int nStatus = EngSeekNamedEntry(wKind, wOwner, pwzName, &result);
    if (nStatus != kKeyNextFound)
        return nStatus;
    const BYTE* pEntry = result.pBlock + result.offEntry;
    // The seek matched a whole entry: the kind byte follows the terminator and its bytes end
    // the entry.
    const BYTE* pKind = pEntry + kEngNamedNameAt + 2 * wstrlen(pwzName) + 2;
    std::memcpy(pData, pKind, 1 + EngNamedDataBytes(*pKind));
    *pwSerial = result.awKey[3];
    return nStatus;
}

int EngNamedEntryAdd(WORD wKind, WORD wOwner, LPWSTR16 pwzName, const BYTE* pData, BOOL fAlways)
{
    KEYRESULT result{};
    const int nStatus = EngSeekNamedEntry(wKind, wOwner, pwzName, &result);
    if (nStatus == kKeyNextFound && !fAlways)
        return kEngNamedExists;
    const UINT cchName = wstrlen(pwzName);
    if (cchName > kEngNamedNameMax)
        return kEngNamedAddFailed;
    const WORD wHash = EngNameHash(pwzName);
    const int nSerial = EngCallHook(g_engHooks.pfnNewNameSerial, -1, wKind, wOwner, wHash);
    if (nSerial < 0)
        return kEngNamedAddFailed;

    const UINT cbData = EngNamedDataBytes(pData[0]);
    const UINT cbEntry = kEngNamedFixedBytes + 2 * cchName + cbData;
    std::vector<BYTE> entry(cbEntry, 0);
    BYTE* p = entry.data();
    const WORD awKey[kKeyWords] = {WORD(wKind | kEngNamedKeyBit), wOwner, wHash, WORD(nSerial)};
    for (UINT i = 0; i < kKeyWords; ++i)
        KeyPutWord(p + 2 * i, awKey[i]);
    KeyPutWord(p + kKeyEntryLengthAt, WORD(cbEntry));
    for (UINT i = 0; i < cchName; ++i)
        KeyPutWord(p + kEngNamedNameAt + 2 * i, pwzName[i]);
    // The terminator is already 0; the kind byte and its bytes follow it.
    std::memcpy(p + kEngNamedNameAt + 2 * cchName + 2, pData, 1 + cbData);
    if (EngKeyIndexInsert(p) != 0)
        return kEngNamedAddFailed;
    return kEngNamedAdded;
}

void EngKeyIndexDeleteEntries(WORD wKind, WORD wId)
{
    // The names of tables and floating cells themselves: the entries that stand for wId.
    KEYRANGE range = NamedRange(wKind, 0, nullptr);
    KEYRESULT result{};
    while (EngKeyIndexNext(&range, &result) == kKeyNextFound) {
        BYTE* pEntry = result.pBlock + result.offEntry;
        bool fWhole = false;
        const UINT cch = NamedEntryChars(pEntry, &fWhole);
        if (!fWhole)
            continue;
        if (KeyGetWord(pEntry + kEngNamedNameAt + 2 * cch + 3) != wId)
            continue;
        // The walk seeks afresh from a key already past this entry, so removing it is safe.
        EngKeyIndexRemoveEntry(result.pBlock, result.offEntry);
    }
    // The names defined inside it.
    KEYRANGE owned = NamedRange(wKind, wId, nullptr);
    EngKeyRangeDelete(&owned);
}
