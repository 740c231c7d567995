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
    std::u16string strCellFormat;              // the current cell's date number format; empty none
};
extern TBLDATESEAMS g_tblDateSeams;

// The language's default date format.
const char16_t* TblDefaultDateFormat();
// The further formats (at most 17); empty while the table is not loaded.
const std::vector<std::u16string>& TblDateFormats();
// Loads the table of further formats.
void TblLoadDateFormats();
// SEAM: the date format of the current table cell when its number format is a date (kind
// 0x800 with a nonzero index); null otherwise. The table engine will read the cell's format and
// take the string from its formats; the stand-in answers strCellFormat.
const char16_t* TblCellDateFormat();
// Parses the text with the format into *pDate; FALSE when the text is not of that format.
BOOL TblParseDate(const char16_t* pwzText, const char16_t* pwzFormat, TBLDATE* pDate);
