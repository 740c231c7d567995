// filefind.cpp: folder listings by pattern, taken whole when the search starts so that files
// created or removed during the walk do not disturb it.
#include "platform/win/filefind.h"

#include "platform/path.h"
#include "platform/win/handles.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Lists a folder as a snapshot: FindFirstFileA reads the names, keeps those that match the
// pattern, sorts them and stores a filled record for each in a FINDOBJ behind a handle.
// FindNextFileA only walks those records with iNext and does not go back to the folder. FindClose
// checks that the handle is a search before closing it.
struct FINDOBJ : KOBJ {
    std::vector<WIN32_FIND_DATAA> found;
    size_t iNext = 0;
    KOBJKIND Kind() const override { return KOBJKIND::FindFile; }
};

// Folds only the ASCII letters. Bytes of other UTF-8 characters pass unchanged, so an accented
// letter matches only in its own case.
char FileFoldCase(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// False means that the name is to be left out of the listing, not that the search has failed.
bool FileFillFindData(const std::string& strFolder, const std::string& strName, WIN32_FIND_DATAA& fd)
{
    if (strName.size() >= MAX_PATH)
        return false;                        // Win32 cannot name it in cFileName
    const std::string strPath = PathJoin(strFolder, strName);
    struct stat st {};
    if (stat(strPath.c_str(), &st) != 0)
        return false;                        // a dangling link or a name gone since the listing
    // Clears the fields that are not set below, such as the reserved ones and the alternate name.
    std::memset(&fd, 0, sizeof fd);
    fd.dwFileAttributes = FileAttributesFromStat(st, strName);
    fd.ftCreationTime = FileCreationTime(-1, strPath, st);
    fd.ftLastAccessTime = FileTimeFromTimespec(st.st_atim);
    fd.ftLastWriteTime = FileTimeFromTimespec(st.st_mtim);
    // A folder reports size 0. A file of 5 GiB (0x140000000 bytes) is split into high 1 and low
    // 0x40000000.
    const uint64_t ullSize = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
    fd.nFileSizeHigh = static_cast<DWORD>(ullSize >> 32);
    fd.nFileSizeLow = static_cast<DWORD>(ullSize);
    std::memcpy(fd.cFileName, strName.c_str(), strName.size() + 1);
    return true;
}

}  // namespace

bool FileNameMatches(std::string_view pattern, std::string_view name)
{
    // "*.*" needs this shortcut because the loop below would insist on a dot in the name.
    if (pattern == "*.*" || pattern == "*")
        return true;
    // Iterative match with one remembered '*': on a mismatch the last star takes one more
    // character. Linear in practice and never recursive.
    size_t p = 0;
    size_t n = 0;
    size_t pStar = std::string_view::npos;
    size_t nStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            pStar = p++;
            nStar = n;
            continue;
        }
        if (p < pattern.size() && (pattern[p] == '?' || FileFoldCase(pattern[p]) == FileFoldCase(name[n]))) {
            ++p;
            ++n;
            continue;
        }
        if (pStar == std::string_view::npos)
            return false;
        // Goes back to just after the star and lets it swallow one more character. For "a*c" and
        // "abcc" the star takes "b", the first "c" matches but leaves a character over, so the
        // star takes "bc" and the last "c" matches.
        p = pStar + 1;
        n = ++nStar;
    }
    // The name is used up, and stars left in the pattern can stand for nothing: "ab*" matches
    // "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

HANDLE WINAPI FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData)
{
    if (lpFileName == nullptr || *lpFileName == '\0' || lpFindFileData == nullptr) {
        SetLastError(lpFindFileData == nullptr ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const PATHPARTS parts = PathSplit(lpFileName);
    if (parts.strName.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);  // a pattern that ends with a separator names nothing
        return INVALID_HANDLE_VALUE;
    }
    const std::string strFolder = parts.strFolder.empty() ? std::string(".") : parts.strFolder;
    DIR* pDir = opendir(strFolder.c_str());
    if (pDir == nullptr) {
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    while (const dirent* pEnt = readdir(pDir)) {
        if (FileNameMatches(parts.strName, pEnt->d_name))
            names.emplace_back(pEnt->d_name);
    }
    closedir(pDir);
    // readdir promises no order, so sorting is what makes the listing repeatable.
    std::sort(names.begin(), names.end());
    auto pFind = std::make_shared<FINDOBJ>();
    for (const std::string& strName : names) {
        WIN32_FIND_DATAA fd;
        if (FileFillFindData(strFolder, strName, fd))
            pFind->found.push_back(fd);
    }
    // Tested on the records and not on the names, since each matching name may have been left out
    // by FileFillFindData.
    if (pFind->found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *lpFindFileData = pFind->found[0];
    // Record 0 has just been handed out, so FindNextFileA goes on with record 1.
    pFind->iNext = 1;
    SetLastError(ERROR_SUCCESS);
    return KobjInsert(std::move(pFind));
}

BOOL WINAPI FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData)
{
    std::shared_ptr<FINDOBJ> pFind = KobjFromHandleAs<FINDOBJ>(hFindFile);
    if (pFind == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (lpFindFileData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (pFind->iNext >= pFind->found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *lpFindFileData = pFind->found[pFind->iNext++];
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE hFindFile)
{
    // The kind is tested first so that a handle of another kind, such as an open file, is not
    // closed by this call.
    if (KobjFromHandleAs<FINDOBJ>(hFindFile) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(hFindFile);
}
