// namespaces.cpp: virtual paths, plain paths and item-ID lists; the registered namespaces;
// plain names and patterns; the display-name holder.
#include "core/namespaces.h"

#include "core/folders.h"
#include "platform/win/codepage.h"
#include "platform/win/filedirs.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Names are compared through NsFold, so their case here does not matter on input. ":MyComputer"
// and ":Nethood" are resolved in code, while ":Internet" and "::ODMA" work only when the registry
// has a key of that name.
constexpr char16_t kComputerName[] = u":MyComputer";
constexpr char16_t kNethoodName[] = u":Nethood";
constexpr char16_t kInternetName[] = u":Internet";
constexpr char16_t kOdmaName[] = u"::ODMA";
constexpr size_t kTooltipMax = 80;           // characters of a namespace's tip
constexpr size_t kNsNameMax = 64;            // characters of a namespace's key name

std::string NsUtf8(const std::u16string& ws) { return PlatUtf16ToUtf8(ws.c_str(), ws.size()); }

// MultiByteToWideChar with length -1 counts the terminator, so "abc" gives cch 4 and the result is
// cut back to 3 characters. A cch of 1 (empty text) or 0 (failed conversion) both give an empty
// string, so callers cannot tell the two apart.
std::u16string NsWide(const std::string& str)
{
    const int cch = MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, nullptr, 0);
    if (cch <= 1)
        return std::u16string();
    std::u16string ws(size_t(cch), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, str.c_str(), -1, ws.data(), cch);
    ws.resize(size_t(cch) - 1);
    return ws;
}

// The copy is task memory: whoever receives it frees it with CoTaskMemFree, and must expect null
// when memory runs out.
LPWSTR NsTaskText(const std::u16string& ws) { return ComTaskStrDup(ws.c_str()); }

// Folds the letters A to Z only. Other letters, such as accented ones, must match exactly in the
// comparisons built on this.
char16_t NsFold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

bool NsEqualNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (NsFold(a[i]) != NsFold(b[i]))
            return false;
    return true;
}

