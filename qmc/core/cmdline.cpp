// cmdline.cpp: qualifying the file names of a command line before it goes to another process,
// which runs in a folder of its own.
#include "core/cmdline.h"

#include "core/app.h"
#include "platform/path.h"
#include "platform/win/filedirs.h"
#include "platform/win/heap.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool CmdIsDelimiter(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The token as written, starting at *pp, and *pp moved past it. Quotes switch blanks off as
// delimiters until the next quote.
std::string CmdNextToken(const char** pp)
{
    const char* p = *pp;
    bool bQuoted = false;
    std::string strToken;
    for (; *p != '\0'; ++p) {
        if (!bQuoted && CmdIsDelimiter(*p))
            break;
        if (*p == '"')
            bQuoted = !bQuoted;
        strToken += *p;
    }
    *pp = p;
    return strToken;
}

// The file name a token stands for: the token without its quotes.
std::string CmdTokenName(const std::string& strToken)
{
    std::string strName;
    for (const char ch : strToken) {
        if (ch != '"')
            strName += ch;
    }
    return strName;
}

// Whether the token is a name relative to the current folder that this process can read:
// only those change meaning in another process.
bool CmdNeedsFolder(const std::string& strName)
{
    if (strName.empty())
        return false;
    if (strName.find(':') != std::string::npos)
        return false;
    if (strName[0] == '-' || strName[0] == kPathSep)
        return false;
    return _access(strName.c_str(), 4) == 0;
}

} // namespace

LPSTR AppQualifyCommandLine(LPCSTR lpCmdLine)
{
    // The folder is taken whole (a malloc'd copy of any length), once, and only when a token
    // needs it; the output grows as it goes, so nothing that happens to the files meanwhile
    // can make it longer than its buffer.
    std::string strFolder;
    bool bHaveFolder = false;
    std::string strOut;
    const char* p = lpCmdLine != nullptr ? lpCmdLine : "";
    for (;;) {
        while (CmdIsDelimiter(*p))
            ++p;
        if (*p == '\0')
            break;
        std::string strToken = CmdNextToken(&p);
        if (CmdNeedsFolder(CmdTokenName(strToken))) {
            if (!bHaveFolder) {
                char* pszFolder = _getcwd(nullptr, 0);
                if (pszFolder == nullptr) {
                    PlatSetLastErrorFromErrno(errno);
                    return nullptr;
                }
                strFolder = pszFolder;
                std::free(pszFolder);
                if (strFolder.empty() || strFolder.back() != kPathSep)
                    strFolder += kPathSep;
                bHaveFolder = true;
            }
            const size_t iAt = strToken[0] == '"' ? 1 : 0;
            strToken.insert(iAt, strFolder);
        }
        if (!strOut.empty())
            strOut += ' ';
        strOut += strToken;
    }
    auto* psz = static_cast<LPSTR>(HeapAlloc(AppHeap(), 0, strOut.size() + 1));
    if (psz == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(psz, strOut.c_str(), strOut.size() + 1);
    return psz;
}
