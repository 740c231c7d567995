// profile.cpp: reading private-profile files.
#include "platform/win/profile.h"

#include "platform/userdirs.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads and edits text files of sections and keys, opening the file anew on each call and keeping
// nothing between calls. The reader goes through the file once, line by line, trimming each line
// and matching names without regard to ASCII case, and stops at the first key that matches;
// otherwise it delivers a list of names or the default. The "win.ini" functions are thin layers
// over that reader. The writer instead loads every line, changes or adds what is needed, and puts
// a new file in place of the old one.
std::string Trim(const std::string& str)
{
    const size_t iFirst = str.find_first_not_of(" \t\r\n");
    if (iFirst == std::string::npos)
        return std::string();
    const size_t iLast = str.find_last_not_of(" \t\r\n");
    return str.substr(iFirst, iLast - iFirst + 1);
}

// Folds only A to Z, so the result does not depend on the locale.
bool SameName(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char ca = a[i];
        char cb = b[i];
        if (ca >= 'A' && ca <= 'Z')
            ca = char(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = char(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    // Both names must end together, so "Key" does not match "Keys".
    return i == a.size() && b[i] == '\0';
}

// Copies one text, cut to the buffer: the characters copied without the terminator.
DWORD CopyValue(const std::string& str, LPSTR psz, DWORD nSize)
{
    // Without this test nSize - 1 would wrap around to a huge unsigned number and the terminator
    // would be written outside the buffer.
    if (nSize == 0)
        return 0;
    // One place is kept for the terminator: "abcdef" with nSize 4 copies "abc" and answers 3.
    const size_t cch = str.size() < nSize - 1 ? str.size() : nSize - 1;
    str.copy(psz, cch);
    psz[cch] = '\0';
    return DWORD(cch);
}

// Copies names each ended by a 0, the list ended by another; a list cut to the buffer keeps
// its two terminators and answers nSize - 2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR psz, DWORD nSize)
{
    // Two terminators do not fit here, so a buffer of one character gets a single 0 and nothing is
    // listed.
    if (nSize < 2) {
        if (nSize == 1)
            psz[0] = '\0';
        return 0;
    }
    std::string strAll;
    for (const std::string& str : names) {
        strAll += str;
        strAll += '\0';
    }
    if (strAll.size() + 1 <= nSize) {
        strAll.copy(psz, strAll.size());
        psz[strAll.size()] = '\0';
        return DWORD(strAll.size());
    }
    // For the names "ab" and "cd" with nSize 5, the joined text has 6 characters and needs 7. The
    // first 3 are copied, two zeros follow, and the answer is 3.
    strAll.copy(psz, nSize - 2);
    psz[nSize - 2] = '\0';
    psz[nSize - 1] = '\0';
    return nSize - 2;
}

} // namespace

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName)
{
    if (lpReturnedString == nullptr || lpFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string strPath(lpFileName);
    if (strPath.find('/') == std::string::npos)
        strPath = PlatUserDataDir() + "/" + strPath;
    std::ifstream in(strPath);
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    // Stays false throughout when lpAppName is null, so that call gathers section names and skips
    // the key lines.
    bool bInSection = false;
    std::string strLine;
    while (in && std::getline(in, strLine)) {
        const std::string str = Trim(strLine);
        if (str.empty() || str[0] == ';')
            continue;
        if (str[0] == '[') {
            const size_t iClose = str.find(']');
            // The name is what stands between the brackets, trimmed: "[ Main ]" gives "Main".
            // Without a closing bracket the rest of the line is the name.
            const std::string strName = Trim(str.substr(1, iClose == std::string::npos ? std::string::npos : iClose - 1));
            sections.push_back(strName);
            // Evaluated at every header, so a section that appears twice is searched in both
            // places.
            bInSection = lpAppName != nullptr && SameName(strName, lpAppName);
            continue;
        }
        if (!bInSection)
            continue;
        const size_t iEq = str.find('=');
        // A line without '=' makes the whole line the key. It appears in a key listing but can
        // never supply a value, as the test below skips it.
        const std::string strKey = Trim(str.substr(0, iEq));
        if (lpKeyName == nullptr) {
            keys.push_back(strKey);
            continue;
        }
        if (iEq == std::string::npos || !SameName(strKey, lpKeyName))
            continue;
        std::string strValue = Trim(str.substr(iEq + 1));
        // Quotes are removed after trimming, so blanks inside them survive. The length test keeps
        // a value that is a single quote character from counting as a pair.
        if (strValue.size() >= 2 && (strValue.front() == '"' || strValue.front() == '\'') &&
            strValue.back() == strValue.front())
            strValue = strValue.substr(1, strValue.size() - 2);
        SetLastError(ERROR_SUCCESS);
        return CopyValue(strValue, lpReturnedString, nSize);
    }
    // The stream stays open after reaching the end of the file, so this separates a file that
    // could not be opened from one that lacks the entry. It covers the lists and the default
    // alike.
    SetLastError(in.is_open() ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    if (lpAppName == nullptr)
        return CopyList(sections, lpReturnedString, nSize);
    if (lpKeyName == nullptr)
        return CopyList(keys, lpReturnedString, nSize);
    std::string strDefault = lpDefault == nullptr ? std::string() : std::string(lpDefault);
    // Only spaces are dropped, and only at the end; tabs and leading blanks of the default stay.
    while (!strDefault.empty() && strDefault.back() == ' ')
        strDefault.pop_back();
    return CopyValue(strDefault, lpReturnedString, nSize);
}

DWORD WINAPI GetProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize)
{
    // The name has no '/', so the reader looks for it in the user data folder.
    return GetPrivateProfileStringA(lpAppName, lpKeyName, lpDefault, lpReturnedString, nSize, "win.ini");
}

UINT WINAPI GetProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault)
{
    char szValue[32] = {};
    // With an empty default, a missing key leaves an empty text, which fails the digit test below
    // and so answers nDefault.
    GetProfileStringA(lpAppName, lpKeyName, "", szValue, sizeof szValue);
    const char* p = szValue;
    const bool bNegative = *p == '-';
    if (bNegative)
        ++p;
    if (*p < '0' || *p > '9')
        return static_cast<UINT>(nDefault);
    UINT uValue = 0;
    // Stops at the first character that is not a digit, so "12px" gives 12. Too large a number
    // wraps, as unsigned arithmetic does.
    for (; *p >= '0' && *p <= '9'; ++p)
        uValue = uValue * 10 + static_cast<UINT>(*p - '0');
    // The negative is formed in unsigned arithmetic: "-12" gives the value that reads as -12 when
    // the caller converts it to INT.
    return bNegative ? 0u - uValue : uValue;
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName)
{
    if (lpAppName == nullptr || lpKeyName == nullptr || lpString == nullptr || lpFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string strPath(lpFileName);
    if (strPath.find('/') == std::string::npos)
        strPath = PlatUserDataDir() + "/" + strPath;
    // Lines are kept untrimmed, so those not edited go back with their own spacing and comments.
    std::vector<std::string> lines;
    {
        std::ifstream in(strPath);
        std::string strLine;
        while (in && std::getline(in, strLine))
            lines.push_back(strLine);
    }
    // The key's line in its section is replaced; a missing key goes at the end of its section,
    // a missing section at the end of the file.
    const std::string strEntry = std::string(lpKeyName) + "=" + lpString;
    bool bInSection = false;
    size_t iSectionEnd = std::string::npos;
    bool bDone = false;
    for (size_t i = 0; i < lines.size() && !bDone; ++i) {
        const std::string str = Trim(lines[i]);
        if (!str.empty() && str[0] == '[') {
            // The next header ends the search, so only the first section of this name is edited.
            // That is also the one the reader comes to first.
            if (bInSection)
                break;
            const size_t iClose = str.find(']');
            bInSection = SameName(Trim(str.substr(1, iClose == std::string::npos ? std::string::npos : iClose - 1)),
                                  lpAppName);
            if (bInSection)
                iSectionEnd = i + 1;
            continue;
        }
        if (!bInSection)
            continue;
        // Marks the place after the last line that is neither blank nor a comment. For "[A]",
        // "x=1", an empty line and "[B]" it is 2, so a new key lands directly under "x=1" and the
        // empty line still separates the sections.
        if (!str.empty() && str[0] != ';')
            iSectionEnd = i + 1;
        const size_t iEq = str.find('=');
        if (iEq != std::string::npos && SameName(Trim(str.substr(0, iEq)), lpKeyName)) {
            lines[i] = strEntry;
            bDone = true;
        }
    }
    if (!bDone && iSectionEnd != std::string::npos) {
        lines.insert(lines.begin() + std::ptrdiff_t(iSectionEnd), strEntry);
    } else if (!bDone) {
        lines.push_back(std::string("[") + lpAppName + "]");
        lines.push_back(strEntry);
    }
    // Written beside the file and renamed over it, so the file is old or new, never half.
    const std::string strTemp = strPath + ".new";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(strTemp, std::ios::trunc);
        for (const std::string& str : lines)
            out << str << '\n';
        if (!out) {
            // Only the temporary file is removed; the old file has not been touched at this point.
            std::remove(strTemp.c_str());
            SetLastError(ERROR_WRITE_FAULT);
            return FALSE;
        }
    }
    if (std::rename(strTemp.c_str(), strPath.c_str()) != 0) {
        std::remove(strTemp.c_str());
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
