// cmdline.cpp: the start-up command line (the switch table and the start-up file list) and the
// qualifying of a command line's file names before it goes to another process, which runs in a
// folder of its own.
#include "core/cmdline.h"

#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "engine/engstate.h"
#include "platform/maker/wutl/wutl.h"
#include "platform/path.h"
#include "platform/win/filedirs.h"
#include "platform/win/heap.h"
#include "platform/win/winerror.h"

#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// The token as written, starting at *pp, and *pp moved past it. Quotes switch blanks off as
// delimiters until the next quote.
std::string CmdNextToken(const char** pp)
{
    const char* p = *pp;
    bool bQuoted = false;
    std::string strToken;
    for (; *p != '\0'; ++p) {
        if (!bQuoted && WutlIsBlank(*p))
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

// The tokens of a command line as written, quotes kept; null counts as empty.
std::vector<std::string> CmdTokens(LPCSTR lpCmdLine)
{
    std::vector<std::string> tokens;
    const char* p = lpCmdLine != nullptr ? lpCmdLine : "";
    for (;;) {
        while (WutlIsBlank(*p))
            ++p;
        if (*p == '\0')
            break;
        tokens.push_back(CmdNextToken(&p));
    }
    return tokens;
}

// Whether the text holds a blank that would end a token outside quotes.
bool CmdHasBlank(const std::string& str)
{
    for (const char ch : str) {
        if (WutlIsBlank(ch))
            return true;
    }
    return false;
}

// The token with the folder in front of its name. A token that opens with a quote takes the
// folder inside that quote. Otherwise a folder holding a blank is put inside quotes of its own,
// or its blanks would split the name into several tokens in the receiving process: a token
// without quotes is quoted whole, one with quotes of its own gets the folder quoted alone (the
// quotes then join the two runs into one token whose name is the folder and the name).
std::string CmdQualifiedToken(const std::string& strToken, const std::string& strFolder)
{
    if (strToken[0] == '"')
        return '"' + strFolder + strToken.substr(1);
    if (!CmdHasBlank(strFolder))
        return strFolder + strToken;
    if (strToken.find('"') == std::string::npos)
        return '"' + strFolder + strToken + '"';
    return '"' + strFolder + '"' + strToken;
}

} // namespace

std::vector<std::string> AppSplitCommandLine(LPCSTR lpCmdLine)
{
    std::vector<std::string> args;
    for (const std::string& strToken : CmdTokens(lpCmdLine))
        args.push_back(CmdTokenName(strToken));
    return args;
}

LPSTR AppQualifyCommandLine(LPCSTR lpCmdLine)
{
    // The folder is taken whole (a malloc'd copy of any length), once, and only when a token
    // needs it; the output grows as it goes, so nothing that happens to the files meanwhile
    // can make it longer than its buffer.
    std::string strFolder;
    bool bHaveFolder = false;
    std::string strOut;
    for (std::string strToken : CmdTokens(lpCmdLine)) {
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
            strToken = CmdQualifiedToken(strToken, strFolder);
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

// ---- The switch table and the start-up file list ----

const char* const kAppSwitchNames[kSwitchCount] = {
    "atm", "bk", "dbgtrace", "ddeex", "dm", "dole", "fl", "l", "m", "mt", "nb", "NoOLE", "Embedding",
    "recover", "dtf", "NoSgml", "smin", "wi", "format5x", "t", "newdoc", "nopreload", "Cpr", "CprOpt",
    "showOffscreen", "cleanreg",
};
CMDSWITCH g_appSwitches[kSwitchCount] = {};
STARTFILE* g_pAppStartFiles = nullptr;
BOOL g_fAppFileArgument = FALSE;

namespace {

WUTLTASKPARAM* s_pTaskParam = nullptr;   // the scanner's block, kept until exit

// (a1, b1) > (a2, b2) in the order of the ordering keys.
bool CmdKeysAfter(DWORD dwMajor1, DWORD dwMinor1, DWORD dwMajor2, DWORD dwMinor2)
{
    return dwMajor1 > dwMajor2 || (dwMajor1 == dwMajor2 && dwMinor1 > dwMinor2);
}

void CmdRecordError(int nCode)
{
    AppErrorSet(g_pAppErrorReport, kErrClassCommandLine, nCode, 0);
}

}  // namespace

int AppSwitchIndex(LPCSTR pszSwitch)
{
    if (pszSwitch == nullptr)
        return -1;
    for (int i = 0; i < kSwitchCount; ++i) {
        if (strcasecmp(pszSwitch, kAppSwitchNames[i]) == 0)
            return i;
    }
    return -1;
}

LPCSTR AppSwitchValue(LPCSTR pszSwitch)
{
    const int i = AppSwitchIndex(pszSwitch);
    if (i < 0 || !g_appSwitches[i].fSet)
        return nullptr;
    return g_appSwitches[i].pszValue;
}

BOOL AppSwitchGiven(LPCSTR pszSwitch)
{
    const int i = AppSwitchIndex(pszSwitch);
    return i >= 0 && g_appSwitches[i].fSet;
}

void AppSetSwitch(LPCSTR pszValue, int iSwitch, DWORD dwMajor, DWORD dwMinor)
{
    assert(iSwitch >= 0 && iSwitch < kSwitchCount && "switch index out of range");
    CMDSWITCH& rec = g_appSwitches[iSwitch];
    // The argument that comes last in the scanner's order wins.
    if (rec.fSet && CmdKeysAfter(rec.dwMajor, rec.dwMinor, dwMajor, dwMinor))
        return;
    if (rec.pszValue != nullptr)
        HeapFree(AppHeap(), 0, rec.pszValue);
    rec.pszValue = nullptr;
    rec.fSet = TRUE;
    rec.dwMajor = dwMajor;
    rec.dwMinor = dwMinor;
    if (pszValue == nullptr || *pszValue == '\0')
        return;
    const size_t cb = std::strlen(pszValue) + 1;
    auto* psz = static_cast<LPSTR>(HeapAlloc(AppHeap(), 0, cb));
    // Without memory the switch stays given without its value.
    if (psz == nullptr)
        return;
    std::memcpy(psz, pszValue, cb);
    rec.pszValue = psz;
}

STARTFILE* AppFindFileSlot(DWORD dwMajor, DWORD dwMinor)
{
    STARTFILE* pSlot = nullptr;
    for (STARTFILE* p = g_pAppStartFiles; p != nullptr; p = p->pNext) {
        if (CmdKeysAfter(p->dwMajor, p->dwMinor, dwMajor, dwMinor))
            break;
        pSlot = p;
    }
    return pSlot;
}

int AppAddStartFile(LPCSTR pszName, int nKind, DWORD dwMajor, DWORD dwMinor)
{
    if (pszName == nullptr || *pszName == '\0') {
        if (nKind == kStartFileBookmark)
            CmdRecordError(kIdsErrBookmarkEmpty);
        return 0;
    }
    STARTFILE* pBefore = AppFindFileSlot(dwMajor, dwMinor);
    STARTFILE* pAfter = pBefore != nullptr ? pBefore->pNext : g_pAppStartFiles;
    if (nKind == kStartFileBookmark) {
        // A bookmark name belongs to the file before it and never stands beside another one.
        const bool fNextToBookmark = (pBefore != nullptr && pBefore->nKind == kStartFileBookmark) ||
                                     (pAfter != nullptr && pAfter->nKind == kStartFileBookmark);
        if (fNextToBookmark) {
            CmdRecordError(kIdsErrBookmarkNextTo);
            return 0;
        }
        if (pBefore == nullptr) {
            CmdRecordError(kIdsErrBookmarkNoFile);
            return 0;
        }
    }
    const size_t cchName = std::strlen(pszName);
    auto* pNode = static_cast<STARTFILE*>(
        HeapAlloc(AppHeap(), HEAP_ZERO_MEMORY, offsetof(STARTFILE, szName) + cchName + 1));
    if (pNode == nullptr) {
        AppErrorSetFatal(kFatalOutOfMemory);
        return 0;
    }
    pNode->nKind = nKind;
    pNode->dwMajor = dwMajor;
    pNode->dwMinor = dwMinor;
    std::memcpy(pNode->szName, pszName, cchName + 1);
    pNode->pNext = pAfter;
    if (pBefore != nullptr)
        pBefore->pNext = pNode;
    else
        g_pAppStartFiles = pNode;
    return 1;
}

int AppParamCallback(LPCSTR pszSwitch, LPCSTR pszValue, DWORD dwMajor, DWORD dwMinor)
{
    const size_t cchSwitch = pszSwitch != nullptr ? std::strlen(pszSwitch) : 0;
    const size_t cchValue = pszValue != nullptr ? std::strlen(pszValue) : 0;
    if (cchSwitch == 0 && cchValue == 0)
        return 1;
    if (cchSwitch == 0) {
        // A bare argument: "-Embedding" as the framework writes it, the welcome screen's ":",
        // or a file.
        if (pszValue[0] == '-' && strcasecmp(pszValue + 1, kAppSwitchNames[kSwitchEmbedding]) == 0) {
            AppSetSwitch(nullptr, kSwitchEmbedding, dwMajor, dwMinor);
            return 1;
        }
        if (std::strcmp(pszValue, ":") == 0) {
            g_fAppWelcomeScreen = FALSE;
            return 1;
        }
        AppAddStartFile(pszValue, kStartFileName, dwMajor, dwMinor);
        g_fAppFileArgument = TRUE;
        return 1;
    }
    const int iSwitch = AppSwitchIndex(pszSwitch);
    if (iSwitch < 0)
        return 1;
    if (iSwitch == kSwitchBk)
        AppAddStartFile(pszValue, kStartFileBookmark, dwMajor, dwMinor);
    else
        AppSetSwitch(pszValue, iSwitch, dwMajor, dwMinor);
    return 1;
}

BOOL AppParseCommandSwitches(LPCSTR pszCmdLine)
{
    if (s_pTaskParam == nullptr)
        s_pTaskParam = WutlAllocTaskParam();
    if (s_pTaskParam == nullptr) {
        AppErrorSetFatal(kFatalNoTaskParams);
        return FALSE;
    }
    WutlFindParams(pszCmdLine, s_pTaskParam, AppParamCallback);
    if (g_appSwitches[kSwitchRecover].fSet)
        g_eng.bRecoveryFlags |= kEngRecoverRequested;
    return TRUE;
}

void AppFreeCommandSwitches()
{
    for (CMDSWITCH& rec : g_appSwitches) {
        if (rec.pszValue != nullptr)
            HeapFree(AppHeap(), 0, rec.pszValue);
        rec = CMDSWITCH{};
    }
    WutlFreeTaskParam(s_pTaskParam);
    s_pTaskParam = nullptr;
}

void AppFreeStartFiles()
{
    while (g_pAppStartFiles != nullptr) {
        STARTFILE* pNext = g_pAppStartFiles->pNext;
        HeapFree(AppHeap(), 0, g_pAppStartFiles);
        g_pAppStartFiles = pNext;
    }
    g_fAppFileArgument = FALSE;
}
