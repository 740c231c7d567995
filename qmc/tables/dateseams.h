// dateseams.h: the language's date formats and the date parser as the notes-database exchange
// calls them, until the tables subsystem lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// A date: six numbers in the order of the tables' date record (year, month, day, hour, minute,
// second).
struct TBLDATE {
    int an[6];
};
inline constexpr int kTblFurtherDateFormats = 17;

// What the stand-ins answer from; tests set it.
struct TBLDATESEAMS {
    std::u16string strDefault;                 // the language's default date format
    std::vector<std::u16string> further;       // the table of further formats; empty until loaded
    std::vector<std::u16string> toLoad;        // what loading the table gives
};
extern TBLDATESEAMS g_tblDateSeams;

// The language's default date format.
const char16_t* TblDefaultDateFormat();
// The further formats (at most 17); empty while the table is not loaded.
const std::vector<std::u16string>& TblDateFormats();
// Loads the table of further formats.
void TblLoadDateFormats();
// Parses the text with the format into *pDate; FALSE when the text is not of that format.
BOOL TblParseDate(const char16_t* pwzText, const char16_t* pwzFormat, TBLDATE* pDate);
