// globalmem.cpp: global memory blocks. Fixed blocks are plain process-heap blocks; moveable
// ones are entries of a handle table that holds the block's address and lock count.
#include "platform/win/globalmem.h"

#include "platform/win/heap.h"
#include "platform/win/winerror.h"

#include <mutex>
#include <sys/mman.h>
#include <vector>

namespace {

// Moveable handles are addresses inside a reserved, inaccessible range, so they can never be
// mistaken for a fixed block's address, and a made-up value is recognised without reading it.
constexpr size_t kMaxMoveable = 65536;
// A moveable handle is the base plus 8 times its slot, so slot 3 answers base + 24. The whole
// range takes 65536 * 8 = 524288 bytes of address space.
constexpr size_t kHandleStride = 8;

// One slot of the handle table. A default-constructed entry is a free slot.
struct GLOBALENTRY {
    LPVOID p = nullptr;    // null while discarded
    UINT uFlags = 0;       // the GMEM_ flags the block was made or last modified with
    UINT nLock = 0;
    // Needed besides p, because a discarded block has a null p while its handle is still live.
    bool bUsed = false;
};

// lock guards entries and freeSlots. uBase is set once while the table is built and is read
// without the lock. Growing entries may move them, so a GLOBALENTRY pointer holds only while the
// lock is held.
struct GLOBALTABLE {
    std::mutex lock;
    uintptr_t uBase = 0;
    std::vector<GLOBALENTRY> entries;
    std::vector<size_t> freeSlots;
};

// Builds the table on first use and never destroys it. If the reservation fails, uBase stays 0: no
// handle counts as moveable and moveable allocations fail, while fixed blocks still work.
GLOBALTABLE& Globals()
{
    static GLOBALTABLE* s_pTable = [] {
        auto* p = new GLOBALTABLE;
        void* pv = mmap(nullptr, kMaxMoveable * kHandleStride, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        p->uBase = pv == MAP_FAILED ? 0 : reinterpret_cast<uintptr_t>(pv);
        return p;
    }();
    return *s_pTable;
}

// Tests only the range, so it needs no lock. A true answer does not mean the handle is live;
// GlobalEntry decides that.
bool GlobalIsMoveableHandle(const GLOBALTABLE& t, HGLOBAL h)
{
    const uintptr_t v = reinterpret_cast<uintptr_t>(h);
    return t.uBase != 0 && v >= t.uBase && v < t.uBase + kMaxMoveable * kHandleStride;
}

// The live entry behind a moveable handle, else null. Call with the table locked.
GLOBALENTRY* GlobalEntry(GLOBALTABLE& t, HGLOBAL h)
{
    // The callers have already checked the range, so this cannot wrap below zero.
    const uintptr_t v = reinterpret_cast<uintptr_t>(h) - t.uBase;
    if (v % kHandleStride != 0)
        return nullptr;
    const size_t i = v / kHandleStride;
    if (i >= t.entries.size() || !t.entries[i].bUsed)
        return nullptr;
    return &t.entries[i];
}

// A fresh moveable handle for p, or null when the table is full. Call with the table locked.
HGLOBAL GlobalNewHandle(GLOBALTABLE& t, LPVOID p, UINT uFlags)
{
    size_t i;
    if (!t.freeSlots.empty()) {
        // The slot freed last is reused first, so the value of a freed handle can come back for a
        // new block.
        i = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        if (t.uBase == 0 || t.entries.size() >= kMaxMoveable)
            return nullptr;
        i = t.entries.size();
        t.entries.emplace_back();
    }
    t.entries[i] = GLOBALENTRY{p, uFlags, 0, true};
    return reinterpret_cast<HGLOBAL>(t.uBase + i * kHandleStride);
}

// Expects a handle that GlobalEntry has just accepted under the same lock. It does not free the
// memory; the caller does that first.
void GlobalDropHandle(GLOBALTABLE& t, HGLOBAL h)
{
    const size_t i = (reinterpret_cast<uintptr_t>(h) - t.uBase) / kHandleStride;
    t.entries[i] = GLOBALENTRY{};
    t.freeSlots.push_back(i);
}

bool GlobalIsFixedBlock(HGLOBAL h)
{
    // The null test matters: HeapValidate takes null as a request to check the whole heap and
    // would answer TRUE.
    return h != nullptr && HeapValidate(GetProcessHeap(), 0, h);
}

DWORD HeapFlagsFor(UINT uFlags)
{
    return (uFlags & GMEM_ZEROINIT) ? HEAP_ZERO_MEMORY : 0;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    const HANDLE hHeap = GetProcessHeap();
    if ((uFlags & GMEM_MOVEABLE) == 0)
        return HeapAlloc(hHeap, HeapFlagsFor(uFlags), dwBytes);

    LPVOID p = nullptr;
    // A block of 0 bytes gets a handle but no memory. Either branch consults the failure hook
    // exactly once, here through HeapAlloc.
    if (dwBytes != 0) {
        p = HeapAlloc(hHeap, HeapFlagsFor(uFlags), dwBytes);
        if (p == nullptr)
            return nullptr;
    } else if (PlatHeapFailHookFires(hHeap)) {          // an empty block still counts as a call
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    GLOBALTABLE& t = Globals();
    std::lock_guard<std::mutex> guard(t.lock);
    // Zero-filling is done by now and is no lasting property of the block, so its flag is not
    // stored.
    const HGLOBAL h = GlobalNewHandle(t, p, uFlags & ~GMEM_ZEROINIT);
    if (h == nullptr) {
        // p is null for an empty block, which HeapFree accepts.
        HeapFree(hHeap, 0, p);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return h;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem)
{
    GLOBALTABLE& t = Globals();
    if (!GlobalIsMoveableHandle(t, hMem)) {
        if (GlobalIsFixedBlock(hMem))
            return hMem;
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(t.lock);
    GLOBALENTRY* e = GlobalEntry(t, hMem);
    if (e == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (e->p == nullptr) {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    // The count stops at 255 so that it fits the low byte of what GlobalFlags answers and never
    // spills into the flag bits.
    if (e->nLock < GMEM_LOCKCOUNT)
        ++e->nLock;
    return e->p;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem)
{
    GLOBALTABLE& t = Globals();
    if (!GlobalIsMoveableHandle(t, hMem)) {
        SetLastError(GlobalIsFixedBlock(hMem) ? NO_ERROR : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(t.lock);
    GLOBALENTRY* e = GlobalEntry(t, hMem);
    if (e == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (e->nLock == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    // With a count of 2, the first unlock leaves 1 and answers TRUE; the second reaches 0 and
    // answers FALSE with NO_ERROR.
    if (--e->nLock != 0)
        return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem)
{
    GLOBALTABLE& t = Globals();
    if (!GlobalIsMoveableHandle(t, hMem)) {
        if (GlobalIsFixedBlock(hMem))
            return HeapSize(GetProcessHeap(), 0, hMem);
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard<std::mutex> guard(t.lock);
    GLOBALENTRY* e = GlobalEntry(t, hMem);
    if (e == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // Unlike the bad-handle case, a discarded block answers 0 without setting an error.
    if (e->p == nullptr)
        return 0;
    return HeapSize(GetProcessHeap(), 0, e->p);
}

UINT WINAPI GlobalFlags(HGLOBAL hMem)
{
    GLOBALTABLE& t = Globals();
    if (!GlobalIsMoveableHandle(t, hMem)) {
        if (GlobalIsFixedBlock(hMem))
            return 0;
        SetLastError(ERROR_INVALID_HANDLE);
        return GMEM_INVALID_HANDLE;
    }
    std::lock_guard<std::mutex> guard(t.lock);
    GLOBALENTRY* e = GlobalEntry(t, hMem);
    if (e == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return GMEM_INVALID_HANDLE;
    }
    // A discardable block locked twice answers 0x0102; a discarded one that is not discardable
    // answers 0x4000.
    return e->nLock | (e->p == nullptr ? GMEM_DISCARDED : 0) | (e->uFlags & GMEM_DISCARDABLE);
}

HGLOBAL WINAPI GlobalHandle(LPCVOID pMem)
{
    // Without this test, null would match the first discarded entry in the table.
    if (pMem == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    GLOBALTABLE& t = Globals();
    {
        std::lock_guard<std::mutex> guard(t.lock);
        // The table is searched before the heap, since a moveable block's memory is also a valid
        // heap block and would otherwise be taken for a fixed one.
        for (size_t i = 0; i < t.entries.size(); ++i) {
            if (t.entries[i].bUsed && t.entries[i].p == pMem)
                return reinterpret_cast<HGLOBAL>(t.uBase + i * kHandleStride);
        }
    }
    HGLOBAL h = const_cast<LPVOID>(pMem);
    if (GlobalIsFixedBlock(h))
        return h;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags)
{
    const HANDLE hHeap = GetProcessHeap();
    GLOBALTABLE& t = Globals();
    if (!GlobalIsMoveableHandle(t, hMem)) {
        if (!GlobalIsFixedBlock(hMem)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // With GMEM_MODIFY, dwBytes is ignored.
        if (uFlags & GMEM_MODIFY) {
            if ((uFlags & GMEM_MOVEABLE) == 0)
                return hMem;
            // A fixed block made moveable keeps its bytes and gains a handle.
            std::lock_guard<std::mutex> guard(t.lock);
            const HGLOBAL h = GlobalNewHandle(t, hMem, uFlags & (GMEM_MOVEABLE | GMEM_DISCARDABLE));
            if (h == nullptr)
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return h;
        }
        const DWORD dwHeapFlags = HeapFlagsFor(uFlags) | ((uFlags & GMEM_MOVEABLE) ? 0 : HEAP_REALLOC_IN_PLACE_ONLY);
        // If the block moves, the new address is also its new handle.
        return HeapReAlloc(hHeap, dwHeapFlags, hMem, dwBytes);
    }

    // Held across the heap calls below, so the order is table lock, then heap lock.
    std::lock_guard<std::mutex> guard(t.lock);
    GLOBALENTRY* e = GlobalEntry(t, hMem);
    if (e == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (uFlags & GMEM_MODIFY) {
        // Only the discardable bit can change here: 0x0102 modified without GMEM_DISCARDABLE
        // becomes 0x0002.
        e->uFlags = (e->uFlags & ~GMEM_DISCARDABLE) | (uFlags & GMEM_DISCARDABLE);
        return hMem;
    }
    if (dwBytes == 0) {
        if (e->nLock != 0) {                            // a locked block is in use: not discarded
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // The slot stays in use, so the same handle can be given memory again later. Discarding
        // twice is harmless, as HeapFree accepts null.
        HeapFree(hHeap, 0, e->p);
        e->p = nullptr;
        return hMem;
    }
    if (e->p == nullptr) {
        // HeapReAlloc refuses a null block, so a discarded one needs a fresh allocation.
        LPVOID p = HeapAlloc(hHeap, HeapFlagsFor(uFlags), dwBytes);
        if (p == nullptr)
            return nullptr;
        e->p = p;
        return hMem;
    }
    // A locked block's address is in the caller's hands, so it moves only when asked to.
    const bool bMayMove = e->nLock == 0 || (uFlags & GMEM_MOVEABLE);
    // The result goes to a local first: on failure the old block is still valid and e->p must keep
    // naming it.
    LPVOID p = HeapReAlloc(hHeap, HeapFlagsFor(uFlags) | (bMayMove ? 0 : HEAP_REALLOC_IN_PLACE_ONLY), e->p, dwBytes);
    if (p == nullptr)
        return nullptr;
    e->p = p;
    return hMem;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem)
{
    if (hMem == nullptr)
        return nullptr;
    const HANDLE hHeap = GetProcessHeap();
    GLOBALTABLE& t = Globals();
    if (!GlobalIsMoveableHandle(t, hMem)) {
        if (HeapFree(hHeap, 0, hMem))
            return nullptr;
        // Replaces the ERROR_INVALID_PARAMETER that HeapFree sets for an unknown block.
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    std::lock_guard<std::mutex> guard(t.lock);
    GLOBALENTRY* e = GlobalEntry(t, hMem);
    if (e == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    HeapFree(hHeap, 0, e->p);
    GlobalDropHandle(t, hMem);
    return nullptr;
}

// Local memory has the same flags and rules as global memory on a flat address space.
HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes) { return GlobalAlloc(uFlags, uBytes); }
LPVOID WINAPI LocalLock(HLOCAL hMem) { return GlobalLock(hMem); }
BOOL WINAPI LocalUnlock(HLOCAL hMem) { return GlobalUnlock(hMem); }
SIZE_T WINAPI LocalSize(HLOCAL hMem) { return GlobalSize(hMem); }
HLOCAL WINAPI LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags) { return GlobalReAlloc(hMem, uBytes, uFlags); }
HLOCAL WINAPI LocalFree(HLOCAL hMem) { return GlobalFree(hMem); }
// LMEM_DISCARDABLE is 0x0F00, which contains GMEM_DISCARDABLE; of those bits only 0x0100 is
// reported back.
UINT WINAPI LocalFlags(HLOCAL hMem) { return GlobalFlags(hMem); }
