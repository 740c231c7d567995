// datetime.cpp: date serials and times of day.
#include "tables/calc/datetime.h"

#include "core/fptrap.h"
#include "engine/engdate.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/numio.h"

#include <cmath>

namespace {

constexpr int kDtBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Years divisible by 3200 are common years here although 400 divides them; DtYearStart subtracts y
// / 3200 to match.
bool DtLeap(long y) { return (y % 4 == 0) && !(y % 100 == 0 && y % 400 != 0) && y % 3200 != 0; }

// Days from January 1, 1900 (serial 1) to January 1 of the year.
long DtYearStart(long y)
{
    // 460 is the value of the leap terms for 1900 (475 + 4 - 0 - 19), so 1900 gives 0. In a leap
    // year y / 4 already counts that year's own leap day: 1904 gives 1461, the serial of its
    // January 1, while a common year gives one less than that serial.
    return (y - 1900) * 365 + (y / 4 + y / 400 - y / 3200 - y / 100 - 460);
}

}  // namespace

WORD CalcDateFromParts(DWORD dwMonth, DWORD dwDay, DWORD dwYear, double* pdSerial)
{
    // Only the low 16 bits count, so a part of -1 arrives as 65535 and fails the range tests
    // below.
    dwMonth &= 0xFFFF;
    dwDay &= 0xFFFF;
    dwYear &= 0xFFFF;
    // 29 becomes 2029, 30 becomes 1930 and 100 becomes 2000; 101 to 1899 are refused.
    if (dwYear < 1900) {
        if (dwYear > 100)
            return kCalcErrDate;
        dwYear += dwYear >= 30 ? 1900 : 2000;
    }
    if (dwMonth > 255 || dwDay > 255 || dwMonth < 1 || dwMonth > 13)
        return kCalcErrDate;
    long y = long(dwYear);
    long m = long(dwMonth);
    if (m == 13) {
        m = 1;
        ++y;
    }
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (long(dwDay) > kLength[m - 1] + (m == 2 && DtLeap(y) ? 1 : 0))
        return kCalcErrDate;
    long serial = DtYearStart(y) + kDtBefore[m - 1] + long(dwDay);
    // February 29, 1904 is 1461 + 31 + 29 - 1 = 1520, and March 1 is 1461 + 59 + 1 = 1521 without
    // the correction.
    if (DtLeap(y) && m <= 2)
        serial -= 1;
    // The leap-day term counts the year's own leap day: months after February take it.
    *pdSerial = double(serial);
    return 0;
}

void CalcOrderDateArgs(BYTE bOrder, const double* ad, double* pdMonth, double* pdDay, double* pdYear)
{
    // Bit 1 puts the year first; bits 2 and 4, when both are clear, put the day before the month.
    // So 2 means month, day, year and 0 means day, month, year.
    if ((bOrder & 1) != 0) {
        // The year first, then month and day in the order of the other bits.
        *pdYear = ad[0];
        if ((bOrder & 6) == 0) {
            *pdDay = ad[1];
            *pdMonth = ad[2];
        } else {
            *pdMonth = ad[1];
            *pdDay = ad[2];
        }
        return;
    }
    if ((bOrder & 6) == 0) {
        *pdDay = ad[0];
        *pdMonth = ad[1];
    } else {
        *pdMonth = ad[0];
        *pdDay = ad[1];
    }
    *pdYear = ad[2];
}

