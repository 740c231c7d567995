// wiostamp.cpp: an open file's date and time as the two 16-bit words of the file system's
// packed form, and its name as an 8-bit path.
#include "platform/maker/wio/wiostamp.h"

#include <ctime>

int WioFileGetTime(WFILE* pFile, WORD* pwDate, WORD* pwTime)
{
    if (pwDate != nullptr)
        *pwDate = 0;
    if (pwTime != nullptr)
        *pwTime = 0;
    DWORD dwStamp = 0;
    if (wfiletime(pFile, &dwStamp) != 0)
        return -1;
    const time_t t = time_t(dwStamp);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr || local.tm_year < 80)
        return -1;
    // Days in bits 0-4, month 5-8, years since 1980 from bit 9; two-second units in bits 0-4,
    // minutes 5-10, hours from bit 11.
    if (pwDate != nullptr)
        *pwDate = WORD(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    if (pwTime != nullptr)
        *pwTime = WORD((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return 0;
}

int WioFileName(WFILE* pFile, LPSTR pszBuffer, int cbBuffer)
{
    if (pszBuffer != nullptr && cbBuffer > 0)
        pszBuffer[0] = '\0';
    const QMFNAME* pName = wfilename(pFile);
    if (pName == nullptr || pszBuffer == nullptr || cbBuffer <= 0)
        return 0;
    return WioQMFNameToAnsi(pName, pszBuffer, cbBuffer);
}
