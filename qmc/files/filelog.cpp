// filelog.cpp: the file activity log and the check of a saved file's size.
#include "files/filelog.h"

#include "core/errreport.h"
#include "core/startup.h"
#include "files/seams.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wio/wiofind.h"
#include "platform/win/clock.h"

#include <cstdio>
#include <cstring>
#include <string>

BOOL g_fFilCheckSavedSize;
LONG g_lFilSavedSize;

namespace {

// The recorded size of a native file: the 32-bit little-endian word at byte 20 of its header.
constexpr LONG kFilHeaderSizeOffset = 20;
// Saved files are padded to whole blocks of this size.
constexpr LONG kFilSizeBlock = 512;
// What the size check asks the file layer to find: ordinary files.
constexpr DWORD kFilFindNormal = 128;
// Open modes: the log is written, and made when missing; a checked file is only read.
constexpr DWORD kFilLogOpenMode = 10;
constexpr DWORD kFilReadMode = 1;

void Report(int nMessage, LPCSTR pszPath)
{
    (void)AppErrorSetWithArgs(g_pAppErrorReport, kFilLogErrClass, nMessage, kFilLogErrStyle,
                              {AppErrArgText(pszPath)});
}

// The line of an action: local date and time of the wall clock, the action, its name, its size.
std::string LogLine(LPCSTR pszAction, LPCSTR pszName, BOOL fWithSize)
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    char szStamp[32];
    std::snprintf(szStamp, sizeof szStamp, "%02u/%02u/%02u\t%02u:%02u:%02u\t", unsigned(st.wMonth), unsigned(st.wDay),
                  unsigned(st.wYear % 100), unsigned(st.wHour), unsigned(st.wMinute), unsigned(st.wSecond));
    std::string strLine = szStamp;
    strLine += pszAction != nullptr ? pszAction : "";
    if (pszName != nullptr && *pszName != '\0') {
        strLine += '\t';
        strLine += pszName;
    }
    if (fWithSize) {
        char szSize[24];
        std::snprintf(szSize, sizeof szSize, "\t%ld", long(g_lFilSavedSize));
        strLine += szSize;
    }
    strLine += "\r\n";
    return strLine;
}

// Opens a file by its 8-bit path through a form-0 name record.
WFILE* OpenByPath(LPCSTR pszPath, DWORD dwMode)
{
    QMFNAME* pName = WioQMFNameAlloc(0, pszPath);
    if (pName == nullptr)
        return nullptr;
    WFILE* pFile = wopen(pName, dwMode);
    wfreeQMFNAME(pName);
    return pFile;
}

// The native file's check: 0 with the size set, else the message to report.
int CheckNativeSize(LPCSTR pszPath)
{
    WFILE* pFile = OpenByPath(pszPath, kFilReadMode);
    if (pFile == nullptr)
        return kFilMsgSizeOpen;
    int nMessage = 0;
    BYTE ab[4] = {};
    LONG lLength = -1;
    if (wseek(pFile, kFilHeaderSizeOffset, 0) != kFilHeaderSizeOffset)
        nMessage = kFilMsgSizeSeek;
    else if (wread(pFile, ab, sizeof ab) != LONG(sizeof ab))
        nMessage = kFilMsgSizeRead;
    else if ((lLength = wfsize(pFile)) < 0)
        nMessage = kFilMsgSizeLength;
    (void)wclose(pFile);
    if (nMessage != 0)
        return nMessage;
    const DWORD dwStored = DWORD(ab[0]) | DWORD(ab[1]) << 8 | DWORD(ab[2]) << 16 | DWORD(ab[3]) << 24;
    // Sizes are compared in 64 bits, so a recorded size near 4 GB cannot wrap when rounded.
    const long long llStored = dwStored;
    const long long llRounded = (llStored + kFilSizeBlock - 1) / kFilSizeBlock * kFilSizeBlock;
    if (lLength != llStored && lLength != llRounded)
        return kFilMsgSizeDiffers;
    g_lFilSavedSize = lLength;
    return 0;
}

// A foreign file's check: the size the file layer finds for its name.
int CheckFoundSize(LPCSTR pszPath)
{
    QMFNAME* pName = WioQMFNameAlloc(0, pszPath);
    if (pName == nullptr)
        return kFilMsgSizeNotFound;
    WIOFINDDATA found{};
    const int nFound = WioFindFirst(pName, kFilFindNormal, &found);
    wfreeQMFNAME(pName);
    if (nFound != 0)
        return kFilMsgSizeNotFound;
    g_lFilSavedSize = LONG(found.dwSize);
    return 0;
}

}  // namespace

void FilWriteLog(LPCSTR pszAction, LPCSTR pszName, BOOL fWithSize)
{
    if (!g_fAppActivityLog)
        return;
    WFILE* pFile = OpenByPath(g_szAppActivityLogFile, kFilLogOpenMode);
    if (pFile == nullptr) {
        g_fAppActivityLog = FALSE;
        Report(kFilMsgLogOpen, g_szAppActivityLogFile);
        return;
    }
    const std::string strLine = LogLine(pszAction, pszName, fWithSize);
    LONG cbWritten = -1;
    if (wseek(pFile, 0, 2) >= 0)
        cbWritten = wwrite(pFile, strLine.data(), DWORD(strLine.size()));
    const bool fClosed = wclose(pFile) == 0;
    if (cbWritten != LONG(strLine.size()) || !fClosed) {
        g_fAppActivityLog = FALSE;
        Report(kFilMsgLogWrite, g_szAppActivityLogFile);
    }
}

void FilLogActivity(LPCSTR pszEvent, LPCSTR pszText)
{
    FilWriteLog(pszEvent, pszText, /*fWithSize=*/FALSE);
}

int FilCheckSavedSize(LPCSTR pszPath, BOOL fNative)
{
    g_lFilSavedSize = 0;
    if (pszPath == nullptr || FmtIsOdmaPath(pszPath))
        return 0;
    const int nMessage = fNative ? CheckNativeSize(pszPath) : CheckFoundSize(pszPath);
    if (nMessage != 0)
        Report(nMessage, pszPath);
    return nMessage;
}
