// dateparse.h: the date service's readers: a date text read by a date format, a time text, and
// the names of weekdays and months in the document's language.
#pragma once

#include "engine/engdate.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The kinds of a recognised word (EdtParseDatePart).
enum : int {
    kEdtDatePartNone = 0,
    kEdtDatePartWeekday = 1,        // a weekday's full name
    kEdtDatePartWeekdayShort = 2,   // its abbreviated name
    kEdtDatePartMonth = 3,          // a month's full name
    kEdtDatePartMonthShort = 4,     // its abbreviated name
    kEdtDatePartYear = 5,           // a year written in digits
};

// Reads one word as a date part: a weekday or month name of the document's language (the
// international items; case does not matter) or a year of one to four digits (below 30 the
// years 2000 to 2029, 30 to 99 the years 1930 to 1999). Sets the matching field of pDate (month
// 0-based, weekday 0 Sunday) and *pnKind. 0; 1 when the word is none of these or the date object
// cannot be made (nothing changed).
int EdtParseDatePart(LPCWSTR16 pwzWord, DATEREC* pDate, int* pnKind);

// Reads a time: hours, then optionally ':' (or the language's time separator) and minutes, and
// again seconds, each of one or two digits, optionally followed by the language's morning or
// afternoon designator (hours 1 to 12 then). Spaces may stand around the parts. Sets hour,
// minute and second (those not written 0). With fLeadingOnly the time may be followed by other
// text, whose start *pcchRead tells (may be null); otherwise only spaces may follow. 0; 1 when
// the text is no time or the date object cannot be made (nothing changed).
int EdtParseTime(LPCWSTR16 pwzText, DATEREC* pDate, BOOL fLeadingOnly, UINT* pcchRead);

// Reads a date text by a date format (the field marks of the international object; null: the
// document's default date format): each field takes digits, or for the month and the weekday
// also a name; a space in the format takes any run of spaces, another character itself (case
// does not matter), spaces before it passed. Checks month 1-12, the day against the month's
// length (29 February only in a leap year, or when no year is read), hours, minutes and seconds;
// a complete date gets its weekday. Fields the format does not hold are 0. 0; 1 when the text
// does not fit the format, the format is empty or the date object cannot be made (nothing
// changed).
int EdtParseDate(LPCWSTR16 pwzText, DATEREC* pDate, LPCWSTR16 pwzFormat = nullptr);
