// engdate.cpp: date and time texts.
#include "engine/engdate.h"

#include "reference/intlsvc.h"

namespace {

// Hands the object a date record's fields, or the current date and time for none.
INTLSERVICES* EngIntlWithDate(const DATEREC* pDate)
{
    if (EngCreateComHelper() != 0)
        return nullptr;
    INTLSERVICES* pIntl = RefIntlServices();
    if (pDate == nullptr) {
        pIntl->TakeCurrentDate();
        pIntl->TakeCurrentTime();
        return pIntl;
    }
    pIntl->SetYear(pDate->wYear);
    pIntl->SetMonth(pDate->bMonth % 12 + 1);   // the object counts months from 1
    pIntl->SetDay(pDate->bDay);
    pIntl->SetWeekday(pDate->bWeekday % 7);
    pIntl->SetHour(pDate->bHour);
    pIntl->SetMinute(pDate->bMinute);
    pIntl->SetSecond(pDate->bSecond);
    return pIntl;
}

}  // namespace

UINT EngFormatDateTime(LPCWSTR16 pwzFormat, const DATEREC* pDate, LPWSTR16 pwzOut, UINT cchOut, UINT uFlags)
{
    INTLSERVICES* pIntl = EngIntlWithDate(pDate);
    if (pIntl == nullptr)
        return 0;
    return pIntl->Format(pwzFormat, pwzOut, cchOut, uFlags);
}

int EngFormatDateSelector(LPWSTR16 pwzOut, const DATEREC* pDate, BYTE bSelector, UINT* pcchOut)
{
    INTLSERVICES* pIntl = EngIntlWithDate(pDate);
    if (pIntl == nullptr)
        return 1;
    const WCHAR16 format[2] = {static_cast<WCHAR16>(kIntlFieldMark | bSelector), 0};
    const UINT cch = pIntl->Format(format, pwzOut, kEngDateSelectorChars, 0);
    if (pcchOut != nullptr)
        *pcchOut = cch;
    return 0;
}

void EngGetCurrentDate(DATEREC* pDate)
{
    *pDate = DATEREC {};
    if (EngCreateComHelper() != 0) {
        // A fixed moment, so that callers always have a date to show.
        *pDate = DATEREC {1960, 6, 15, 5, 3, 14, 0, 0};
        return;
    }
    INTLSERVICES* pIntl = RefIntlServices();
    pIntl->TakeCurrentDate();
    pIntl->TakeCurrentTime();
    pDate->wYear = static_cast<WORD>(pIntl->GetYear());
    pDate->bMonth = static_cast<BYTE>(pIntl->GetMonth() - 1);
    pDate->bDay = static_cast<BYTE>(pIntl->GetDay());
    pDate->bWeekday = static_cast<BYTE>(pIntl->GetWeekday());
    pDate->bHour = static_cast<BYTE>(pIntl->GetHour());
    pDate->bMinute = static_cast<BYTE>(pIntl->GetMinute());
    pDate->bSecond = static_cast<BYTE>(pIntl->GetSecond());
}
