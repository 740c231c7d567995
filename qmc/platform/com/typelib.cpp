// typelib.cpp: declared type libraries and their records under HKEY_CLASSES_ROOT\TypeLib.
#include "platform/com/typelib.h"

#include "platform/com/guid.h"
#include "platform/win/registry.h"
#include "platform/win/regtree.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Keeps the declared type libraries in a locked in-process table and writes or removes their
// registry records. ComDeclareTypeLib must come before ComRegisterTypeLib, which takes version,
// locale and name from the table. UnRegisterTypeLib works from its arguments and the registry
// alone, so it needs no declaration. Registration and removal build their paths with the same
// helpers, which is what lets a removal find the keys a registration wrote.
struct TYPELIBS {
    std::mutex lock;
    std::map<std::string, TYPELIBDECL> decls;     // by braced identifier
    std::map<std::string, std::string> names;     // owned copies of the names
};

TYPELIBS& TypeLibs()
{
    // Allocated once and never deleted, so the table can still be used while other static objects
    // are being destroyed.
    static TYPELIBS* s_p = new TYPELIBS;
    return *s_p;
}

// Both version numbers are written in hexadecimal, so version 10.0 becomes "a.0". A decimal form
// here would miss keys already recorded.
std::string VersionKey(REFGUID libid, WORD wMajor, WORD wMinor)
{
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%x.%x", unsigned(wMajor), unsigned(wMinor));
    return "TypeLib\\" + ComGuidToString(libid) + "\\" + sz;
}

// Hexadecimal without prefix or padding: 0x0409 gives "409" and the neutral locale 0 gives "0".
std::string LcidName(LCID lcid)
{
    char sz[12];
    std::snprintf(sz, sizeof(sz), "%x", unsigned(lcid));
    return sz;
}

const char* SysKindName(SYSKIND syskind)
{
    switch (syskind) {
    case SYS_WIN16: return "win16";
    case SYS_MAC: return "mac";
    case SYS_WIN64: return "win64";
    // SYS_WIN32 lands here, as does a value not listed above.
    default: return "win32";
    }
}

bool KeyExists(HKEY hRoot, const std::string& strKey)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(hRoot, strKey.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

// Whether a key has sub-keys other than the ones named.
bool HasOtherSubKeys(HKEY hRoot, const std::string& strKey, std::initializer_list<const char*> except)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(hRoot, strKey.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    bool bOther = false;
    char szName[256];
    // The loop ends at the first name that matches none of the exceptions. With an empty exception
    // list, any sub-key at all gives true.
    for (DWORD i = 0; !bOther && RegEnumKeyA(h, i, szName, sizeof(szName)) == ERROR_SUCCESS; ++i) {
        bOther = true;
        for (const char* psz : except) {
            if (RegNameEqual(szName, psz))
                bOther = false;
        }
    }
    RegCloseKey(h);
    return bOther;
}

}  // namespace

// Works depth first, since RegDeleteKeyA does not remove a key that still has sub-keys. The first
// error stops the work and is returned; whatever was deleted before it stays deleted.
LONG ComRegDeleteTree(HKEY hRoot, const char* pszSubKey)
{
    HKEY h = nullptr;
    LONG lr = RegOpenKeyExA(hRoot, pszSubKey, 0, KEY_ALL_ACCESS, &h);
    if (lr != ERROR_SUCCESS)
        return lr;
    // The names first, then the deletions: deleting while enumerating would skip keys.
    std::vector<std::string> children;
    char szName[256];
    for (DWORD i = 0; RegEnumKeyA(h, i, szName, sizeof(szName)) == ERROR_SUCCESS; ++i)
        children.emplace_back(szName);
    // This handle is closed before the recursion, so no level holds its key open while the key is
    // being deleted.
    RegCloseKey(h);
    for (const std::string& strChild : children) {
        lr = ComRegDeleteTree(hRoot, (std::string(pszSubKey) + "\\" + strChild).c_str());
        if (lr != ERROR_SUCCESS)
            return lr;
    }
    return RegDeleteKeyA(hRoot, pszSubKey);
}

LONG ComRegSetText(HKEY hRoot, const char* pszSubKey, const char* pszText)
{
    HKEY h = nullptr;
    LONG lr = RegCreateKeyExA(hRoot, pszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &h,
                              nullptr);
    if (lr != ERROR_SUCCESS)
        return lr;
    // A null text is stored as an empty one. The size passed below counts the terminator, so "0"
    // is written as 2 bytes.
    const std::string strText = pszText == nullptr ? std::string() : std::string(pszText);
    lr = RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(strText.c_str()),
                        DWORD(strText.size() + 1));
    RegCloseKey(h);
    return lr;
}

