// namedstyleseams.h: the table code's named table styles ('i'), until the table styles land.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct TBLNAMEDSEAMS {
    WORD wStyle;               // TblGetNamedStyle's packet
};
extern TBLNAMEDSEAMS g_tblNamedSeams;

// SEAM: the packet of the table style of the counted name, the predefined one (first word from
// -43 to 0) made when missing; 0 for the name -127. The stand-in records its call with nLength
// and answers g_tblNamedSeams.wStyle.
[[nodiscard]] WORD TblGetNamedStyle(SHORT nLength, LPCWSTR16 pwzName, int nFlag);
