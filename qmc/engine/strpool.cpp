// strpool.cpp: the engine's string pool: a block-memory list of 1,024-byte pages holding
// length-prefixed entries, searched page by page and entry by entry.
#include "engine/strpool.h"

#include "platform/maker/dam/dam.h"
#include "platform/maker/qstr/wstr.h"

#include <cstring>

namespace {

// The pool list: one page per block, so pages never move and a handle's data stays put.
DAMLIST s_pool{};

WORD PoolUsed(const BYTE* pPage)
{
    return WORD(pPage[kEngPoolPageData] | (pPage[kEngPoolPageData + 1] << 8));
}

void PoolSetUsed(BYTE* pPage, WORD cb)
{
    pPage[kEngPoolPageData] = BYTE(cb);
    pPage[kEngPoolPageData + 1] = BYTE(cb >> 8);
}

bool PoolMade()
{
    if (s_pool.cbRecord != 0)
        return true;
    return DAMinit(&s_pool, kEngPoolPageBytes, kEngPoolPageBytes) != FALSE;
}

}  // namespace

int EngStringPoolCompare(const void* pEntry, const void* pKey, UINT n)
{
    const auto* a = static_cast<const BYTE*>(pEntry);
    const auto* b = static_cast<const BYTE*>(pKey);
    // Texts of equal length have their terminators at the same places, so comparing the two
    // sides unit by unit, with a terminator only matching a terminator, compares text by text.
    UINT i = 0;
    for (; i + 1 < n; i += 2) {
        const WCHAR16 chA = WCHAR16(a[i] | (a[i + 1] << 8));
        const WCHAR16 chB = WCHAR16(b[i] | (b[i + 1] << 8));
        if ((chA == 0) != (chB == 0))
            return 1;
        if (chA != chB && wtolower(chA) != wtolower(chB))
            return 1;
    }
    if (i < n && a[i] != b[i])
        return 1;   // an odd last byte is compared as it is
    return 0;
}

int EngStringPoolIntern(void* pReserved, const void* pData, UINT n, POOLREF* pRef, BOOL fAdd)
{
    POOLREF ref{0, 0};
    if (pRef != nullptr)
        *pRef = ref;
    if (n > kEngPoolMaxData || (pData == nullptr && n != 0) || !PoolMade())
        return 0;

    // Visit every page once; remember the last one with room for the entry.
    bool fRoom = false;
    DWORD iRoom = 0;
    BYTE* pPage = static_cast<BYTE*>(DAMlockx(&s_pool, 0));
    for (DWORD iPage = 0; pPage != nullptr; ++iPage, pPage = static_cast<BYTE*>(_DAMnext(&s_pool))) {
        const DWORD cbUsed = PoolUsed(pPage);
        for (DWORD off = 0; off + kEngPoolEntryHead <= cbUsed;) {
            const DWORD cbEntry = pPage[off];
            if (off + kEngPoolEntryHead + cbEntry > cbUsed)
                break;   // never read past what the page holds
            if (cbEntry == n && EngStringPoolCompare(pPage + off + kEngPoolEntryHead, pData, n) == 0) {
                ref = {WORD(iPage), WORD(off)};
                if (pRef != nullptr)
                    *pRef = ref;
                return 1;
            }
            off += kEngPoolEntryHead + cbEntry;
        }
        if (kEngPoolPageData - cbUsed >= n + kEngPoolEntryHead) {
            fRoom = true;
            iRoom = iPage;
        }
    }
    if (!fAdd)
        return 0;

    if (fRoom) {
        pPage = static_cast<BYTE*>(DAMlockx(&s_pool, iRoom));
    } else {
        if (s_pool.cRecords > 0xFFFF || DAMadd(&s_pool, nullptr) == nullptr)
            return 0;
        iRoom = s_pool.cRecords - 1;
        pPage = static_cast<BYTE*>(DAMlockx(&s_pool, iRoom));
    }
    if (pPage == nullptr)
        return 0;
    const WORD cbUsed = PoolUsed(pPage);
    pPage[cbUsed] = BYTE(n);
    pPage[cbUsed + 1] = 0;
    if (n != 0)
        std::memcpy(pPage + cbUsed + kEngPoolEntryHead, pData, n);
    PoolSetUsed(pPage, WORD(cbUsed + kEngPoolEntryHead + n));
    ref = {WORD(iRoom), cbUsed};
    if (pRef != nullptr)
        *pRef = ref;
    return 1;
}

const BYTE* EngStringPoolData(POOLREF ref, UINT* pn)
{
    if (pn != nullptr)
        *pn = 0;
    const BYTE* pPage = static_cast<const BYTE*>(DAMlock(&s_pool, ref.wPage));
    if (pPage == nullptr)
        return nullptr;
    // The handle must name the start of an entry: walk the page's entries up to it.
    const DWORD cbUsed = PoolUsed(pPage);
    DWORD off = 0;
    while (off < ref.wOffset && off + kEngPoolEntryHead <= cbUsed)
        off += kEngPoolEntryHead + pPage[off];
    if (off != ref.wOffset || off + kEngPoolEntryHead > cbUsed)
        return nullptr;
    const UINT n = pPage[off];
    if (off + kEngPoolEntryHead + n > cbUsed)
        return nullptr;
    if (pn != nullptr)
        *pn = n;
    return pPage + off + kEngPoolEntryHead;
}

void EngStringPoolFree()
{
    DAMreset(&s_pool);
    s_pool = DAMLIST{};
}
