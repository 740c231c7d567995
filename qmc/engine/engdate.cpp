// engdate.cpp: date and time texts, through the international services object that the
// reference tools fill the engine's hooks with.
#include "engine/engdate.h"

#include "engine/enghooks.h"

UINT EngFormatDateTime(LPCWSTR16 pwzFormat, const DATEREC* pDate, LPWSTR16 pwzOut, UINT cchOut, UINT uFlags)
{
    UINT cch = 0;
    if (!EngCallHook(g_engHooks.pfnIntlFormatDate, FALSE, pwzFormat, pDate, pwzOut, cchOut, uFlags, &cch))
        return 0;
    return cch;
}

int EngFormatDateSelector(LPWSTR16 pwzOut, const DATEREC* pDate, BYTE bSelector, UINT* pcchOut)
{
    const WCHAR16 format[2] = {static_cast<WCHAR16>(kIntlFieldMark | bSelector), 0};
    UINT cch = 0;
    if (!EngCallHook(g_engHooks.pfnIntlFormatDate, FALSE, format, pDate, pwzOut, kEngDateSelectorChars, UINT(0),
                     &cch))
        return 1;
    if (pcchOut != nullptr)
        *pcchOut = cch;
    return 0;
}

void EngGetCurrentDate(DATEREC* pDate)
{
    *pDate = DATEREC {};
    if (!EngCallHook(g_engHooks.pfnIntlCurrentDate, FALSE, pDate)) {
        // A fixed moment, so that callers always have a date to show.
        *pDate = DATEREC {1960, 6, 15, 5, 3, 14, 0, 0};
    }
}
