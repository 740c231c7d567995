// wdate.h: the shared library's date and time record and its texts in the user's formats.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <string>

// The shared library's date and time record, 10 bytes where it is stored (low byte first):
// the year, then month, day, hour, minute and second one byte each, then three zero bytes.
struct QMDATE {
    WORD wYear;
    BYTE bMonth;               // 1 to 12
    BYTE bDay;                 // 1 to 31
    BYTE bHour;                // 0 to 23
    BYTE bMinute;
    BYTE bSecond;
    BYTE abPad[3];
};
inline constexpr size_t kQmdateBytes = 10;

// The record as its 10 stored bytes, and back (pb holds kQmdateBytes).
void WdateQmdateStore(const QMDATE& date, BYTE* pb);
[[nodiscard]] QMDATE WdateQmdateLoad(const BYTE* pb);

// Formats the record with a locale picture: d, dd day; ddd, dddd weekday name; M, MM month;
// MMM, MMMM month name; y, yy two-digit year; yyyy year; h, hh 12-hour; H, HH 24-hour; m, mm;
// s, ss; t, tt the morning or afternoon marker; text in single quotes stands as it is.
[[nodiscard]] std::string WdateFormatPicture(const std::string& pic, const QMDATE& date);

// The date in the user's short date format (the locale's LOCALE_SSHORTDATE picture) into
// pszOut (cbOut bytes with the terminator), cut to fit. Answers the length written; 0 for a
// null record or buffer.
int WdateQmdateToStr(const QMDATE* pDate, char* pszOut, size_t cbOut);
