// filelog.cpp: the file activity log.
#include "files/filelog.h"

#include "core/errreport.h"
#include "core/startup.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/clock.h"

#include <cstdio>
#include <cstring>
#include <string>

// Appends one line of text per file event to the log that start-up names. Each call opens the
// file, seeks to its end, writes a line built beforehand and closes it, so no handle is kept
// between calls. A failure at any step clears the shared switch g_fAppActivityLog, and later calls
// return at once.
BOOL g_fFilCheckSavedSize;
LONG g_lFilSavedSize;

namespace {

// The log is opened for writing and made when missing.
constexpr DWORD kFilLogOpenMode = 10;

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
    // An empty name adds no tab: FileNew's call at 09:05:02 on 7 March 2024 gives "03/07/24", tab,
    // "09:05:02", tab, "File new", CR LF.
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


}  // namespace

void FilWriteLog(LPCSTR pszAction, LPCSTR pszName, BOOL fWithSize)
{
    if (!g_fAppActivityLog)
        return;
    QMFNAME* pName = WioQMFNameAlloc(0, g_szAppActivityLogFile);
    WFILE* pFile = pName != nullptr ? wopen(pName, kFilLogOpenMode) : nullptr;
    wfreeQMFNAME(pName);
    if (pFile == nullptr) {
        // Cleared before the report, so a failing log is reported once and not again for every
        // file event.
        g_fAppActivityLog = FALSE;
        Report(kFilMsgLogOpen, g_szAppActivityLogFile);
        return;
    }
    const std::string strLine = LogLine(pszAction, pszName, fWithSize);
    // Stays -1 when the seek fails, which no line length equals, so the test below also catches
    // that case.
    LONG cbWritten = -1;
    if (wseek(pFile, 0, 2) >= 0)
        cbWritten = wwrite(pFile, strLine.data(), DWORD(strLine.size()));
    // Closed before the result is judged, so the file is released on failure too and a failed
    // close counts as a failed write.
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

