// datetext.h: reading a date or time text under a date format: the language's formats that
// start-up loads (its default format and the table of further formats) and a cell's own.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <string>
#include <vector>

// A date: six numbers in the order year, month (1 to 12), day, hour, minute, second; a field the
// format does not hold stays 0.
struct TBLDATE {
    int an[6];
};
inline constexpr int kTblFurtherDateFormats = 17;
// The bits of TblParseDate's fields out: the fields the format held, in TBLDATE's order.
inline constexpr UINT kTblDateHasYear = 0x01;
inline constexpr UINT kTblDateHasMonth = 0x02;
inline constexpr UINT kTblDateHasDay = 0x04;
inline constexpr UINT kTblDateDateFields = 0x07;

// The language's default date format.
[[nodiscard]] const char16_t* TblDefaultDateFormat();
// The picture of date format number bNumber: 0 the language's default; 1 to 17 that row of the
// language's table, or the default when the row is empty or the table is not loaded.
[[nodiscard]] std::u16string TblDatePicture(BYTE bNumber);
// The further formats (at most 17): the filled rows of the language's table, in number order.
[[nodiscard]] const std::vector<std::u16string>& TblDateFormats();

// Reads the text with the format into *pDate: TRUE when the whole text is of that format. A
// format is either 16-bit items among which those whose high byte is 0xFA are fields (year 0,
// month 1, day 2, weekday 3, hour 4, minute 5, second 6) and the rest literal characters, or a
// picture of letters (y or Y the year, M the month, d or D the day, h or H the hour, m the
// minute, s or S the second; three or more M or d a month or weekday name) and literal
// characters. A space of the format takes any run of spaces. Months are read as numbers or by
// their names (full or short, in the user's language or in English). *puFields, when given,
// receives the fields the format held (kTblDateHas* and the time bits 0x08, 0x10, 0x20).
BOOL TblParseDate(const char16_t* pwzText, const char16_t* pwzFormat, TBLDATE* pDate, UINT* puFields = nullptr);
// Reads the numbers of a text in the field order of the language's default format: three date
// numbers and up to three time numbers, separated by spaces, '/', '-', '.', ':' or ','.
BOOL TblParseDateLenient(const char16_t* pwzText, TBLDATE* pDate, UINT* puFields);
// The order in which TblParseDateLenient takes the three date numbers: TBLDATE indexes (0 the
// year, 1 the month, 2 the day) in the order of the default format's fields (month, day, year
// when it does not hold all three).
[[nodiscard]] std::array<int, 3> TblDefaultDateOrder();

// Weekday and month names read alone (the fill continues them): the name classes, each read and
// written in its own form.
inline constexpr int kTblNameWeekday = 1;        // "Monday"
inline constexpr int kTblNameWeekdayShort = 2;   // "Mon"
inline constexpr int kTblNameMonth = 3;          // "January"
inline constexpr int kTblNameMonthShort = 4;     // "Jan"
// Reads a text that is only a weekday or month name, full or short (a short name may end with a
// point), in the user's language or in English, case and surrounding spaces ignored: TRUE with
// its class and index (Monday 0 to Sunday 6, January 0 to December 11). A name that is full and
// short alike ("May") reads as full.
BOOL TblReadDateName(const std::u16string& text, int* pnClass, int* pnIndex);
// The name of index nIndex (taken modulo the class's period) of the class in the user's language,
// upper-cased with fUpper; empty for an unknown class.
[[nodiscard]] std::u16string TblDateNameText(int nClass, int nIndex, BOOL fUpper);
// 7 for the weekday classes, 12 for the months.
[[nodiscard]] int TblDateNamePeriod(int nClass);
// The text with its letters upper-cased (the Latin letters with and without accents).
[[nodiscard]] std::u16string TblUpperText(const std::u16string& text);
// TRUE when the text has a letter and every character above 63 in it is upper-case.
[[nodiscard]] BOOL TblIsUpperText(const std::u16string& text);
