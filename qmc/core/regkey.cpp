// regkey.cpp: the registry key object: opening by path, values with the protected bit, reading
// and writing through links, sub-keys and tree deletion.
#include "core/regkey.h"

#include "core/reglink.h"
#include "platform/win/codepage.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// The root names a path may begin with, in the order they are tried.
struct ROOTNAME {
    const char* pszName;
    HKEY hRoot;
};
// No name here is the beginning of another, so their order does not change which root a path
// finds.
const ROOTNAME kRootNames[] = {
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},         {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},         {"HKEY_USERS", HKEY_USERS},
    {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA}, {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"HKEY_DYN_DATA", HKEY_DYN_DATA},
};

bool EqualNoCase(const char* a, const char* b, size_t cch)
{
    for (size_t i = 0; i < cch; ++i) {
        // std::toupper is defined only for unsigned char values and EOF, so a character above 127
        // must not reach it as a negative char.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == 0 || cb == 0)
            return ca == cb;
        if (std::toupper(ca) != std::toupper(cb))
            return false;
    }
    return true;
}

// True when a key path fits the work limit (a null path does).
bool PathFits(LPCSTR pszPath) { return pszPath == nullptr || std::strlen(pszPath) <= kSysRegMaxPath; }

} // namespace

// On a match *ppszSubKey points into pszPath itself, so it lives only as long as the caller's
// path. "HKEY_CURRENT_USER\Software\X" matches a 17-character name and gives the text from offset
// 18, "Software\X". A bare root name gives an empty text; null is left only when no root is found.
HKEY SysRegSplitRootPath(LPCSTR pszPath, LPCSTR* ppszSubKey)
{
    if (ppszSubKey != nullptr)
        *ppszSubKey = nullptr;
    if (pszPath == nullptr || *pszPath == 0)
        return nullptr;
    const size_t cchPath = std::strlen(pszPath);
    for (const ROOTNAME& root : kRootNames) {
        const size_t cchName = std::strlen(root.pszName);
        if (cchPath < cchName || !EqualNoCase(pszPath, root.pszName, cchName))
            continue;
        // One separating character after the name is skipped, whatever it is.
        if (ppszSubKey != nullptr)
            *ppszSubKey = pszPath + cchName + (cchPath > cchName ? 1 : 0);
        return root.hRoot;
    }
    return nullptr;
}

// True when the entry is gone afterwards.
static bool SysRegDeleteTreeInner(HKEY hKey, LPCSTR pszSubKey)
{
    HKEY hSub = nullptr;
    if (RegOpenKeyExA(hKey, pszSubKey, 0, KEY_READ, &hSub) != ERROR_SUCCESS)
        return false;
    // An entry that cannot be removed stays at its index: step past it so the walk ends.
    DWORD iEntry = 0;
    char szName[520];
    // A successful deletion moves the later sub-keys down, so the same index is read again. With
    // A, B and C where B cannot go: A is removed at index 0, B fails there and raises iEntry to 1,
    // C is removed at 1, and the next read at 1 ends the loop.
    while (RegEnumKeyA(hSub, iEntry, szName, sizeof(szName)) == ERROR_SUCCESS) {
        if (!SysRegDeleteTreeInner(hSub, szName))
            ++iEntry;
    }
    // The walk's own handle is closed first, because a deleted key is only removed once its last
    // handle is closed. The deletion fails when a sub-key was left behind, which passes the
    // failure up to the parent's walk.
    RegCloseKey(hSub);
    return RegDeleteKeyA(hKey, pszSubKey) == ERROR_SUCCESS;
}

// pszSubKey must name a real sub-key: an empty text opens hKey itself, and everything below that
// key would then be deleted.
void SysRegDeleteTree(HKEY hKey, LPCSTR pszSubKey) { (void)SysRegDeleteTreeInner(hKey, pszSubKey); }

// Defined here and not in the header because m_pResolver is a unique_ptr to a class that the
// header only declares; its full definition is needed at this point.
CSysRegKey::CSysRegKey() = default;