BOOL ComDeclareTypeLib(const TYPELIBDECL& decl)
{
    if (decl.pszName == nullptr)
        return FALSE;
    TYPELIBS& t = TypeLibs();
    std::lock_guard<std::mutex> guard(t.lock);
    const std::string strId = ComGuidToString(decl.libid);
    // The table keeps its own copy of the name, so the caller's string need not outlive the call.
    // The record must point at this copy, not at decl.pszName.
    t.names[strId] = decl.pszName;
    TYPELIBDECL copy = decl;
    copy.pszName = t.names[strId].c_str();
    t.decls[strId] = copy;
    return TRUE;
}

// The pointer stays valid after the lock is dropped, because map nodes do not move and no entry is
// erased. A later declaration of the same library overwrites the record it points to.
const TYPELIBDECL* ComFindTypeLib(REFGUID libid)
{
    TYPELIBS& t = TypeLibs();
    std::lock_guard<std::mutex> guard(t.lock);
    const auto it = t.decls.find(ComGuidToString(libid));
    return it == t.decls.end() ? nullptr : &it->second;
}

HRESULT ComRegisterTypeLib(REFGUID libid, const char* pszFullPath, const char* pszHelpDir)
{
    if (pszFullPath == nullptr)
        return E_INVALIDARG;
    const TYPELIBDECL* pDecl = ComFindTypeLib(libid);
    if (pDecl == nullptr)
        return TYPE_E_LIBNOTREGISTERED;
    std::string strHelpDir;
    if (pszHelpDir != nullptr) {
        strHelpDir = pszHelpDir;
    } else {
        strHelpDir = pszFullPath;
        const size_t nSlash = strHelpDir.find_last_of('/');
        // Without a help folder the path is cut at its last '/': "/opt/app/x.tlb" gives
        // "/opt/app", and a bare "x.tlb" gives an empty text.
        strHelpDir.resize(nSlash == std::string::npos ? 0 : nSlash);
    }
    const std::string strVer = VersionKey(libid, pDecl->wMajorVerNum, pDecl->wMinorVerNum);
    const std::string strPlatform = strVer + "\\" + LcidName(pDecl->lcid) + "\\" + SysKindName(SYS_WIN32);
    // The writes run in this order and stop at the first failure; keys written before it are left
    // in place.
    if (ComRegSetText(HKEY_CLASSES_ROOT, strVer.c_str(), pDecl->pszName) != ERROR_SUCCESS ||
        ComRegSetText(HKEY_CLASSES_ROOT, strPlatform.c_str(), pszFullPath) != ERROR_SUCCESS ||
        ComRegSetText(HKEY_CLASSES_ROOT, (strVer + "\\FLAGS").c_str(), "0") != ERROR_SUCCESS ||
        ComRegSetText(HKEY_CLASSES_ROOT, (strVer + "\\HELPDIR").c_str(), strHelpDir.c_str()) != ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid, SYSKIND syskind)
{
    const std::string strVer = VersionKey(libID, wVerMajor, wVerMinor);
    const std::string strLcid = strVer + "\\" + LcidName(lcid);
    const std::string strPlatform = strLcid + "\\" + SysKindName(syskind);
    // The test covers the platform key too, so a locale registered only for another platform
    // answers TYPE_E_LIBNOTREGISTERED.
    if (!KeyExists(HKEY_CLASSES_ROOT, strPlatform))
        return TYPE_E_LIBNOTREGISTERED;
    ComRegDeleteTree(HKEY_CLASSES_ROOT, strPlatform.c_str());
    // Cleanup climbs from locale to version to library, and each level goes only once nothing else
    // hangs below it. The order matters: the version key would still seem in use if its empty
    // locale key had not gone first.
    if (!HasOtherSubKeys(HKEY_CLASSES_ROOT, strLcid, {}))
        ComRegDeleteTree(HKEY_CLASSES_ROOT, strLcid.c_str());
    // FLAGS and HELPDIR belong to the version itself, so they do not count as remaining locales
    // and are deleted with the key.
    if (!HasOtherSubKeys(HKEY_CLASSES_ROOT, strVer, {"FLAGS", "HELPDIR"}))
        ComRegDeleteTree(HKEY_CLASSES_ROOT, strVer.c_str());
    const std::string strLib = "TypeLib\\" + ComGuidToString(libID);
    if (!HasOtherSubKeys(HKEY_CLASSES_ROOT, strLib, {}))
        ComRegDeleteTree(HKEY_CLASSES_ROOT, strLib.c_str());
    return S_OK;
}
