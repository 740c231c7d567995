// nametable.cpp: the engine's name table and its index by name.
#include "engine/nametable.h"

#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>

namespace {

struct ENGNAMESLOT {
    char szShort[kEngShortNameBytes + 1];
    char szLong[kEngLongNameBytes + 1];
};

// One block: the slots, then the slots that have a name sorted by it. The table is built once
// for the whole run, so it lives on the process heap, which outlasts the engine heap (that goes
// with EngStateShutdown).
struct ENGNAMETABLE {
    ENGNAMESLOT aSlots[kEngNameSlots];
    char szDefault[kEngShortNameBytes + 1];   // what index 0 answers
    BYTE aSorted[kEngNameSlots];
    UINT cSorted;
    bool bIndexed;
};

ENGNAMETABLE* s_pTable = nullptr;
bool s_bTried = false;

constexpr UINT kFirstNamed = 16;
constexpr UINT kLastEarlyNamed = 126;
constexpr UINT kFirstLateNamed = 236;
constexpr UINT kLastNamed = 237;

// Copies at most cbMax bytes of UTF-8 text and a terminator, never cutting a character in two.
void CopyCut(char* pszDst, const char* pszSrc, size_t cbMax)
{
    size_t cb = std::min(std::strlen(pszSrc), cbMax);
    while (cb > 0 && cb < std::strlen(pszSrc) && (static_cast<unsigned char>(pszSrc[cb]) & 0xC0) == 0x80)
        --cb;   // pszSrc[cb] continues a character: cut before that character starts
    std::memcpy(pszDst, pszSrc, cb);
    pszDst[cb] = '\0';
}

void LoadName(char* pszDst, UINT uText, size_t cbMax)
{
    LPSTR psz = WresLoadString(kWresModuleLanguage, uText);
    if (psz == nullptr)
        return;
    CopyCut(pszDst, psz, cbMax);
    WresFreeString(psz);
}

void LoadSlot(ENGNAMESLOT& slot, UINT uFirstText)
{
    LoadName(slot.szShort, uFirstText, kEngShortNameBytes);
    LoadName(slot.szLong, uFirstText + 1, kEngLongNameBytes);
}

bool IsNamedSlot(UINT u)
{
    return (u >= kFirstNamed && u <= kLastEarlyNamed) || (u >= kFirstLateNamed && u <= kLastNamed);
}

// One 8-bit comparison for sorting and searching: ASCII letters compare by their lower case.
int CompareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb || ca == 0)
            return int(ca) - int(cb);
    }
}

void BuildIndex(ENGNAMETABLE& t)
{
    t.cSorted = 0;
    for (UINT u = kFirstNamed; u <= kLastNamed; ++u) {
        if (t.aSlots[u].szShort[0] != '\0')
            t.aSorted[t.cSorted++] = static_cast<BYTE>(u);
    }
    std::sort(t.aSorted, t.aSorted + t.cSorted,
              [&t](BYTE a, BYTE b) { return CompareNoCase(t.aSlots[a].szShort, t.aSlots[b].szShort) < 0; });
    t.bIndexed = true;
}

}  // namespace

BOOL EngLoadNameTable()
{
    if (s_pTable != nullptr)
        return TRUE;
    if (s_bTried)
        return FALSE;
    s_bTried = true;
    auto* t = static_cast<ENGNAMETABLE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ENGNAMETABLE)));
    if (t == nullptr)
        return FALSE;
    for (UINT u = kFirstNamed; u <= kLastEarlyNamed; ++u)
        LoadSlot(t->aSlots[u], kEngNamesFirstText + 2 * (u - kFirstNamed));
    for (UINT u = kFirstLateNamed; u <= kLastNamed; ++u)
        LoadSlot(t->aSlots[u], kEngNamesLateText + 2 * (u - kFirstLateNamed));
    s_pTable = t;
    return TRUE;
}

LPCSTR EngGetCachedString(UINT uIndex)
{
    if (!EngLoadNameTable())
        return nullptr;
    if (uIndex == 0)
        return s_pTable->szDefault;
    if (uIndex < kFirstNamed || uIndex > kLastNamed)
        return nullptr;
    const char* psz = s_pTable->aSlots[uIndex].szShort;
    return psz[0] != '\0' ? psz : nullptr;
}

LPCSTR EngGetCachedLongString(UINT uIndex)
{
    if (!EngLoadNameTable())
        return nullptr;
    if (uIndex == 0)
        return s_pTable->szDefault;
    if (uIndex < kFirstNamed || uIndex > kLastNamed)
        return nullptr;
    const char* psz = s_pTable->aSlots[uIndex].szLong;
    return psz[0] != '\0' ? psz : nullptr;
}

UINT EngCharIndexIfNamed(UINT uValue)
{
    return IsNamedSlot(uValue) ? uValue : 0;
}

BYTE EngFindNamedEntry(LPCWSTR16 pwzName)
{
    if (pwzName == nullptr || !EngLoadNameTable())
        return kEngNoNamedEntry;
    ENGNAMETABLE& t = *s_pTable;
    if (!t.bIndexed)
        BuildIndex(t);
    // Names hold at most kEngShortNameBytes bytes, so a longer key, even cut here, finds none.
    char szKey[4 * kEngShortNameBytes];
    Q6wzToazN(szKey, pwzName, sizeof szKey - 1);
    UINT lo = 0;
    UINT hi = t.cSorted;
    while (lo < hi) {
        const UINT mid = lo + (hi - lo) / 2;
        const int n = CompareNoCase(t.aSlots[t.aSorted[mid]].szShort, szKey);
        if (n == 0)
            return t.aSorted[mid];
        if (n < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return kEngNoNamedEntry;
}

void EngNameTableReset()
{
    if (s_pTable != nullptr)
        HeapFree(GetProcessHeap(), 0, s_pTable);
    s_pTable = nullptr;
    s_bTried = false;
}