CSysRegKey::CSysRegKey(LPCSTR pszPath, REGSAM samDesired) : m_samDesired(samDesired)
{
    LPCSTR pszSubKey = nullptr;
    // A path that is too long and one without a root name end alike, with a null hRoot. The limit
    // of 199 characters includes the root name here; the constructors that take a handle count the
    // sub-key alone.
    const HKEY hRoot = PathFits(pszPath) ? SysRegSplitRootPath(pszPath, &pszSubKey) : nullptr;
    if (hRoot == nullptr) {
        m_lStatus = ERROR_BADKEY;
        return;
    }
    OpenPath(hRoot, pszSubKey);
}

CSysRegKey::CSysRegKey(HKEY hRoot, LPCSTR pszSubKey) : CSysRegKey(hRoot, kSysRegDefaultAccess, pszSubKey) {}

CSysRegKey::CSysRegKey(HKEY hRoot, REGSAM samDesired, LPCSTR pszSubKey) : m_samDesired(samDesired)
{
    if (!PathFits(pszSubKey)) {
        m_lStatus = ERROR_BADKEY;
        return;
    }
    OpenPath(hRoot, pszSubKey);
}

// The link resolver is not shared: the copy makes its own on first use. Copying an object without
// a key gives another without one, with the status of the failed open.
CSysRegKey::CSysRegKey(const CSysRegKey& other)
    : m_dwCreated(other.m_dwCreated), m_samDesired(other.m_samDesired)
{
    m_lStatus = RegOpenKeyExA(other.m_hKey, nullptr, 0, m_samDesired, &m_hKey);
    if (m_lStatus != ERROR_SUCCESS)
        m_hKey = nullptr;
}

CSysRegKey::~CSysRegKey()
{
    if (m_hKey != nullptr)
        RegCloseKey(m_hKey);
}

// An empty sub-key opens a second handle on the root; anything else is created when missing.
void CSysRegKey::OpenPath(HKEY hRoot, LPCSTR pszSubKey)
{
    HKEY h = nullptr;
    if (pszSubKey == nullptr || *pszSubKey == 0) {
        m_lStatus = RegOpenKeyExA(hRoot, nullptr, 0, m_samDesired, &h);
    } else {
        DWORD dwDisposition = 0;
        m_lStatus = RegCreateKeyExA(hRoot, pszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, m_samDesired, nullptr,
                                    &h, &dwDisposition);
        m_dwCreated = (m_lStatus == ERROR_SUCCESS && dwDisposition == REG_CREATED_NEW_KEY) ? 1 : 0;
    }
    m_hKey = m_lStatus == ERROR_SUCCESS ? h : nullptr;
}

void CSysRegKey::Destroy(CSysRegKey* const& pKey) { delete pKey; }

// Opens instead of creating, so asking about a key never makes it. The length limit of the
// constructors is not applied here.
LONG CSysRegKey::KeyExists(LPCSTR pszPath, REGSAM samDesired)
{
    LPCSTR pszSubKey = nullptr;
    const HKEY hRoot = SysRegSplitRootPath(pszPath, &pszSubKey);
    if (hRoot == nullptr)
        return ERROR_INVALID_HANDLE;
    HKEY h = nullptr;
    const LONG lStatus = RegOpenKeyExA(hRoot, pszSubKey, 0, samDesired, &h);
    if (lStatus == ERROR_SUCCESS)
        RegCloseKey(h);
    return lStatus;
}

BOOL CSysRegKey::GetLinkResolver()
{
    // A resolver whose Init failed is kept, so the answer stays FALSE and GetLinkError can still
    // report why. Only after a failed allocation does the next call start again.
    if (m_pResolver)
        return m_bResolverReady;
    m_pResolver.reset(new (std::nothrow) CSysRegLinkResolver);
    if (!m_pResolver)
        return FALSE;
    m_bResolverReady = m_pResolver->Init() ? TRUE : FALSE;
    return m_bResolverReady;
}

DWORD CSysRegKey::GetLinkError() const { return m_pResolver ? m_pResolver->GetLastError() : 0; }

