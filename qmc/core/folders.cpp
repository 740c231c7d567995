// folders.cpp: path and folder operations for seeding a user's settings, the registry path
// helpers, and where each shell folder id lives on this system.
#include "core/folders.h"

#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/filedirs.h"
#include "platform/win/fileops.h"
#include "platform/win/filefind.h"
#include "platform/win/filehandle.h"
#include "platform/win/filestat.h"
#include "platform/win/handles.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

namespace {

// Works on paths as text, probes the disk, and answers which folder a shell folder id stands for.
// The disk helpers rest on the text helpers: SysFolderUsable and SysCopyFileTo create folders
// through SysMakeFolderTree, which climbs the path with SysPathParent. For the ids,
// SysFolderCacheBuild runs first, since an unfilled record leaves an id such as 5 empty;
// SysFolderForId then reads the record and falls back to MappedFolder, which works from the
// environment, user-dirs.dirs and the program's location. The random source and the build counter
// are shared by the whole process.
constexpr int kUniqueTries = 100;
constexpr int kUniqueRange = 32768;     // numbers 0 to 32767: five digits
// The most bytes of value data asked for; the buffer is one byte longer, to leave room for the
// terminator.
constexpr DWORD kValuePathBuffer = 255;

// Null selects DefaultRandom. SysUniqueFileName looks at this on each call, so a change takes
// effect with the next name.
SYSRANDOMPROC g_pfnRandom = nullptr;
int g_nCacheBuilds = 0;

int DefaultRandom()
{
    // Seeded once, on the first call; later calls continue the same sequence. The generator yields
    // 32 bits, and 32768 divides 2^32 evenly, so the remainder favours no number.
    static std::mt19937 s_gen{std::random_device{}()};
    return static_cast<int>(s_gen() % kUniqueRange);
}

// The cast matters: a char above 0x7F may be negative, and std::isspace is undefined for negative
// values other than EOF.
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

std::string ToUpper(std::string s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// One trailing separator off, the root kept whole.
std::string WithoutTrailingSep(std::string str)
{
    // The length test is what keeps "/" whole: "/a/" becomes "/a", while the single character "/"
    // stays.
    if (str.size() > 1 && PathIsSep(str.back()))
        str.pop_back();
    return str;
}

std::string EnvOrEmpty(const char* pszName)
{
    // getenv answers null for an unset variable, and a std::string must not be built from null.
    // Callers therefore see unset and empty as the same thing.
    const char* psz = std::getenv(pszName);
    return psz != nullptr ? std::string(psz) : std::string();
}

// The user's home for the folders below. With QUILLMARK_HOME set it is a folder inside it, so
// nothing here reaches the real user's files.
std::string HomeBase()
{
    const std::string strTest = EnvOrEmpty("QUILLMARK_HOME");
    if (!strTest.empty())
        return PathJoin(strTest, "home");
    return EnvOrEmpty("HOME");
}

bool UnderTestHome() { return !EnvOrEmpty("QUILLMARK_HOME").empty(); }

// An XDG base folder: the variable when it holds an absolute path, else the usual place below
// the home.
std::string XdgBase(const char* pszVar, const char* pszBelowHome, const char* pszBelowThat = nullptr)
{
    // Under the test home the variable is ignored, because an absolute XDG path would lead out of
    // that folder and back to the real user's files.
    const std::string strVar = UnderTestHome() ? std::string() : EnvOrEmpty(pszVar);
    if (!strVar.empty() && PathIsAbsolute(strVar))
        return strVar;
    // Without a home the answer is empty rather than a path relative to the current folder;
    // callers have to test for that.
    const std::string strHome = HomeBase();
    if (strHome.empty())
        return std::string();
    const std::string strBase = PathJoin(strHome, pszBelowHome);
    return pszBelowThat != nullptr ? PathJoin(strBase, pszBelowThat) : strBase;
}

// One of the XDG user folders: the line XDG_<NAME>_DIR="..." of user-dirs.dirs in the
// configuration home ($HOME may begin the value), else the usual name below the home.
std::string XdgUserDir(const char* pszKey, const char* pszDefault)
{
    const std::string strHome = HomeBase();
    if (strHome.empty())
        return std::string();
    // A file that does not open leaves the stream failed, so the loop below is skipped and the
    // usual name is used.
    std::ifstream in(PathJoin(XdgBase("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs"));
    const std::string strPrefix = std::string(pszKey) + "=\"";
    std::string strLine;
    while (in && std::getline(in, strLine)) {
        strLine = SysTrim(strLine);
        // The length test keeps a line that is just the prefix from passing: its last character is
        // the opening quote, not a closing one, and the length passed to substr below would wrap
        // around.
        if (strLine.rfind(strPrefix, 0) != 0 || strLine.size() < strPrefix.size() + 1 || strLine.back() != '"')
            continue;
        std::string strValue = strLine.substr(strPrefix.size(), strLine.size() - strPrefix.size() - 1);
        // Only a leading $HOME is expanded. With the home /home/u, the value $HOME/Docs loses its
        // five characters and becomes /home/u/Docs.
        if (strValue.rfind("$HOME", 0) == 0)
            strValue = strHome + strValue.substr(5);
        // A value that is still relative is passed over and the scan goes on, so the first
        // matching line with an absolute path wins.
        if (PathIsAbsolute(strValue))
            return SysPathNormalize(strValue);
    }
    return PathJoin(strHome, pszDefault);
}

// The installation's folder: the one above the folder that holds the running program.
std::string InstallPrefix()
{
    char szProgram[4096] = {};
    const DWORD cch = GetModuleFileNameA(nullptr, szProgram, sizeof(szProgram));
    // A length equal to the buffer's size means the path was cut, and the parent of a cut path
    // could be a wrong folder, so that counts as failure too.
    if (cch == 0 || cch >= sizeof(szProgram))
        return std::string();
    return PathParent(PathParent(szProgram));
}

// The folder an id maps to when no cache field answers it; empty for the shell folders that
// have no counterpart here.
std::string MappedFolder(int nId)
{
    switch (nId) {
    case 0:    // desktop
    case 16:   // the user's desktop folder
    case 25:   // all users' desktop folder
        return XdgUserDir("XDG_DESKTOP_DIR", "Desktop");
    case 21:   // templates
        return XdgUserDir("XDG_TEMPLATES_DIR", "Templates");
    case 26:   // application data that follows the user
        return XdgBase("XDG_CONFIG_HOME", ".config");
    case 28:   // application data kept on this machine
        return XdgBase("XDG_CACHE_HOME", ".cache");
    case 35:   // application data of all users
        return XdgBase("XDG_DATA_HOME", ".local", "share");
    case 38:   // program files
        return InstallPrefix();
    case 43: { // program files shared between programs
        const std::string strPrefix = InstallPrefix();
        // An unknown prefix is passed on as empty, so the caller sees "no folder" instead of a
        // path built on nothing.
        return strPrefix.empty() ? strPrefix : PathJoin(strPrefix, "share");
    }
    default:
        return std::string();
    }
}

} // namespace

// Two indexes close in from both ends. In a text of white space alone the first reaches the end,
// the second loop does not run, and the result is empty.
std::string SysTrim(const std::string& str)
{
    size_t iBegin = 0;
    size_t iEnd = str.size();
    while (iBegin < iEnd && IsSpace(str[iBegin]))
        ++iBegin;
    while (iEnd > iBegin && IsSpace(str[iEnd - 1]))
        --iEnd;
    return str.substr(iBegin, iEnd - iBegin);
}

std::string SysPathNormalize(const std::string& strPath)
{
    // One pass: a separator that follows a kept separator of the same pair is dropped, but the
    // scan goes on after the pair, so "///" keeps two.
    std::string str;
    for (size_t i = 0; i < strPath.size(); ++i) {
        str += strPath[i];
        if (PathIsSep(strPath[i]) && i + 1 < strPath.size() && PathIsSep(strPath[i + 1]))
            ++i;
    }
    // The separator comes off before the trim, so in "/a/ " the final blank shields the slash and
    // the result is "/a/". SysPathJoin trims its parts beforehand.
    return SysTrim(WithoutTrailingSep(str));
}

std::string SysPathJoin(const std::string& strFirst, const std::string& strSecond)
{
    const std::string strA = SysTrim(strFirst);
    const std::string strB = SysTrim(strSecond);
    // Without this case an empty first part would put a separator in front and turn the relative
    // "b" into the absolute "/b".
    if (strA.empty())
        return SysPathNormalize(strB);
    // A separator is added even when strA already ends in one; normalising folds the pair, so
    // "/a/" and "b" pass through "/a//b" to "/a/b".
    return SysPathNormalize(strA + kPathSep + strB);
}

// Scans back from the end: "/a/b" gives "/a", "/a/" gives "/a", and "/a" gives an empty text. That
// empty text is what ends the climb in SysMakeFolderTree.
std::string SysPathParent(const std::string& strPath)
{
    for (size_t i = strPath.size(); i > 0; --i) {
        if (PathIsSep(strPath[i - 1]))
            return strPath.substr(0, i - 1);
    }
    return std::string();
}

std::string SysPathRoot(const std::string& strPath)
{
    const std::string str = WithoutTrailingSep(SysTrim(strPath));
    if (!str.empty() && PathIsSep(str[0]))
        return std::string(1, kPathSep);
    return std::string();
}

bool SysDirExists(const std::string& strPath)
{
    // A relative path answers false here whatever the disk holds, because it has no root.
    // SysFileExists has no such condition.
    if (strPath.empty() || SysPathRoot(strPath).empty())
        return false;
    const DWORD dwAttr = GetFileAttributesA(WithoutTrailingSep(strPath).c_str());
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool SysFileExists(const std::string& strName)
{
    if (strName.empty())
        return false;
    const DWORD dwAttr = GetFileAttributesA(strName.c_str());
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Tests run from the root down to the path, and the first one that fails decides the code. The
// disk is only read, nothing is created.
int SysClassifyFolder(const std::string& strPath)
{
    if (strPath.empty())
        return kSysFolderEmpty;
    const std::string strRoot = SysPathRoot(strPath);
    if (strRoot.empty() || !SysDirExists(strRoot))
        return kSysFolderBadRoot;
    WIN32_FIND_DATAA fd{};
    HANDLE hFind = FindFirstFileA(PathJoin(strRoot, "*.*").c_str(), &fd);
    // Access denied is the one failure that ends the check here; after any other failed listing,
    // the path itself is still looked up. The error is read at once, before another call can
    // replace it.
    if (hFind == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        return kSysFolderRootLocked;
    if (hFind != INVALID_HANDLE_VALUE)
        FindClose(hFind);
    const std::string strBare = WithoutTrailingSep(strPath);
    // The root is answered here, before the lookup by name below, since it has no entry of its own
    // in a parent folder to be found.
    if (ToUpper(strBare) == ToUpper(strRoot))
        return kSysFolderIsDir;
    hFind = FindFirstFileA(strBare.c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_ACCESS_DENIED ? kSysFolderLocked : kSysFolderMissing;
    FindClose(hFind);
    // A plain file at this path counts as missing, not as a code of its own.
    return (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? kSysFolderIsDir : kSysFolderMissing;
}

void SysSetRandomForTest(SYSRANDOMPROC pfnRandom) { g_pfnRandom = pfnRandom; }

std::string SysUniqueFileName(const std::string& strFolder)
{
    const SYSRANDOMPROC pfnRandom = g_pfnRandom != nullptr ? g_pfnRandom : DefaultRandom;
    for (int i = 0; i < kUniqueTries; ++i) {
        char szNumber[16];
        // Padding to five digits gives names of equal length: 42 becomes "00042".
        std::snprintf(szNumber, sizeof(szNumber), "%05d", pfnRandom() % kUniqueRange);
        const std::string strName = SysPathJoin(strFolder, szNumber);
        // Anything that has attributes, a folder as much as a file, makes the name taken. The name
        // is not reserved, so the caller has to create the file itself.
        if (GetFileAttributesA(strName.c_str()) == INVALID_FILE_ATTRIBUTES)
            return strName;
    }
    return std::string();
}

// Recursion reaches the topmost folder first, and folders are then made on the way back down: for
// "/a/b/c" the order is "/a", "/a/b", "/a/b/c". The parents' results are ignored, because a parent
// that could not be made shows up as a failure to create the last folder.
bool SysMakeFolderTree(const std::string& strPath)
{
    const std::string strParent = SysPathParent(strPath);
    if (!strParent.empty())
        SysMakeFolderTree(strParent);
    if (SysDirExists(strPath))
        return true;
    return CreateDirectoryA(strPath.c_str(), nullptr) != FALSE;
}

bool SysFolderUsable(const std::string& strPath)
{
    if (SysDirExists(strPath)) {
        // CREATE_ALWAYS would empty a file already there, so the probe needs a name not in use.
        const std::string strProbe = SysUniqueFileName(strPath);
        if (strProbe.empty())
            return false;
        const HANDLE h = CreateFileA(strProbe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(h);
        DeleteFileA(strProbe.c_str());
        return true;
    }

    // A missing folder: create what is missing on the way down, then take it away again.
    const std::string strRoot = SysPathRoot(strPath);
    if (strRoot.empty())
        return false;
    const std::string strBare = SysTrim(strPath);
    std::vector<std::string> parts;
    std::string strPart;
    // The loop runs one step past the last character so that the final name, which has no
    // separator after it, is stored as well. "/a//b" gives "a" and "b"; empty names between
    // separators are dropped.
    for (size_t i = strRoot.size(); i <= strBare.size(); ++i) {
        if (i == strBare.size() || PathIsSep(strBare[i])) {
            if (!strPart.empty())
                parts.push_back(strPart);
            strPart.clear();
            continue;
        }
        strPart += strBare[i];
    }
    std::vector<std::string> created;
    bool bOk = true;
    std::string strWalk = strRoot;
    for (const std::string& strName : parts) {
        strWalk = PathJoin(strWalk, strName);
        // Folders already present are not recorded, so the removal below leaves them alone.
        if (SysDirExists(strWalk))
            continue;
        if (!SysMakeFolderTree(strWalk)) {
            // Leaves the loop but not the function: folders made before the failure still have to
            // be removed.
            bOk = false;
            break;
        }
        created.push_back(strWalk);
    }
    // Deepest first, because RemoveDirectoryA refuses a folder that is not empty.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        RemoveDirectoryA(it->c_str());
    return bOk && !created.empty();
}

bool SysCopyFileTo(const std::string& strSource, const std::string& strDest)
{
    const std::string strParent = SysPathParent(strDest);
    if (!strParent.empty())
        SysMakeFolderTree(strParent);
    // CopyFileA fails on a read-only destination. The result is ignored, since the destination
    // often does not exist yet.
    SetFileAttributesA(strDest.c_str(), FILE_ATTRIBUTE_NORMAL);
    return CopyFileA(strSource.c_str(), strDest.c_str(), /*bFailIfExists=*/FALSE) != FALSE;
}

HKEY SysRegRootFromName(const std::string& strName)
{
    struct NAMEDROOT {
        const char* pszName;
        HKEY hRoot;
    };
    static const NAMEDROOT kRoots[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},         {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},       {"HKEY_USERS", HKEY_USERS},
        {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA}, {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKEY_DYN_DATA", HKEY_DYN_DATA},
    };
    // The comparison is exact and case-sensitive, so "hkey_users" or a name with a trailing
    // backslash gives null.
    for (const NAMEDROOT& root : kRoots) {
        if (strName == root.pszName)
            return root.hRoot;
    }
    return nullptr;
}

std::string SysRegReadValuePath(HKEY hRoot, const std::string& strPath)
{
    // The last backslash parts key from value: "Software\App\Dir" opens "Software\App" and reads
    // "Dir". Without a backslash the whole text names a value of hRoot itself.
    const size_t iLast = strPath.rfind('\\');
    const std::string strKey = iLast == std::string::npos ? std::string() : strPath.substr(0, iLast);
    const std::string strValue = iLast == std::string::npos ? strPath : strPath.substr(iLast + 1);
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(hRoot, strKey.c_str(), 0, KEY_READ | KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return std::string();
    char buf[kValuePathBuffer + 1] = {};
    DWORD cb = kValuePathBuffer;
    const LONG lStatus = RegQueryValueExA(hKey, strValue.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb);
    RegCloseKey(hKey);
    if (lStatus != ERROR_SUCCESS)
        return std::string();
    // Registry data need not end in a zero byte, so one is set after the bytes read; the limit
    // keeps the index inside the buffer.
    buf[std::min<DWORD>(cb, kValuePathBuffer)] = 0;
    return SysTrim(buf);
}

// Backslashes are stripped only where the parts meet: "A\" and "\B" give "A\B", while one at the
// end of the second part stays. A part left empty adds no separator.
std::string SysRegJoin(const std::string& strFirst, const std::string& strSecond)
{
    std::string strA = SysTrim(strFirst);
    std::string strB = SysTrim(strSecond);
    while (!strA.empty() && strA.back() == '\\')
        strA.pop_back();
    while (!strB.empty() && strB.front() == '\\')
        strB.erase(0, 1);
    if (strA.empty())
        return strB;
    if (strB.empty())
        return strA;
    return strA + '\\' + strB;
}

void SysFolderCacheBuild(SYSFOLDERCACHE& cache)
{
    ++g_nCacheBuilds;
    // Starts from an empty record, so nothing from an earlier build survives in fields not set
    // below.
    cache = SYSFOLDERCACHE{};
    cache.strWindows = PlatUserDataDir();
    cache.strSystem = cache.strWindows;
    cache.strPersonal = XdgUserDir("XDG_DOCUMENTS_DIR", "Documents");
    // The result is not checked: the path stays in the record even when the folder could not be
    // created.
    if (!cache.strPersonal.empty())
        SysMakeFolderTree(cache.strPersonal);
    cache.strMyPictures = XdgUserDir("XDG_PICTURES_DIR", "Pictures");
    if (!cache.strMyPictures.empty())
        SysMakeFolderTree(cache.strMyPictures);
}

int SysFolderCacheBuildCount() { return g_nCacheBuilds; }

std::string SysFolderForId(const SYSFOLDERCACHE& cache, int nId)
{
    const std::string* pField = nullptr;
    switch (nId) {
    case 5: pField = &cache.strPersonal; break;
    case 7: pField = &cache.strStartup; break;
    case 9: pField = &cache.strSendTo; break;
    case 11: pField = &cache.strStartMenu; break;
    case 24: pField = &cache.strCommonStartup; break;
    case 36: pField = &cache.strWindows; break;
    case 37: pField = &cache.strSystem; break;
    case 39: pField = &cache.strMyPictures; break;
    default: break;
    }
    // An empty field counts as no answer. For ids 7, 9, 11 and 24, which SysFolderCacheBuild
    // leaves empty, MappedFolder has no case either, so the result is empty.
    if (pField != nullptr && !pField->empty())
        return *pField;
    return MappedFolder(nId);
}

std::string SysProgramPath()
{
    // GetModuleFileNameA answers the buffer's size when it had to cut: grow until it fits.
    std::vector<char> buf(MAX_PATH + 1);
    for (;;) {
        const DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return std::string();
        if (n < buf.size())
            return std::string(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

std::string SysProgramFolder()
{
    const std::string strPath = SysProgramPath();
    const size_t iSep = strPath.find_last_of('/');
    if (iSep == std::string::npos)
        return std::string();
    // The added 1 keeps the separator: "/opt/q/prog" gives "/opt/q/".
    return strPath.substr(0, iSep + 1);
}

std::string SysCurrentFolder()
{
    // With a null buffer _getcwd allocates the text itself, and the caller owns it; hence the copy
    // and the free below.
    char* psz = _getcwd(nullptr, 0);
    if (psz == nullptr)
        return std::string();
    std::string str(psz);
    std::free(psz);
    // The root already ends in a slash and must not get a second one.
    if (str.empty() || str.back() != '/')
        str += '/';
    return str;
}
