// dateseams.h: the number format of the current table cell as the date writers ask for it, until
// the table model reads the cell's format.
#pragma once

#include <string>

// What the stand-in answers from; tests set it.
struct TBLDATESEAMS {
    std::u16string strCellFormat;              // the current cell's date number format; empty none
};
extern TBLDATESEAMS g_tblDateSeams;

// SEAM: the date format of the current table cell when its number format is a date (kind
// 0x800 with a nonzero index); null otherwise. The table engine will read the cell's format and
// take the string from its formats; the stand-in answers strCellFormat.
const char16_t* TblCellDateFormat();
