// comalloc.cpp: the task allocator over one private heap, and BSTR texts in task memory.
#include "platform/com/comalloc.h"

#include "platform/win/heap.h"

#include <cstring>

// Serves task memory and BSTR texts from one heap, made on first use and shared by the allocation,
// resize and free functions. A BSTR pointer lies four bytes inside its block, so it must go back
// through SysFreeString, while plain task blocks go to CoTaskMemFree.
HANDLE ComTaskHeap()
{
    static HANDLE s_hHeap = HeapCreate(0, 0, 0);
    return s_hHeap;
}

LPVOID CoTaskMemAlloc(SIZE_T cb)
{
    return HeapAlloc(ComTaskHeap(), 0, cb);
}

LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb)
{
    if (pv == nullptr)
        return CoTaskMemAlloc(cb);
    return HeapReAlloc(ComTaskHeap(), 0, pv, cb);
}

void CoTaskMemFree(LPVOID pv)
{
    if (pv != nullptr)
        HeapFree(ComTaskHeap(), 0, pv);
}

size_t ComWideLen(LPCOLESTR pwsz)
{
    size_t cch = 0;
    if (pwsz != nullptr)
        while (pwsz[cch] != 0)
            ++cch;
    return cch;
}

LPOLESTR ComTaskStrDup(LPCOLESTR pwsz)
{
    if (pwsz == nullptr)
        return nullptr;
    // Counts the terminator: three characters need (3 + 1) * 2 = 8 bytes.
    const size_t cb = (ComWideLen(pwsz) + 1) * sizeof(OLECHAR);
    auto* pCopy = static_cast<LPOLESTR>(CoTaskMemAlloc(cb));
    if (pCopy != nullptr)
        std::memcpy(pCopy, pwsz, cb);
    return pCopy;
}

BSTR SysAllocStringLen(LPCOLESTR pch, UINT cch)
{
    // The 4-byte length word sits before the text; the block keeps the text 4-byte aligned.
    auto* pb = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(DWORD) + (SIZE_T(cch) + 1) * sizeof(OLECHAR)));
    if (pb == nullptr)
        return nullptr;
    // The stored length leaves out the terminator: three characters store 6 in a block of 4 + 8 =
    // 12 bytes.
    const DWORD cb = cch * sizeof(OLECHAR);
    std::memcpy(pb, &cb, sizeof cb);
    auto* bstr = reinterpret_cast<BSTR>(pb + sizeof(DWORD));
    // A null source gives a zeroed text of cch characters for the caller to fill.
    if (pch != nullptr)
        std::memcpy(bstr, pch, cb);
    else
        std::memset(bstr, 0, cb);
    bstr[cch] = 0;
    return bstr;
}

BSTR SysAllocString(LPCOLESTR psz)
{
    if (psz == nullptr)
        return nullptr;
    return SysAllocStringLen(psz, UINT(ComWideLen(psz)));
}

void SysFreeString(BSTR bstr)
{
    if (bstr != nullptr)
        CoTaskMemFree(reinterpret_cast<BYTE*>(bstr) - sizeof(DWORD));
}

UINT SysStringLen(BSTR bstr)
{
    if (bstr == nullptr)
        return 0;
    DWORD cb = 0;
    // Reads the stored length instead of searching for a 0, so characters after an embedded 0
    // count too.
    std::memcpy(&cb, reinterpret_cast<const BYTE*>(bstr) - sizeof(DWORD), sizeof cb);
    return cb / sizeof(OLECHAR);
}
