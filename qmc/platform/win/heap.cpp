// heap.cpp: private heaps over malloc. Each block carries a small header that names its heap
// and links it into the heap's list, so HeapDestroy can free what is left and HeapFree can
// refuse a block that is not the heap's own.
#include "platform/win/heap.h"

#include "platform/win/winerror.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace {

// Heap handles are addresses inside a reserved, inaccessible range of the address space:
// nothing else can ever live there, so a handle is known by its range and slot alone, without
// reading through a pointer the caller may have made up.
constexpr size_t kMaxHeaps = 4096;
constexpr size_t kHandleStride = 16;
constexpr uintptr_t kTagMagic = 0x51484541504b4c42ull;   // mixed into block tags

// Kept to 32 bytes so that the caller's part of a malloc block keeps malloc's 16-byte alignment.
struct alignas(16) BLOCKHDR {
    BLOCKHDR* pPrev;
    BLOCKHDR* pNext;
    SIZE_T cb;            // bytes the caller asked for
    uintptr_t uTag;       // the owning heap's tag while the block is live, 0 once freed
};
static_assert(sizeof(BLOCKHDR) == 32);

struct HEAPOBJ {
    std::mutex lock;
    DWORD flOptions = 0;
    SIZE_T cbMax = 0;     // 0: no limit
    SIZE_T cbInUse = 0;
    size_t nBlocks = 0;
    uintptr_t uTag = 0;
    BLOCKHDR head{};      // sentinel of the circular block list
};

struct HEAPTABLE {
    std::mutex lock;                              // guards slot choice only
    uintptr_t uBase = 0;
    std::atomic<HEAPOBJ*> slots[kMaxHeaps] = {};
    // Slots are handed out round-robin so a destroyed heap's handle stays unknown for as long
    // as possible instead of naming the next heap at once.
    size_t iNext = 0;
};

