// intlsvc.h: the international services object: the held date and time, formatting them with
// a format text, and the names of international items.
#pragma once

#include "engine/engdate.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <ctime>

// The format texts' field marks (kIntlFieldMark, kIntlField*) are the engine's (engine/engdate.h).

// The international item that holds a language's default date format.
inline constexpr UINT kIntlItemDefaultDateFormat = 3;

// SEAM: the reference tools build the real object (format texts of every language, the user's
// own formats, item names by language); this stand-in holds a date and time, takes the current
// ones from the C++ clock, formats the seven fields (engine/engdate.h) as digits, and names
// items by number.
class INTLSERVICES {
public:
    int GetYear() const { return m_tm.tm_year + 1900; }
    int GetMonth() const { return m_tm.tm_mon + 1; }   // 1-based
    int GetDay() const { return m_tm.tm_mday; }
    int GetWeekday() const { return m_tm.tm_wday; }
    int GetHour() const { return m_tm.tm_hour; }
    int GetMinute() const { return m_tm.tm_min; }
    int GetSecond() const { return m_tm.tm_sec; }
    void TakeCurrentTime();
    void TakeCurrentDate();
    void SetYear(int n) { m_tm.tm_year = n - 1900; }
    void SetMonth(int n) { m_tm.tm_mon = n - 1; }      // 1-based
    void SetDay(int n) { m_tm.tm_mday = n; }
    void SetWeekday(int n) { m_tm.tm_wday = n; }
    void SetHour(int n) { m_tm.tm_hour = n; }
    void SetMinute(int n) { m_tm.tm_min = n; }
    void SetSecond(int n) { m_tm.tm_sec = n; }
    // Formats the held date and time into pwzOut (cchOut characters with the terminator);
    // answers the length written.
    UINT Format(LPCWSTR16 pwzFormat, LPWSTR16 pwzOut, UINT cchOut, UINT uFlags) const;
    void SetOption(UINT uOption) { m_uOption = uOption; }
    // The 8-bit text of an international item of a language (a packed code), or null: item 3,
    // the language's default date format; the other items still answer their number.
    LPCSTR GetItemText(UINT uItem, UINT uLanguage);
    // Slot 3: takes a list of item interfaces, its count and three values; 0 (S_OK).
    LONG PassItems(void** ppItems, int nCount, LONG_PTR l1, LONG_PTR l2, LONG_PTR l3);

private:
    std::tm m_tm {};
    UINT m_uOption = 0;
    char m_szItem[32] = {};
};

// Makes the object once; 0 when it exists, 1 (after recording fatal error 1) when it cannot be
// made.
int EngCreateComHelper();
// The object, or null when it has not been or cannot be made.
INTLSERVICES* RefIntlServices();

// The engine's date texts through the object (ENGHOOKS::pfnIntlFormatDate, pfnIntlCurrentDate):
// FALSE, writing nothing, when the object cannot be made. RefIntlFormatDate formats pDate (null:
// now) with a format text into pwzOut (cchOut characters with the terminator) and puts the
// length at *pcch; RefIntlCurrentDate reads today's date and time into *pDate.
BOOL RefIntlFormatDate(LPCWSTR16 pwzFormat, const DATEREC* pDate, LPWSTR16 pwzOut, UINT cchOut, UINT uFlags,
                       UINT* pcch);
BOOL RefIntlCurrentDate(DATEREC* pDate);

// Test hook: make the object impossible to create (dropping one already made). The moment that
// "current date" and "current time" read is the program's wall clock (PlatWallClockSet fixes it).
void RefIntlSetCannotMake(bool bCannot);