// Link text as stored, read up to its stored size and cut at its first 16-bit zero.
static bool ReadLinkText(HKEY hKey, LPCSTR pszName, DWORD cbStored, std::u16string& strLink, LONG& lStatus)
{
    std::vector<BYTE> buf(cbStored);
    DWORD cb = cbStored;
    DWORD dwType = 0;
    // A value that grew after cbStored was taken no longer fits and fails with ERROR_MORE_DATA, so
    // a half-read link is never expanded.
    lStatus = RegQueryValueExA(hKey, pszName, nullptr, &dwType, buf.data(), &cb);
    if (lStatus != ERROR_SUCCESS)
        return false;
    strLink.assign(cb / sizeof(WCHAR), u'\0');
    std::memcpy(strLink.data(), buf.data(), strLink.size() * sizeof(WCHAR));
    const size_t iEnd = strLink.find(u'\0');
    if (iEnd != std::u16string::npos)
        strLink.resize(iEnd);
    return true;
}

LONG CSysRegKey::QueryValue(LPCSTR pszName, DWORD* pdwType, BOOL* pbProtected, BYTE* pData, DWORD* pcbData,
                            BOOL bFollowLinks)
{
    const DWORD cbCaller = pcbData != nullptr ? *pcbData : 0;
    // A link that is to be expanded is first read aside, so that a failed expansion leaves the
    // caller's buffer exactly as it was.
    DWORD dwProbe = 0;
    const bool bMayExpand = bFollowLinks && pData != nullptr && pcbData != nullptr &&
                            RegQueryValueExA(m_hKey, pszName, nullptr, &dwProbe, nullptr, nullptr) == ERROR_SUCCESS &&
                            (dwProbe & ~kSysRegProtected) == kSysRegTypeLink;
    std::vector<BYTE> aside(bMayExpand ? cbCaller : 0);
    BYTE* const pRead = bMayExpand ? aside.data() : pData;
    DWORD cb = cbCaller;
    DWORD dwStored = 0;
    LONG lStatus = RegQueryValueExA(m_hKey, pszName, nullptr, &dwStored, pRead, &cb);
    const DWORD dwType = dwStored & ~kSysRegProtected;
    const BOOL bProtected = (dwStored & kSysRegProtected) != 0;
    // For a link *pcbData is written only after a successful expansion; otherwise it keeps the
    // caller's number.
    if (dwType != kSysRegTypeLink && pcbData != nullptr)
        *pcbData = cb;
    if (lStatus != ERROR_SUCCESS && lStatus != ERROR_MORE_DATA)
        return lStatus;
    if (pdwType != nullptr)
        *pdwType = dwType;
    if (pbProtected != nullptr)
        *pbProtected = bProtected;
    // Without an expansion the caller gets the link text as read.
    auto unexpanded = [&]() {
        if (pRead != pData && lStatus == ERROR_SUCCESS)
            std::memcpy(pData, pRead, std::min(cb, cbCaller));
        return lStatus;
    };
    if (!bFollowLinks || dwType != kSysRegTypeLink || pData == nullptr || pcbData == nullptr)
        return unexpanded();
    if (!GetLinkResolver())
        return unexpanded();

    std::u16string strLink;
    // cb is the link's stored size even when the caller's buffer was smaller, so the text is read
    // whole, and this read's status replaces an earlier ERROR_MORE_DATA.
    if (!ReadLinkText(m_hKey, pszName, cb, strLink, lStatus))
        return lStatus;
    // Starting from the link's own type decides what is reported: an expansion made of text alone
    // keeps the link type and the link's protected bit, while one that ends on a plain value takes
    // over that value's type and bit.
    DWORD dwResult = dwStored;
    std::vector<BYTE> result;
    if (!m_pResolver->Expand(strLink, &dwResult, /*bTarget=*/false, &result))
        return lStatus;
    // A short buffer is filled without an error: a 40-byte result for a 10-byte buffer copies 10,
    // sets *pcbData to 40 and answers success, so the caller has to compare the sizes.
    std::memcpy(pData, result.data(), std::min<size_t>(cbCaller, result.size()));
    *pcbData = static_cast<DWORD>(result.size());
    if (pdwType != nullptr)
        *pdwType = dwResult & ~kSysRegProtected;
    if (pbProtected != nullptr)
        *pbProtected = (dwResult & kSysRegProtected) != 0;
    return lStatus;
}

