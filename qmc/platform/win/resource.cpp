// resource.cpp: the Win32 resource calls over the language resource library's binary
// resources (WresLoadData).
#include "platform/win/resource.h"

#include "platform/maker/wres/wres.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// One loaded resource. Handles point at these records, which are never freed; a resource read
// again with other bytes (another resource file in use) gets a record of its own.
struct RESENTRY {
    UINT uType;
    UINT uNumber;
    std::vector<BYTE> data;
};

struct RESCACHE {
    std::mutex lock;
    std::deque<RESENTRY> entries;
};

RESCACHE& Cache()
{
    static RESCACHE* s_p = new RESCACHE;
    return *s_p;
}

// A resource number given as MAKEINTRESOURCE(n) or as the text "#n"; false for a name.
bool ResNumberOf(LPCSTR psz, UINT& n)
{
    if (psz == nullptr)
        return false;
    if (IS_INTRESOURCE(psz)) {
        n = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(psz));
        return true;
    }
    if (psz[0] != '#' || psz[1] == '\0')
        return false;
    unsigned long v = 0;
    for (const char* p = psz + 1; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + static_cast<unsigned long>(*p - '0');
        if (v > 0xFFFF)
            return false;
    }
    n = static_cast<UINT>(v);
    return true;
}

// A type given by name: "GIF" (any case) is the module of the small pictures.
bool ResNamedType(LPCSTR psz, UINT& uModule)
{
    if (psz == nullptr || IS_INTRESOURCE(psz) || strcasecmp(psz, "GIF") != 0)
        return false;
    uModule = kWresGifType;
    return true;
}

const RESENTRY* ResFromHandle(HRSRC h)
{
    RESCACHE& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    for (const RESENTRY& e : c.entries)
        if (reinterpret_cast<const void*>(&e) == reinterpret_cast<const void*>(h))
            return &e;
    return nullptr;
}

}  // namespace

HRSRC WINAPI FindResourceA(HMODULE, LPCSTR lpName, LPCSTR lpType)
{
    // A numbered type lives in the module of its number past the first binary one; a named
    // type has a module of its own.
    UINT uType = 0;
    UINT uNumber = 0;
    UINT uModule = 0;
    if (ResNumberOf(lpType, uType)) {
        if (uType == 0 || uType > kWresLastDataType - kWresFirstDataType) {
            SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
            return nullptr;
        }
        uModule = kWresFirstDataType + uType;
    } else if (ResNamedType(lpType, uModule)) {
        uType = uModule;   // apart from every numbered type, which is at most 255
    } else {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    if (!ResNumberOf(lpName, uNumber)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    DWORD cb = 0;
    LPVOID pData = WresLoadData(uModule, uNumber, &cb);
    if (pData == nullptr)
        return nullptr;   // WresLoadData said why
    std::vector<BYTE> data(static_cast<const BYTE*>(pData), static_cast<const BYTE*>(pData) + cb);
    WresFreeData(pData);
    RESCACHE& c = Cache();
    std::lock_guard<std::mutex> guard(c.lock);
    for (RESENTRY& e : c.entries)
        if (e.uType == uType && e.uNumber == uNumber && e.data == data)
            return reinterpret_cast<HRSRC>(&e);
    c.entries.push_back(RESENTRY{uType, uNumber, std::move(data)});
    return reinterpret_cast<HRSRC>(&c.entries.back());
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo)
{
    if (ResFromHandle(hResInfo) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return reinterpret_cast<HGLOBAL>(hResInfo);
}

LPVOID WINAPI LockResource(HGLOBAL hResData)
{
    const RESENTRY* e = ResFromHandle(reinterpret_cast<HRSRC>(hResData));
    if (e == nullptr)
        return nullptr;
    // An empty resource still answers a valid pointer, as the loader's one-byte block does.
    static BYTE s_empty = 0;
    return e->data.empty() ? &s_empty : const_cast<BYTE*>(e->data.data());
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo)
{
    const RESENTRY* e = ResFromHandle(hResInfo);
    return e == nullptr ? 0 : static_cast<DWORD>(e->data.size());
}
