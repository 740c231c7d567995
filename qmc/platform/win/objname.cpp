// objname.cpp: the namespace of named kernel objects.
#include "platform/win/objname.h"

#include <map>
#include <mutex>
#include <string>

namespace {

// Names map to weak references under one mutex, so a lookup counts only if lock() still yields an
// owner; an expired entry lingers until KnameFindOrMake next meets that name.
struct NAMETABLE {
    std::mutex lock;
    std::map<std::string, std::weak_ptr<KOBJ>> objects;
};

NAMETABLE& Names()
{
    // Never deleted, so the table stays usable while other statics are destroyed at exit.
    static NAMETABLE* s_pTable = new NAMETABLE;
    return *s_pTable;
}

}  // namespace

KNAMERESULT KnameFindOrMake(const char* pszName, KOBJKIND kind, const std::function<std::shared_ptr<KOBJ>()>& fnMake)
{
    NAMETABLE& t = Names();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(pszName);
    if (it != t.objects.end()) {
        std::shared_ptr<KOBJ> p = it->second.lock();
        if (p != nullptr) {
            // Null with true means another kind holds the name; null with false means fnMake
            // failed.
            if (p->Kind() != kind)
                return KNAMERESULT{nullptr, true};
            return KNAMERESULT{std::move(p), true};
        }
        t.objects.erase(it);
    }
    // Runs under the lock, so two threads cannot both make one name; fnMake must not call back
    // into this namespace, as the mutex is not recursive.
    std::shared_ptr<KOBJ> p = fnMake();
    if (p != nullptr)
        t.objects[pszName] = p;
    return KNAMERESULT{std::move(p), false};
}

std::shared_ptr<KOBJ> KnameFind(const char* pszName, KOBJKIND kind)
{
    NAMETABLE& t = Names();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.objects.find(pszName);
    if (it == t.objects.end())
        return nullptr;
    std::shared_ptr<KOBJ> p = it->second.lock();
    if (p == nullptr || p->Kind() != kind)
        return nullptr;
    return p;
}
