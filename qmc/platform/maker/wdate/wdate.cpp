// wdate.cpp: the shared library's date texts.
#include "platform/maker/wdate/wdate.h"

#include "platform/seamhook.h"

#include <algorithm>
#include <cstdio>

// SEAM: the shared library writes the date in the user's long date format; until the date
// services land it writes month/day/year and the time, 24-hour.
int WdateWpdateToStr(const TBLDATE* pDate, char* pszOut, size_t cbOut)
{
    EngSeamRecord("WdateWpdateToStr");
    if (cbOut == 0)
        return 0;
    const int n = std::snprintf(pszOut, cbOut, "%d/%d/%d %02d:%02d:%02d", pDate->an[1], pDate->an[2], pDate->an[0],
                                pDate->an[3], pDate->an[4], pDate->an[5]);
    return n < 0 ? 0 : std::min(n, int(cbOut) - 1);
}
