// outlib.cpp: opens an outside library at its first call and looks its routines up.
#include "platform/outlibs/outlib.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unordered_map>

void* OutLibSymbol(const char* pszSoname, const char* pszName)
{
    // One handle per library; dlopen of an open library only counts it again, the map saves the
    // count and the lock makes the first calls from two threads open it once.
    static std::mutex s_lock;
    static std::unordered_map<std::string, void*> s_handles;
    void* hLib = nullptr;
    {
        std::lock_guard<std::mutex> guard(s_lock);
        void*& hOpen = s_handles[pszSoname];
        if (hOpen == nullptr)
            hOpen = dlopen(pszSoname, RTLD_NOW | RTLD_LOCAL);
        hLib = hOpen;
    }
    if (hLib == nullptr) {
        std::fprintf(stderr, "quillmark: cannot load %s for %s: %s\n", pszSoname, pszName, dlerror());
        std::abort();
    }
    dlerror();
    void* pfn = dlsym(hLib, pszName);
    if (pfn == nullptr) {
        const char* pszError = dlerror();
        std::fprintf(stderr, "quillmark: %s has no routine %s: %s\n", pszSoname, pszName,
                     pszError != nullptr ? pszError : "null address");
        std::abort();
    }
    return pfn;
}
