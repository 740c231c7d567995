// dateparse.cpp: reading dates, times and date words of the document's language.
#include "commands/dateparse.h"

#include "commands/apphooks.h"
#include "commands/dates.h"
#include "engine/engstate.h"
#include "platform/maker/qstr/wstr.h"
#include "reference/intlsvc.h"

#include <vector>

namespace {

// The international items of the names: Monday to Sunday, then their abbreviations; January to
// December, and their abbreviations.
constexpr int kDpDayNames = 211;
constexpr int kDpDayShortNames = 218;
constexpr int kDpMonthNames = 235;
constexpr int kDpMonthShortNames = 248;
constexpr int kDpTimeSeparator = 266;
constexpr int kDpMorning = 263;
constexpr int kDpAfternoon = 264;

WCHAR16 Fold(WCHAR16 ch)
{
    return ch >= 'A' && ch <= 'Z' ? WCHAR16(ch - 'A' + 'a') : ch;
}

bool IsDigit(WCHAR16 ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsSpace(WCHAR16 ch)
{
    return ch == ' ' || ch == '\t';
}

// A letter of a name: not a digit, a space or punctuation of the ASCII range.
bool IsNameChar(WCHAR16 ch)
{
    return ch >= 0x80 || (Fold(ch) >= 'a' && Fold(ch) <= 'z');
}

// One international item of the document's language; empty when there is none.
std::vector<WCHAR16> Item(int nItem)
{
    std::vector<WCHAR16> v;
    LPWSTR16 pwz = CmdAppIntlString(nItem, EdtDateLanguage().sz);
    if (pwz != nullptr) {
        v.assign(pwz, pwz + wstrlen(pwz));
        EngHeapFree(pwz);
    }
    return v;
}

// Whether [p, p + n) is the item's text, case aside; an empty item matches nothing.
bool SameAsItem(const WCHAR16* p, size_t n, int nItem)
{
    const std::vector<WCHAR16> item = Item(nItem);
    if (item.empty() || item.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Fold(p[i]) != Fold(item[i]))
            return false;
    return true;
}

// Whether the text at p begins with the item's text, case aside; its length in *pn.
bool StartsWithItem(const WCHAR16* p, int nItem, size_t* pn)
{
    const std::vector<WCHAR16> item = Item(nItem);
    if (item.empty())
        return false;
    for (size_t i = 0; i < item.size(); ++i)
        if (p[i] == 0 || Fold(p[i]) != Fold(item[i]))
            return false;
    *pn = item.size();
    return true;
}

// Up to nMax digits at p; the count read (0 when none) in *pn.
int ReadDigits(const WCHAR16* p, size_t nMax, size_t* pn)
{
    int nValue = 0;
    size_t n = 0;
    while (n < nMax && IsDigit(p[n]))
        nValue = nValue * 10 + (p[n++] - '0');
    *pn = n;
    return nValue;
}

// A year of one or two digits is taken in the window 1930 to 2029.
int FullYear(int nYear, size_t cDigits)
{
    if (cDigits > 2)
        return nYear;
    return nYear < 30 ? 2000 + nYear : 1900 + nYear;
}

bool IsLeapYear(int nYear)
{
    return nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0);
}

int DaysInMonth(int nMonth1, int nYear, bool fYearKnown)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth1 == 2)
        return !fYearKnown || IsLeapYear(nYear) ? 29 : 28;
    return kDays[nMonth1 - 1];
}

// 0 Sunday to 6 Saturday of a Gregorian date (month 1-based).
int WeekdayOf(int nYear, int nMonth1, int nDay)
{
    static constexpr int kShift[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (nMonth1 < 3)
        --nYear;
    return (nYear + nYear / 4 - nYear / 100 + nYear / 400 + kShift[nMonth1 - 1] + nDay) % 7;
}

// The name parts a word may be, with the first item of each.
struct NAMEKIND {
    int nKind;
    int nFirstItem;
    int nCount;
};
constexpr NAMEKIND kDpNames[] = {
    {kEdtDatePartWeekday, kDpDayNames, 7},
    {kEdtDatePartWeekdayShort, kDpDayShortNames, 7},
    {kEdtDatePartMonth, kDpMonthNames, 12},
    {kEdtDatePartMonthShort, kDpMonthShortNames, 12},
};

// Recognises [p, p + n) as a name: its kind and index (weekday 0 Sunday, month 0 January).
bool NameOf(const WCHAR16* p, size_t n, int* pnKind, int* pnIndex)
{
    for (const NAMEKIND& k : kDpNames) {
        for (int i = 0; i < k.nCount; ++i) {
            if (!SameAsItem(p, n, k.nFirstItem + i))
                continue;
            *pnKind = k.nKind;
            // The day items run Monday to Sunday.
            *pnIndex = k.nCount == 7 ? (i + 1) % 7 : i;
            return true;
        }
    }
    return false;
}

// The time at p: the characters read, 0 when there is no time.
size_t ReadTime(const WCHAR16* p, DATEREC* pOut)
{
    size_t i = 0;
    size_t n = 0;
    int nHour = ReadDigits(p, 2, &n);
    if (n == 0)
        return 0;
    i += n;
    int nField[2] = {0, 0};
    for (int& nValue : nField) {
        size_t cSep = 0;
        if (p[i] == ':')
            cSep = 1;
        else if (!StartsWithItem(p + i, kDpTimeSeparator, &cSep))
            break;
        nValue = ReadDigits(p + i + cSep, 2, &n);
        if (n == 0)
            return 0;
        i += cSep + n;
    }
    size_t j = i;
    while (IsSpace(p[j]))
        ++j;
    size_t cMark = 0;
    const bool fMorning = StartsWithItem(p + j, kDpMorning, &cMark);
    const bool fAfternoon = !fMorning && StartsWithItem(p + j, kDpAfternoon, &cMark);
    if (fMorning || fAfternoon) {
        if (nHour < 1 || nHour > 12)
            return 0;
        nHour = nHour % 12 + (fAfternoon ? 12 : 0);
        i = j + cMark;
    }
    if (nHour > 23 || nField[0] > 59 || nField[1] > 59)
        return 0;
    pOut->bHour = BYTE(nHour);
    pOut->bMinute = BYTE(nField[0]);
    pOut->bSecond = BYTE(nField[1]);
    return i;
}

}  // namespace

