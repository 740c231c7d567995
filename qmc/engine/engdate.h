// engdate.h: date and time texts of the engine, through the international services object,
// which the reference tools own and the engine reaches through its hooks record.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// A date and time.
struct DATEREC {
    WORD wYear;
    BYTE bMonth;     // 0 to 11
    BYTE bDay;       // 1 to 31
    BYTE bWeekday;   // 0 (Sunday) to 6
    BYTE bHour;
    BYTE bMinute;
    BYTE bSecond;
    BYTE bSpare;     // 0
};
static_assert(sizeof(DATEREC) == 10);
static_assert(offsetof(DATEREC, bSecond) == 7);

// A date format text is 16-bit characters; one whose high byte is kIntlFieldMark is a field, the
// low byte saying which (below). Every other character is written as it stands. The document's
// date codes hold such texts, so the marks are the engine's; the international services object
// (reference/intlsvc.h) formats them.
inline constexpr WCHAR16 kIntlFieldMark = 0xFA00;
enum : BYTE {
    kIntlFieldYear = 0,
    kIntlFieldMonth = 1,
    kIntlFieldDay = 2,
    kIntlFieldWeekday = 3,
    kIntlFieldHour = 4,
    kIntlFieldMinute = 5,
    kIntlFieldSecond = 6,
};

// The output of EngFormatDateSelector holds this many characters with the terminator.
inline constexpr UINT kEngDateSelectorChars = 128;

// Formats pDate (null: now) with a format text into pwzOut (cchOut characters with the
// terminator). Answers the length of the text, or 0 when the international services object
// cannot be made.
UINT EngFormatDateTime(LPCWSTR16 pwzFormat, const DATEREC* pDate, LPWSTR16 pwzOut, UINT cchOut, UINT uFlags);
// The same with a one-byte format selector in place of a format text, into pwzOut (room for
// kEngDateSelectorChars); the length goes to *pcchOut when it is not null. 0, or 1 when the
// object cannot be made.
int EngFormatDateSelector(LPWSTR16 pwzOut, const DATEREC* pDate, BYTE bSelector, UINT* pcchOut);
// Today's date and time; 15 July 1960, a Friday, 03:14:00 when the object cannot be made.
void EngGetCurrentDate(DATEREC* pDate);
