// wdate.cpp: the shared library's date record and its texts over the locale's pictures.
#include "platform/maker/wdate/wdate.h"

#include "platform/win/winlocale.h"

#include <cstdio>
#include <ctime>

namespace {

// The run of the same picture letter starting at i (1 or more).
size_t RunLength(const std::string& pic, size_t i)
{
    size_t n = 1;
    while (i + n < pic.size() && pic[i + n] == pic[i])
        ++n;
    return n;
}

// The width is a minimum, so nothing is cut: 7 in two digits gives "07", while 12 in one digit
// still gives "12".
std::string Number(int n, int nDigits)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%0*d", nDigits, n);
    return sz;
}

std::string LocaleText(LCTYPE type, const char* pszDefault)
{
    char sz[80] = {};
    // GetLocaleInfoA answers 0 on failure, which includes a value too long for the buffer; an
    // empty value takes the default too.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, sz, int(sizeof sz)) == 0 || sz[0] == '\0')
        return pszDefault;
    return sz;
}

// The weekday of a date, 0 Monday to 6 Sunday (the order of the locale's day names).
int WeekdayFromMonday(const QMDATE& date)
{
    std::tm t{};
    t.tm_year = int(date.wYear) - 1900;
    // A month or day of 0 would make timegm roll back into the previous year or month, so both are
    // raised to the first.
    t.tm_mon = date.bMonth >= 1 && date.bMonth <= 12 ? date.bMonth - 1 : 0;
    t.tm_mday = date.bDay >= 1 ? date.bDay : 1;
    t.tm_hour = 12;
    (void)timegm(&t);
    // timegm has filled in tm_wday, which counts from Sunday as 0; the shift turns Sunday into 6
    // and Monday into 0.
    return (t.tm_wday + 6) % 7;
}

} // namespace

// Fills ten bytes, so pb must have room for them. The year goes low byte first: 2024 (0x07E8) is
// stored as E8 07.
void WdateQmdateStore(const QMDATE& date, BYTE* pb)
{
    pb[0] = BYTE(date.wYear);
    pb[1] = BYTE(date.wYear >> 8);
    pb[2] = date.bMonth;
    pb[3] = date.bDay;
    pb[4] = date.bHour;
    pb[5] = date.bMinute;
    pb[6] = date.bSecond;
    pb[7] = pb[8] = pb[9] = 0;
}

// Reads only the first seven bytes; the three zero bytes that WdateQmdateStore adds are ignored.
QMDATE WdateQmdateLoad(const BYTE* pb)
{
    QMDATE date{};
    date.wYear = WORD(pb[0] | (pb[1] << 8));
    date.bMonth = pb[2];
    date.bDay = pb[3];
    date.bHour = pb[4];
    date.bMinute = pb[5];
    date.bSecond = pb[6];
    return date;
}

// Walks the picture one run of equal letters at a time; the run's length picks the form, so for 5
// March "d" gives "5", "dd" "05" and "MMMM" the month's full name.
std::string WdateFormatPicture(const std::string& pic, const QMDATE& date)
{
    const int nHour = date.bHour % 24;
    // Month names are found by offset from the first one, so a month outside 1 to 12 would ask for
    // an unrelated locale item; its name is left out instead.
    const bool fMonthKnown = date.bMonth >= 1 && date.bMonth <= 12;
    std::string out;
    for (size_t i = 0; i < pic.size();) {
        const char c = pic[i];
        if (c == '\'') {
            // Quoted text up to the next quote.
            size_t j = i + 1;
            while (j < pic.size() && pic[j] != '\'')
                out += pic[j++];
            // Without a closing quote, i ends past the picture and the loop stops.
            i = j + 1;
            continue;
        }
        const size_t n = RunLength(pic, i);
        switch (c) {
        case 'd':
            if (n <= 2)
                out += Number(date.bDay, int(n));
            else
                out += LocaleText(LCTYPE((n == 3 ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + WeekdayFromMonday(date)), "");
            break;
        case 'M':
            if (n <= 2)
                out += Number(date.bMonth, int(n));
            else if (fMonthKnown)
                out += LocaleText(LCTYPE((n == 3 ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + date.bMonth - 1), "");
            break;
        case 'y':
            // For 2005, "y" gives "5", "yy" "05" and longer runs "2005".
            out += n <= 2 ? Number(date.wYear % 100, int(n)) : Number(date.wYear, 4);
            break;
        // Hours 0 and 12 both show as 12, and 13 as 1.
        case 'h': out += Number(nHour % 12 == 0 ? 12 : nHour % 12, n > 1 ? 2 : 1); break;
        case 'H': out += Number(nHour, n > 1 ? 2 : 1); break;
        case 'm': out += Number(date.bMinute, n > 1 ? 2 : 1); break;
        case 's': out += Number(date.bSecond, n > 1 ? 2 : 1); break;
        case 't': {
            const std::string marker = LocaleText(nHour < 12 ? LOCALE_S1159 : LOCALE_S2359, nHour < 12 ? "AM" : "PM");
            out += n > 1 ? marker : marker.substr(0, 1);
            break;
        }
        default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

int WdateQmdateToStr(const QMDATE* pDate, char* pszOut, size_t cbOut)
{
    if (pDate == nullptr || pszOut == nullptr || cbOut == 0)
        return 0;
    const std::string out = WdateFormatPicture(LocaleText(LOCALE_SSHORTDATE, "M/d/yyyy"), *pDate);
    // One byte is kept for the terminator, which std::string::copy does not write; the answer
    // leaves it out of the count.
    const size_t cb = out.size() < cbOut ? out.size() : cbOut - 1;
    out.copy(pszOut, cb);
    pszOut[cb] = '\0';
    return int(cb);
}