bool NsStartsNoCase(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && NsEqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool NsIsSep(char16_t c) { return c == u'\\' || c == u'/'; }

std::string NsDesktopDir() { return SysFolderForId(SYSFOLDERCACHE{}, CSIDL_DESKTOPDIRECTORY); }

// An empty list is two zero bytes, the terminator alone. Null counts as empty too, which lets the
// callers treat both as the desktop.
bool NsIsEmptyList(LPCITEMIDLIST pidl) { return pidl == nullptr || ILGetSize(pidl) == sizeof(USHORT); }

// The first item of a list as a list of its own (task memory), null when memory runs out.
LPITEMIDLIST NsFirstItem(LPCITEMIDLIST pidl)
{
    // The size word is copied out with memcpy because an item may start at an odd address. It
    // counts its own two bytes, so cb + 2 bytes hold the item and a new terminator. The list must
    // not be null.
    USHORT cb = 0;
    std::memcpy(&cb, pidl, sizeof cb);
    auto* pb = static_cast<BYTE*>(CoTaskMemAlloc(size_t(cb) + sizeof(USHORT)));
    if (pb == nullptr)
        return nullptr;
    std::memcpy(pb, pidl, cb);
    pb[cb] = 0;
    pb[cb + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(pb);
}

// The first cItems items of a list (task memory).
LPITEMIDLIST NsPrefix(LPCITEMIDLIST pidl, size_t cItems)
{
    // Adds up item sizes until cItems are counted or the terminator is met, so asking for too many
    // items copies the whole list. With items of 10 and 14 bytes, cItems 1 copies 10 bytes and
    // allocates 12; cItems 0 gives an empty list of 2 bytes.
    const auto* p = reinterpret_cast<const BYTE*>(pidl);
    size_t cb = 0;
    for (size_t i = 0; i < cItems; ++i) {
        USHORT cbItem = 0;
        std::memcpy(&cbItem, p + cb, sizeof cbItem);
        if (cbItem == 0)
            break;
        cb += cbItem;
    }
    auto* pb = static_cast<BYTE*>(CoTaskMemAlloc(cb + sizeof(USHORT)));
    if (pb == nullptr)
        return nullptr;
    std::memcpy(pb, pidl, cb);
    pb[cb] = 0;
    pb[cb + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(pb);
}

// The empty list must be caught first, because the count starts at 1 for the item pidl already
// points to. The walk relies on ILGetNext giving null after the last item.
size_t NsItemCount(LPCITEMIDLIST pidl)
{
    if (NsIsEmptyList(pidl))
        return 0;
    size_t c = 1;
    for (LPCITEMIDLIST p = ILGetNext(pidl); p != nullptr; p = ILGetNext(p))
        ++c;
    return c;
}

// The items' names from item iFirst on, joined by "/".
std::string NsNamesFrom(LPCITEMIDLIST pidl, size_t iFirst)
{
    // Reads each name as a zero-ended text inside the item, kShItemNameOffset bytes from its
    // start. For items "a", "b", "c" and iFirst 1 the result is "b/c"; an iFirst past the end
    // gives an empty text.
    std::string str;
    size_t i = 0;
    for (LPCITEMIDLIST p = NsIsEmptyList(pidl) ? nullptr : pidl; p != nullptr; p = ILGetNext(p), ++i) {
        if (i < iFirst)
            continue;
        if (!str.empty())
            str += '/';
        str += reinterpret_cast<const char*>(p) + kShItemNameOffset;
    }
    return str;
}

// The loaded namespaces.
struct NSTABLE {
    // Guards bLoaded and entries while they are loaded, reset or changed. It is a plain mutex, so
    // code that holds it must not call SysNamespaceTable.
    std::mutex lock;
    bool bLoaded = false;
    std::vector<SYSNAMESPACE> entries;
};

// The table is allocated once and not deleted, so it stays usable for code that runs during
// program exit, whatever the order in which statics are destroyed.
NSTABLE& NsTable()
{
    static NSTABLE* s_pTable = new NSTABLE;
    return *s_pTable;
}

// A registry value read whole: its type and bytes; false when it is missing.
bool NsQueryValue(HKEY hKey, const char* pszName, DWORD& dwType, std::string& strData)
{
    // The first call asks for the size, the second fetches the bytes, and the last resize follows
    // the size the second call reports. The data stays raw: a text still has its stored
    // terminator, which NsRegText removes. False also covers a value that could not be read the
    // second time.
    DWORD cb = 0;
    if (RegQueryValueExA(hKey, pszName, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS)
        return false;
    strData.assign(cb, '\0');
    if (cb > 0 && RegQueryValueExA(hKey, pszName, nullptr, &dwType, reinterpret_cast<BYTE*>(strData.data()), &cb) !=
                      ERROR_SUCCESS)
        return false;
    strData.resize(cb);
    return true;
}

// Going through c_str cuts the text at its first zero byte, which drops the terminator the
// registry stores with it.
std::string NsRegText(const std::string& strData) { return std::string(strData.c_str()); }

// The plain path of a special folder, empty when it has none here.
std::string NsSpecialFolderPath(int nCsidl)
{
    // The list starts as null so that ILFree can run on both paths. The path is cleared when the
    // conversion fails, so a partly filled text cannot pass for a location.
    LPITEMIDLIST pidl = nullptr;
    std::string strPath;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, nCsidl, &pidl)) && !ShPathFromIdList(pidl, strPath))
        strPath.clear();
    ILFree(pidl);
    return strPath;
}

void NsLoadEntry(HKEY hKey, const std::string& strName, std::vector<SYSNAMESPACE>& entries)
{
    // Turns one registry subkey into a table entry. Location is required: without it, or with an
    // unsuitable type or size, the key is left out of the table. Tooltip and ShowOnToolbar are
    // optional, and a bad value there is just ignored.
    DWORD dwType = 0;
    std::string strData;
    if (!NsQueryValue(hKey, "Location", dwType, strData))
        return;
    SYSNAMESPACE ns;
    ns.strName = strName;
    // The size counts raw bytes with the terminator, so "/a" is 3 bytes and is refused while "/ab"
    // is 4 and is taken. Expandable texts are used as stored, without expanding them. A DWORD
    // instead names a special folder: its two low bytes form the number, the mask undoing the sign
    // of char, so bytes 11 00 00 00 (hexadecimal) give 0x11.
    if ((dwType == REG_SZ || dwType == REG_EXPAND_SZ) && strData.size() > 3)
        ns.strLocation = NsRegText(strData);
    else if (dwType == REG_DWORD && strData.size() == sizeof(DWORD))
        ns.strLocation = NsSpecialFolderPath(int(strData[0] & 0xFF) | (int(strData[1] & 0xFF) << 8));
    else
        return;
    if (NsQueryValue(hKey, "Tooltip", dwType, strData) && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        ns.strTooltip = NsRegText(strData);
        // The limit counts 16-bit characters, not UTF-8 bytes, so the tip is measured and cut in
        // its wide form and then converted back.
        const std::u16string ws = NsWide(ns.strTooltip);
        if (ws.size() > kTooltipMax)
            ns.strTooltip = NsUtf8(ws.substr(0, kTooltipMax));
    }
    // The value must be exactly four bytes. 0 hides the namespace, 2 shows it when the browser
    // control is installed, 3 hides it, and other numbers show it. As SysBrowserControlInstalled
    // answers 0, a stored 2 hides it as well, while a stored 1 sets kSysNsShown.
    if (NsQueryValue(hKey, "ShowOnToolbar", dwType, strData) && (dwType == REG_DWORD || dwType == REG_BINARY) &&
        strData.size() == sizeof(DWORD)) {
        DWORD dwShow = 0;
        std::memcpy(&dwShow, strData.data(), sizeof dwShow);
        bool bShow = dwShow != 0;
        if (dwShow == 2)
            bShow = SysBrowserControlInstalled() != 0;
        else if (dwShow == 3)
            bShow = false;                   // no document-management system here
        if (bShow)
            ns.dwFlags |= kSysNsShown;
    }
    entries.push_back(std::move(ns));
}

void NsLoad(std::vector<SYSNAMESPACE>& entries)
{
    // The key constant begins with the name of its root key, which RegOpenKeyExA takes as a
    // separate argument, so the text up to the first backslash is skipped. The constant must
    // therefore contain a backslash.
    LPCSTR pszSub = std::strchr(kSysNamespacesKey, '\\') + 1;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pszSub, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    // cch is set again on each turn because RegEnumKeyExA replaces it with the length of the name
    // it found. The first failed call ends the enumeration; a subkey that cannot be opened is
    // skipped and the next index is tried.
    for (DWORD i = 0;; ++i) {
        char szName[kNsNameMax + 1] = {};
        DWORD cch = sizeof szName;
        if (RegEnumKeyExA(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        HKEY hSub = nullptr;
        if (RegOpenKeyExA(hKey, szName, 0, KEY_READ, &hSub) != ERROR_SUCCESS)
            continue;
        NsLoadEntry(hSub, szName, entries);
        RegCloseKey(hSub);
    }
    RegCloseKey(hKey);
}

// The namespace whose location is the path, or null.
const SYSNAMESPACE* NsByLocation(const std::string& strPath)
{
    // Stored locations are normalized before the comparison but strPath is not, so the caller must
    // pass it in the normalized form. The comparison is case-sensitive, and the first match in
    // load order wins. The pointer leads into the shared table and ends with
    // SysNamespaceTableReset.
    for (const SYSNAMESPACE& ns : SysNamespaceTable())
        if (!ns.strLocation.empty() && SysPathNormalize(ns.strLocation) == strPath)
            return &ns;
    return nullptr;
}

// The registered namespace a list lies in, with the number of items its root takes.
const SYSNAMESPACE* NsContaining(LPCITEMIDLIST pidl, size_t& cRootItems)
{
    // With no namespaces registered the answer is settled here, which spares the shell calls
    // below.
    if (SysNamespaceTable().empty())
        return nullptr;
    IShellFolder* pDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&pDesktop)))
        return nullptr;
    const SYSNAMESPACE* pFound = nullptr;
    // Tries the whole list first and drops one item from the end each time, so the deepest
    // registered root wins. For a list of 4 items whose first 2 name a registered location, the
    // tries are 4, 3, 2 and cRootItems becomes 2. cRootItems is written only on a match.
    for (size_t c = NsItemCount(pidl); c > 0 && pFound == nullptr; --c) {
        LPITEMIDLIST pPrefix = NsPrefix(pidl, c);
        if (pPrefix == nullptr)
            break;
        // The attribute word works both ways: it goes in as the bits asked about and comes back
        // with those the item has. A prefix that is not a folder cannot be a namespace root, so
        // its path is not looked up.
        ULONG ulAttr = SFGAO_FOLDER;
        LPCITEMIDLIST apidl[1] = {pPrefix};
        std::string strPath;
        if (SUCCEEDED(pDesktop->GetAttributesOf(1, apidl, &ulAttr)) && (ulAttr & SFGAO_FOLDER) != 0 &&
            ShPathFromIdList(pPrefix, strPath))
            pFound = NsByLocation(strPath);
        if (pFound != nullptr)
            cRootItems = c;
        ILFree(pPrefix);
    }
    pDesktop->Release();
    return pFound;
}

// Appends a text after one separator (none added when the path already ends in one).
void NsAppend(std::u16string& ws, LPCWSTR pszAppend, char16_t chSep)
{
    if (pszAppend == nullptr || *pszAppend == 0)
        return;
    // Either kind of separator at the end counts, so "a/" followed by "b" with '\' stays "a/b". An
    // empty path does receive the separator, which makes the result start with it.
    if (ws.empty() || !NsIsSep(ws.back()))
        ws += chSep;
    ws += pszAppend;
}

