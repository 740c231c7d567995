// pathtokens.cpp: path tokens, the registry tree copy and the file migration that seed a
// user's settings and files from the machine's at start-up.
#include "core/pathtokens.h"

#include "core/folders.h"
#include "platform/path.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cctype>
#include <vector>

const SYSPATHTOKEN g_sysPathTokens[kSysPathTokenCount] = {
    {"$ADMINTOOLS$", 48},
    {"$ALTSTARTUP$", 29},
    {"$APPDATA$", 26},
    {"$COMMON_ADMINTOOLS$", 47},
    {"$COMMON_ALTSTARTUP$", 30},
    {"$COMMON_APPDATA$", 35},
    {"$COMMON_DESKTOPDIRECTORY$", 25},
    {"$COMMON_DOCUMENTS$", 46},
    {"$COMMON_FAVORITES$", 31},
    {"$COMMON_PROGRAMS$", 23},
    {"$COMMON_STARTMENU$", 22},
    {"$COMMON_STARTUP$", 24},
    {"$COOKIES$", 33},
    {"$DESKTOP$", 0},
    {"$DESKTOPDIRECTORY$", 16},
    {"$DRIVES$", 17},
    {"$FAVORITES$", 6},
    {"$FONTS$", 20},
    {"$HISTORY$", 34},
    {"$LOCAL_APPDATA$", 28},
    {"$MYPICTURES$", 39},
    {"$NETHOOD$", 19},
    {"$NETWORK$", 18},
    {"$PERSONAL$", 5},
    {"$PRINTERS$", 4},
    {"$PRINTHOOD$", 27},
    {"$PROGRAMS$", 2},
    {"$PROGRAM_FILES$", 38},
    {"$PROGRAM_FILES_COMMON$", 43},
    {"$RECENT$", 8},
    {"$SENDTO$", 9},
    {"$STARTMENU$", 11},
    {"$STARTUP$", 7},
    {"$SYSTEM$", 37},
    {"$TEMPLATES$", 21},
    {"$WINDOWS$", 36},
};