LONG CSysRegKey::SetValue(LPCSTR pszName, DWORD dwType, const BYTE* pData, DWORD cbData, BOOL bFollowLinks,
                          BOOL bForce)
{
    DWORD dwStored = 0;
    const bool bExists = RegQueryValueExA(m_hKey, pszName, nullptr, &dwStored, nullptr, nullptr) == ERROR_SUCCESS;
    if (bExists && (dwStored & kSysRegProtected) != 0 && !bForce)
        return ERROR_ACCESS_DENIED;
    if (bExists && (dwStored & ~kSysRegProtected) == kSysRegTypeLink && bFollowLinks) {
        // The link is expanded here in target mode and the data written where it leads.
        if (!GetLinkResolver())
            return m_pResolver && m_pResolver->GetLastError() != 0 ? LONG(m_pResolver->GetLastError()) : ERROR_CANTOPEN;
        std::u16string strLink;
        DWORD cbLink = 0;
        LONG lStatus = RegQueryValueExA(m_hKey, pszName, nullptr, nullptr, nullptr, &cbLink);
        if (lStatus != ERROR_SUCCESS || !ReadLinkText(m_hKey, pszName, cbLink, strLink, lStatus))
            return lStatus != ERROR_SUCCESS ? lStatus : ERROR_CANTOPEN;
        DWORD dwResult = dwStored;
        std::vector<BYTE> target;
        // Target mode yields the name of the final value instead of its data: the link
        // "<\HKEY_CURRENT_USER\Software\X\V>" gives "\HKEY_CURRENT_USER\Software\X\V", which is
        // parsed below into that root, the key "Software\X" and the value "V".
        if (!m_pResolver->Expand(strLink, &dwResult, /*bTarget=*/true, &target))
            return m_pResolver->GetLastError() != 0 ? LONG(m_pResolver->GetLastError()) : ERROR_CANTOPEN;
        std::u16string strTarget(target.size() / sizeof(WCHAR), u'\0');
        std::memcpy(strTarget.data(), target.data(), strTarget.size() * sizeof(WCHAR));
        // The name of an existing plain value arrives without a terminator, a name left as link
        // text arrives with one; cutting here treats both alike.
        const size_t iEnd = strTarget.find(u'\0');
        if (iEnd != std::u16string::npos)
            strTarget.resize(iEnd);
        // An empty name must stop here, since it would be parsed as the default value of
        // HKEY_CURRENT_USER\Software.
        if (strTarget.empty())
            return ERROR_CANTOPEN;
        const int cch = WideCharToMultiByte(CP_ACP, 0, strTarget.data(), int(strTarget.size()), nullptr, 0, nullptr,
                                            nullptr);
        if (cch <= 0)
            return ERROR_MORE_DATA;
        std::string strText(size_t(cch), '\0');
        WideCharToMultiByte(CP_ACP, 0, strTarget.data(), int(strTarget.size()), strText.data(), cch, nullptr,
                            nullptr);
        // The target is found by the same rule reading uses, so the value written is the one
        // the link reads.
        const SYSREGREF ref = SysRegParseReference(strText);
        CSysRegKey targetKey(ref.hRoot, kSysRegDefaultAccess, ref.strKey.c_str());
        if (!targetKey.IsOpen())
            return targetKey.GetStatus();
        // bForce is not handed on: forcing a write to the link does not override the protection of
        // the value it leads to. Links need no second following, as the expansion has already gone
        // to the end of the chain.
        return targetKey.SetValue(ref.strValue.c_str(), dwType, pData, cbData, /*bFollowLinks=*/FALSE,
                                  /*bForce=*/FALSE);
    }
    return RegSetValueExA(m_hKey, pszName, 0, dwType, pData, cbData);
}

LONG CSysRegKey::DeleteValue(LPCSTR pszName)
{
    DWORD dwType = 0;
    BOOL bProtected = FALSE;
    // With null data pointers QueryValue does not expand, whatever the flag says, so the
    // protection tested and the value deleted are the link's own, not its target's.
    const LONG lStatus = QueryValue(pszName, &dwType, &bProtected, nullptr, nullptr, /*bFollowLinks=*/TRUE);
    if (lStatus != ERROR_SUCCESS)
        return lStatus;
    if (bProtected)
        return ERROR_ACCESS_DENIED;
    return RegDeleteValueA(m_hKey, pszName);
}