int EdtParseDatePart(LPCWSTR16 pwzWord, DATEREC* pDate, int* pnKind)
{
    *pnKind = kEdtDatePartNone;
    if (EngCreateComHelper() != 0 || pwzWord == nullptr)
        return 1;
    const size_t n = wstrlen(pwzWord);
    size_t cDigits = 0;
    const int nYear = ReadDigits(pwzWord, 4, &cDigits);
    if (cDigits != 0 && cDigits == n) {
        pDate->wYear = WORD(FullYear(nYear, cDigits));
        *pnKind = kEdtDatePartYear;
        return 0;
    }
    int nKind = 0;
    int nIndex = 0;
    if (n == 0 || !NameOf(pwzWord, n, &nKind, &nIndex))
        return 1;
    if (nKind == kEdtDatePartWeekday || nKind == kEdtDatePartWeekdayShort)
        pDate->bWeekday = BYTE(nIndex);
    else
        pDate->bMonth = BYTE(nIndex);
    *pnKind = nKind;
    return 0;
}

int EdtParseTime(LPCWSTR16 pwzText, DATEREC* pDate, BOOL fLeadingOnly, UINT* pcchRead)
{
    if (EngCreateComHelper() != 0 || pwzText == nullptr)
        return 1;
    size_t i = 0;
    while (IsSpace(pwzText[i]))
        ++i;
    DATEREC time = *pDate;
    const size_t n = ReadTime(pwzText + i, &time);
    if (n == 0)
        return 1;
    i += n;
    if (!fLeadingOnly) {
        while (IsSpace(pwzText[i]))
            ++i;
        if (pwzText[i] != 0)
            return 1;
    }
    *pDate = time;
    if (pcchRead != nullptr)
        *pcchRead = UINT(i);
    return 0;
}

int EdtParseDate(LPCWSTR16 pwzText, DATEREC* pDate, LPCWSTR16 pwzFormat)
{
    if (EngCreateComHelper() != 0 || pwzText == nullptr)
        return 1;
    if (pwzFormat == nullptr)
        pwzFormat = EdtDefaultDateFormat();
    if (pwzFormat == nullptr || pwzFormat[0] == 0)
        return 1;
    DATEREC date{};
    bool fYear = false, fMonth = false, fDay = false;
    const WCHAR16* p = pwzText;
    for (const WCHAR16* f = pwzFormat; *f != 0; ++f) {
        if ((*f & 0xFF00) != kIntlFieldMark) {
            if (IsSpace(*f)) {
                while (IsSpace(*p))
                    ++p;
                continue;
            }
            while (IsSpace(*p))
                ++p;
            if (Fold(*p) != Fold(*f))
                return 1;
            ++p;
            continue;
        }
        while (IsSpace(*p))
            ++p;
        const BYTE bField = BYTE(*f & 0xFF);
        // A name stands for a month or a weekday.
        if (IsNameChar(*p) && (bField == kIntlFieldMonth || bField == kIntlFieldWeekday)) {
            size_t n = 0;
            while (IsNameChar(p[n]))
                ++n;
            int nKind = 0;
            int nIndex = 0;
            if (!NameOf(p, n, &nKind, &nIndex))
                return 1;
            const bool fMonthName = nKind == kEdtDatePartMonth || nKind == kEdtDatePartMonthShort;
            if (fMonthName != (bField == kIntlFieldMonth))
                return 1;
            if (fMonthName) {
                date.bMonth = BYTE(nIndex);
                fMonth = true;
            } else {
                date.bWeekday = BYTE(nIndex);
            }
            p += n;
            continue;
        }
        size_t n = 0;
        const int nValue = ReadDigits(p, bField == kIntlFieldYear ? 4 : 2, &n);
        if (n == 0)
            return 1;
        p += n;
        switch (bField) {
        case kIntlFieldYear:
            date.wYear = WORD(FullYear(nValue, n));
            fYear = true;
            break;
        case kIntlFieldMonth:
            if (nValue < 1 || nValue > 12)
                return 1;
            date.bMonth = BYTE(nValue - 1);
            fMonth = true;
            break;
        case kIntlFieldDay:
            if (nValue < 1 || nValue > 31)
                return 1;
            date.bDay = BYTE(nValue);
            fDay = true;
            break;
        case kIntlFieldWeekday:
            if (nValue > 6)
                return 1;
            date.bWeekday = BYTE(nValue);
            break;
        case kIntlFieldHour:
            if (nValue > 23)
                return 1;
            date.bHour = BYTE(nValue);
            break;
        case kIntlFieldMinute:
        case kIntlFieldSecond:
            if (nValue > 59)
                return 1;
            (bField == kIntlFieldMinute ? date.bMinute : date.bSecond) = BYTE(nValue);
            break;
        default:
            return 1;
        }
    }
    while (IsSpace(*p))
        ++p;
    if (*p != 0)
        return 1;
    if (fMonth && fDay && date.bDay > DaysInMonth(date.bMonth + 1, date.wYear, fYear))
        return 1;
    if (fYear && fMonth && fDay)
        date.bWeekday = BYTE(WeekdayOf(date.wYear, date.bMonth + 1, date.bDay));
    *pDate = date;
    return 0;
}