// Where SysIdListFromPath starts: the root's list and the text to parse below it.
struct NSROOT {
    // A plain pointer to task memory with no destructor behind it: SysIdListFromPath must free it
    // or hand it to its caller. It is also freed when choosing the root fails.
    LPITEMIDLIST pidlRoot = nullptr;
    std::string strText;                     // '/'-separated, relative to the root
    bool bAlone = false;                     // the root itself is the answer
    bool bAddress = false;                   // the whole text is one address
};

HRESULT NsSpecialRoot(int nCsidl, NSROOT& root)
{
    return SHGetSpecialFolderLocation(nullptr, nCsidl, &root.pidlRoot);
}

HRESULT NsChooseRoot(const std::u16string& wsPath, NSROOT& root);

HRESULT NsChooseVirtualRoot(const std::u16string& wsPath, NSROOT& root)
{
    // The prefix must end the text or be followed by a separator; otherwise a longer first name
    // that merely begins with the same characters would pass as the virtual root.
    if (wsPath.size() > kSysVirtualRootLen && !NsIsSep(wsPath[kSysVirtualRootLen]))
        return E_INVALIDARG;
    std::u16string wsRest = wsPath.size() > kSysVirtualRootLen ? wsPath.substr(kSysVirtualRootLen + 1) : u"";
    std::replace(wsRest.begin(), wsRest.end(), u'\\', u'/');
    if (wsRest.empty()) {
        root.bAlone = true;
        return NsSpecialRoot(CSIDL_DESKTOP, root);
    }
    // The first component picks the root and the rest becomes the text to parse. Below the virtual
    // root, ":MyComputer\etc\hosts" has by now become ":MyComputer/etc/hosts", which gives wsFirst
    // ":MyComputer" and wsBelow "etc/hosts".
    const size_t iSep = wsRest.find(u'/');
    const std::u16string wsFirst = wsRest.substr(0, iSep);
    const std::u16string wsBelow = iSep == std::u16string::npos ? u"" : wsRest.substr(iSep + 1);
    if (NsEqualNoCase(wsFirst, kComputerName)) {
        root.bAlone = wsBelow.empty();
        root.strText = NsUtf8(wsBelow);
        return NsSpecialRoot(CSIDL_DRIVES, root);
    }
    if (NsEqualNoCase(wsFirst, kNethoodName)) {
        if (!wsBelow.empty())
            return E_INVALIDARG;             // no servers below the network here
        root.bAlone = true;
        return NsSpecialRoot(CSIDL_NETWORK, root);
    }
    // wsFirst is empty when the rest begins with a separator. Reading [0] of an empty string gives
    // the zero character, so that case falls through to the desktop branch.
    if (wsFirst[0] == u':') {
        UINT cchConsumed = 0;
        const HRESULT hr = SysNamespaceRoot(wsFirst.c_str(), &root.pidlRoot, &cchConsumed);
        if (FAILED(hr))
            return hr;
        root.strText = NsUtf8(wsBelow);
        root.bAlone = wsBelow.empty();
        // Below ":Internet" the rest is one address, so SysIdListFromPath must not take its last
        // part for a file pattern.
        root.bAddress = NsEqualNoCase(wsFirst, kInternetName);
        return S_OK;
    }
    // A first component without a colon is an ordinary name on the desktop, so the whole rest is
    // kept, including that first name.
    root.strText = NsUtf8(wsRest);
    return NsSpecialRoot(CSIDL_DESKTOP, root);
}

// The order of the tests matters. The virtual root comes first, then '/', so an absolute path that
// happens to contain "://" stays a file path. What none of the tests claims is a relative path.
HRESULT NsChooseRoot(const std::u16string& wsPath, NSROOT& root)
{
    if (NsStartsNoCase(wsPath, kSysVirtualRoot))
        return NsChooseVirtualRoot(wsPath, root);
    if (wsPath[0] == u'/') {
        // An absolute path lies below My Computer, which stands for "/".
        std::u16string wsBelow = wsPath.substr(1);
        root.bAlone = wsBelow.empty();
        root.strText = NsUtf8(wsBelow);
        return NsSpecialRoot(CSIDL_DRIVES, root);
    }
    if (wsPath.find(u"://") != std::u16string::npos) {
        UINT cch = 0;
        root.strText = NsUtf8(wsPath);
        root.bAddress = true;
        return SysNamespaceRoot(kInternetName, &root.pidlRoot, &cch);
    }
    // The name is 6 characters long, so index 6 must be the backslash and the text starts at 7:
    // "::ODMA\lib\7" leaves "lib\7". Its backslashes are kept, since they belong to the identifier
    // and not to a file path.
    if (NsStartsNoCase(wsPath, kOdmaName) && wsPath.size() > 6 && wsPath[6] == u'\\') {
        UINT cch = 0;
        root.strText = NsUtf8(wsPath.substr(7));
        return SysNamespaceRoot(kOdmaName, &root.pidlRoot, &cch);
    }
    // A relative path is taken against the current folder.
    char* pszCwd = _getcwd(nullptr, 0);
    if (pszCwd == nullptr)
        return E_FAIL;
    std::string strFull = pszCwd;
    std::free(pszCwd);
    // The folder must be absolute. Its leading '/' is what lets the second call of NsChooseRoot
    // end in the absolute-path branch instead of coming back here.
    if (strFull.empty() || strFull[0] != '/')
        return E_FAIL;
    if (strFull.back() != '/')
        strFull += '/';
    return NsChooseRoot(NsWide(strFull) + wsPath, root);
}

}  // namespace

// Works in two calls: with pszOut null it puts the needed size, terminator included, into *pcch;
// with a buffer, *pcch must hold the buffer's size in characters. A path that already starts at
// the virtual root is passed on unchanged, and a relative path gives E_FAIL.
HRESULT SysVirtualPathFromPath(LPCWSTR pszPath, LPWSTR pszOut, UINT* pcch)
{
    if (pcch == nullptr)
        return E_POINTER;
    if (pszPath == nullptr)
        return E_FAIL;
    const std::u16string wsPath = pszPath;
    std::u16string ws;
    if (NsStartsNoCase(wsPath, kSysVirtualRoot)) {
        ws = wsPath;
    } else if (!wsPath.empty() && wsPath[0] == u'/') {
        const std::u16string wsDesk = NsWide(NsDesktopDir());
        // The match must end at a component boundary. With the desktop at "/home/u/Desktop", the
        // path "/home/u/Desktop/a" lies in it but "/home/u/Desktop2" does not, because the
        // character after the prefix is not '/'.
        const bool bInDesktop = !wsDesk.empty() && wsPath.compare(0, wsDesk.size(), wsDesk) == 0 &&
                                (wsPath.size() == wsDesk.size() || wsPath[wsDesk.size()] == u'/');
        if (bInDesktop) {
            std::u16string wsBelow = wsPath.substr(wsDesk.size());
            if (!wsBelow.empty() && wsBelow[0] == u'/')
                wsBelow.erase(0, 1);
            ws = std::u16string(kSysVirtualRoot) + u"\\" + wsBelow;
        } else {
            // Only the leading '/' is replaced; the separators further on stay as they are.
            // "/etc/hosts" becomes the virtual root followed by "\:MyComputer\etc/hosts".
            ws = std::u16string(kSysVirtualRoot) + u"\\" + kComputerName + u"\\" + wsPath.substr(1);
        }
    } else if (wsPath.find(u"://") != std::u16string::npos) {
        ws = std::u16string(kSysVirtualRoot) + u"\\:internet\\" + wsPath;
    } else if (wsPath.compare(0, 2, u"::") == 0) {
        ws = std::u16string(kSysVirtualRoot) + u"\\" + wsPath;
    } else {
        return E_FAIL;
    }
    const UINT cchNeeded = UINT(ws.size() + 1);
    if (pszOut == nullptr) {
        *pcch = cchNeeded;
        return S_OK;
    }
    // On a buffer that is too small, nothing is copied and *pcch keeps the caller's value; the
    // needed size comes only from the call with a null pszOut.
    if (*pcch < cchNeeded)
        return E_OUTOFMEMORY;
    std::memcpy(pszOut, ws.c_str(), cchNeeded * sizeof(WCHAR));
    *pcch = cchNeeded;
    return S_OK;
}

