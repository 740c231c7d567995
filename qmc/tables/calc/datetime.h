// datetime.h: date serial numbers and times of day for the formula functions: dates from their
// parts (in the evaluator's date order), the parts of a serial, times from and into hours,
// minutes and seconds, and the current moment.
#pragma once

#include "platform/win/wintypes.h"

// The date and time parts of a serial.
struct CALCDATETIME {
    int nYear = 1900;
    int nMonth = 1;    // 1 to 12
    int nDay = 1;
    int nWeekday = 0;  // 0 Sunday
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
};

// The largest serial that converts back into a date.
inline constexpr double kCalcLastSerial = 23227139;

// The serial of month, day and year as the date function takes them (parts as unsigned 16-bit
// values; a year below 1900 is a two-digit year: 0 to 29 add 2000, 30 to 100 add 1900, more is
// invalid; month 13 is January of the next year; day 0 the last day of the month before).
// 0 with the serial, or error 23.
WORD CalcDateFromParts(DWORD dwMonth, DWORD dwDay, DWORD dwYear, double* pdSerial);
// Orders three date arguments into month, day and year by the date-order byte.
void CalcOrderDateArgs(BYTE bOrder, const double* ad, double* pdMonth, double* pdDay, double* pdYear);
// The date of a serial (serials outside 1 to 23227139 give January 1, 1900; fractions above
// 0.99999 round up to the next day) and the time of its fraction.
void CalcSerialToDate(double dSerial, CALCDATETIME* pOut);
void CalcSerialToTime(double dSerial, CALCDATETIME* pOut);
// Both, for other table code, under the evaluator's floating-point protection: 0, or the error
// (40 when the protection cannot be installed) with the parts January 1, 1900, 00:00:00.
WORD CalcSerialToDateTime(double dSerial, CALCDATETIME* pOut);
// The current date and time (July 15, 1960, 03:14:00 when no date service answers), as parts
// and as a serial.
void CalcNow(CALCDATETIME* pOut);
[[nodiscard]] double CalcNowSerial();

#include <string>

// The moment of a serial written in a date picture (letters or field codes) through the date
// service; without the service month/day/year and hh:mm:ss, as the picture holds date or time
// fields.
[[nodiscard]] std::u16string CalcMomentText(double dSerial, const std::u16string& picture);
// Whether a date picture holds a field of the time of day.
[[nodiscard]] bool CalcPictureHasTime(const std::u16string& picture);
// The default picture of a time of day: hours, minutes and seconds.
inline constexpr char16_t kCalcTimePicture[] = u"\xFA04:\xFA05:\xFA06";