void CalcSerialToDate(double dSerial, CALCDATETIME* pOut)
{
    CALCDATETIME dt;
    double d = std::floor(dSerial);
    // 1.999999 is taken as day 2, in step with CalcSerialToTime, which rounds the same fraction up
    // to 00:00:00.
    if (dSerial - d > 0.99999)
        d += 1;
    // Written as a negated range so that NaN also lands here. The time fields are carried over
    // because CalcSerialToDateTime has filled them before this call.
    if (!(d >= 1 && d <= kCalcLastSerial)) {
        dt.nHour = pOut->nHour;
        dt.nMinute = pOut->nMinute;
        dt.nSecond = pOut->nSecond;
        *pOut = dt;
        pOut->nWeekday = 1;   // January 1, 1900 was a Monday
        return;
    }
    const long n = long(d);
    // The mean year length gives only an estimate, which the two loops correct by comparing n with
    // the serial of the December 31 before a year. Serial 366 is first put in 1900, then moved to
    // 1901, whose January 1 it is.
    long y = 1900 + long((n - 1) / 365.2425);
    while (y > 1900 && DtYearStart(y) + (DtLeap(y) ? 0 : 1) - 1 >= n)
        --y;
    while (DtYearStart(y + 1) + (DtLeap(y + 1) ? 0 : 1) - 1 < n)
        ++y;
    // Day of the year from 1.
    const long nFirst = DtYearStart(y) + 1 - (DtLeap(y) ? 1 : 0);
    long nDayOfYear = n - nFirst + 1;
    const bool fLeap = DtLeap(y);
    int m = 1;
    // The search runs from December down, so the first month with fewer days before it than the
    // day number is the right one. Day 60 of a leap year is not above March's 60 but is above
    // February's 31: February 29.
    for (int i = 12; i >= 1; --i) {
        const long b = kDtBefore[i - 1] + ((fLeap && i > 2) ? 1 : 0);
        if (nDayOfYear > b) {
            m = i;
            break;
        }
    }
    const long b = kDtBefore[m - 1] + ((fLeap && m > 2) ? 1 : 0);
    pOut->nYear = int(y);
    pOut->nMonth = m;
    pOut->nDay = int(nDayOfYear - b);
    pOut->nWeekday = int(n % 7);   // serial 1 was a Monday, serial 7 a Sunday
}

void CalcSerialToTime(double dSerial, CALCDATETIME* pOut)
{
    long s = 0;
    if (dSerial > 0) {
        // Rounds to the nearest second before splitting; the remainder by 86400 drops the days and
        // turns a rounded-up 86400 into 0. Zero, negative and NaN serials stay at midnight.
        const double x = std::floor(dSerial * 86400 + 0.5);
        s = std::isfinite(x) ? long(std::fmod(x, 86400.0)) : 0;
    }
    pOut->nHour = int(s / 3600);
    pOut->nMinute = int(s / 60 % 60);
    pOut->nSecond = int(s % 60);
}

WORD CalcSerialToDateTime(double dSerial, CALCDATETIME* pOut)
{
    *pOut = CALCDATETIME{};
    if (AppInstallFpTrap() != 0) {
        CalcSetError(40);
        return 40;
    }
    WORD w = 0;
    if (std::isfinite(dSerial)) {
        CalcSerialToTime(dSerial, pOut);
        CalcSerialToDate(dSerial, pOut);
    } else {
        w = 27;
        CalcSetError(w);
    }
    AppResetFpu();
    AppRemoveFpTrap();
    if (w != 0)
        *pOut = CALCDATETIME{};
    return w;
}

void CalcNow(CALCDATETIME* pOut)
{
    DATEREC r{};
    EngGetCurrentDate(&r);
    pOut->nYear = r.wYear;
    pOut->nMonth = r.bMonth + 1;
    pOut->nDay = r.bDay;
    pOut->nWeekday = r.bWeekday;
    pOut->nHour = r.bHour;
    pOut->nMinute = r.bMinute;
    pOut->nSecond = r.bSecond;
}

double CalcNowSerial()
{
    CALCDATETIME dt;
    CalcNow(&dt);
    double d = 0;
    if (CalcDateFromParts(DWORD(dt.nMonth), DWORD(dt.nDay), DWORD(dt.nYear), &d) != 0)
        d = 0;
    // 06:00:00 adds 0.25 to the day's serial; if the date is refused, only this fraction is
    // returned.
    return d + (dt.nHour * 3600.0 + dt.nMinute * 60.0 + dt.nSecond) / 86400.0;
}