// Picks a root, then parses the text below it, cutting components off the end until the rest
// parses. The caller owns *ppidl and *ppszTail. A null tail means the whole path was found; a tail
// holds the part that was not, so a caller who needs the exact item must ask for it and check it.
HRESULT SysIdListFromPath(LPCWSTR pszPath, LPITEMIDLIST* ppidl, LPWSTR* ppszTail)
{
    if (ppidl == nullptr)
        return E_POINTER;
    *ppidl = nullptr;
    if (ppszTail != nullptr)
        *ppszTail = nullptr;
    if (pszPath == nullptr || *pszPath == 0)
        return E_INVALIDARG;
    NSROOT root;
    HRESULT hr = NsChooseRoot(pszPath, root);
    if (FAILED(hr)) {
        ILFree(root.pidlRoot);
        return hr;
    }
    // The root's list passes to the caller here, so it must not be freed on this path.
    if (root.bAlone) {
        *ppidl = root.pidlRoot;
        return S_OK;
    }
    IShellFolder* pFolder = SysIdListFolder(root.pidlRoot);
    if (pFolder == nullptr) {
        ILFree(root.pidlRoot);
        return E_FAIL;
    }
    std::vector<std::string> tail;           // the cut components, last first
    std::string strText = root.strText;
    // Moves the last component from strText to the tail list: "a/b/c" leaves "a/b" and adds "c".
    // Without a separator the whole text moves and strText becomes empty.
    auto cutLast = [&]() {
        const size_t iSep = strText.rfind('/');
        tail.push_back(iSep == std::string::npos ? strText : strText.substr(iSep + 1));
        strText = iSep == std::string::npos ? std::string() : strText.substr(0, iSep);
    };
    // A pattern in the last place is not parsed: it comes back as the tail.
    if (!root.bAddress) {
        const size_t iSep = strText.rfind('/');
        const std::string strLast = iSep == std::string::npos ? strText : strText.substr(iSep + 1);
        if (SysIsPlainFileName(NsWide(strLast).c_str()) == 0)
            cutLast();
    }
    LPITEMIDLIST pParsed = nullptr;
    for (;;) {
        // The wide text is made anew on each turn, because strText has shrunk and ParseDisplayName
        // takes a writable buffer. If only "docs" exists in "docs/new/x.txt", the first two tries
        // fail, "x.txt" and then "new" are cut, and "docs" parses.
        std::u16string ws = NsWide(strText);
        hr = pFolder->ParseDisplayName(nullptr, nullptr, ws.data(), nullptr, &pParsed, nullptr);
        if (SUCCEEDED(hr))
            break;
        // Cut one more component; the root itself cannot be cut.
        const size_t iSep = strText.rfind('/');
        if (iSep == std::string::npos || iSep == 0 || strText[iSep - 1] == '/') {
            hr = MK_E_SYNTAX;
            break;
        }
        cutLast();
    }
    pFolder->Release();
    if (FAILED(hr)) {
        ILFree(root.pidlRoot);
        return hr;
    }
    *ppidl = ILCombine(root.pidlRoot, pParsed);
    // ILCombine made a new list, so both parts are freed whether or not it succeeded.
    ILFree(root.pidlRoot);
    ILFree(pParsed);
    if (*ppidl == nullptr)
        return E_OUTOFMEMORY;
    if (ppszTail != nullptr && !tail.empty()) {
        // The components were collected from the end, so they are read backwards: "x.txt", "new"
        // gives "new/x.txt".
        std::string strTail;
        for (auto it = tail.rbegin(); it != tail.rend(); ++it)
            strTail += (strTail.empty() ? "" : "/") + *it;
        *ppszTail = NsTaskText(NsWide(strTail));
        // The finished list is taken back when the tail cannot be allocated; otherwise the caller
        // would see a parent folder with no sign that a part is missing.
        if (*ppszTail == nullptr && !strTail.empty()) {
            ILFree(*ppidl);
            *ppidl = nullptr;
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

HRESULT SysNamespacePathFromIdList(LPCITEMIDLIST pidl, LPCWSTR pszAppend, LPWSTR* ppszOut, BOOL bPlain)
{
    if (ppszOut == nullptr)
        return E_POINTER;
    *ppszOut = nullptr;
    if (pidl == nullptr)
        return E_INVALIDARG;
    std::u16string ws;
    size_t cRootItems = 0;
    // Registered namespaces are tried first, because their items may also have a plain path that
    // would otherwise win. A plain path is refused for them. The result is the virtual root, the
    // namespace's name, then the names of the items beyond its root.
    if (const SYSNAMESPACE* pNs = NsContaining(pidl, cRootItems); pNs != nullptr) {
        if (bPlain)
            return E_INVALIDARG;
        ws = std::u16string(kSysVirtualRoot) + u"\\" + NsWide(pNs->strName);
        const std::string strRest = NsNamesFrom(pidl, cRootItems);
        if (!strRest.empty())
            ws += u"\\" + NsWide(strRest);
        NsAppend(ws, pszAppend, u'\\');
        *ppszOut = NsTaskText(ws);
        return *ppszOut != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    // Byte 2 is the first byte after the item's size word and tells the kind of item. An empty
    // list has only its terminator, so it is given kind 0 without reading further.
    const BYTE bFirst = NsIsEmptyList(pidl) ? 0 : reinterpret_cast<const BYTE*>(pidl)[2];
    const bool bAlone = !NsIsEmptyList(pidl) && ILGetNext(pidl) == nullptr;
    std::string strPath;
    if (bAlone && (bFirst == kShItemComputer || bFirst == kShItemNetwork)) {
        if (bPlain)
            return E_INVALIDARG;
        // My Computer and the network have no file path when they stand alone. The text ends in a
        // separator, so NsAppend adds no second one.
        ws = std::u16string(kSysVirtualRoot) + u"\\" + (bFirst == kShItemComputer ? kComputerName : kNethoodName) + u"\\";
    } else if (!ShPathFromIdList(pidl, strPath)) {
        return E_INVALIDARG;
    } else if (bPlain) {
        ws = NsWide(strPath);
    } else {
        const std::u16string wsPath = NsWide(strPath);
        UINT cch = 0;
        // The first call asks for the size with its terminator, the second fills the buffer, and
        // the resize then drops the terminator. For a size of 20 the string ends up with 19
        // characters. A path without a virtual form is used as it is.
        if (FAILED(SysVirtualPathFromPath(wsPath.c_str(), nullptr, &cch)))
            ws = wsPath;
        else {
            ws.assign(cch, u'\0');
            if (FAILED(SysVirtualPathFromPath(wsPath.c_str(), ws.data(), &cch)))
                return E_FAIL;
            ws.resize(cch - 1);
        }
    }
    NsAppend(ws, pszAppend, bPlain ? u'/' : u'\\');
    *ppszOut = NsTaskText(ws);
    return *ppszOut != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Resolves a name that starts with a colon, with or without the virtual root before it. The
// built-in names are tested before the registry, so a key called ":MyComputer" cannot replace the
// built-in one. The caller owns the list in *ppidl.
HRESULT SysNamespaceRoot(LPCWSTR pszName, LPITEMIDLIST* ppidl, UINT* pcchConsumed)
{
    if (ppidl == nullptr)
        return E_POINTER;
    *ppidl = nullptr;
    if (pcchConsumed != nullptr)
        *pcchConsumed = 0;
    if (pszName == nullptr)
        return E_INVALIDARG;
    const std::u16string wsText = pszName;
    size_t iName = 0;
    if (NsStartsNoCase(wsText, kSysVirtualRoot) && wsText.size() > kSysVirtualRootLen + 1 &&
        NsIsSep(wsText[kSysVirtualRootLen]))
        iName = kSysVirtualRootLen + 1;
    if (iName >= wsText.size() || wsText[iName] != u':')
        return E_INVALIDARG;
    // The name runs up to the next separator. The count given back starts at the beginning of the
    // text, not of the name: ":MyComputer\etc" gives 11, and a virtual root in front adds its own
    // length and separator. It is set even if the name then proves unknown.
    size_t iEnd = iName;
    while (iEnd < wsText.size() && !NsIsSep(wsText[iEnd]))
        ++iEnd;
    const std::u16string wsName = wsText.substr(iName, iEnd - iName);
    if (pcchConsumed != nullptr)
        *pcchConsumed = UINT(iEnd);
    if (NsEqualNoCase(wsName, kComputerName))
        return SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, ppidl);
    if (NsEqualNoCase(wsName, kNethoodName))
        return SHGetSpecialFolderLocation(nullptr, CSIDL_NETWORK, ppidl);
    const std::string strName = NsUtf8(wsName);
    // Uses the same limit as the enumeration in NsLoad, here measured in UTF-8 bytes; a longer
    // name is reported as a missing key.
    if (strName.size() > kNsNameMax)
        return REGDB_E_KEYMISSING;
    const std::string strKey = std::string(std::strchr(kSysNamespacesKey, '\\') + 1) + "\\" + strName;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return REGDB_E_KEYMISSING;
    DWORD dwType = 0;
    std::string strData;
    // Location is read from the registry itself, not from the loaded table, so a change made since
    // the table was loaded takes effect here. A DWORD is a special folder's number; a text is
    // parsed from the desktop.
    const bool bHave = NsQueryValue(hKey, "Location", dwType, strData);
    RegCloseKey(hKey);
    if (bHave && dwType == REG_DWORD && strData.size() == sizeof(DWORD)) {
        DWORD dwCsidl = 0;
        std::memcpy(&dwCsidl, strData.data(), sizeof dwCsidl);
        return SHGetSpecialFolderLocation(nullptr, int(dwCsidl), ppidl);
    }
    if (!bHave || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return REGDB_E_INVALIDVALUE;
    IShellFolder* pDesktop = nullptr;
    HRESULT hr = SHGetDesktopFolder(&pDesktop);
    if (FAILED(hr))
        return hr;
    std::u16string wsLocation = NsWide(NsRegText(strData));
    hr = pDesktop->ParseDisplayName(nullptr, nullptr, wsLocation.data(), nullptr, ppidl, nullptr);
    pDesktop->Release();
    return hr;
}

// Loads the table on first use and hands out a reference to it. The lock covers the loading, not
// the caller's later reading, so neither the reference's entries nor pointers to them may be kept
// across SysNamespaceTableReset.
const std::vector<SYSNAMESPACE>& SysNamespaceTable()
{
    NSTABLE& t = NsTable();
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.bLoaded) {
        // Set even if the registry key turns out to be missing: an empty table is then kept and
        // not looked up again until a reset.
        t.bLoaded = true;
        NsLoad(t.entries);
    }
    return t.entries;
}

void SysNamespaceTableReset()
{
    NSTABLE& t = NsTable();
    std::lock_guard<std::mutex> guard(t.lock);
    t.entries.clear();
    t.bLoaded = false;
}

int SysOdmaAvailable(BOOL /*bFullCheck*/)
{
    // Makes sure the table is loaded before the lock is taken. The call must stay outside the
    // guarded part, since it takes the same mutex, which is not recursive.
    SysNamespaceTable();
    NSTABLE& t = NsTable();
    std::lock_guard<std::mutex> guard(t.lock);
    // As no document-management system is available, its namespace loses the shown flag; the entry
    // itself stays in the table.
    for (SYSNAMESPACE& ns : t.entries)
        if (NsEqualNoCase(NsWide(ns.strName), kOdmaName))
            ns.dwFlags &= ~kSysNsShown;
    return 0;
}

int SysBrowserControlInstalled() { return 0; }

// No mapped drives exist here, so the answer is 1 for every path and *ppszUnc is set to null,
// leaving the caller nothing to free.
DWORD SysUncFromMappedDrive(LPCWSTR /*pszPath*/, LPWSTR* ppszUnc)
{
    if (ppszUnc != nullptr)
        *ppszUnc = nullptr;
    return 1;
}

UINT SysConnectionMessage()
{
    // Registered once and then kept. The system gives the same number to every program that
    // registers the same text, which is how the sender and the receiver agree on it.
    static const UINT s_uMsg = RegisterWindowMessageA("OFNotifyConnectionLinkMessage");
    return s_uMsg;
}

UINT SysIdListSize(LPCITEMIDLIST pidl) { return ILGetSize(pidl); }
// This and SysIdListLast answer a pointer into the list they were given. It must not be freed, and
// it ends with that list.
LPITEMIDLIST SysIdListNext(LPCITEMIDLIST pidl) { return ILGetNext(pidl); }
LPITEMIDLIST SysIdListLast(LPCITEMIDLIST pidl) { return ILFindLastID(pidl); }

// Failure is thrown as an HRESULT value rather than returned as null, so a caller must catch that
// type. The new list is the caller's to free.
LPITEMIDLIST SysIdListConcat(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2)
{
    LPITEMIDLIST pidl = ILCombine(pidl1, pidl2);
    if (pidl == nullptr)
        throw static_cast<HRESULT>(E_OUTOFMEMORY);
    return pidl;
}

// Walks down from the desktop, binding one item at a time; an empty or null list gives the desktop
// folder itself. The caller must release the result.
IShellFolder* SysIdListFolder(LPCITEMIDLIST pidl)
{
    IShellFolder* pFolder = nullptr;
    if (FAILED(SHGetDesktopFolder(&pFolder)))
        return nullptr;
    for (LPCITEMIDLIST p = NsIsEmptyList(pidl) ? nullptr : pidl; p != nullptr; p = ILGetNext(p)) {
        // p points into the list and is followed by all deeper items, so the item is copied into a
        // list of its own before binding one level.
        LPITEMIDLIST pItem = NsFirstItem(p);
        IShellFolder* pNext = nullptr;
        const HRESULT hr = pItem != nullptr ? pFolder->BindToObject(pItem, nullptr, IID_IShellFolder,
                                                                   reinterpret_cast<void**>(&pNext))
                                            : E_OUTOFMEMORY;
        ILFree(pItem);
        // The parent is released before the result is tested, so the failing path leaves nothing
        // held.
        pFolder->Release();
        if (FAILED(hr))
            return nullptr;
        pFolder = pNext;
    }
    return pFolder;
}

// Compares level by level, each inside the folder the equal items so far lead to. A list that ends
// first sorts first, so a folder comes before its contents. If the desktop folder cannot be had,
// the answer is 0.
int SysIdListCompare(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2)
{
    IShellFolder* pFolder = nullptr;
    if (FAILED(SHGetDesktopFolder(&pFolder)))
        return 0;
    LPCITEMIDLIST p1 = NsIsEmptyList(pidl1) ? nullptr : pidl1;
    LPCITEMIDLIST p2 = NsIsEmptyList(pidl2) ? nullptr : pidl2;
    int nResult = 0;
    while (pFolder != nullptr) {
        if (p1 == nullptr || p2 == nullptr) {
            nResult = p1 == p2 ? 0 : (p1 == nullptr ? -1 : 1);
            break;
        }
        LPITEMIDLIST pItem1 = NsFirstItem(p1);
        LPITEMIDLIST pItem2 = NsFirstItem(p2);
        const HRESULT hr = (pItem1 != nullptr && pItem2 != nullptr) ? pFolder->CompareIDs(0, pItem1, pItem2) : E_OUTOFMEMORY;
        // CompareIDs puts its order in the low 16 bits as a signed number, so 0xFFFF must be read
        // as -1 and not as 65535. A failed comparison counts as -1.
        nResult = FAILED(hr) ? -1 : SHORT(USHORT(hr & 0xFFFF));
        // An equal level is bound into, so the next level compares inside its own folder.
        IShellFolder* pNext = nullptr;
        if (nResult == 0 && SUCCEEDED(hr) &&
            FAILED(pFolder->BindToObject(pItem1, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&pNext))))
            pNext = nullptr;
        ILFree(pItem1);
        ILFree(pItem2);
        pFolder->Release();
        pFolder = pNext;
        if (nResult != 0)
            break;
        p1 = ILGetNext(p1);
        p2 = ILGetNext(p2);
        if (pFolder == nullptr) {
            // A file cannot be bound into: only the lengths are left to order.
            nResult = p1 == p2 ? 0 : (p1 == nullptr ? -1 : (p2 == nullptr ? 1 : 0));
            break;
        }
    }
    // A folder is still held here only when one of the lists ran out at the top of the loop; the
    // other ways out have already released theirs and left null.
    if (pFolder != nullptr)
        pFolder->Release();
    return nResult;
}

// ---------------------------------------------------------------------------------------------
// Plain names and patterns

namespace {

constexpr HRESULT kQueryUnclosedQuote = QM_HR(0xC2DF0001);
constexpr HRESULT kQueryMisplaced = QM_HR(0xC2DF0002);

enum class QTOK { End, Quoted, Word, And, Compare };
enum class QCMP { Eq, Like, Lt, Le, Gt, Ge };

// text is filled for Quoted and Word, and cmp has a meaning only for Compare. A fresh token is
// End, which is what the lexer hands out when the text is used up.
struct QTOKEN {
    QTOK kind = QTOK::End;
    QCMP cmp = QCMP::Eq;
    std::u16string text;
};

// The attributes a query may test.
struct SYSQUERYATTR {
    const char16_t* pszName;
    int nType;                               // the broker's property type
    int nNumber;
};
// "Modified" and "Date" are two names for one attribute and share a number. QueryIsPlain looks
// only at whether a word is listed and whether its number is 1, the one for "Name".
constexpr SYSQUERYATTR kQueryAttrs[] = {
    {u"Name", 1, 1}, {u"Size", 2, 2}, {u"Type", 3, 3}, {u"Modified", 4, 4}, {u"Date", 4, 4},
    {u"Total", 2, 5}, {u"Free", 2, 6}, {u"Comment", 3, 7}, {u"Attributes", 5, 8},
};

// Splits a query into tokens, with room to hand one of them back. It keeps a view, so the text
// must outlive the lexer. For Size>="10" it gives the word Size, a Ge comparison and the quoted
// text 10.
class CQueryLexer {
public:
    explicit CQueryLexer(std::u16string_view text) : m_text(text) {}

    // The next token, or an error for an unclosed quote.
    HRESULT Next(QTOKEN& tok)
    {
        if (m_bPending) {
            m_bPending = false;
            tok = std::move(m_pending);
            return S_OK;
        }
        tok = QTOKEN{};
        while (m_i < m_text.size() && (m_text[m_i] == u' ' || m_text[m_i] == u'\t' || m_text[m_i] == u'\n' || m_text[m_i] == u'\r'))
            ++m_i;
        if (m_i >= m_text.size())
            return S_OK;
        const char16_t c = m_text[m_i++];
        switch (c) {
        case u'"': {
            // A quoted text runs to the next quote mark, with no way to escape one inside it. The
            // quotes are left out of the token.
            const size_t iEnd = m_text.find(u'"', m_i);
            if (iEnd == std::u16string_view::npos)
                return kQueryUnclosedQuote;
            tok.kind = QTOK::Quoted;
            tok.text = m_text.substr(m_i, iEnd - m_i);
            m_i = iEnd + 1;
            return S_OK;
        }
        case u'&': tok.kind = QTOK::And; return S_OK;
        case u'=':
            tok.kind = QTOK::Compare;
            // The sign may stand on either side of '=', so "=<" means the same as "<=" and "=>"
            // the same as ">=".
            tok.cmp = Take(u'<') ? QCMP::Le : (Take(u'>') ? QCMP::Ge : QCMP::Eq);
            return S_OK;
        case u'~': tok.kind = QTOK::Compare; tok.cmp = QCMP::Like; Take(u'='); return S_OK;
        case u'<': tok.kind = QTOK::Compare; tok.cmp = Take(u'=') ? QCMP::Le : QCMP::Lt; return S_OK;
        case u'>': tok.kind = QTOK::Compare; tok.cmp = Take(u'=') ? QCMP::Ge : QCMP::Gt; return S_OK;
        default: break;
        }
        // The first character was already consumed by the switch, hence the step back by one. The
        // word then runs to the next blank, quote or operator.
        const size_t iStart = m_i - 1;
        while (m_i < m_text.size() && std::u16string_view(u" \t\r\n\"&=~<>").find(m_text[m_i]) == std::u16string_view::npos)
            ++m_i;
        tok.kind = QTOK::Word;
        tok.text = m_text.substr(iStart, m_i - iStart);
        return S_OK;
    }

    // Hands the token out again on the next call.
    void PushBack(QTOKEN tok)
    {
        // There is room for one token: a second PushBack before the next call of Next would
        // replace the first.
        m_pending = std::move(tok);
        m_bPending = true;
    }

private:
    bool Take(char16_t c)
    {
        if (m_i < m_text.size() && m_text[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }

    std::u16string_view m_text;
    size_t m_i = 0;
    QTOKEN m_pending;
    bool m_bPending = false;
};

const SYSQUERYATTR* QueryAttr(const std::u16string& strWord)
{
    for (const SYSQUERYATTR& a : kQueryAttrs)
        if (NsEqualNoCase(strWord, a.pszName))
            return &a;
    return nullptr;
}

// Reads the query: 1 for a plain name (a standalone value, or a syntax error), 0 for a query.
int QueryIsPlain(std::u16string_view text)
{
    // Reached only for text with a quote mark and no wildcard. A lone "my file" in quotes is plain
    // (1), Name="a" is a query (0), and Name="a"& is plain again because a term is missing after
    // the '&'.
    CQueryLexer lex(text);
    QTOKEN tok;
    bool bExpectTerm = true;                 // a term may start here
    bool bAfterAnd = false;
    for (;;) {
        if (FAILED(lex.Next(tok)))
            return 1;                        // unclosed quote: a plain name
        if (tok.kind == QTOK::End)
            return bAfterAnd ? 1 : 0;        // read to its end: a query (unless it ended on "&")
        // After a complete Name term only '&' may follow, and it makes room for another term.
        if (!bExpectTerm) {
            if (tok.kind != QTOK::And)
                return 1;                    // misplaced token (kQueryMisplaced)
            bExpectTerm = true;
            bAfterAnd = true;
            continue;
        }
        switch (tok.kind) {
        case QTOK::Quoted:
            return 1;                        // a standalone value names one file
        case QTOK::Word: {
            QTOKEN cmp;
            if (FAILED(lex.Next(cmp)))
                return 1;
            const SYSQUERYATTR* pAttr = QueryAttr(tok.text);
            // The token after the word was read just to see whether it is a comparison. For foo
            // "bar" the quoted text is handed back, and the next turn finds it as a standalone
            // value and answers 1.
            if (cmp.kind != QTOK::Compare) {
                if (pAttr != nullptr)
                    return 1;                // an attribute without its comparison
                // An unknown word: go on with what follows it as the next value.
                lex.PushBack(std::move(cmp));
                continue;
            }
            if (pAttr == nullptr)
                continue;                    // an unknown attribute: skip to the next value
            // This settles the matter without reading on: Size>"5 answers 0 although its quote is
            // not closed. Only Name with '=' goes on to have its value checked.
            if (pAttr->nNumber != 1 || cmp.cmp != QCMP::Eq)
                return 0;
            // "Name =" and its value: the value names no file of its own.
            QTOKEN value;
            if (FAILED(lex.Next(value)))
                return 1;
            if (value.kind != QTOK::Quoted && value.kind != QTOK::Word)
                return 1;
            bExpectTerm = false;
            bAfterAnd = false;
            continue;
        }
        default:
            return 1;                        // misplaced token (kQueryMisplaced)
        }
    }
}

}  // namespace

// Wildcards decide first, and a text without a quote mark is plain without being parsed, so Size>5
// names a file while Size>"5" is a query. Null counts as plain.
int SysIsPlainFileName(LPCWSTR pszName)
{
    if (pszName == nullptr)
        return 1;
    const std::u16string_view text(pszName);
    if (text.find_first_of(u"?*") != std::u16string_view::npos)
        return 0;
    if (text.find(u'"') == std::u16string_view::npos)
        return 1;
    return QueryIsPlain(text);
}

// ---------------------------------------------------------------------------------------------
// Display names

CSysWideString::~CSysWideString()
{
    FreeWide();
    if (m_bOwnList)
        ILFree(m_pidl);
}

void CSysWideString::FreeWide()
{
    // A wide text may lie in the object's own inline buffer, which must not go to CoTaskMemFree.
    // Afterwards the object holds a null wide text, so a second call frees nothing.
    if (m_str.uType == kWide && m_str.pOleStr != nullptr && m_str.pOleStr != m_awchInline)
        CoTaskMemFree(m_str.pOleStr);
    m_str.uType = kWide;
    m_str.pOleStr = nullptr;
}

// Takes over the answer of a shell call: a wide pointer in str now belongs to this object and is
// freed by it. The old text and list go first, so pidl must not be the list this object owns.
BOOL CSysWideString::Set(const STRRET& str, LPCITEMIDLIST pidl, BOOL bOwnList)
{
    FreeWide();
    if (m_bOwnList)
        ILFree(m_pidl);
    m_pidl = nullptr;
    m_bOwnList = false;
    m_str = str;
    // Only an offset answer points into an item list; the other kinds carry their text themselves
    // and need no list.
    if (str.uType != kOffset)
        return TRUE;
    // Without bOwnList the list is only borrowed and must live as long as the text may be read
    // from it. With it, a clone is kept and the caller may free its own.
    if (!bOwnList) {
        m_pidl = const_cast<LPITEMIDLIST>(pidl);
        return TRUE;
    }
    m_pidl = ILClone(pidl);
    m_bOwnList = m_pidl != nullptr;
    if (m_pidl == nullptr) {
        m_str.uType = kWide;
        m_str.pOleStr = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Converts the text in place and keeps the result, so later calls return the same pointer. The
// pointer belongs to the object and is good until the next Set, GetAnsi or destruction. If memory
// runs out, the stored form stays as it was.
LPCWSTR CSysWideString::GetWide()
{
    if (m_str.uType == kWide)
        return m_str.pOleStr;
    std::string strText;
    if (m_str.uType == kOffset)
        strText = m_pidl != nullptr ? reinterpret_cast<const char*>(m_pidl) + m_str.uOffset : "";
    else
        strText.assign(m_str.cStr, strnlen(m_str.cStr, sizeof m_str.cStr));
    // The text was copied out first because the narrow buffer and the wide pointer share storage
    // in STRRET; writing pOleStr overwrites the start of cStr.
    const std::u16string ws = NsWide(strText);
    const size_t cb = (ws.size() + 1) * sizeof(WCHAR);
    LPWSTR pwsz = cb <= sizeof m_awchInline ? m_awchInline : static_cast<LPWSTR>(CoTaskMemAlloc(cb));
    if (pwsz == nullptr)
        return nullptr;
    std::memcpy(pwsz, ws.c_str(), cb);
    m_str.uType = kWide;
    m_str.pOleStr = pwsz;
    return pwsz;
}

LPCSTR CSysWideString::GetAnsi()
{
    if (m_str.uType == kOffset)
        return m_pidl != nullptr ? reinterpret_cast<const char*>(m_pidl) + m_str.uOffset : "";
    if (m_str.uType == kAnsi)
        return m_str.cStr;
    LPWSTR pwsz = m_str.pOleStr;
    std::string str = pwsz != nullptr ? PlatUtf16ToUtf8(pwsz, ComWideLen(pwsz)) : std::string();
    // Cut to the inline buffer, never inside a character.
    if (str.size() >= sizeof m_str.cStr) {
        // Steps back while the byte at the cut is a UTF-8 continuation byte. With a 260-byte
        // buffer cb starts at 259; if a two-byte character fills bytes 258 and 259, cb goes to 258
        // and the whole character is dropped.
        size_t cb = sizeof m_str.cStr - 1;
        while (cb > 0 && (static_cast<unsigned char>(str[cb]) & 0xC0) == 0x80)
            --cb;
        str.resize(cb);
    }
    if (pwsz != nullptr && pwsz != m_awchInline) {
        // The text is wiped before it goes back to the allocator.
        std::memset(pwsz, 0x01, ComWideLen(pwsz) * sizeof(WCHAR));
        CoTaskMemFree(pwsz);
    }
    // From here on the narrow copy is the only one: a later GetWide converts from it, so a text
    // that was cut stays cut.
    m_str.uType = kAnsi;
    std::memcpy(m_str.cStr, str.c_str(), str.size() + 1);
    return m_str.cStr;
}

LPWSTR CSysWideString::Detach()
{
    LPCWSTR pwsz = GetWide();
    if (pwsz == nullptr)
        return nullptr;
    // The caller must be able to free the result with CoTaskMemFree, so a text in the inline
    // buffer is copied to task memory, while a heap text is handed over as it is. If the copy
    // fails, the object keeps its text.
    LPWSTR pOut = pwsz == m_awchInline ? ComTaskStrDup(pwsz) : const_cast<LPWSTR>(pwsz);
    if (pOut == nullptr)
        return nullptr;
    // The pointer is cleared without being freed, because the text now belongs to the caller.
    m_str.uType = kWide;
    m_str.pOleStr = nullptr;
    return pOut;
}

namespace {

// The folder holding the item a path names and the item's own one-item list (null for the
// desktop itself, whose folder is the answer).
HRESULT NsResolveItem(LPCWSTR pszPath, LPITEMIDLIST& pidlAbs, IShellFolder*& pFolder, LPITEMIDLIST& pidlChild)
{
    pFolder = nullptr;
    pidlChild = nullptr;
    LPWSTR pszTail = nullptr;
    HRESULT hr = SysIdListFromPath(pszPath, &pidlAbs, &pszTail);
    if (FAILED(hr))
        return hr;
    // A tail means the last part is a pattern or does not exist. These callers need the exact
    // item, so the parent folder found instead is dropped and the path counts as not found.
    if (pszTail != nullptr) {
        CoTaskMemFree(pszTail);
        ILFree(pidlAbs);
        pidlAbs = nullptr;
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    if (NsIsEmptyList(pidlAbs)) {
        hr = SHGetDesktopFolder(&pFolder);
        pidlChild = ILCombine(nullptr, nullptr);
        return FAILED(hr) ? hr : (pidlChild != nullptr ? S_OK : E_OUTOFMEMORY);
    }
    // The parent is the list without its last item. For a single item that is an empty list, for
    // which SysIdListFolder gives the desktop folder.
    LPITEMIDLIST pParent = NsPrefix(pidlAbs, NsItemCount(pidlAbs) - 1);
    pidlChild = ILClone(ILFindLastID(pidlAbs));
    pFolder = pParent != nullptr ? SysIdListFolder(pParent) : nullptr;
    ILFree(pParent);
    if (pFolder == nullptr || pidlChild == nullptr) {
        if (pFolder != nullptr)
            pFolder->Release();
        ILFree(pidlChild);
        ILFree(pidlAbs);
        pFolder = nullptr;
        pidlChild = nullptr;
        pidlAbs = nullptr;
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace

HRESULT SysNamespaceGetDisplayName(LPCWSTR pszPath, DWORD dwFlags, CSysWideString* pName)
{
    if (pName == nullptr)
        return E_POINTER;
    LPITEMIDLIST pidlAbs = nullptr;
    IShellFolder* pFolder = nullptr;
    LPITEMIDLIST pidlChild = nullptr;
    HRESULT hr = NsResolveItem(pszPath, pidlAbs, pFolder, pidlChild);
    if (FAILED(hr))
        return hr;
    STRRET str{};
    hr = pFolder->GetDisplayNameOf(pidlChild, dwFlags, &str);
    // The name may be an offset into pidlChild, which is freed just below, so Set is told to keep
    // a clone of it.
    if (SUCCEEDED(hr) && !pName->Set(str, pidlChild, TRUE))
        hr = E_OUTOFMEMORY;
    pFolder->Release();
    ILFree(pidlChild);
    ILFree(pidlAbs);
    return hr;
}

HRESULT SysNamespaceSetName(HWND hWnd, LPCWSTR pszPath, LPCWSTR pszNewName, DWORD dwFlags, LPITEMIDLIST* ppidlNew)
{
    if (ppidlNew != nullptr)
        *ppidlNew = nullptr;
    LPITEMIDLIST pidlAbs = nullptr;
    IShellFolder* pFolder = nullptr;
    LPITEMIDLIST pidlChild = nullptr;
    HRESULT hr = NsResolveItem(pszPath, pidlAbs, pFolder, pidlChild);
    if (FAILED(hr))
        return hr;
    LPITEMIDLIST pidlNewChild = nullptr;
    // The new item list is asked for only if the caller wants it. It comes back relative to the
    // folder, so the parent's items are put in front of it below.
    hr = pFolder->SetNameOf(hWnd, pidlChild, pszNewName, dwFlags, ppidlNew != nullptr ? &pidlNewChild : nullptr);
    if (SUCCEEDED(hr) && ppidlNew != nullptr) {
        LPITEMIDLIST pParent = NsPrefix(pidlAbs, NsItemCount(pidlAbs) - 1);
        *ppidlNew = pParent != nullptr ? ILCombine(pParent, pidlNewChild) : nullptr;
        ILFree(pParent);
        // The rename has already been made at this point; the error tells only that the new list
        // could not be built.
        if (*ppidlNew == nullptr)
            hr = E_OUTOFMEMORY;
    }
    ILFree(pidlNewChild);
    pFolder->Release();
    ILFree(pidlChild);
    ILFree(pidlAbs);
    return hr;
}
