// handles.cpp: the kernel-object handle table.
#include "platform/win/handles.h"

#include "platform/win/winerror.h"

#include <mutex>
#include <unordered_map>

namespace {

struct HANDLETABLE {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<KOBJ>> objects;
    // Handle values grow and are never reused, so a stale handle never names a newer object.
    uintptr_t nNext = 0x100;
};

HANDLETABLE& Table()
{
    static HANDLETABLE* s_pTable = new HANDLETABLE;   // outlives every static destructor
    return *s_pTable;
}

}  // namespace

HANDLE KobjInsert(std::shared_ptr<KOBJ> pObj)
{
    HANDLETABLE& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    const uintptr_t v = t.nNext;
    t.nNext += 4;                                       // Win32 handles are multiples of four
    t.objects.emplace(v, std::move(pObj));
    return reinterpret_cast<HANDLE>(v);
}

std::shared_ptr<KOBJ> KobjFromHandle(HANDLE h)
{
    HANDLETABLE& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
    if (it == t.objects.end())
        return nullptr;
    return it->second;
}

BOOL WINAPI CloseHandle(HANDLE hObject)
{
    std::shared_ptr<KOBJ> pObj;                         // destroyed outside the table's lock
    {
        HANDLETABLE& t = Table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.objects.find(reinterpret_cast<uintptr_t>(hObject));
        if (it == t.objects.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        pObj = std::move(it->second);
        t.objects.erase(it);
    }
    return TRUE;
}

size_t KobjCount()
{
    HANDLETABLE& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.objects.size();
}
