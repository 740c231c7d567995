// wfsops.cpp: the file-system library's operations by name over the Win32 file calls, its
// environment expansion of paths and the file-name part of a path.
#include "platform/maker/wfs/wfsops.h"

#include "platform/path.h"
#include "platform/win/winerror.h"
#include "platform/win/fileops.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The result code of a Win32 call's outcome: 0, or minus its last error.
int WfsResult(BOOL fOk)
{
    if (fOk)
        return kWfsDone;
    // Read straight after the failed call, before another call can replace the number. Error 5
    // becomes -5; a failure with no number becomes kWfsFailed, so it can't pass for kWfsDone.
    const DWORD dwError = GetLastError();
    return dwError != 0 ? -int(dwError) : kWfsFailed;
}

bool WfsNameOk(LPCSTR psz) { return psz != nullptr && *psz != '\0'; }

// Plain ASCII ranges, whatever the locale: a byte of a multi-byte UTF-8 character ends a "$NAME"
// reference.
bool WfsIsNameChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
}

// The value of a variable, or null when it is not set.
const char* WfsVariable(const std::string& strName)
{
    // "%%" and "${}" give an empty name; null makes WfsExpandPath copy their first character as
    // ordinary text.
    if (strName.empty())
        return nullptr;
    return std::getenv(strName.c_str());
}

} // namespace

int WfsFileCopy(LPCSTR pszTarget, LPCSTR pszSource, int nFlags)
{
    if (!WfsNameOk(pszTarget) || !WfsNameOk(pszSource))
        return -int(ERROR_INVALID_PARAMETER);
    // The sense turns round here: the flag permits replacing, while CopyFileA takes TRUE to
    // refuse. It also takes the source first, the reverse of this function's order.
    const BOOL fFailIfExists = (nFlags & kWfsReplaceExisting) == 0 ? TRUE : FALSE;
    return WfsResult(CopyFileA(pszSource, pszTarget, fFailIfExists));
}

int WfsFileMove(LPCSTR pszTarget, LPCSTR pszSource, int nFlags)
{
    if (!WfsNameOk(pszTarget) || !WfsNameOk(pszSource))
        return -int(ERROR_INVALID_PARAMETER);
    DWORD dwMove = MOVEFILE_COPY_ALLOWED;
    if ((nFlags & kWfsReplaceExisting) != 0)
        dwMove |= MOVEFILE_REPLACE_EXISTING;
    return WfsResult(MoveFileExA(pszSource, pszTarget, dwMove));
}

int WfsFileDelete(LPCSTR pszPath, int /*nFlags*/)
{
    if (!WfsNameOk(pszPath))
        return -int(ERROR_INVALID_PARAMETER);
    return WfsResult(DeleteFileA(pszPath));
}

int WfsCreateDir(LPCSTR pszPath, int nFlags)
{
    if (!WfsNameOk(pszPath))
        return -int(ERROR_INVALID_PARAMETER);
    if ((nFlags & kWfsCreateParents) != 0) {
        // Each missing folder on the way is made in turn; one that exists already is passed.
        const std::string strParent = PathParent(pszPath);
        // The recursion ends at a parent that exists, is empty or is the root. For "/a/b/c" with
        // only "/a" there, the inner call makes "/a/b" and this one then makes "c".
        if (!strParent.empty() && strParent != "/" && !PathExists(strParent)) {
            const int nParent = WfsCreateDir(strParent.c_str(), nFlags);
            // The parent may have appeared between the PathExists test and its creation, so that
            // answer doesn't stop the work.
            if (nParent < 0 && nParent != -int(ERROR_ALREADY_EXISTS))
                return nParent;
        }
    }
    return WfsResult(CreateDirectoryA(pszPath, nullptr));
}

int WfsRemoveDir(LPCSTR pszPath, int /*nFlags*/)
{
    if (!WfsNameOk(pszPath))
        return -int(ERROR_INVALID_PARAMETER);
    return WfsResult(RemoveDirectoryA(pszPath));
}

int WfsExpandPath(LPCSTR pszPath, LPSTR pszOut, UINT cbOut)
{
    if (pszPath == nullptr || pszOut == nullptr || cbOut == 0)
        return -1;
    std::string str;
    bool bChanged = false;
    const char* p = pszPath;
    if (p[0] == '~' && (p[1] == '\0' || PathIsSep(p[1]))) {
        if (const char* pszHome = WfsVariable("HOME")) {
            str = pszHome;
            bChanged = true;
            // Only the "~" is skipped; the separator after it is copied by the loop. "~/x" with
            // HOME "/home/u" gives "/home/u/x", while "~other/x" stays as it is.
            ++p;
        }
    }
    while (*p != '\0') {
        if (*p == '%') {
            // "%NAME%": the name runs to the next '%'.
            const char* pEnd = std::strchr(p + 1, '%');
            const char* pszValue = pEnd != nullptr ? WfsVariable(std::string(p + 1, pEnd)) : nullptr;
            if (pszValue != nullptr) {
                str += pszValue;
                bChanged = true;
                // Scanning resumes after the reference, so a value that itself holds "%" or "$" is
                // not expanded again.
                p = pEnd + 1;
                continue;
            }
        } else if (*p == '$' && p[1] == '{') {
            const char* pEnd = std::strchr(p + 2, '}');
            const char* pszValue = pEnd != nullptr ? WfsVariable(std::string(p + 2, pEnd)) : nullptr;
            if (pszValue != nullptr) {
                str += pszValue;
                bChanged = true;
                p = pEnd + 1;
                continue;
            }
        } else if (*p == '$' && WfsIsNameChar(p[1])) {
            // The longest run of name characters counts: "$HOMEdir" asks for HOMEdir, not HOME.
            const char* pEnd = p + 1;
            while (WfsIsNameChar(*pEnd))
                ++pEnd;
            const char* pszValue = WfsVariable(std::string(p + 1, pEnd));
            if (pszValue != nullptr) {
                str += pszValue;
                bChanged = true;
                p = pEnd;
                continue;
            }
        }
        // An unresolved reference loses just its first character here and the rest is scanned
        // again: in "%A%B%" with A not set, "%A" is copied and "%B%" can still expand.
        str += *p++;
    }
    // A variable set to an empty value counts as a change, so the answer can be 0. A result of 5
    // bytes needs cbOut of at least 6.
    if (!bChanged || str.size() + 1 > cbOut)
        return -1;
    std::memcpy(pszOut, str.c_str(), str.size() + 1);
    return int(str.size());
}

int WfsGetFileName(LPCSTR pszPath, LPSTR pszOut, UINT cbOut)
{
    if (pszOut == nullptr || cbOut == 0)
        return 0;
    // Emptied before the other checks, so each later return of 0 leaves a terminated text.
    pszOut[0] = '\0';
    if (pszPath == nullptr)
        return 0;
    const std::string strName = PathFileName(pszPath);
    if (strName.size() + 1 > cbOut)
        return 0;
    std::memcpy(pszOut, strName.c_str(), strName.size() + 1);
    return int(strName.size());
}