// Links are reported as stored, not expanded. On failure, which includes the end of the list, the
// type and the protected flag are left as they were.
LONG CSysRegKey::EnumValue(DWORD dwIndex, LPSTR pszName, DWORD* pcchName, DWORD* pdwType, BOOL* pbProtected,
                           BYTE* pData, DWORD* pcbData)
{
    DWORD dwStored = 0;
    const LONG lStatus = RegEnumValueA(m_hKey, dwIndex, pszName, pcchName, nullptr, &dwStored, pData, pcbData);
    if (lStatus != ERROR_SUCCESS)
        return lStatus;
    if (pdwType != nullptr)
        *pdwType = dwStored & ~kSysRegProtected;
    if (pbProtected != nullptr)
        *pbProtected = (dwStored & kSysRegProtected) != 0;
    return lStatus;
}

// The object is handed out even when its key did not open, carrying the failed status, so the
// caller owns it and must destroy it in both cases.
LONG CSysRegKey::OpenSubKey(LPCSTR pszSubKey, CSysRegKey** ppKey)
{
    *ppKey = new (std::nothrow) CSysRegKey(m_hKey, kSysRegDefaultAccess, pszSubKey);
    if (*ppKey == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    return (*ppKey)->m_lStatus;
}

LONG CSysRegKey::OpenSubKeyObject(LPCSTR pszSubKey, CSysRegKey** ppKey)
{
    *ppKey = nullptr;
    HKEY h = nullptr;
    const LONG lStatus = RegOpenKeyExA(m_hKey, pszSubKey, 0, m_samDesired, &h);
    if (lStatus != ERROR_SUCCESS)
        return lStatus;
    CSysRegKey* pKey = new (std::nothrow) CSysRegKey;
    if (pKey == nullptr) {
        RegCloseKey(h);
        return ERROR_SUCCESS;
    }
    pKey->m_hKey = h;
    pKey->m_samDesired = m_samDesired;
    *ppKey = pKey;
    return ERROR_SUCCESS;
}

LONG CSysRegKey::CreateSubKeyInto(LPCSTR pszSubKey, CSysRegKey& target)
{
    // Overwriting a held handle would leak it, so a target in use is refused and left unchanged.
    if (target.m_hKey != nullptr)
        return ERROR_ALREADY_INITIALIZED;
    HKEY h = nullptr;
    DWORD dwDisposition = 0;
    target.m_samDesired = kSysRegDefaultAccess;
    target.m_lStatus = RegCreateKeyExA(m_hKey, pszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       kSysRegDefaultAccess, nullptr, &h, &dwDisposition);
    target.m_hKey = target.m_lStatus == ERROR_SUCCESS ? h : nullptr;
    target.m_dwCreated = (target.m_lStatus == ERROR_SUCCESS && dwDisposition == REG_CREATED_NEW_KEY) ? 1 : 0;
    return target.m_lStatus;
}

LONG CSysRegKey::ReopenInto(LPCSTR pszSubKey, CSysRegKey& target, REGSAM samDesired)
{
    // target must be a different object from this one: its handle is closed before m_hKey is used
    // to open the sub-key.
    if (target.m_hKey != nullptr) {
        RegCloseKey(target.m_hKey);
        target.m_hKey = nullptr;
    }
    HKEY h = nullptr;
    target.m_samDesired = samDesired;
    target.m_lStatus = RegOpenKeyExA(m_hKey, pszSubKey, 0, samDesired, &h);
    target.m_hKey = target.m_lStatus == ERROR_SUCCESS ? h : nullptr;
    return target.m_lStatus;
}

void CSysRegKey::DeleteSubKey(LPCSTR pszSubKey)
{
    // The store deletes only keys without sub-keys, so the tree is always taken down here.
    SysRegDeleteTree(m_hKey, pszSubKey);
}
