// library.cpp: the in-process component list and the modules loaded from it, with their
// reference counts.
#include "platform/win/library.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct COMPONENT {
    std::map<std::string, FARPROC> entries;
};

// A loaded module. Its address is its handle; the record lives until the last FreeLibrary.
struct LIBMODULE {
    std::string strKey;                      // the folded file name it was loaded under
    std::string strPath;                     // the name as the first load gave it, folder included
    std::map<std::string, FARPROC> entries;  // a copy: a later re-registration changes nothing here
    UINT cRef = 0;
};

struct LIBRARIES {
    std::mutex lock;
    std::map<std::string, COMPONENT> components;            // by folded file name
    std::map<std::string, std::unique_ptr<LIBMODULE>> loaded;  // by folded file name
    std::map<std::string, DWORD> failures;                     // loads a test makes fail
    UINT uErrorMode = 0;
};

LIBRARIES& Libraries()
{
    static LIBRARIES* s_pLibs = new LIBRARIES;
    return *s_pLibs;
}

// The key a name is found under: the file name without its folder, ASCII letters folded, and
// ".dll" added when it has no extension (a trailing '.' means "no extension" and is dropped).
std::string LibKey(LPCSTR psz)
{
    std::string s(psz);
    const size_t nSlash = s.find_last_of("/\\");
    if (nSlash != std::string::npos)
        s.erase(0, nSlash + 1);
    for (char& ch : s) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    }
    if (s.empty())
        return s;
    if (s.back() == '.') {
        s.pop_back();
        return s;
    }
    if (s.find('.') == std::string::npos)
        s += ".dll";
    return s;
}

// The loaded module behind a handle, or null. Caller holds the lock.
LIBMODULE* LibFromHandle(LIBRARIES& libs, HMODULE h)
{
    for (auto& [key, pMod] : libs.loaded) {
        if (reinterpret_cast<HMODULE>(pMod.get()) == h)
            return pMod.get();
    }
    return nullptr;
}

}  // namespace

BOOL PlatRegisterComponent(LPCSTR pszFileName, std::initializer_list<PLATENTRY> entries)
{
    if (pszFileName == nullptr || LibKey(pszFileName).empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    COMPONENT comp;
    for (const PLATENTRY& e : entries) {
        if (e.pszName == nullptr || e.pfn == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        comp.entries[e.pszName] = e.pfn;
    }
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    libs.components[LibKey(pszFileName)] = std::move(comp);
    return TRUE;
}

BOOL PlatAddComponentEntries(LPCSTR pszFileName, std::initializer_list<PLATENTRY> entries)
{
    if (pszFileName == nullptr || LibKey(pszFileName).empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (const PLATENTRY& e : entries) {
        if (e.pszName == nullptr || e.pfn == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    COMPONENT& comp = libs.components[LibKey(pszFileName)];
    for (const PLATENTRY& e : entries)
        comp.entries[e.pszName] = e.pfn;
    return TRUE;
}

BOOL PlatUnregisterComponent(LPCSTR pszFileName)
{
    if (pszFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    if (libs.components.erase(LibKey(pszFileName)) == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

UINT PlatLibraryRefCount(HMODULE hModule)
{
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    const LIBMODULE* pMod = LibFromHandle(libs, hModule);
    return pMod == nullptr ? 0 : pMod->cRef;
}

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName)
{
    if (lpLibFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string strKey = LibKey(lpLibFileName);
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    if (auto it = libs.failures.find(strKey); it != libs.failures.end()) {
        SetLastError(it->second);
        return nullptr;
    }
    // Loaded already: one more reference to the same module, whatever the list says now.
    if (auto it = libs.loaded.find(strKey); it != libs.loaded.end()) {
        ++it->second->cRef;
        return reinterpret_cast<HMODULE>(it->second.get());
    }
    const auto itComp = libs.components.find(strKey);
    if (itComp == libs.components.end()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    auto pMod = std::make_unique<LIBMODULE>();
    pMod->strKey = strKey;
    pMod->strPath = lpLibFileName;
    pMod->entries = itComp->second.entries;
    pMod->cRef = 1;
    const HMODULE h = reinterpret_cast<HMODULE>(pMod.get());
    libs.loaded.emplace(strKey, std::move(pMod));
    return h;
}

HMODULE WINAPI LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD /*dwFlags*/)
{
    if (hFile != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryA(lpLibFileName);
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    const LIBMODULE* pMod = LibFromHandle(libs, hModule);
    if (pMod == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // A pointer value below 0x10000 is an ordinal; components export by name only.
    if (reinterpret_cast<uintptr_t>(lpProcName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    const auto it = pMod->entries.find(lpProcName);
    if (it == pMod->entries.end()) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return it->second;
}

BOOL WINAPI FreeLibrary(HMODULE hModule)
{
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    LIBMODULE* pMod = LibFromHandle(libs, hModule);
    if (pMod == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (--pMod->cRef == 0)
        libs.loaded.erase(pMod->strKey);
    return TRUE;
}

HMODULE PlatLibraryFind(LPCSTR lpModuleName)
{
    if (lpModuleName == nullptr)
        return nullptr;
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    const auto it = libs.loaded.find(LibKey(lpModuleName));
    return it == libs.loaded.end() ? nullptr : reinterpret_cast<HMODULE>(it->second.get());
}

void PlatSetLoadFailureForTest(LPCSTR pszFileName, DWORD dwError)
{
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    if (pszFileName == nullptr) {
        libs.failures.clear();
        return;
    }
    if (dwError == 0)
        libs.failures.erase(LibKey(pszFileName));
    else
        libs.failures[LibKey(pszFileName)] = dwError;
}

UINT WINAPI SetErrorMode(UINT uMode)
{
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    const UINT uOld = libs.uErrorMode;
    libs.uErrorMode = uMode;
    return uOld;
}

BOOL PlatLibraryPath(HMODULE hModule, std::string* pstrPath)
{
    LIBRARIES& libs = Libraries();
    std::lock_guard<std::mutex> guard(libs.lock);
    const LIBMODULE* pMod = LibFromHandle(libs, hModule);
    if (pMod == nullptr)
        return FALSE;
    *pstrPath = pMod->strPath;
    return TRUE;
}