HEAPTABLE& Heaps()
{
    static HEAPTABLE* s_pTable = [] {
        auto* p = new HEAPTABLE;
        void* pv = mmap(nullptr, kMaxHeaps * kHandleStride, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        p->uBase = pv == MAP_FAILED ? 0 : reinterpret_cast<uintptr_t>(pv);
        return p;
    }();
    return *s_pTable;
}

HEAPOBJ* HeapFromHandle(HANDLE hHeap)
{
    HEAPTABLE& t = Heaps();
    const uintptr_t v = reinterpret_cast<uintptr_t>(hHeap);
    if (t.uBase == 0 || v < t.uBase || v >= t.uBase + kMaxHeaps * kHandleStride)
        return nullptr;
    if ((v - t.uBase) % kHandleStride != 0)
        return nullptr;
    return t.slots[(v - t.uBase) / kHandleStride].load(std::memory_order_acquire);
}

HANDLE HeapInsert(HEAPOBJ* pHeap)
{
    HEAPTABLE& t = Heaps();
    if (t.uBase == 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(t.lock);
    for (size_t n = 0; n < kMaxHeaps; ++n) {
        const size_t i = (t.iNext + n) % kMaxHeaps;
        if (t.slots[i].load(std::memory_order_relaxed) != nullptr)
            continue;
        const uintptr_t v = t.uBase + i * kHandleStride;
        pHeap->uTag = v ^ kTagMagic;
        t.slots[i].store(pHeap, std::memory_order_release);
        t.iNext = i + 1;
        return reinterpret_cast<HANDLE>(v);
    }
    return nullptr;
}

// Locks the heap unless the heap or the call asks for no serialisation.
std::unique_lock<std::mutex> HeapLock(HEAPOBJ& h, DWORD dwFlags)
{
    std::unique_lock<std::mutex> guard(h.lock, std::defer_lock);
    if (((h.flOptions | dwFlags) & HEAP_NO_SERIALIZE) == 0)
        guard.lock();
    return guard;
}

// The header of a block this heap handed out and still holds, else null. Reads the header only
// when the pointer is aligned as our blocks are.
BLOCKHDR* HeapBlockOf(const HEAPOBJ& h, LPCVOID lpMem)
{
    const uintptr_t v = reinterpret_cast<uintptr_t>(lpMem);
    if (v == 0 || v % 16 != 0 || v < sizeof(BLOCKHDR))
        return nullptr;
    auto* pHdr = reinterpret_cast<BLOCKHDR*>(v - sizeof(BLOCKHDR));
    if (pHdr->uTag != h.uTag)
        return nullptr;
    return pHdr;
}

bool HeapRoomFor(const HEAPOBJ& h, SIZE_T cbMore)
{
    return h.cbMax == 0 || (cbMore <= h.cbMax && h.cbInUse <= h.cbMax - cbMore);
}

struct FAILHOOK {
    std::atomic<bool> bArmed{false};
    std::mutex lock;
    HANDLE hHeap = nullptr;
    unsigned nLeft = 0;
};

FAILHOOK& FailHook()
{
    static FAILHOOK* s_pHook = new FAILHOOK;
    return *s_pHook;
}

HEAPOBJ* HeapMake(DWORD flOptions, SIZE_T cbMax)
{
    auto* p = new (std::nothrow) HEAPOBJ;
    if (p == nullptr)
        return nullptr;
    p->flOptions = flOptions;
    p->cbMax = cbMax;
    p->head.pPrev = p->head.pNext = &p->head;
    return p;
}

}  // namespace

bool PlatHeapFailHookFires(HANDLE hHeap)
{
    FAILHOOK& f = FailHook();
    if (!f.bArmed.load(std::memory_order_relaxed))
        return false;                                 // the common case costs one load
    std::lock_guard<std::mutex> guard(f.lock);
    if (!f.bArmed.load(std::memory_order_relaxed))
        return false;
    if (f.hHeap != nullptr && f.hHeap != hHeap)
        return false;
    if (--f.nLeft != 0)
        return false;
    f.bArmed.store(false, std::memory_order_relaxed);
    return true;
}

void PlatHeapFailAt(HANDLE hHeap, unsigned nth)
{
    FAILHOOK& f = FailHook();
    std::lock_guard<std::mutex> guard(f.lock);
    f.hHeap = hHeap;
    f.nLeft = nth;
    f.bArmed.store(nth != 0, std::memory_order_relaxed);
}

void PlatHeapFailReset()
{
    PlatHeapFailAt(nullptr, 0);
}

HANDLE WINAPI HeapCreate(DWORD flOptions, SIZE_T dwInitialSize, SIZE_T dwMaximumSize)
{
    if (dwMaximumSize != 0 && dwInitialSize > dwMaximumSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HEAPOBJ* p = HeapMake(flOptions, dwMaximumSize);
    if (p == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    const HANDLE h = HeapInsert(p);
    if (h == nullptr) {
        delete p;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return h;
}

HANDLE WINAPI GetProcessHeap()
{
    static const HANDLE s_hHeap = HeapCreate(0, 0, 0);
    return s_hHeap;
}

BOOL WINAPI HeapDestroy(HANDLE hHeap)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (hHeap == GetProcessHeap()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HEAPTABLE& t = Heaps();
    t.slots[(reinterpret_cast<uintptr_t>(hHeap) - t.uBase) / kHandleStride].store(nullptr, std::memory_order_release);
    for (BLOCKHDR* pHdr = p->head.pNext; pHdr != &p->head;) {
        BLOCKHDR* pNext = pHdr->pNext;
        pHdr->uTag = 0;
        std::free(pHdr);
        pHdr = pNext;
    }
    delete p;
    return TRUE;
}

LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (PlatHeapFailHookFires(hHeap) || dwBytes > SIZE_MAX / 2) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto guard = HeapLock(*p, dwFlags);
    if (!HeapRoomFor(*p, dwBytes)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void* pv = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(1, sizeof(BLOCKHDR) + dwBytes)
                                            : std::malloc(sizeof(BLOCKHDR) + dwBytes);
    if (pv == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* pHdr = static_cast<BLOCKHDR*>(pv);
    pHdr->cb = dwBytes;
    pHdr->uTag = p->uTag;
    pHdr->pPrev = p->head.pPrev;
    pHdr->pNext = &p->head;
    p->head.pPrev->pNext = pHdr;
    p->head.pPrev = pHdr;
    p->cbInUse += dwBytes;
    ++p->nBlocks;
    return pHdr + 1;
}

LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (PlatHeapFailHookFires(hHeap) || dwBytes > SIZE_MAX / 2) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto guard = HeapLock(*p, dwFlags);
    BLOCKHDR* pHdr = HeapBlockOf(*p, lpMem);
    if (pHdr == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const SIZE_T cbOld = pHdr->cb;
    if (dwBytes > cbOld && !HeapRoomFor(*p, dwBytes - cbOld)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // malloc often leaves slack at the end of a block: use it before moving.
    const bool bFits = malloc_usable_size(pHdr) >= sizeof(BLOCKHDR) + dwBytes;
    if (!bFits) {
        if (dwFlags & HEAP_REALLOC_IN_PLACE_ONLY) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        auto* pNew = static_cast<BLOCKHDR*>(std::realloc(pHdr, sizeof(BLOCKHDR) + dwBytes));
        if (pNew == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        pHdr = pNew;
        pHdr->pPrev->pNext = pHdr;                 // the neighbours still point at the old place
        pHdr->pNext->pPrev = pHdr;
    }
    if ((dwFlags & HEAP_ZERO_MEMORY) && dwBytes > cbOld)
        std::memset(reinterpret_cast<BYTE*>(pHdr + 1) + cbOld, 0, dwBytes - cbOld);
    pHdr->cb = dwBytes;
    p->cbInUse = p->cbInUse - cbOld + dwBytes;
    return pHdr + 1;
}

BOOL WINAPI HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (lpMem == nullptr)
        return TRUE;
    auto guard = HeapLock(*p, dwFlags);
    BLOCKHDR* pHdr = HeapBlockOf(*p, lpMem);
    if (pHdr == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    pHdr->pPrev->pNext = pHdr->pNext;
    pHdr->pNext->pPrev = pHdr->pPrev;
    pHdr->uTag = 0;                                 // a second free is refused until the memory is reused
    p->cbInUse -= pHdr->cb;
    --p->nBlocks;
    std::free(pHdr);
    return TRUE;
}

SIZE_T WINAPI HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<SIZE_T>(-1);
    }
    auto guard = HeapLock(*p, dwFlags);
    const BLOCKHDR* pHdr = HeapBlockOf(*p, lpMem);
    if (pHdr == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<SIZE_T>(-1);
    }
    return pHdr->cb;
}

BOOL WINAPI HeapValidate(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr)
        return FALSE;
    auto guard = HeapLock(*p, dwFlags);
    if (lpMem != nullptr)
        return HeapBlockOf(*p, lpMem) != nullptr;
    size_t n = 0;
    for (const BLOCKHDR* pHdr = p->head.pNext; pHdr != &p->head; pHdr = pHdr->pNext) {
        if (pHdr->uTag != p->uTag || pHdr->pNext->pPrev != pHdr || ++n > p->nBlocks)
            return FALSE;
    }
    return n == p->nBlocks;
}

SIZE_T WINAPI HeapCompact(HANDLE hHeap, DWORD dwFlags)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    auto guard = HeapLock(*p, dwFlags);
    return p->cbMax == 0 ? 0 : p->cbMax - p->cbInUse;
}

size_t PlatHeapBlockCount(HANDLE hHeap)
{
    HEAPOBJ* p = HeapFromHandle(hHeap);
    if (p == nullptr)
        return 0;
    auto guard = HeapLock(*p, 0);
    return p->nBlocks;
}
