// tempcopies.cpp: the run's list of temporary copies of documents, their names and their
// deletion at close.
#include "files/tempcopies.h"

#include "platform/userdirs.h"
#include "platform/win/fileops.h"
#include "platform/win/shell/shell.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The list is built on first use and lives for the rest of the run; the add, remove and read
// functions below all share it.
std::vector<std::string>& TempList()
{
    static std::vector<std::string> s_list;
    return s_list;
}

}  // namespace

// The shell's file operations take a list of paths ended by an empty one. The NUL added here and
// the one c_str() supplies make that double ending.
std::string FilDoubleNulPath(const std::string& strPath)
{
    return strPath + std::string(1, '\0');
}

std::string FilTempCopyFolder()
{
    const char* pszTemp = std::getenv("TEMP");
    if (pszTemp != nullptr && *pszTemp != '\0')
        return pszTemp;
    return PlatTempDir();
}

std::string FilPathFileName(const std::string& strPath)
{
    const size_t iSlash = strPath.rfind('/');
    return iSlash == std::string::npos ? strPath : strPath.substr(iSlash + 1);
}

// The number goes before the extension: "/t/report.doc" with 3 gives "/t/report3.doc". In
// "/t/a.b/report" the period belongs to the folder, so the result is "/t/a.b/report3".
std::string FilNumberedName(const std::string& strPath, UINT i)
{
    const size_t iSlash = strPath.rfind('/');
    const size_t iName = iSlash == std::string::npos ? 0 : iSlash + 1;
    const size_t iDot = strPath.rfind('.');
    const std::string strNumber = std::to_string(i);
    // Only a period inside the file name starts an extension.
    if (iDot == std::string::npos || iDot < iName)
        return strPath + strNumber;
    return strPath.substr(0, iDot) + strNumber + strPath.substr(iDot);
}

BOOL FilFileExists(const std::string& strPath)
{
    OFSTRUCT of{};
    if (OpenFile(strPath.c_str(), &of, OF_EXIST) != HFILE_ERROR)
        return TRUE;
    // Only "file not found" counts as absent; any other failure to open is answered as existing.
    return GetLastError() != ERROR_FILE_NOT_FOUND;
}

BOOL FilFileInUse(const std::string& strPath)
{
    return PlatFileLockedByOther(strPath.c_str());
}

BOOL FilCopyFile(const std::string& strFrom, const std::string& strTo)
{
    // Both lists must be named locals, because the operation's structure keeps bare pointers into
    // them until the call returns.
    const std::string strFromList = FilDoubleNulPath(strFrom);
    const std::string strToList = FilDoubleNulPath(strTo);
    SHFILEOPSTRUCTA op{};
    op.hwnd = nullptr;
    op.wFunc = FO_COPY;
    op.pFrom = strFromList.c_str();
    op.pTo = strToList.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI;
    const int nErr = SHFileOperationA(&op);
    // The shell reports its error as a return value, so it is passed on for callers that ask
    // GetLastError.
    if (nErr != 0)
        SetLastError(DWORD(nErr));
    return nErr == 0 ? TRUE : FALSE;
}

void FilTempCopiesAdd(const std::string& strPath)
{
    std::vector<std::string>& list = TempList();
    // A path listed already keeps its place; the comparison is exact, including case.
    if (std::find(list.begin(), list.end(), strPath) == list.end())
        list.push_back(strPath);
}

void FilTempCopiesRemove(size_t iPos)
{
    std::vector<std::string>& list = TempList();
    // A position past the end is ignored. Erasing moves later paths down by one, so a loop that
    // removes an entry must look at the same position again, as FilDeleteTempCopies does.
    if (iPos < list.size())
        list.erase(list.begin() + std::ptrdiff_t(iPos));
}

// This is the live list, not a copy: removals show through the reference at once, and a reference
// to an element does not survive them.
const std::vector<std::string>& FilTempCopies()
{
    return TempList();
}

bool FilMakeTempCopy(const char* pszDocPath, std::string& strCopy)
{
    strCopy.clear();
    if (pszDocPath == nullptr || *pszDocPath == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::string strFolder = FilTempCopyFolder();
    if (!strFolder.empty() && strFolder.back() != '/')
        strFolder += '/';
    const std::string strFirst = strFolder + FilPathFileName(pszDocPath);
    std::string strName = strFirst;
    // A folder that cannot be looked into makes every name look taken: the numbers end.
    for (UINT i = 0; FilFileExists(strName); ++i) {
        if (i == kFilTempCopyMaxNumber) {
            SetLastError(ERROR_FILE_EXISTS);
            return false;
        }
        // Each number is put into the first name, so digits do not pile up: report.doc,
        // report0.doc, report1.doc, up to one below the maximum.
        strName = FilNumberedName(strFirst, i);
    }
    // A copy that failed is neither listed nor handed on: the target would get a missing or a
    // stale file.
    if (!FilCopyFile(pszDocPath, strName))
        return false;
    FilTempCopiesAdd(strName);
    strCopy = strName;
    return true;
}

BOOL FilDeleteFile(const std::string& strPath)
{
    const std::string strList = FilDoubleNulPath(strPath);
    SHFILEOPSTRUCTA op{};
    op.wFunc = FO_DELETE;
    op.pFrom = strList.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI;
    return SHFileOperationA(&op) == 0 ? TRUE : FALSE;
}
