// intlsvc.cpp: the international services object.
#include "reference/intlsvc.h"
#include "platform/win/clock.h"

#include "engine/enghooks.h"
#include "engine/seamlog.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

namespace {

std::unique_ptr<INTLSERVICES> s_pIntl;
bool s_bCannotMake = false;

// Raised when the object cannot be made.
constexpr int kFatalNoIntlObject = 1;

std::tm IntlNow()
{
    const std::time_t t = PlatWallClockNow();
    std::tm tm {};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

void INTLSERVICES::TakeCurrentTime()
{
    const std::tm now = IntlNow();
    m_tm.tm_hour = now.tm_hour;
    m_tm.tm_min = now.tm_min;
    m_tm.tm_sec = now.tm_sec;
}

void INTLSERVICES::TakeCurrentDate()
{
    const std::tm now = IntlNow();
    m_tm.tm_year = now.tm_year;
    m_tm.tm_mon = now.tm_mon;
    m_tm.tm_mday = now.tm_mday;
    m_tm.tm_wday = now.tm_wday;
}

UINT INTLSERVICES::Format(LPCWSTR16 pwzFormat, LPWSTR16 pwzOut, UINT cchOut, UINT) const
{
    if (cchOut == 0)
        return 0;
    UINT n = 0;
    auto put = [&](WCHAR16 ch) {
        if (n + 1 < cchOut)
            pwzOut[n++] = ch;
    };
    for (const WCHAR16* p = pwzFormat; p != nullptr && *p != 0; ++p) {
        if ((*p & 0xFF00) != kIntlFieldMark) {
            put(*p);
            continue;
        }
        int nField = 0;
        switch (*p & 0xFF) {
        case kIntlFieldYear: nField = GetYear(); break;
        case kIntlFieldMonth: nField = GetMonth(); break;
        case kIntlFieldDay: nField = GetDay(); break;
        case kIntlFieldWeekday: nField = GetWeekday(); break;
        case kIntlFieldHour: nField = GetHour(); break;
        case kIntlFieldMinute: nField = GetMinute(); break;
        case kIntlFieldSecond: nField = GetSecond(); break;
        default: continue;
        }
        char sz[16];
        std::snprintf(sz, sizeof sz, (*p & 0xFF) == kIntlFieldYear || (*p & 0xFF) == kIntlFieldWeekday ? "%d" : "%02d", nField);
        for (const char* q = sz; *q != 0; ++q)
            put(static_cast<BYTE>(*q));
    }
    pwzOut[n] = 0;
    return n;
}

LPCSTR INTLSERVICES::GetItemText(UINT uItem, UINT uLanguage)
{
    // Item 3 is the language's default date format, in the fields Format reads (UTF-8 here):
    // day, month and year for the British language, month, day and year for the others.
    if (uItem == kIntlItemDefaultDateFormat) {
        const bool fDayFirst = uLanguage == (UINT('U') | UINT('K') << 8);
        return fDayFirst ? "\uFA02/\uFA01/\uFA00" : "\uFA01/\uFA02/\uFA00";
    }
    std::snprintf(m_szItem, sizeof m_szItem, "Item %u", uItem);
    return m_szItem;
}

// SEAM: the reference tools' object hands the items to its components; here the call is
// recorded with its count.
LONG INTLSERVICES::PassItems(void** /*ppItems*/, int nCount, LONG_PTR /*l1*/, LONG_PTR /*l2*/, LONG_PTR /*l3*/)
{
    EngSeamRecord("INTLSERVICES::PassItems", nCount);
    return 0;
}

// SEAM: made over the C++ clock; the reference tools' object comes with them.
int EngCreateComHelper()
{
    if (s_pIntl != nullptr)
        return 0;
    if (s_bCannotMake) {
        EngCallHook(g_engHooks.pfnSetFatalError, 0, kFatalNoIntlObject);
        return 1;
    }
    s_pIntl.reset(new (std::nothrow) INTLSERVICES());
    if (s_pIntl == nullptr) {
        EngCallHook(g_engHooks.pfnSetFatalError, 0, kFatalNoIntlObject);
        return 1;
    }
    return 0;
}

INTLSERVICES* RefIntlServices()
{
    return s_pIntl.get();
}

void RefIntlSetCannotMake(bool bCannot)
{
    s_bCannotMake = bCannot;
    if (bCannot)
        s_pIntl.reset();
}

namespace {

// Hands the object a date record's fields, or the current date and time for none.
INTLSERVICES* RefIntlWithDate(const DATEREC* pDate)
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

BOOL RefIntlFormatDate(LPCWSTR16 pwzFormat, const DATEREC* pDate, LPWSTR16 pwzOut, UINT cchOut, UINT uFlags,
                       UINT* pcch)
{
    INTLSERVICES* pIntl = RefIntlWithDate(pDate);
    if (pIntl == nullptr)
        return FALSE;
    *pcch = pIntl->Format(pwzFormat, pwzOut, cchOut, uFlags);
    return TRUE;
}

BOOL RefIntlCurrentDate(DATEREC* pDate)
{
    if (EngCreateComHelper() != 0)
        return FALSE;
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
    return TRUE;
}
