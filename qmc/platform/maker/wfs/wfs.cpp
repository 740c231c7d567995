// wfs.cpp: the file-system functions of the maker's shared-services library: whether a path
// names a file, and what it names.
#include "platform/maker/wfs/wfs.h"

#include "platform/maker/wtim/wtime.h"
#include "platform/path.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>

BOOL WfsDoesFileExist(LPCSTR pszPath)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return FALSE;
    struct stat st {};
    if (stat(pszPath, &st) != 0)
        return FALSE;
    return S_ISDIR(st.st_mode) ? FALSE : TRUE;
}

namespace {

// True when the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF), the 8-bit code page every path of the program is written in.
bool WfsIsUtf8(const unsigned char* p)
{
    while (*p != 0) {
        const unsigned c = *p;
        int nMore = 0;
        unsigned uMin = 0;
        unsigned u = 0;
        if (c < 0x80) {
            ++p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            nMore = 1;
            uMin = 0x80;
            u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nMore = 2;
            uMin = 0x800;
            u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            nMore = 3;
            uMin = 0x10000;
            u = c & 0x07;
        } else {
            return false;
        }
        ++p;
        for (int i = 0; i < nMore; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            u = (u << 6) | (*p & 0x3F);
        }
        if (u < uMin || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return false;
    }
    return true;
}

// The longest name between two separators.
size_t WfsLongestName(const char* psz)
{
    size_t cbLongest = 0;
    size_t cb = 0;
    for (; *psz != '\0'; ++psz) {
        cb = *psz == '/' ? 0 : cb + 1;
        cbLongest = cb > cbLongest ? cb : cbLongest;
    }
    return cbLongest;
}

// The folder a missing path would lie in, as the path gives it: "a/b" gives "a", "name" the
// current folder ".", "/name" the root. Trailing separators are not a name of their own.
std::string WfsFolderOf(std::string strPath)
{
    while (strPath.size() > 1 && strPath.back() == '/')
        strPath.pop_back();
    const size_t iSep = strPath.rfind('/');
    if (iSep == std::string::npos)
        return ".";
    return iSep == 0 ? "/" : strPath.substr(0, iSep);
}

int WfsClassify(LPCSTR pszPath, DWORD dwFlags)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return kWfsInvalid;
    if (!WfsIsUtf8(reinterpret_cast<const unsigned char*>(pszPath)))
        return kWfsBadName;
    if (std::strlen(pszPath) >= PATH_MAX)
        return kWfsPathTooLong;
    if (WfsLongestName(pszPath) > NAME_MAX)
        return kWfsNameTooLong;
    struct stat st {};
    const int nStat = (dwFlags & kWfsExistLinkItself) != 0 ? lstat(pszPath, &st) : stat(pszPath, &st);
    if (nStat == 0) {
        if (S_ISDIR(st.st_mode))
            return kWfsFolder;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
            return kWfsFile;
        return kWfsValidName;
    }
    if (errno != ENOENT)
        return errno == ENAMETOOLONG ? kWfsPathTooLong : kWfsPathNotFound;
    // Missing: a name that could be made where it stands, or a folder on the way that is not
    // there ("a/b/c" with no "a/b"; a dangling link on the way counts as no folder).
    struct stat stFolder {};
    if (stat(WfsFolderOf(pszPath).c_str(), &stFolder) == 0 && S_ISDIR(stFolder.st_mode))
        return kWfsMissing;
    return kWfsPathNotFound;
}

void WfsLongName(LPCSTR pszPath, int nCode, LPSTR pszLongName, UINT cbLongName)
{
    if (pszLongName == nullptr || cbLongName == 0)
        return;
    *pszLongName = '\0';
    if (nCode == kWfsInvalid || nCode == kWfsBadName || nCode == kWfsPathTooLong)
        return;
    const std::string strFull = PathAbsolute(pszPath);
    if (strFull.empty() || strFull.size() >= cbLongName)
        return;
    std::memcpy(pszLongName, strFull.c_str(), strFull.size() + 1);
}

}  // namespace

int WfsDoesExist(LPCSTR pszPath, LPSTR pszLongName, UINT cbLongName)
{
    return WfsDoesExistEx(pszPath, 0, pszLongName, cbLongName);
}

int WfsDoesExistEx(LPCSTR pszPath, DWORD dwFlags, LPSTR pszLongName, UINT cbLongName)
{
    const int nCode = WfsClassify(pszPath, dwFlags);
    WfsLongName(pszPath, nCode, pszLongName, cbLongName);
    return nCode;
}

BOOL WfsGetFileWriteTime(LPCSTR pszPath, QMDATE* pDate)
{
    struct stat st{};
    if (pszPath == nullptr || pszPath[0] == '\0' || pDate == nullptr || ::stat(pszPath, &st) != 0)
        return FALSE;
    const std::time_t t = st.st_mtime;
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return FALSE;
    *pDate = QMDATE{WORD(local.tm_year + 1900), BYTE(local.tm_mon + 1), BYTE(local.tm_mday), BYTE(local.tm_hour),
                    BYTE(local.tm_min), BYTE(local.tm_sec), {}};
    return TRUE;
}

int WfsDateToText(const QMDATE* pDate, LPSTR pszOut, UINT cbOut)
{
    return WdateQmdateToStr(pDate, pszOut, cbOut);
}

int WfsTimeToText(const QMDATE* pDate, LPSTR pszOut, UINT cbOut, unsigned fFlags)
{
    return WtimeQmtimeToStr(pDate, pszOut, cbOut, fFlags);
}