namespace {

const char kMachineBranch[] = "HKEY_LOCAL_MACHINE\\Software\\Tavix\\Quillmark\\10";
const char kUserBranch[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10";
constexpr size_t kMinTokenData = 6;   // shorter data cannot hold a token

std::string ToUpper(std::string s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Every occurrence of strFind replaced, left to right; an empty strFind replaces nothing.
std::string ReplaceAll(const std::string& str, const std::string& strFind, const std::string& strWith)
{
    if (strFind.empty())
        return str;
    std::string strOut;
    size_t i = 0;
    for (size_t iHit = str.find(strFind); iHit != std::string::npos; iHit = str.find(strFind, i)) {
        strOut.append(str, i, iHit - i);
        strOut += strWith;
        i = iHit + strFind.size();
    }
    strOut.append(str, i, std::string::npos);
    return strOut;
}

// The bytes of a value as text, up to its first zero byte or its end.
std::string TextOf(const std::vector<BYTE>& data)
{
    const auto itZero = std::find(data.begin(), data.end(), BYTE(0));
    return std::string(data.begin(), itZero);
}

// A text value of an open key (up to its first zero byte); empty when missing.
std::string ReadText(HKEY hKey, const char* pszName)
{
    DWORD cb = 0;
    if (RegQueryValueExA(hKey, pszName, nullptr, nullptr, nullptr, &cb) != ERROR_SUCCESS)
        return std::string();
    std::vector<BYTE> data(cb);
    if (RegQueryValueExA(hKey, pszName, nullptr, nullptr, data.data(), &cb) != ERROR_SUCCESS)
        return std::string();
    data.resize(cb);
    return TextOf(data);
}

// The root and sub-key of a registry path text; null root when the text is unusable (no root
// name before the first backslash, or nothing after it).
HKEY SplitUsable(const std::string& strPath, std::string& strSubKey)
{
    const size_t iSep = strPath.find('\\');
    if (iSep == std::string::npos)
        return nullptr;
    const HKEY hRoot = SysRegRootFromName(strPath.substr(0, iSep));
    strSubKey = strPath.substr(iSep + 1);
    if (hRoot == nullptr || strSubKey.empty())
        return nullptr;
    return hRoot;
}

// The sub-key names of an open key, in enumeration order.
std::vector<std::string> SubKeyNames(HKEY hKey)
{
    std::vector<std::string> names;
    DWORD cSubKeys = 0;
    DWORD cchMax = 0;
    if (RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, &cSubKeys, &cchMax, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return names;
    std::vector<char> name(size_t(cchMax) + 1);
    for (DWORD i = 0; i < cSubKeys; ++i) {
        DWORD cch = DWORD(name.size());
        if (RegEnumKeyExA(hKey, i, name.data(), &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), cch);
    }
    return names;
}

// One value of an open key as read by enumeration.
struct REGVALUE {
    std::string strName;
    DWORD dwType = 0;
    std::vector<BYTE> data;
};

std::vector<REGVALUE> ValuesOf(HKEY hKey)
{
    std::vector<REGVALUE> values;
    DWORD cValues = 0;
    DWORD cchMaxName = 0;
    DWORD cbMaxData = 0;
    if (RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &cValues, &cchMaxName,
                         &cbMaxData, nullptr, nullptr) != ERROR_SUCCESS)
        return values;
    std::vector<char> name(size_t(cchMaxName) + 1);
    std::vector<BYTE> data(size_t(cbMaxData) + 1);
    for (DWORD i = 0; i < cValues; ++i) {
        DWORD cch = DWORD(name.size());
        DWORD cb = DWORD(data.size());
        REGVALUE value;
        if (RegEnumValueA(hKey, i, name.data(), &cch, nullptr, &value.dwType, data.data(), &cb) != ERROR_SUCCESS)
            continue;
        value.strName.assign(name.data(), cch);
        value.data.assign(data.begin(), data.begin() + cb);
        values.push_back(std::move(value));
    }
    return values;
}

// True when a file name from the registry stays inside the folder it is joined to.
bool StaysInside(const std::string& strName)
{
    if (strName.empty())
        return false;
    size_t iPart = 0;
    for (size_t i = 0; i <= strName.size(); ++i) {
        if (i < strName.size() && !PathIsSep(strName[i]))
            continue;
        if (strName.compare(iPart, i - iPart, "..") == 0 && i - iPart == 2)
            return false;
        iPart = i + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> SysExpandPathTokens(const std::string& strText)
{
    std::string str = strText;
    bool bChanged = false;

    // The machine's own choices come first.
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSysPathTokensKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        for (const SYSPATHTOKEN& row : g_sysPathTokens) {
            if (str.find(row.pszToken) == std::string::npos)
                continue;
            const std::string strValue = SysTrim(ReadText(hKey, row.pszToken));
            if (strValue.empty())
                continue;
            str = ReplaceAll(str, row.pszToken, strValue);
            bChanged = true;
        }
        RegCloseKey(hKey);
    }

    // Then the folders, worked out once and only when a token is still there.
    std::optional<SYSFOLDERCACHE> cache;
    for (const SYSPATHTOKEN& row : g_sysPathTokens) {
        if (str.find(row.pszToken) == std::string::npos)
            continue;
        if (!cache) {
            cache.emplace();
            SysFolderCacheBuild(*cache);
        }
        const std::string strFolder = SysFolderForId(*cache, row.nFolderId);
        if (strFolder.empty())
            continue;
        str = ReplaceAll(str, row.pszToken, strFolder);
        bChanged = true;
    }
    if (!bChanged)
        return std::nullopt;
    return str;
}

DWORD SysRegCopyTree(const std::string& strSource, const std::string& strDest, BOOL bRecurse, BOOL bCreateFolders,
                     BOOL bOverwrite)
{
    const std::string strSrc = SysTrim(strSource);
    const std::string strDst = SysTrim(strDest);
    DWORD dwFlags = 0;
    // A destination inside the source would be copied into itself without end; one the source
    // text contains is refused as well.
    const std::string strSrcUp = ToUpper(strSrc);
    const std::string strDstUp = ToUpper(strDst);
    if (strSrcUp.find(strDstUp) != std::string::npos)
        dwFlags |= kSysCopyBadDest;
    const std::string strSrcKey = SysRegJoin(strSrcUp, "");
    const std::string strDstKey = SysRegJoin(strDstUp, "");
    if (strDstKey == strSrcKey || strDstKey.rfind(strSrcKey + '\\', 0) == 0)
        dwFlags |= kSysCopyBadDest;
    std::string strSrcSub;
    std::string strDstSub;
    const HKEY hSrcRoot = SplitUsable(strSrc, strSrcSub);
    const HKEY hDstRoot = SplitUsable(strDst, strDstSub);
    if (hSrcRoot == nullptr)
        dwFlags |= kSysCopyBadSource;
    if (hDstRoot == nullptr)
        dwFlags |= kSysCopyBadDest;
    if (dwFlags != 0)
        return dwFlags;

    HKEY hSrc = nullptr;
    if (RegOpenKeyExA(hSrcRoot, strSrcSub.c_str(), 0, KEY_READ, &hSrc) != ERROR_SUCCESS)
        return kSysCopySourceFailed;
    HKEY hDst = nullptr;
    if (RegCreateKeyExA(hDstRoot, strDstSub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                        nullptr, &hDst, nullptr) != ERROR_SUCCESS) {
        RegCloseKey(hSrc);
        return kSysCopyDestFailed;
    }

    for (const REGVALUE& value : ValuesOf(hSrc)) {
        // A destination value that holds something is the user's, unless overwriting.
        BYTE probe[2] = {};
        DWORD cbDst = sizeof(probe);
        const LONG lDst = RegQueryValueExA(hDst, value.strName.c_str(), nullptr, nullptr, probe, &cbDst);
        const bool bEmpty = lDst == ERROR_FILE_NOT_FOUND ||
                            (lDst == ERROR_SUCCESS && (cbDst == 0 || (cbDst == 1 && probe[0] == 0)));
        if (!bEmpty && !bOverwrite)
            continue;

        const bool bTextType = value.dwType == REG_NONE || value.dwType == REG_SZ || value.dwType == REG_EXPAND_SZ ||
                               value.dwType == REG_BINARY || value.dwType == REG_MULTI_SZ;
        std::optional<std::string> expanded;
        if (bTextType && value.data.size() >= kMinTokenData)
            expanded = SysExpandPathTokens(TextOf(value.data));
        if (!expanded) {
            RegSetValueExA(hDst, value.strName.c_str(), 0, value.dwType, value.data.data(),
                           DWORD(value.data.size()));
            continue;
        }
        // The expanded first text with its terminator, then whatever followed the first zero
        // byte (the further texts of a multi-text value, the rest of binary data) unchanged.
        std::vector<BYTE> data(expanded->begin(), expanded->end());
        data.push_back(0);
        const auto itZero = std::find(value.data.begin(), value.data.end(), BYTE(0));
        if (itZero != value.data.end())
            data.insert(data.end(), itZero + 1, value.data.end());
        RegSetValueExA(hDst, value.strName.c_str(), 0, value.dwType, data.data(), DWORD(data.size()));
        if (bCreateFolders && !SysMakeFolderTree(*expanded))
            dwFlags |= kSysCopyFolderFailed;
    }

    if (bRecurse) {
        for (const std::string& strName : SubKeyNames(hSrc))
            dwFlags |= SysRegCopyTree(SysRegJoin(strSrc, strName), SysRegJoin(strDst, strName), bRecurse,
                                      bCreateFolders, bOverwrite);
    }
    RegCloseKey(hDst);
    RegCloseKey(hSrc);
    return dwFlags;
}

DWORD SysMigrateFiles(const std::string& strKeyPath, BOOL bRecurse, BOOL bOverwrite)
{
    const std::string strPath = SysTrim(strKeyPath);
    std::string strSub;
    const HKEY hRoot = SplitUsable(strPath, strSub);
    if (hRoot == nullptr)
        return kSysCopyBadSource;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(hRoot, strSub.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return kSysCopySourceFailed;

    DWORD dwFlags = 0;
    std::string strSource = ReadText(hKey, "SOURCEPATH");
    std::string strDest = ReadText(hKey, "DESTINATIONPATH");
    if (strSource.empty() || strDest.empty()) {
        dwFlags = kSysMigrateNoFolders;
    } else {
        if (auto expanded = SysExpandPathTokens(strSource))
            strSource = *expanded;
        if (auto expanded = SysExpandPathTokens(strDest))
            strDest = *expanded;
        if (SysClassifyFolder(strSource) != kSysFolderIsDir || !SysFolderUsable(strDest))
            dwFlags = kSysMigrateNoFolders;
    }

    if (dwFlags == 0) {
        for (const REGVALUE& value : ValuesOf(hKey)) {
            if (value.strName.find("FILE_") == std::string::npos)
                continue;
            const std::string strName = TextOf(value.data);
            // A name that climbs out of its folder is not copied anywhere.
            if (!StaysInside(strName)) {
                dwFlags |= kSysMigrateCopyFailed;
                continue;
            }
            const std::string strFrom = SysPathJoin(strSource, strName);
            if (!SysFileExists(strFrom)) {
                dwFlags |= kSysMigrateNoSource;
                continue;
            }
            const std::string strTo = SysPathJoin(strDest, strName);
            if (SysFileExists(strTo) && !bOverwrite)
                continue;
            if (!SysCopyFileTo(strFrom, strTo))
                dwFlags |= kSysMigrateCopyFailed;
        }
    }

    if (bRecurse) {
        for (const std::string& strName : SubKeyNames(hKey))
            dwFlags |= SysMigrateFiles(SysRegJoin(strPath, strName), bRecurse, bOverwrite);
    }
    RegCloseKey(hKey);
    return dwFlags;
}

void SysSeedUserSettings(BOOL bOverwrite)
{
    struct TREE {
        const char* pszName;
        BOOL bCreateFolders;
    };
    static const TREE kTrees[] = {{"Location of Files", TRUE}, {"SGML", FALSE}, {"Third Party", TRUE}};
    for (const TREE& tree : kTrees)
        (void)SysRegCopyTree(SysRegJoin(kMachineBranch, tree.pszName), SysRegJoin(kUserBranch, tree.pszName),
                             /*bRecurse=*/TRUE, tree.bCreateFolders, bOverwrite);
    (void)SysMigrateFiles(SysRegJoin(kMachineBranch, "FileMigration"), /*bRecurse=*/TRUE, bOverwrite);
}
