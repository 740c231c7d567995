// dates.h: the date and time commands (DateText, DateCode, DateFormat), the eight date and time
// queries, and the date source they share.
#pragma once

#include "engine/engdate.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The date code (0xD4/0x20) and the date-format code (0xD4/0x22), and the packet all date codes
// share: type 101, one byte holding 0.
inline constexpr BYTE kEdtDateGroup = 0xD4;
inline constexpr BYTE kEdtDateCodeSubgroup = 0x20;
inline constexpr BYTE kEdtDateFormatSubgroup = 0x22;
inline constexpr BYTE kEdtDatePacketType = 101;
inline constexpr BYTE kEdtDateCodeFlags = 0x83;   // a packet list follows
// The international strings of the default date format and of the day names (Monday first;
// Sunday's is kEdtIntlSunday).
inline constexpr int kEdtIntlDateFormat = 3;
inline constexpr int kEdtIntlMonday = 211;
inline constexpr int kEdtIntlSunday = 217;

// The document's language as a two-letter code for the international strings.
struct EDTDATELANG {
    char sz[3];
};
EDTDATELANG EdtDateLanguage();
// The current local date and time from the shared date object, made on first use; when the
// object cannot be made, from the system clock, which is the object's own source.
void EdtGetDateTime(DATEREC* pDate);
// The default date format of the document's language (read once per language), zero-terminated;
// empty when the language has none.
[[nodiscard]] const WCHAR16* EdtDefaultDateFormat();

// DateCode (0x00C6): inserts a date code naming the document's date packet, made for the first
// date code. Each date code holds one use of the packet; a refused insert leaves the packet's
// uses as they were (a packet made for it is deleted again). Answers the insert's result, or 1
// when the packet cannot be made (nothing inserted).
int DateCode(CQMToken* pToken);
// DateFormat (0x00C5, DateFormatString): inserts a date-format code with the current language
// and the text (none: an empty one). Answers the insert's result.
int DateFormat(CQMToken* pToken);
// DateText (0x0265): ends box or line editing, then types the current date in the language's
// default date format (inside a table cell formatted as a date, that format) through the
// KeyType road inside one update batch. Answers 0.
int DateText(CQMToken* pToken);

// The value function of the queries 0x412F to 0x4136: one cell with the field the number selects
// ('C' hundredths, second, minute, hour, day and month 1 to 12; 'Q' the day's name in the current
// language; 'U' the year). Any other number, or memory that runs out, answers no cells.
TOKENPARAM* EdtDateTimeQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
